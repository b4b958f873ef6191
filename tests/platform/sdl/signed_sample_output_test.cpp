// 8-bit sound reaches the output as signed 16-bit, sample for sample, and the device still counts its own
// bytes; 16-bit sound passes through untouched.
#include "platform/sdl/audio/signed_sample_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::sdl {
namespace {

std::int16_t sample_at(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

TEST(SignedSamples, EachUnsignedSampleKeepsItsDistanceFromSilence) {
  const struct {
    std::uint8_t unsigned_sample;
    std::int16_t signed_sample;
  } cases[] = {{0x80, 0}, {0x00, -32768}, {0xFF, 32512}, {0x81, 256}, {0x7F, -256}, {0x40, -16384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.unsigned_sample});
    std::vector<std::uint8_t> out{0xAA};  // what was there stays in front
    append_as_signed_16(std::vector<std::uint8_t>{c.unsigned_sample}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(static_cast<std::int16_t>(out[1] | out[2] << 8), c.signed_sample);
  }
}

// An output that keeps the format it was opened with and every byte queued, and takes none of them.
struct RecordingOutput : SoundOutput {
  WaveFormat opened_with{};
  std::vector<std::uint8_t> queued;
  bool open(const WaveFormat& format, std::string&) override {
    opened_with = format;
    return true;
  }
  bool lost() override { return false; }
  bool suspended() override { return false; }
  bool output_there() override { return true; }
  bool queue(std::span<const std::uint8_t> bytes) override {
    queued.insert(queued.end(), bytes.begin(), bytes.end());
    return true;
  }
  std::uint64_t waiting() override { return queued.size(); }
  void clear() override { queued.clear(); }
  void close() override {}
};

TEST(SignedSampleOutput, OpensAnEightBitFormatAsSixteenBitAndCountsTheDevicesOwnBytes) {
  auto recording = std::make_unique<RecordingOutput>();
  RecordingOutput& inner = *recording;
  SignedSampleOutput output(std::move(recording));
  std::string why;
  ASSERT_TRUE(output.open(WaveFormat{22050, 8, 1}, why));
  EXPECT_EQ(inner.opened_with.samples_per_second, 22050u);
  EXPECT_EQ(inner.opened_with.bits_per_sample, 16);
  EXPECT_EQ(inner.opened_with.channels, 1);

  const std::vector<std::uint8_t> sound{0x80, 0xC0, 0x80, 0x40, 0x80};
  ASSERT_TRUE(output.queue(sound));
  ASSERT_TRUE(output.queue(std::vector<std::uint8_t>{0x00, 0xFF}));
  ASSERT_EQ(inner.queued.size(), 14u);
  const std::int16_t heard[] = {0, 16384, 0, -16384, 0, -32768, 32512};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(sample_at(inner.queued, i), heard[i]) << i;
  EXPECT_EQ(output.waiting(), 7u);
}

TEST(SignedSampleOutput, SixteenBitSoundPassesThroughUntouched) {
  auto recording = std::make_unique<RecordingOutput>();
  RecordingOutput& inner = *recording;
  SignedSampleOutput output(std::move(recording));
  std::string why;
  // After an 8-bit opening, so that nothing of it stays.
  ASSERT_TRUE(output.open(WaveFormat{22050, 8, 1}, why));
  ASSERT_TRUE(output.open(WaveFormat{44100, 16, 2}, why));
  EXPECT_EQ(inner.opened_with.bits_per_sample, 16);
  EXPECT_EQ(inner.opened_with.channels, 2);
  inner.queued.clear();
  const std::vector<std::uint8_t> sound{0x01, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x34, 0x12};
  ASSERT_TRUE(output.queue(sound));
  EXPECT_EQ(inner.queued, sound);
  EXPECT_EQ(output.waiting(), 8u);
}

}  // namespace
}  // namespace plat::sdl
