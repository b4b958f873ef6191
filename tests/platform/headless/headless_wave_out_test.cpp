/*
 * Plays byte patterns through HeadlessWaveOut on a virtual clock, so seconds of sound pass without
 * any real waiting. A test opens the device, writes buffers, moves the clock and then compares the
 * buffers' flags, the position and the record of played bytes with values worked out by hand. The
 * expected numbers all follow from elapsed milliseconds times the format's byte rate, rounded down
 * to whole bytes. Position and record are different things: the position starts again at zero
 * after a reset or a new open, while the record carries on.
 */
#include "platform/headless/headless_wave_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::headless {
namespace {

// The titles' format: 22050 Hz, 8 bits, mono, so 22.05 bytes per millisecond.
constexpr WaveFormat kTitleFormat{};

// Makes bytes that rise by 7 and wrap at 256, so pattern(3, 10) is 10, 17, 24. Neighbouring bytes
// differ and the sequence repeats only after 256 bytes, so lost, doubled or swapped bytes show up
// in a comparison.
std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  }
  return bytes;
}

// The clock is declared first because the device is built from it; members are destroyed in
// reverse, so the device also goes first.
struct Fixture {
  VirtualClock clock;
  HeadlessWaveOut device{clock};
};

// Buffers play back to back, so a buffer's finishing time depends on the sum of all sizes up to
// its own, rounded up to a whole millisecond. The last one ends at byte 27014, which is 1225.1 ms
// and so shows as done at 1226.
TEST(HeadlessWaveOut, BuffersFinishInOrderAtTheirPlayingTimes) {
  struct Case {
    std::size_t size;
    std::uint32_t done_at_ms;  // first millisecond at which all bytes up to the buffer's end have been played
  };
  const std::vector<Case> cases = {
      {2205, 100},    // exactly 100 ms
      {2758, 226},    // 4963 bytes in all: 225.08 ms
      {0, 226},       // an empty buffer finishes with the one before it
      {1, 226},       // 4964 bytes: 225.12 ms
      {22050, 1226},  // one more second
  };
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  std::vector<std::vector<std::uint8_t>> data;
  std::vector<WaveBuffer> buffers(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Growing the outer vector moves the inner ones but leaves their bytes at the same address, so
    // the buffers set up earlier are not disturbed.
    data.push_back(pattern(cases[i].size, static_cast<std::uint8_t>(i)));
    buffers[i].data = data.back();
    buffers[i].done = true;  // stale flag from an earlier use: write must clear it
    ASSERT_EQ(f.device.write(buffers[i]), WaveResult::Ok);
    EXPECT_TRUE(buffers[i].queued);
    EXPECT_FALSE(buffers[i].done);
  }
  // Only the clock moves: the device hears it without being asked.
  for (std::uint32_t t = 1; t <= 1300; ++t) {
    // Steps of one millisecond catch a flag that is set too early as well as one that is set too
    // late.
    f.clock.advance(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(buffers[i].done, t >= cases[i].done_at_ms) << "buffer " << i << " at " << t << " ms";
    }
  }
}

// The 1000 ms of silence after opening must not count as playing time. The 2205 bytes need 100 ms
// from the write, and at 1099 ms only 2182 of them have been played.
TEST(HeadlessWaveOut, ABufferWrittenToAnIdleDeviceStartsWhenWritten) {
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  f.clock.sleep_ms(1000);
  const auto bytes = pattern(2205, 1);
  WaveBuffer buffer{bytes};
  ASSERT_EQ(f.device.write(buffer), WaveResult::Ok);
  f.clock.wait_until(1099);
  EXPECT_FALSE(buffer.done);
  f.clock.wait_until(1100);
  EXPECT_TRUE(buffer.done);
}

// A part of a byte is rounded down, and the position never goes beyond the 8000 bytes that were
// queued, however late it is asked for.
TEST(HeadlessWaveOut, PositionCountsBytesSinceOpenAndStopsWhenTheQueueRunsDry) {
  struct Case {
    WaveFormat format;
    std::uint32_t after_ms;
    std::uint64_t position;
  };
  const std::vector<Case> cases = {
      {kTitleFormat, 0, 0},        {kTitleFormat, 50, 1102},    // 1102.5 bytes
      {kTitleFormat, 100, 2205},   {kTitleFormat, 5000, 8000},  // everything queued, then silence
      {{44100, 16, 2}, 10, 1764},                               // 176400 bytes per second
      {{11025, 8, 1}, 1000, 8000},                              // 11025 bytes due, only 8000 queued
      {{11025, 16, 1}, 333, 7342},                              // 22050 bytes per second: 7342.65
  };
  for (const Case& c : cases) {
    Fixture f;
    ASSERT_EQ(f.device.open(c.format), WaveResult::Ok);
    const auto bytes = pattern(8000, 3);
    WaveBuffer buffer{bytes};
    ASSERT_EQ(f.device.write(buffer), WaveResult::Ok);
    f.clock.advance(c.after_ms);
    EXPECT_EQ(f.device.position_bytes(), c.position) << c.format.bytes_per_second() << " B/s, " << c.after_ms;
    // The device is new in each case, so its record has to be as long as its position.
    EXPECT_EQ(f.device.played().size(), c.position);
  }
}

// Each step is worth 22.05 bytes. Rounding down at each step would give 22000 after a second, so
// the device has to carry the fraction over to reach 22050. The buffer is longer than that, so the
// queue cannot run dry and hide a difference.
TEST(HeadlessWaveOut, FractionsOfBytesAddUpOverManySmallSteps) {
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  const auto bytes = pattern(30000, 0);
  WaveBuffer buffer{bytes};
  ASSERT_EQ(f.device.write(buffer), WaveResult::Ok);
  for (int i = 0; i < 1000; ++i) {
    f.clock.advance(1);
  }
  EXPECT_EQ(f.device.position_bytes(), 22050u);
}

TEST(HeadlessWaveOut, ResetReturnsEveryBufferAndDropsWhatWasNotPlayed) {
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  const auto first = pattern(2000, 10);
  const auto second = pattern(2000, 20);
  const auto third = pattern(2000, 30);
  WaveBuffer a{first}, b{second}, c{third};
  ASSERT_EQ(f.device.write(a), WaveResult::Ok);
  ASSERT_EQ(f.device.write(b), WaveResult::Ok);
  ASSERT_EQ(f.device.write(c), WaveResult::Ok);
  f.clock.advance(100);  // 2205 bytes: all of a, 205 bytes of b
  EXPECT_TRUE(a.done);
  EXPECT_FALSE(b.done);

  // Both remaining buffers come back as done although b was cut short and c never started. The
  // device stays open and its position returns to zero, but the bytes already heard remain in the
  // record.
  f.device.reset();
  EXPECT_TRUE(b.done);
  EXPECT_TRUE(c.done);
  EXPECT_TRUE(f.device.is_open());
  EXPECT_EQ(f.device.position_bytes(), 0u);
  std::vector<std::uint8_t> expected(first);
  expected.insert(expected.end(), second.begin(), second.begin() + 205);
  EXPECT_EQ(f.device.played(), expected);

  f.clock.advance(1000);  // nothing queued: nothing more is played
  EXPECT_EQ(f.device.played(), expected);
  EXPECT_EQ(f.device.position_bytes(), 0u);

  // After a reset the same buffer can be queued again, and plays from now.
  ASSERT_EQ(f.device.write(c), WaveResult::Ok);
  // Had the silent second before this write been counted, far more than 1102 bytes of c would have
  // been played by now.
  f.clock.advance(50);
  EXPECT_EQ(f.device.position_bytes(), 1102u);
  expected.insert(expected.end(), third.begin(), third.begin() + 1102);
  EXPECT_EQ(f.device.played(), expected);
}

// The same four buffers are played in two rounds with a close between them. The record is not
// cleared by the second open, so it ends up with both rounds, 2 times 6959 bytes.
TEST(HeadlessWaveOut, PlayedHoldsExactlyTheBytesInQueueOrderAcrossReopens) {
  Fixture f;
  std::vector<std::uint8_t> expected;
  std::vector<std::vector<std::uint8_t>> data = {pattern(700, 1), pattern(1, 2), pattern(3500, 3),
                                                 pattern(2758, 4)};
  std::vector<WaveBuffer> buffers(data.size());
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
    for (std::size_t i = 0; i < data.size(); ++i) {
      buffers[i].data = data[i];
      ASSERT_EQ(f.device.write(buffers[i]), WaveResult::Ok);
      expected.insert(expected.end(), data[i].begin(), data[i].end());
    }
    // One round lasts about 316 ms, so all four buffers are finished well before the close and
    // none is cut off.
    f.clock.sleep_ms(2000);
    for (const WaveBuffer& buffer : buffers) {
      EXPECT_TRUE(buffer.done);
    }
    f.device.close();
  }
  EXPECT_EQ(f.device.played(), expected);
  EXPECT_EQ(f.device.open_count(), 2);
}

// A failed open is not counted, and a write to the closed device leaves the buffer unqueued. Once
// the failure is switched off, the same device opens normally.
TEST(HeadlessWaveOut, AFailedOpenIsReportedAndLeavesTheDeviceClosed) {
  Fixture f;
  f.device.set_fail_open(true);
  EXPECT_EQ(f.device.open(kTitleFormat), WaveResult::NoDevice);
  EXPECT_FALSE(f.device.is_open());
  EXPECT_EQ(f.device.open_count(), 0);
  const auto bytes = pattern(10, 0);
  WaveBuffer buffer{bytes};
  EXPECT_EQ(f.device.write(buffer), WaveResult::NotOpen);
  EXPECT_FALSE(buffer.queued);

  f.device.set_fail_open(false);
  EXPECT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  EXPECT_EQ(f.device.open_count(), 1);
}

// Each refused entry is wrong in a single field, so no check can hide behind another: first the
// rates, with 22051 as a near miss, then the sample sizes, then the channel counts. The loops
// below cover the 12 accepted combinations.
TEST(HeadlessWaveOut, FormatsOtherThanPlainPcmAreRefused) {
  const std::vector<WaveFormat> refused = {
      {8000, 8, 1},   {48000, 16, 2}, {22051, 8, 1}, {0, 8, 1},     {22050, 4, 1},
      {22050, 24, 1}, {22050, 0, 1},  {22050, 8, 0}, {22050, 8, 3},
  };
  for (const WaveFormat& format : refused) {
    Fixture f;
    EXPECT_EQ(f.device.open(format), WaveResult::BadFormat)
        << format.samples_per_second << " Hz " << format.bits_per_sample << " bits " << format.channels
        << " ch";
    EXPECT_FALSE(f.device.is_open());
  }
  for (std::uint32_t rate : {11025u, 22050u, 44100u}) {
    for (std::uint16_t bits : {8, 16}) {
      for (std::uint16_t channels : {1, 2}) {
        // A fresh device for each combination, since opening one that is already open gives Busy.
        Fixture f;
        EXPECT_EQ(f.device.open({rate, bits, channels}), WaveResult::Ok)
            << rate << " " << bits << " " << channels;
      }
    }
  }
}

// After 10 ms 220.5 bytes are due, so 220 are in the record when the close hands the buffer back
// as done with the rest unplayed. Later clock time must add nothing to it.
TEST(HeadlessWaveOut, CloseReturnsQueuedBuffersAndRefusesWrites) {
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  EXPECT_EQ(f.device.open(kTitleFormat), WaveResult::Busy);
  const auto bytes = pattern(5000, 0);
  WaveBuffer buffer{bytes};
  ASSERT_EQ(f.device.write(buffer), WaveResult::Ok);
  f.clock.advance(10);
  f.device.close();
  EXPECT_TRUE(buffer.done);
  EXPECT_FALSE(f.device.is_open());
  EXPECT_EQ(f.device.write(buffer), WaveResult::NotOpen);
  EXPECT_EQ(f.device.played().size(), 220u);
  f.clock.advance(1000);
  EXPECT_EQ(f.device.played().size(), 220u);

  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  EXPECT_EQ(f.device.position_bytes(), 0u);
}

// The 100 bytes last 4.5 ms, so 5 ms are enough to finish them and free the buffer for another
// write. The record ends at exactly 200 bytes, which shows that the refused write queued nothing.
TEST(HeadlessWaveOut, ABufferStillQueuedCannotBeQueuedAgain) {
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  const auto bytes = pattern(100, 0);
  WaveBuffer buffer{bytes};
  ASSERT_EQ(f.device.write(buffer), WaveResult::Ok);
  EXPECT_EQ(f.device.write(buffer), WaveResult::Busy);
  f.clock.advance(5);
  ASSERT_TRUE(buffer.done);
  EXPECT_EQ(f.device.write(buffer), WaveResult::Ok);
  f.clock.advance(5);
  EXPECT_EQ(f.device.played().size(), 200u);
}

// Nothing here moves the clock directly, so update itself has to let virtual time pass, or a
// program that waits for a buffer by polling would hang. The 221 bytes take 10.02 ms, and the
// clock must stand at 11 when the loop ends, no further than needed.
TEST(HeadlessWaveOut, ALoopPollingOnlyTheDeviceStillEnds) {
  Fixture f;
  ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
  const auto bytes = pattern(221, 0);  // a little over 10 ms
  WaveBuffer buffer{bytes};
  ASSERT_EQ(f.device.write(buffer), WaveResult::Ok);
  int polls = 0;
  // The limit on polls turns a clock that stands still into a failed check instead of an endless
  // loop.
  while (!buffer.done && polls < 100000) {
    f.device.update();
    ++polls;
  }
  EXPECT_TRUE(buffer.done);
  EXPECT_EQ(f.clock.now_ms(), 11u);
}

TEST(HeadlessWaveOut, EitherTheDeviceOrTheClockMayGoFirst) {
  {
    VirtualClock clock;
    auto device = std::make_unique<HeadlessWaveOut>(clock);
    const auto bytes = pattern(100, 0);
    WaveBuffer buffer{bytes};
    ASSERT_EQ(device->open(kTitleFormat), WaveResult::Ok);
    ASSERT_EQ(device->write(buffer), WaveResult::Ok);
    // This is the unique_ptr's reset, which destroys the device, not the device's own reset. The
    // buffer is still queued at this point and is not marked done by it.
    device.reset();
    clock.advance(100);  // the listener left behind must not reach the destroyed device
    EXPECT_FALSE(buffer.done);
  }
  {
    auto clock = std::make_unique<VirtualClock>();
    HeadlessWaveOut device(*clock);
    ASSERT_EQ(device.open(kTitleFormat), WaveResult::Ok);
    // Destroys the clock while the device is open; the device's destructor then runs at the end of
    // the block and must not touch the clock.
    clock.reset();
  }
}

// FNV-1a over the bytes, computed here apart from the device.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  // The product wraps modulo 2 to the 64th, as the algorithm requires, and the order of xor and
  // multiply matters for the result.
  for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
  return hash;
}

// The record stays bounded however long the device plays: the latest bytes in order (at least the kept
// amount, at most twice it), with the count and hash of everything played.
TEST(HeadlessWaveOut, TheRecordKeepsTheLatestBytesAndACountAndHashOfAll) {
  struct Case {
    const char* name;
    std::size_t kept;
    std::size_t buffers;  // of 1000 bytes each, played back to back
  };
  // With 1500 kept and 2000 played the record is below its upper limit of 3000, so nothing may be
  // missing. With 1000 kept and 37000 played it must have dropped most of the bytes, and 2000
  // played sits exactly on the limit.
  const Case cases[] = {
      {"fewer than twice the kept bytes: all of them", 1500, 2},
      {"far more: only the latest", 1000, 37},
      {"exactly twice: all of them", 1000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.device.set_kept_bytes(c.kept);
    ASSERT_EQ(f.device.open(kTitleFormat), WaveResult::Ok);
    std::vector<std::uint8_t> all;
    std::vector<std::vector<std::uint8_t>> data;
    data.reserve(c.buffers);
    std::vector<WaveBuffer> buffers(c.buffers);
    for (std::size_t i = 0; i < c.buffers; ++i) {
      // The seeds differ between buffers, so bytes kept from the wrong buffer do not match.
      data.push_back(pattern(1000, static_cast<std::uint8_t>(i * 13)));
      all.insert(all.end(), data.back().begin(), data.back().end());
      buffers[i].data = data.back();
      ASSERT_EQ(f.device.write(buffers[i]), WaveResult::Ok);
    }
    // The playing time in whole milliseconds, with 10 more to make up for the rounding down: 37
    // buffers need just over 1678 ms and get 1688.
    f.clock.advance(static_cast<std::uint32_t>(c.buffers * 1000 * 1000 / 22050 + 10));
    ASSERT_TRUE(buffers.back().done);
    const std::vector<std::uint8_t>& kept = f.device.played();
    EXPECT_EQ(f.device.played_count(), all.size());
    // The hash covers dropped bytes too, so it has to be kept up while playing and cannot be taken
    // from the record afterwards.
    EXPECT_EQ(f.device.played_hash(), fnv1a(all));
    ASSERT_GE(kept.size(), std::min(c.kept, all.size()));
    EXPECT_LE(kept.size(), 2 * c.kept);
    // Compares the record with the tail of the same length, since how much is kept between the two
    // limits is left open.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.end() - static_cast<std::ptrdiff_t>(kept.size())));
  }
}

}  // namespace
}  // namespace plat::headless
