// Breaking up a stack of three blocks on the floor: the middle block is pushed out from under the top one,
// towards the screen's middle from the half the top one touches, unless the pushes already nest five deep;
// then the middle block goes back to where it started instead.
#include <gtest/gtest.h>

#include <string>

#include "tests/preschool/play_fixture.h"

namespace pebbrin::testing {
namespace {

struct StackCase {
  const char* name;
  std::int16_t x;       // the blocks' left edge
  int depth_before;     // pushes already under way
  std::int16_t offset;  // where the middle block's sprite is offset to; -1: not at all
  std::int16_t left;    // the middle block's left edge afterwards
};

class ThreeStack : public ::testing::TestWithParam<StackCase> {};

TEST_P(ThreeStack, PushesTheMiddleBlock) {
  const StackCase& c = GetParam();
  PlayHarness h;
  datakit::PreschoolScriptWriter w;
  w.add(datakit::ScriptFloor{"floor", 440, {}, {}});
  for (const auto& [name, y] : {std::pair{"bottom", 401}, std::pair{"middle", 362}, std::pair{"top", 323}}) {
    datakit::ScriptObject block;
    block.name = name;
    block.asset = std::string(name).substr(0, 3) + ".BMP";
    block.hotspot = {{{c.x, static_cast<std::int16_t>(y), static_cast<std::int16_t>(c.x + 39),
                       static_cast<std::int16_t>(y + 39)}},
                     c.x,
                     static_cast<std::int16_t>(y)};
    block.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptBlock;
    w.add(block);
  }
  h.start(w);
  h.event(kEventIdle);
  object& middle = h.named_object("middle");
  middle.initial_position = {500, 362, -1};
  h.engine.script.three_stack_depth = c.depth_before;
  h.media.calls.clear();
  h.current().check_three_stack(h.named_object("top"));
  const std::string id = std::to_string(middle.asset.handle);
  const std::vector<std::string> offsets = h.media.calls_of("offset");
  if (c.offset < 0) {
    EXPECT_TRUE(offsets.empty());
  } else {
    ASSERT_FALSE(offsets.empty());
    EXPECT_EQ(offsets.front(), "offset " + id + " " + std::to_string(c.offset) + ",362");
  }
  EXPECT_EQ(h.media.sprite_rects[middle.asset.handle].left, c.left);
  EXPECT_EQ(h.engine.script.three_stack_depth, c.depth_before);
}

INSTANTIATE_TEST_SUITE_P(Pushes, ThreeStack,
                         ::testing::Values(
                             // On the left half: by top.right - middle.left = 39, to the right.
                             StackCase{"left_half_pushes_right", 100, 0, 139, 139},
                             // On the right half: by top.left - middle.right = -39, to the left.
                             StackCase{"right_half_pushes_left", 400, 0, 361, 361},
                             StackCase{"fifth_nested_push_still_pushes", 400, 4, 361, 361},
                             // A sixth nested push puts the middle block back where it started.
                             StackCase{"sixth_nested_push_returns_it", 400, 5, -1, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pebbrin::testing
