// The seven sound blocks on the wave-out device: a queued block is a copy, so refilling it at once leaves
// what plays untouched; only while a movie plays does queuing wait (150 ms at most) for the block's last
// contents.
#include "adventure/media/sound_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_platform.h"

namespace {

// Each test gets a fresh headless platform with its wave-out device open. blocks_ is declared
// after platform_, so it is destroyed first, while the platform still exists.
class SoundBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform_ = plat::headless::HeadlessPlatform::create({}, error);
    // A fatal failure here keeps the test body from running, so the bodies can use platform_
    // without checking it.
    ASSERT_TRUE(platform_) << error;
    ASSERT_EQ(platform_->wave_out().open(plat::WaveFormat{}), plat::WaveResult::Ok);
  }
  void Fill(int block, std::uint8_t value) {
    auto bytes = blocks_.Block(block);
    std::fill(bytes.begin(), bytes.end(), value);
  }
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  vorrit::SoundBlocks blocks_;
};

TEST_F(SoundBlocksTest, ARefilledBlockDoesNotChangeWhatPlays) {
  Fill(0, 11);
  blocks_.Queue(platform_->wave_out(), platform_->clock(), 2758, 0, false);
  Fill(0, 22);
  blocks_.Queue(platform_->wave_out(), platform_->clock(), 2758, 0, false);
  EXPECT_LT(platform_->clock().now_ms(), 5u) << "no wait outside movies";
  // Leaves time for both copies to play out, so that the order can be checked byte by byte: 2758
  // of value 11, then 2758 of value 22.
  platform_->clock().wait_until(400);
  const auto& played = platform_->headless_wave_out().played();
  ASSERT_EQ(played.size(), 2u * 2758);
  EXPECT_EQ(std::count(played.begin(), played.begin() + 2758, 11), 2758);
  EXPECT_EQ(std::count(played.begin() + 2758, played.end(), 22), 2758);
  blocks_.Unprepare(platform_->wave_out(), -1);
}

TEST_F(SoundBlocksTest, DuringAMovieABlockWaitsForItsLastContents) {
  Fill(3, 11);
  blocks_.Queue(platform_->wave_out(), platform_->clock(), 2758, 3, true);
  // Read after the first Queue, so that only the wait of the second one is measured.
  const std::uint32_t first = platform_->clock().now_ms();
  blocks_.Queue(platform_->wave_out(), platform_->clock(), 2758, 3, true);
  const std::uint32_t waited = platform_->clock().now_ms() - first;
  EXPECT_GE(waited, 125u) << "until the first copy has played";
  EXPECT_LE(waited, 150u);
  // Another block does not wait for block 3.
  const std::uint32_t before = platform_->clock().now_ms();
  blocks_.Queue(platform_->wave_out(), platform_->clock(), 2758, 4, true);
  EXPECT_EQ(platform_->clock().now_ms() - before, 0u);
  blocks_.Reset(platform_->wave_out());
}

TEST_F(SoundBlocksTest, AResetStopsEverythingAtOnce) {
  Fill(1, 50);
  blocks_.Queue(platform_->wave_out(), platform_->clock(), 2758, 1, false);
  // Stops partway through the block. Had the reset not worked, waiting on to 400 would let all
  // 2758 bytes through; more than 1000 shows that playing had begun.
  platform_->clock().wait_until(50);
  blocks_.Reset(platform_->wave_out());
  platform_->clock().wait_until(400);
  const auto& played = platform_->headless_wave_out().played();
  EXPECT_GT(played.size(), 1000u);
  EXPECT_LT(played.size(), 2758u);
}

}  // namespace
