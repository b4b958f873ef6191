// What the developer outlines read of a loaded script scene: the host's hit rectangles, the enabled objects'
// hit rectangles, the shelves and regions, the floor line; and the mood and goal history the keys report.
#include <gtest/gtest.h>

#include <vector>

#include "preschool/core/script/keyword_tables.h"
#include "tests/preschool/play_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using set = SceneInterface::outline_set;

// Builds the one script these tests load. The positions are distinct, so a rectangle in the wrong
// set can be traced to the item it came from.
PreschoolScriptWriter outline_script(bool with_floor) {
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.delay_seconds = 60;
  env.backgrounds = {"BACK.BMP"};
  w.add(env);
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{300, 200, 379, 439}}, 300, 200};
  w.add(host);
  datakit::ScriptObject card;
  card.name = "card";
  // Two rectangles on one object: the objects set must return both, not just the first or a box
  // around them.
  card.hotspot = {{{10, 10, 49, 49}, {60, 10, 69, 19}}, 10, 10};
  w.add(card);
  datakit::ScriptObject hidden = card;
  hidden.name = "hidden";
  hidden.flags = datakit::kScriptVisible;  // not enabled: not outlined
  hidden.hotspot = {{{100, 100, 120, 120}}, 100, 100};
  w.add(hidden);
  // A shelf has a width but no height of its own; its outline is expected 5 high, from (200, 150)
  // to (280, 155).
  datakit::ScriptShelf shelf;
  shelf.name = "shelf";
  shelf.position = {200, 150, 0};
  shelf.width = 80;
  w.add(shelf);
  // A region's outline is its position plus its size: 400 + 50 and 300 + 40 give the corner (450,
  // 340).
  datakit::ScriptRegion region;
  region.name = "region";
  region.position = {400, 300, 0};
  region.width = 50;
  region.height = 40;
  w.add(region);
  if (with_floor) {
    datakit::ScriptFloor floor;
    floor.name = "floor";
    floor.y = 420;
    w.add(floor);
  }
  return w;
}

// Turns rectangles into rows of left, top, right and bottom, which can be compared with plain
// number lists and are printed readably when a check fails.
std::vector<std::vector<std::int16_t>> flat(const std::vector<rect16>& rects) {
  std::vector<std::vector<std::int16_t>> out;
  for (const rect16& r : rects) out.push_back({r.left, r.top, r.right, r.bottom});
  return out;
}

// The places set lists the shelf before the region, and the comparison depends on that order. The
// floor line spans x from 0 to 639 and is 4 high, starting at the script's y of 420.
TEST(SceneOutlines, EachSetFramesWhatTheScriptPlaced) {
  PlayHarness h;
  ScriptedScene& scene = h.start(outline_script(true));
  using rows = std::vector<std::vector<std::int16_t>>;
  EXPECT_EQ(flat(scene.debug_outlines(set::host)), (rows{{300, 200, 379, 439}}));
  EXPECT_EQ(flat(scene.debug_outlines(set::objects)), (rows{{10, 10, 49, 49}, {60, 10, 69, 19}}));
  EXPECT_EQ(flat(scene.debug_outlines(set::places)), (rows{{200, 150, 280, 155}, {400, 300, 450, 340}}));
  EXPECT_EQ(flat(scene.debug_outlines(set::floor)), (rows{{0, 420, 639, 424}}));
}

// Without a floor in the script the line takes its top from the play height, keeping the same
// width and height as a placed one.
TEST(SceneOutlines, WithoutAFloorTheLineLiesAtTheScreensFoot) {
  PlayHarness h;
  ScriptedScene& scene = h.start(outline_script(false));
  const auto line = scene.debug_outlines(set::floor);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].top, h.current().play_height());
  EXPECT_EQ(line[0].bottom - line[0].top, 4);
  EXPECT_EQ(line[0].right - line[0].left, 639);
}

// The index is the mood's place in the keyword table, not the stored value: 1 is found at index 2.
// An unknown value gives the table's size, one past the last valid index, so it must not be used
// to look up a keyword.
TEST(SceneOutlines, TheMoodIndexAndTheGoalHistory) {
  PlayHarness h;
  ScriptedScene& scene = h.start(outline_script(true));
  EXPECT_EQ(scene.previous_goal_name(), std::nullopt);
  h.current().current_mood = 1;  // HAPPY3, the third mood keyword
  EXPECT_EQ(scene.mood_index(), 2);
  h.current().current_mood = 12345;  // no such mood: the end of the table
  EXPECT_EQ(scene.mood_index(), static_cast<int>(kMoodKeywords.size()));
}

// The first word is returned as typed, with its case kept and leading blanks dropped, even when it
// names no verb. STOREVARX shows that the whole word must match, and an empty line returns an
// empty word. The "-" rows are commands that left the variable unset.
TEST(TypedCommand, TheFirstWordNamesTheVerbWithoutRegardToCase) {
  struct row {
    const char* typed;
    const char* first_word;
    const char* variable;  // the value of "seen" after
  };
  const std::vector<row> rows = {
      {"storevar seen yes", "storevar", "yes"},
      {"  STOREVAR   seen   twice", "STOREVAR", "twice"},
      {"NOSUCHVERB seen no", "NOSUCHVERB", "-"},
      {"STOREVARX seen no", "STOREVARX", "-"},
      {"", "", "-"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.typed);
    // A new play for each row, so a value stored by one command can't satisfy the check of the
    // next.
    PlayHarness h;
    ScriptedScene& scene = h.start(outline_script(true));
    EXPECT_EQ(scene.perform_typed_command(r.typed), r.first_word);
    EXPECT_EQ(h.var("seen"), r.variable);
  }
}

}  // namespace
}  // namespace pebbrin::testing
