/*
 * Checks the memory SDL gets once its allocation functions have been routed: while a
 * PopulatedSdlBlocks object lives, large blocks arrive with their pages already in memory, and
 * otherwise they come from the heap. Blocks may outlive the scope they were made in, so the tests
 * resize and free them outside it. One helper asks the kernel which pages are present, and two
 * others write and check a byte pattern. The last test uses the matching allocator directly in a
 * vector.
 */
#include "platform/sdl/sdl_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/sdl/populated_memory.h"

namespace plat::sdl {
namespace {

// True when every page of the block is in memory, without touching it.
bool resident(const void* block, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // mincore() needs an address at the start of a page, so this rounds down, and the page count
  // below rounds up. With 4096-byte pages, 8192 bytes at 0x1010 run from 0x1000 to 0x3010 and
  // touch 3 pages.
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(block) + bytes;
  std::vector<unsigned char> pages((end - first + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, pages.data()) != 0) return false;
  for (unsigned char p : pages) {
    // Only the lowest bit of each entry has a defined meaning.
    if ((p & 1) == 0) return false;
  }
  return true;
}

void fill(void* block, std::size_t bytes) {
  auto* b = static_cast<std::uint8_t*>(block);
  // Gives 3, 10, 17 and so on, modulo 256, so neighbouring bytes differ. holds_fill() must use the
  // same formula.
  for (std::size_t i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
}

bool holds_fill(const void* block, std::size_t bytes) {
  const auto* b = static_cast<const std::uint8_t*>(block);
  for (std::size_t i = 0; i < bytes; ++i) {
    if (b[i] != static_cast<std::uint8_t>(i * 7 + 3)) return false;
  }
  return true;
}

class SdlMemoryTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so routing has to bear being repeated within one
  // process.
  void SetUp() override { route_sdl_memory(); }
};

TEST_F(SdlMemoryTest, LargeBlocksMadeInTheScopeArriveMappedInAndZeroed) {
  constexpr std::size_t kBytes = 640 * 480 * 4;
  void* block = nullptr;
  void* cleared = nullptr;
  {
    const PopulatedSdlBlocks populated;
    block = SDL_malloc(kBytes);
    cleared = SDL_calloc(640 * 480, 4);
  }
  ASSERT_NE(block, nullptr);
  ASSERT_NE(cleared, nullptr);
  // Residency is checked before anything reads or writes the blocks, because the first touch would
  // itself bring a page in.
  EXPECT_TRUE(resident(block, kBytes));
  EXPECT_TRUE(resident(cleared, kBytes));
  const std::vector<std::uint8_t> zeros(kBytes, 0);
  EXPECT_EQ(std::memcmp(cleared, zeros.data(), kBytes), 0);
  fill(block, kBytes);
  EXPECT_TRUE(holds_fill(block, kBytes));
  // The scope has ended by now, so freeing must go by the block itself and not by the scope in
  // force.
  SDL_free(block);
  SDL_free(cleared);
}

TEST_F(SdlMemoryTest, ReallocKeepsTheContentsWhereverEitherBlockComesFrom) {
  struct Case {
    std::size_t from;
    std::size_t to;
    bool made_in_scope;
    bool moved_in_scope;
  };
  // Twice the threshold, so that kLarge is big enough to be mapped while kLarge / 4, half the
  // threshold, is not.
  constexpr std::size_t kLarge = kPopulatedBlockBytes * 2;
  const Case cases[] = {
      {kLarge, kLarge * 2, true, true},     // mapped to mapped, growing
      {kLarge, kLarge / 4, true, true},     // mapped to a block too small to map
      {kLarge, kLarge + 100, true, false},  // mapped to the heap
      {1000, kLarge, false, true},          // heap to heap, the scope notwithstanding
      {kLarge, 64, true, false},            // mapped to a small heap block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    void* block = nullptr;
    {
      // The optional makes the scope conditional. It ends with this block, so the realloc below
      // runs under its own setting alone.
      std::optional<PopulatedSdlBlocks> populated;
      if (c.made_in_scope) populated.emplace();
      block = SDL_malloc(c.from);
    }
    ASSERT_NE(block, nullptr);
    fill(block, c.from);
    void* moved = nullptr;
    {
      std::optional<PopulatedSdlBlocks> populated;
      if (c.moved_in_scope) populated.emplace();
      moved = SDL_realloc(block, c.to);
    }
    ASSERT_NE(moved, nullptr);
    // Only the shorter of the two lengths carries over: growing from 1000 bytes guarantees just
    // the first 1000.
    EXPECT_TRUE(holds_fill(moved, std::min(c.from, c.to)));
    SDL_free(moved);
  }
}

TEST_F(SdlMemoryTest, AnInnerScopeLeavesTheOuterOneInForce) {
  constexpr std::size_t kBytes = kPopulatedBlockBytes * 4;
  std::optional<PopulatedSdlBlocks> outer(std::in_place);
  { const PopulatedSdlBlocks inner; }
  // Inner has already been destroyed. If its end simply switched mapping off, this block would
  // come from the heap although outer still lives.
  void* still_mapped = SDL_malloc(kBytes);
  ASSERT_NE(still_mapped, nullptr);
  EXPECT_TRUE(resident(still_mapped, kBytes));
  SDL_free(still_mapped);
}

TEST(PopulatedAllocatorTest, ScreensHoldWhatIsWrittenAtEverySize) {
  // The sizes are 64 bytes, just past the threshold for mapping, and a full 640 by 480 screen.
  for (std::size_t pixels : {std::size_t{16}, kPopulatedBlockBytes / 4 + 1, std::size_t{640 * 480}}) {
    std::vector<std::uint32_t, PopulatedAllocator<std::uint32_t>> screen(pixels, 0);
    // The product is cut to 32 bits. As the multiplier is odd, every index still gets a different
    // value, so a misplaced pixel shows.
    for (std::size_t i = 0; i < pixels; ++i) screen[i] = static_cast<std::uint32_t>(i * 2654435761u);
    screen.resize(pixels * 2, 5);  // moves to a larger block
    bool same = true;
    for (std::size_t i = 0; i < pixels; ++i)
      same = same && screen[i] == static_cast<std::uint32_t>(i * 2654435761u);
    EXPECT_TRUE(same) << pixels;
    EXPECT_EQ(screen.back(), 5u);
  }
}

}  // namespace
}  // namespace plat::sdl
