// The placement verbs against the recording media side, in a started scene whose objects have landed: a
// shelf (shelf1, 100..400 at y 300) holding a, b and c, a region (r1, 450..550 x 380..440) on the floor, and
// objects on the floor beside, touching and inside the region. Sprites are 40 x 40 (right = left + 39).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "preschool/core/messages.h"
#include "tests/preschool/play_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::ScriptCommand;
using datakit::ScriptSet;

constexpr std::int16_t kFloorY = 440;

datakit::ScriptObject object_at(const std::string& name, std::int16_t x, std::int16_t bottom,
                                std::uint16_t extra_flags = 0) {
  datakit::ScriptObject o;
  o.name = name;
  o.asset = name + ".BMP";
  const auto top = static_cast<std::int16_t>(bottom - 39);
  o.hotspot = {{{x, top, static_cast<std::int16_t>(x + 39), bottom}}, x, top};
  o.flags = static_cast<std::uint16_t>(datakit::kScriptEnabled | datakit::kScriptVisible | extra_flags);
  return o;
}

datakit::ScriptShelf shelf_at(const std::string& name, std::int16_t x, std::int16_t y, std::int16_t width) {
  datakit::ScriptShelf s;
  s.name = name;
  s.position = {x, y, 0};
  s.width = width;
  return s;
}

datakit::PreschoolScriptWriter area_scene(const std::vector<ScriptCommand>& commands) {
  datakit::PreschoolScriptWriter w;
  w.add(datakit::ScriptFloor{"floor", kFloorY, {}, {}});
  w.add(shelf_at("shelf1", 100, 300, 300));
  datakit::ScriptRegion region;
  region.name = "r1";
  region.position = {450, 380, 0};
  region.width = 100;
  region.height = 60;
  w.add(region);
  // On the shelf, in scene order at x 300, 120 and 200; b is a gift.
  w.add(object_at("a", 300, 300));
  w.add(object_at("b", 120, 300, datakit::kScriptGift));
  w.add(object_at("c", 200, 300));
  // On the floor: beside the region, touching its left border, inside it, touching its right border.
  w.add(object_at("beside", 400, kFloorY));
  w.add(object_at("touchleft", 411, kFloorY));
  w.add(object_at("inside", 480, kFloorY));
  w.add(object_at("touchright", 550, kFloorY));
  w.add(object_at("m", 20, kFloorY));
  w.add(ScriptSet{"s", commands});
  return w;
}

// Starts the scene (the objects land) and performs set s.
void run(PlayHarness& h, const datakit::PreschoolScriptWriter& w) {
  h.start(w);
  h.event(kEventIdle);
  h.media.calls.clear();
  h.perform("s");
}

std::string id_of(PlayHarness& h, const std::string& name) {
  return std::to_string(h.named_object(name).asset.handle);
}

TEST(PlacementVerbs, ObjectsLandWhereTheScenePutsThem) {
  PlayHarness h;
  run(h, area_scene({}));
  EXPECT_EQ(h.named_object("a").support, h.current().shelves.front().get());
  EXPECT_EQ(h.named_object("inside").support, &h.current().floor);
  EXPECT_EQ(h.named_object("a").get_rect(), (rect16{300, 261, 339, 300}));
}

struct CountCase {
  const char* name;
  std::string words;
  std::string count;
};

class HowMany : public ::testing::TestWithParam<CountCase> {};

TEST_P(HowMany, CountsTheObjectsInTheArea) {
  PlayHarness h;
  run(h, area_scene({verb("HOWMANY", GetParam().words)}));
  EXPECT_EQ(h.var("n"), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, HowMany,
    ::testing::Values(CountCase{"region_counts_objects_touching_its_borders", "n r1", "3"},
                      CountCase{"shelf_counts_what_stands_on_it", "n shelf1", "3"},
                      CountCase{"type_selects", "n shelf1 GIFT_OBJECT", "1"},
                      CountCase{"all_objects", "n shelf1 ALL_OBJECTS", "3"},
                      CountCase{"floor", "n floor", "5"}, CountCase{"an_object_as_the_area", "n a", "0"},
                      CountCase{"unresolved_area_counts_none", "n nowhere", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
  const char* name;
  std::string words;
  std::vector<std::string> names;
};

class WhatsInArea : public ::testing::TestWithParam<ListCase> {};

TEST_P(WhatsInArea, ListsTheObjectsInTheArea) {
  PlayHarness h;
  datakit::PreschoolScriptWriter w =
      area_scene({verb("STORELIST", "found stale old"), verb("WHATSINAREA", GetParam().words)});
  run(h, w);
  EXPECT_EQ(h.list("found"), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Sorting, WhatsInArea,
    ::testing::Values(
        ListCase{"scene_order", "found shelf1", {"a", "b", "c"}},
        ListCase{"nosort", "found shelf1 ALL_OBJECTS NOSORT", {"a", "b", "c"}},
        ListCase{"by_x", "found shelf1 ALL_OBJECTS SORTBYX", {"b", "c", "a"}},
        ListCase{"by_y_keeps_scene_order_for_equal_y", "found shelf1 ALL_OBJECTS sortbyy", {"a", "b", "c"}},
        ListCase{"by_x_on_the_region", "found r1 ALL_OBJECTS SORTBYX", {"touchleft", "inside", "touchright"}},
        ListCase{"unknown_sort_word_is_nosort", "found shelf1 ALL_OBJECTS SIDEWAYS", {"a", "b", "c"}},
        ListCase{"type", "found shelf1 GIFT_OBJECT SORTBYX", {"b"}},
        ListCase{"unresolved_area_leaves_the_list_empty", "found nowhere", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// SLIDEOFFSHELF: the one object on a shelf at y 300 slides off it; the offset the media side is asked for
// leaves the object's new left edge at `x`.
struct SlideCase {
  const char* name;
  std::int16_t shelf_left, shelf_width, object_left;
  std::string words;  // after the shelf's name
  std::int16_t x;
};

class SlideOffShelf : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideOffShelf, ByTheShorterWayOnTheScreen) {
  PlayHarness h;
  const SlideCase& c = GetParam();
  datakit::PreschoolScriptWriter w;
  w.add(datakit::ScriptFloor{"floor", kFloorY, {}, {}});
  w.add(shelf_at("s1", c.shelf_left, 300, c.shelf_width));
  w.add(object_at("o", c.object_left, 300));
  w.add(ScriptSet{"s", {verb("SLIDEOFFSHELF", "s1 " + c.words)}});
  run(h, w);
  const std::vector<std::string> offsets = h.media.calls_of("offset");
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(offsets.front(), "offset " + id_of(h, "o") + " " + std::to_string(c.x) + ",261");
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SlideOffShelf,
    ::testing::Values(
        // 10 px from the shelf's left end: left by 49 (its right edge to the shelf's left end).
        SlideCase{"near_the_left_end_goes_left", 100, 300, 110, "", 61},
        // Left would leave the screen: right by 290 (its left edge to the shelf's right end).
        SlideCase{"left_would_leave_the_screen", 0, 300, 10, "", 300},
        // Left is the longer way: right by 50.
        SlideCase{"left_is_longer", 100, 300, 350, "", 400},
        // Right is shorter but would pass x 640: left by 339.
        SlideCase{"never_past_the_screens_right_edge", 300, 339, 600, "", 261},
        SlideCase{"slide_right_forced", 100, 300, 110, "SLIDE_RIGHT", 400},
        SlideCase{"slide_left_forced", 100, 300, 350, "slide_left", 61},
        SlideCase{"unknown_word_keeps_the_default", 100, 300, 110, "SIDEWAYS", 61}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementVerbs, SlideOffAnEmptyOrUnknownSupportDoesNothing) {
  PlayHarness h;
  run(h, area_scene({verb("SLIDEOFFSHELF", "r1"), verb("SLIDEOFFSHELF", "nowhere")}));
  EXPECT_TRUE(h.media.calls_of("offset").empty());
}

// SNAPTO: the place computed by the alignment is written to the moved object's position; objects resting on
// the target are first restacked at the target's bottom edge, each lower by the one before's height.
struct SnapCase {
  const char* name;
  std::string words;
  std::vector<std::string> moves;  // "{a}" stands for a's animation id
};

class SnapTo : public ::testing::TestWithParam<SnapCase> {};

std::string with_ids(PlayHarness& h, std::string text) {
  for (const char* name : {"a", "b", "c", "m", "inside"}) {
    const std::string key = std::string("{") + name + "}";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key))
      text.replace(at, key.size(), id_of(h, name));
  }
  return text;
}

TEST_P(SnapTo, PlacesByTheAlignment) {
  PlayHarness h;
  const SnapCase& c = GetParam();
  run(h, area_scene({verb("SNAPTO", c.words)}));
  std::vector<std::string> expected;
  for (const std::string& move : c.moves) expected.push_back(with_ids(h, move));
  const std::vector<std::string> moves = h.media.calls_of("move_sprite");
  ASSERT_GE(moves.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + static_cast<long>(expected.size())),
            expected);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, SnapTo,
    ::testing::Values(
        // The region is 100 wide at x 450, m is 39 wide: centred at 450 + 50 - 19.
        SnapCase{"center_on_a_region", "r1 m", {"move_sprite {m} 481,341"}},
        SnapCase{"under", "r1 m UNDER", {"move_sprite {m} 481,440"}},
        SnapCase{"inside", "r1 m INSIDE", {"move_sprite {m} 450,380"}},
        SnapCase{"onto_an_object", "inside m RIGHT_EDGE", {"move_sprite {m} 480,362"}},
        // The shelf's objects go below its bottom edge (302), one after another, then m takes the middle.
        SnapCase{"restacks_what_rests_on_the_target",
                 "shelf1 m",
                 {"move_sprite {a} 300,302", "move_sprite {b} 120,341", "move_sprite {c} 200,380",
                  "move_sprite {m} 231,261"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementVerbs, SnapToWithAnUnknownTargetOrObjectDoesNothing) {
  PlayHarness h;
  run(h, area_scene({verb("SNAPTO", "nowhere m"), verb("SNAPTO", "r1 nobody")}));
  EXPECT_TRUE(h.media.calls_of("move_sprite").empty());
}

TEST(PlacementVerbs, MoveObjectMovesByTheOffset) {
  PlayHarness h;
  run(h, area_scene({verb("MOVEOBJECT", "m 15 -40"), verb("MOVEOBJECT", "nobody 1 1")}));
  EXPECT_EQ(h.media.calls_of("move_sprite").front(), "move_sprite " + id_of(h, "m") + " 35,361");
}

TEST(PlacementVerbs, RestoreShelfPositionPutsTheShelfBack) {
  PlayHarness h;
  run(h, area_scene({verb("UPDATEFIELD", "shelf1 POSITION 50 60"), verb("STOREVAR", "between 1"),
                     verb("RESTORESHELFPOSITION", "shelf1"), verb("RESTORESHELFPOSITION", "nowhere")}));
  const shelf& s = *h.current().shelves.front();
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.y, 300);
}

// A shelf on top of the host goes back to its place relative to the host's actor.
TEST(PlacementVerbs, RestoreShelfPositionOnTopOfTheHostFollowsTheHost) {
  PlayHarness h;
  datakit::PreschoolScriptWriter w;
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{300, 200, 379, 439}}, 300, 200};
  w.add(host);
  datakit::ScriptShelf tray = shelf_at("tray", 10, 40, 60);
  tray.shelf_type = 1;
  w.add(tray);
  w.add(ScriptSet{"s", {verb("RESTORESHELFPOSITION", "tray")}});
  h.media.actor_rect = rect16{250, 180, 329, 419};
  h.start(w);
  shelf& s = *h.current().shelves.front();
  s.x = 0;
  s.y = 0;
  h.perform("s");
  EXPECT_EQ(s.x, 260);
  EXPECT_EQ(s.y, 220);
}

// EXCHGBYOBJECTCENTER: the new picture (80 x 60) keeps the old one's centre, with the display held.
TEST(PlacementVerbs, ExchangeKeepsTheObjectsCentre) {
  PlayHarness h;
  h.start(area_scene({verb("EXCHGBYOBJECTCENTER", "m BIG.BMP")}));
  h.event(kEventIdle);
  h.media.calls.clear();
  const std::int16_t next = h.media.next_id;
  h.media.sprite_rects[next] = rect16{0, 0, 79, 59};
  h.perform("s");
  object& m = h.named_object("m");
  EXPECT_EQ(m.asset.name(), std::string("BIG.BMP"));
  // m stood at 20..59 x 401..440: centre + (19, 19) - (39, 29).
  const std::vector<std::string> calls = h.media.calls;
  const auto at = [&](const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  const std::string move = "move_sprite " + std::to_string(next) + " 0,391";
  ASSERT_LT(at(move), static_cast<long>(calls.size()));
  EXPECT_LT(at("hold_display"), at(move));
  EXPECT_LT(at(move), at("release_display"));
}

// MOVEOBJECTUNTILREACHABLE lowers an object (here without a picture, so nothing makes it fall) by its step
// until its bottom edge reaches the line from which GET fetches it.
struct ReachCase {
  const char* name;
  std::string step;
  std::int16_t bottom;  // afterwards
  bool raised;          // the object was brought to the front first
};

class UntilReachable : public ::testing::TestWithParam<ReachCase> {};

TEST_P(UntilReachable, LowersTheObjectIntoReach) {
  PlayHarness h;
  const ReachCase& c = GetParam();
  datakit::PreschoolScriptWriter w;
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{300, 200, 379, 439}}, 300, 200};
  w.add(host);
  datakit::ScriptObject high;
  high.name = "high";
  high.hotspot = {{{200, 110, 239, 150}}, 200, 110};
  high.flags = datakit::kScriptEnabled | datakit::kScriptVisible;
  w.add(high);
  w.add(ScriptSet{"s", {verb("MOVEOBJECTUNTILREACHABLE", "high " + c.step), verb("GET", "high tooFar")}});
  w.add(ScriptSet{"tooFar", {verb("STOREVAR", "far yes")}});
  h.media.actor_rect = rect16{300, 200, 379, 439};
  h.start(w);
  h.perform("s");
  EXPECT_EQ(h.named_object("high").get_rect().bottom, c.bottom);
  EXPECT_EQ(h.media.calls_of("change_priority").size(), c.raised ? 1u : 0u);
  // In reach, GET fetches the object; otherwise it runs the too-far set.
  EXPECT_EQ(h.var("far"), c.bottom >= 201 ? "-" : "yes");
}

INSTANTIATE_TEST_SUITE_P(Steps, UntilReachable,
                         ::testing::Values(ReachCase{"step_20", "20", 210, true},
                                           ReachCase{"step_1_stops_where_get_reaches", "1", 201, true},
                                           ReachCase{"step_0_does_nothing", "0", 150, false},
                                           ReachCase{"negative_step_does_nothing", "-5", 150, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlacementFatal {
  const char* name;
  ScriptCommand command;
  std::string text;
};

class PlacementVerbsFatal : public ::testing::TestWithParam<PlacementFatal> {};

TEST_P(PlacementVerbsFatal, CheckTheirWords) {
  PlayHarness h;
  h.start(area_scene({GetParam().command}));
  h.event(kEventIdle);
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Words, PlacementVerbsFatal,
    ::testing::Values(
        PlacementFatal{"snapto_bad_alignment", verb("SNAPTO", "r1 m SIDEWAYS"),
                       join_fatal_parts({"Invalid Alignment identifier", "r1 m SIDEWAYS"})},
        PlacementFatal{"snapto_needs_an_object", verb("SNAPTO", "r1"),
                       join_fatal_parts({"Expected parameters in verb", "SNAPTO"})},
        PlacementFatal{"moveobject_needs_dy", verb("MOVEOBJECT", "m 5"),
                       join_fatal_parts({"Expected parameters in verb", "MOVEOBJECT"})},
        PlacementFatal{"untilreachable_needs_a_step", verb("MOVEOBJECTUNTILREACHABLE", "m"),
                       join_fatal_parts({"Expected parameters in verb", "MOVEOBJECTUNTILREACHABLE"})},
        PlacementFatal{"exchange_needs_an_asset", verb("EXCHGBYOBJECTCENTER", "m"),
                       join_fatal_parts({"Expected parameters in verb", "EXCHGBYOBJECTCENTER"})},
        PlacementFatal{"howmany_needs_an_area", verb("HOWMANY", "n"),
                       join_fatal_parts({"Expected parameters in verb", "HOWMANY"})},
        PlacementFatal{"howmany_bad_type", verb("HOWMANY", "n r1 ROUND"),
                       join_fatal_parts({"HOWMANY", "object type paremeter is incorrect:", "n r1 ROUND"})},
        PlacementFatal{
            "whatsinarea_bad_type", verb("WHATSINAREA", "l r1 SORTBYX"),
            join_fatal_parts({"WHATSINAREA", "object type paremeter is incorrect:", "l r1 SORTBYX"})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pebbrin::testing
