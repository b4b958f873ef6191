/*
 * Checks that definitions written into a preschool script come out of loading with the right
 * values, and that single fields can then be read and changed by index. fields_script() builds one
 * script holding an example of each definition kind, ScriptHarness loads it into a scene, and the
 * tests act on that scene through get_field, update_field and perform. Results are compared with
 * the members, with the calls recorded in h.media, with the commands in h.performed and with the
 * logged messages. Tests reach definitions by position, so the order in which fields_script() adds
 * them is part of the contract.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preschool/core/messages.h"
#include "preschool/core/script/field_table.h"
#include "script_fixture.h"
#include "tests/case_name.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;

// std::get throws when the variant holds another type, so each use also checks that the field
// comes back as a string.
std::string text(const field_value& v) {
  return std::get<std::string>(v);
}
// Like text(), this fails on a wrong type as well as on a wrong number, since the variant has to
// hold exactly a 16-bit integer.
std::int16_t number(const field_value& v) {
  return std::get<std::int16_t>(v);
}

// An object with nearly every field filled. Its asset and the hot spot's corner 100,200 turn up
// again in the expected media calls, so changing them here breaks the tests that compare those
// calls.
datakit::ScriptObject toy() {
  datakit::ScriptObject o;
  o.name = "toy";
  // Written in lower case on purpose: it reads back as TOY.ANI, which shows that loading turns
  // asset names into upper case.
  o.asset = "toy.ani";
  o.carry_icon = "ICON.BMP";
  // Differs from the hot spot's corner so that ReadBackAsWritten can tell which of the two the
  // initial position is taken from.
  o.position = {1, 2, 3};
  // Two rectangles followed by the corner they belong to; a move has to shift both by the same
  // distance.
  o.hotspot = {{{100, 200, 150, 260}, {160, 200, 170, 210}}, 100, 200};
  o.flags =
      datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptMoveable | datakit::kScriptBlock;
  o.dropset = {"drop"};
  o.getset = {"get"};
  o.timeout = {"drop"};
  o.hitblock = {"get"};
  o.delay_seconds = 3;
  o.entrance_anim = "IN.ANI";
  o.exit_anim = "OUT.ANI";
  o.carry_hotspot = {{{0, 0, 10, 10}}, 0, 0};
  o.priority = 2;
  return o;
}

// Adding order fixes the indexes the tests use: toy is objects[0] and bare is objects[1], drop is
// sets[0] and get is sets[1], shelf is shelves[0] and hostShelf is shelves[1]. Append new
// definitions after the existing ones of their kind.
PreschoolScriptWriter fields_script() {
  PreschoolScriptWriter w;
  w.add(toy());
  datakit::ScriptObject bare;  // no asset, no sprite
  bare.name = "bare";
  bare.hotspot = {{{10, 10, 20, 20}}, 10, 10};
  w.add(bare);
  // The two sets run the commands d and g, so h.performed shows which reference was followed.
  w.add(one_command_set("drop", "d"));
  w.add(one_command_set("get", "g"));
  w.add(datakit::ScriptShelf{"shelf", {40, 300, 99}, 120, {"drop"}, {"get"}, 0});
  // The final 1 is the value of the TOP_OF_HOST_SHELF keyword. This shelf keeps its place relative
  // to the host, hence the negative y.
  w.add(datakit::ScriptShelf{"hostShelf", {5, -10, 0}, 30, {}, {}, 1});
  w.add(datakit::ScriptFloor{"floor", 420, {"drop"}, {"get"}});
  w.add(datakit::ScriptRegion{"region", {10, 20, 0}, 30, 40, {"drop"}, {}});
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{0, 0, 40, 90}}, 0, 0};
  host.eyes_hotspot = {{{10, 5, 30, 15}}, 0, 0};
  host.asset = "HOST.ANI";
  host.timeout = {"drop"};
  host.clicked_on_set = {"get"};
  // A negative delay has to survive the conversion to ticks and back with its sign: -2 seconds
  // become -16 ticks.
  host.delay_seconds = -2;
  // The second label is longer than the 10 characters a label holds, so what is kept of it is
  // WINDOWSILL.
  host.labels = {{"DOOR", 100, 400}, {"WINDOWSILL_LEFT", 500, 380}};
  host.point_left = "PTL.ANI";
  host.point_right = "PTR.ANI";
  w.add(host);
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.delay_seconds = 4;
  env.timeout = {"drop"};
  env.stack_blocks = {"get"};
  env.backgrounds = {"B.BMP"};
  // Zero is the edge case of carry_tick(); the test with a longer wait sets its own value after
  // loading.
  env.carry_delay_seconds = 0;
  env.carry_timeout = {"get"};
  env.mouse_click = {"drop"};
  env.ambient_delay = 5;
  w.add(env);
  return w;
}

TEST(FieldTables, FindFieldIgnoresCase) {
  // Starts at -1 because 0 is the first result expected, so an index that was left unset could not
  // pass for it.
  int index = -1;
  EXPECT_TRUE(find_field("asset", kObjectFields, static_cast<int>(kObjectFields.size()), index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(find_field("Visible", kObjectFields, static_cast<int>(kObjectFields.size()), index));
  EXPECT_EQ(index, 21);
  EXPECT_FALSE(find_field("VISIBLE", kObjectFields, 21, index));  // only the first `count` entries
  EXPECT_FALSE(find_field("WIDTH", kObjectFields, static_cast<int>(kObjectFields.size()), index));
  std::int32_t value = -1;
  // Entry 4 of the shelf table is a field whose text is looked up in a keyword list. The result
  // goes to the last argument and the return value tells whether there was a match.
  EXPECT_TRUE(find_keyword("top_of_host_shelf", kShelfFields[4].keywords, value));
  EXPECT_EQ(value, 1);
  // A null text counts as not found, so callers may pass on a missing word without checking it
  // first.
  EXPECT_FALSE(find_keyword(nullptr, kShelfFields[4].keywords, value));
  EXPECT_FALSE(find_keyword("SHELF", kShelfFields[4].keywords, value));
  const keyword_entry_long verbs[] = {{"WAIT_TIL_DONE", 0}, {"NO_WAIT", 1}};
  EXPECT_TRUE(find_keyword_long("no_wait", verbs, value));
  EXPECT_EQ(value, 1);
}

TEST(FieldTables, BooleanTrueKeywordIsCaseSensitive) {
  // Bit 0 is set beforehand to show that the call changes the named field's bit and leaves its
  // neighbours alone: 0x1 becomes 0x3 and then 0x1 again.
  std::uint32_t flags = 0x1;
  set_boolean_field(kObjectFields, 4, "TRUE", flags);  // MOVEABLE
  EXPECT_EQ(flags, 0x3u);
  // Field names ignore case but this value does not. Text other than the exact keyword clears the
  // bit, it does not leave it as it was.
  set_boolean_field(kObjectFields, 4, "true", flags);
  EXPECT_EQ(flags, 0x1u);
  set_boolean_field(kObjectFields, 10, "TRUE", flags);  // DELAY is no boolean: nothing changes
  EXPECT_EQ(flags, 0x1u);
}

// Compares the loaded toy with what toy() wrote, partly through get_field and partly through the
// members behind it.
TEST(ObjectFields, ReadBackAsWritten) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[0];
  EXPECT_EQ(*o.name, "toy");
  EXPECT_EQ(text(o.get_field(object::kAsset)), "TOY.ANI");
  EXPECT_EQ(text(o.get_field(object::kCarryIconArt)), "ICON.BMP");
  EXPECT_EQ(o.spot.count, 2);
  EXPECT_EQ(o.spot.rects[1], (rect16{160, 200, 170, 210}));
  // Reading the position yields the whole hot spot, not a position value, so callers have to
  // unpack a hot_spot here.
  EXPECT_EQ(o.get_field(object::kPosition), field_value(o.spot));
  EXPECT_EQ(o.flags, std::uint32_t{datakit::kScriptEnabled | datakit::kScriptVisible |
                                   datakit::kScriptMoveable | datakit::kScriptBlock});
  // Booleans live as bits in o.flags but are read as the words TRUE and FALSE.
  EXPECT_EQ(text(o.get_field(object::kMoveable)), "TRUE");
  EXPECT_EQ(text(o.get_field(object::kSticky)), "FALSE");
  EXPECT_EQ(text(o.get_field(object::kBlockObject)), "TRUE");
  // References read back as the name of the set they point to.
  EXPECT_EQ(text(o.get_field(object::kDropset)), "drop");
  EXPECT_EQ(text(o.get_field(object::kGetset)), "get");
  EXPECT_EQ(text(o.get_field(object::kTimeout)), "drop");
  EXPECT_EQ(text(o.get_field(object::kHitblock)), "get");
  // Delays are kept in ticks, eight to the second: 3 seconds are stored as 24 and get_field
  // divides them back to 3.
  EXPECT_EQ(o.delay, 24);
  EXPECT_EQ(number(o.get_field(object::kDelay)), 3);
  EXPECT_EQ(text(o.get_field(object::kEntranceAnim)), "IN.ANI");
  EXPECT_EQ(text(o.get_field(object::kExitAnim)), "OUT.ANI");
  EXPECT_EQ(o.carry_spot.count, 1);
  EXPECT_EQ(o.priority, 2u);
  // Taken from the hot spot's corner 100,200 with -1 as the third value, not from the 1,2,3 that
  // toy() gives as its position.
  EXPECT_EQ(o.initial_position, (position{100, 200, -1}));
  EXPECT_EQ(o.initial_spot, o.spot);
  EXPECT_STREQ(o.initial_asset.name(), "TOY.ANI");
  EXPECT_EQ(o.asset.handle, 100);  // a fresh animation id
  // Ids are handed out in load order, and an object without an asset uses one up too.
  EXPECT_EQ(s.objects[1]->asset.handle, 101);
}

TEST(ObjectFields, DelayInSecondsStoredInTicks) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[0];
  // The value has to be a 16-bit integer, as a plain 5 would be an int. It is stored as 5 * 8 = 40
  // ticks.
  o.update_field(std::int16_t{5}, object::kDelay);
  EXPECT_EQ(o.delay, 40);
  EXPECT_EQ(number(o.get_field(object::kDelay)), 5);
  // The division rounds toward zero: -9 / 8 gives -1, where an arithmetic shift would give -2.
  o.delay = -9;
  EXPECT_EQ(number(o.get_field(object::kDelay)), -1);
}

// update_field remembers the flag's value from before the change, and restore_flag puts that value
// back.
TEST(ObjectFields, BooleansAndTheirPreviousValue) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[0];
  o.update_field(std::string("TRUE"), object::kSticky);
  EXPECT_EQ(text(o.get_field(object::kSticky)), "TRUE");
  o.update_field(std::string("true"), object::kMoveable);  // not the true keyword: clears
  EXPECT_EQ(text(o.get_field(object::kMoveable)), "FALSE");
  o.restore_flag(kFlagMoveable);  // back to the value before the last update only
  EXPECT_EQ(text(o.get_field(object::kMoveable)), "TRUE");
  // Visibility does not stay in the flags: the update and the restore both reach the sprite at
  // once, as a hide and then a show call for animation 100.
  o.update_field(std::string("FALSE"), object::kVisible);
  EXPECT_EQ(h.media.calls.back(), "hide 100");
  o.restore_flag(kFlagVisible);
  EXPECT_EQ(h.media.calls.back(), "show 100");
}

TEST(ObjectFields, HotSpotMovesWithThePosition) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& bare = *s.objects[1];
  // The rectangles move by the distance between the old and the new corner. From 10,10 to 30,50
  // that is +20,+40, so 10,10,20,20 becomes 30,50,40,60.
  bare.update_field(position{30, 50, 0}, object::kPosition);
  EXPECT_EQ(bare.spot.rects[0], (rect16{30, 50, 40, 60}));
  const hot_spot got = std::get<hot_spot>(bare.get_field(object::kPosition));
  EXPECT_EQ(got.x, 30);
  EXPECT_EQ(got.y, 50);
  EXPECT_EQ(bare.get_rect(), (rect16{30, 50, 40, 60}));  // no sprite: the hot spot's bounds
  // With an asset the sprite moves too and its landing is computed anew: resting on the floor before, it
  // floats after the move and is found falling.
  object& o = *s.objects[0];
  // The support is set by hand, so the test does not depend on where loading placed the object.
  o.support = &s.floor;
  o.support_kind = kSupportFloor;
  // The media side's answer for the sprite has to match the coming move, because the landing is
  // worked out from it. A bottom of 260 is far above the floor at 420.
  h.media.sprite_rects[100] = {110, 220, 150, 260};
  o.update_field(position{110, 220, 0}, object::kPosition);
  EXPECT_EQ(h.media.calls.back(), "move_sprite 100 110,220");
  // The move is +10,+20 from 100,200, which takes the second rectangle from 160,200,170,210 to
  // 170,220,180,230.
  EXPECT_EQ(o.spot.rects[1], (rect16{170, 220, 180, 230}));
  EXPECT_EQ(o.support_kind, kSupportNone);
  EXPECT_EQ(o.support, nullptr);
  // A rectangle unlike the hot spot's shows that an object with a sprite reports the sprite's
  // bounds.
  h.media.sprite_rects[100] = {1, 2, 3, 4};
  EXPECT_EQ(o.get_rect(), (rect16{1, 2, 3, 4}));
}

// Script authors give hot spot rectangles as offsets, and update_field adds the object's position
// to turn them into screen coordinates. The new list replaces the old one.
TEST(ObjectFields, HotSpotUpdateIsRelativeToThePosition) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[1];
  hot_spot relative;
  relative.count = 2;
  relative.rects[0] = {0, 0, 5, 5};
  // Negative offsets are allowed: -5,-5,0,0 at the corner 10,10 becomes 5,5,10,10.
  relative.rects[1] = {-5, -5, 0, 0};
  o.update_field(relative, object::kHotspot);
  EXPECT_EQ(o.spot.count, 2);
  EXPECT_EQ(o.spot.rects[0], (rect16{10, 10, 15, 15}));
  EXPECT_EQ(o.spot.rects[1], (rect16{5, 5, 10, 10}));
  // With a sprite, the object's position is the sprite's top-left corner.
  object& toy = *s.objects[0];
  // The sprite now lies away from the old corner 100,200, so the result shows which position is
  // added: 0 + 300 and 0 + 310.
  h.media.sprite_rects[toy.asset.handle] = {300, 310, 350, 360};
  toy.update_field(relative, object::kHotspot);
  EXPECT_EQ(toy.spot.rects[0], (rect16{300, 310, 305, 315}));
  EXPECT_EQ(toy.spot.x, 300);
}

TEST(ObjectFields, ReferencesTakeNewNames) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[0];
  o.update_field(std::string("get"), object::kDropset);
  EXPECT_EQ(text(o.get_field(object::kDropset)), "get");
  // The new name is resolved during the update itself, so the target can be used right away.
  EXPECT_EQ(o.dropset.target(), s.sets[1].get());
  // A name that matches nothing drops the old target instead of keeping it, and leaves a message
  // but does not end the program.
  o.update_field(std::string("missing"), object::kGetset);
  EXPECT_EQ(o.getset.target(), nullptr);
  EXPECT_EQ(h.messages().back(), "missing reference could not be matched");
}

TEST(ObjectFields, AssetChanges) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[0];
  // Drops the calls made while loading, so that the next checks see the updates' own calls.
  h.media.calls.clear();
  o.update_field(std::string("TOY.ANI"), object::kAsset);  // the same name: nothing
  EXPECT_TRUE(h.media.calls.empty());
  o.update_field(std::string("TOY2.ANI"), object::kAsset);
  // Going from one asset to another is a single replacement that keeps the animation id 100 and
  // the corner 100,200; the exit and entrance animations take no part in it.
  EXPECT_EQ(h.media.calls, std::vector<std::string>{"replace_base 100 TOY2.ANI 100,200"});
  EXPECT_STREQ(o.asset.name(), "TOY2.ANI");
  // The name being replaced is kept in previous_asset.
  EXPECT_STREQ(o.previous_asset.name(), "TOY.ANI");
}

// An asset going away (to "NULL") or arriving on an object that has none, with and without the exit or
// entrance animation. In the expected calls "{id}" stands for the animation id of the asset that goes or
// comes.
struct AssetChangeCase {
  const char* name;
  // When true, the test first takes the toy's own asset away, so that the object has none when the
  // new one comes.
  bool arriving;
  const char* animation;  // EXIT_ANIM when going, ENTRANCE_ANIM when arriving; "" for none
  // Each text must contain "{id}"; the test looks for it without checking that it is there.
  std::vector<std::string> calls;
};

class AssetChange : public ::testing::TestWithParam<AssetChangeCase> {};

// Runs one row of the table: brings the toy into the starting state, changes its asset once and
// compares the calls made by that one change.
TEST_P(AssetChange, PlaysAsTheAnimationsAsk) {
  const AssetChangeCase& c = GetParam();
  ScriptHarness h;
  scene& s = h.load(fields_script());
  object& o = *s.objects[0];
  if (c.arriving) {
    // The toy comes with OUT.ANI as its exit animation. Emptying it makes the preparing removal a
    // plain stop and not a combined play.
    o.update_field(std::string(""), object::kExitAnim);
    o.update_field(std::string("NULL"), object::kAsset);
    // A first character of 0 means that there is no asset; the word NULL is not stored as a name.
    ASSERT_EQ(o.asset.first_char(), 0);
    o.update_field(std::string(c.animation), object::kEntranceAnim);
  } else {
    o.update_field(std::string(c.animation), object::kExitAnim);
  }
  h.media.calls.clear();
  // Has to be read before the update. An arriving asset gets the media side's next id, while a
  // leaving one is known by the handle it still has.
  const std::int16_t id = c.arriving ? h.media.next_id : o.asset.handle;
  o.update_field(std::string(c.arriving ? "TOY3.ANI" : "NULL"), object::kAsset);

  std::vector<std::string> expected;
  for (std::string call : c.calls) {
    // The placeholder is 4 characters long. With id 100, "stop_anim_at_and_wait {id} 100,200"
    // becomes "stop_anim_at_and_wait 100 100,200". A text without it would make replace throw.
    call.replace(call.find("{id}"), 4, std::to_string(id));
    expected.push_back(call);
  }
  EXPECT_EQ(h.media.calls, expected);
  if (c.arriving) {
    EXPECT_STREQ(o.asset.name(), "TOY3.ANI");
    EXPECT_EQ(o.asset.handle, id);
  } else {
    EXPECT_EQ(o.asset.first_char(), 0);
    EXPECT_STREQ(o.previous_asset.name(), "TOY.ANI");
  }
}

// Combo flags: 0 removes the before base's own sprite at the end; 2050 (0x0802) shows the after base,
// made at the play's position, when the animation ends.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetChange,
    ::testing::Values(
        AssetChangeCase{
            "exit_anim_ends_the_asset", false, "OUT.ANI", {"play_combo OUT.ANI TOY.ANI#{id} - 100,200 0 0"}},
        AssetChangeCase{"no_exit_anim_removes_it", false, "", {"stop_anim_at_and_wait {id} 100,200"}},
        AssetChangeCase{"entrance_anim_leads_into_it",
                        true,
                        "IN.ANI",
                        {"play_combo IN.ANI - TOY3.ANI#{id} 100,200 2050 0", "apply_priority {id} 2"}},
        AssetChangeCase{"no_entrance_anim_starts_it",
                        true,
                        "",
                        {"play_anim_at TOY3.ANI {id} 100,200", "apply_priority {id} 2"}}),
    [](const auto& info) { return testing_names::case_name(info.index, info.param.name); });

// One field access that must be refused: the definition's name, the field's index, whether to
// update or to read, and the message expected.
struct UnsupportedCase {
  const char* definition;
  int index;
  bool update;
  const char* text;
};

class UnsupportedField : public ::testing::TestWithParam<UnsupportedCase> {};

// The definition is looked up by name and used through the common base type, so the same body
// covers objects, hosts, shelves, regions, the floor and the environment.
TEST_P(UnsupportedField, IsFatal) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  game_component* target = nullptr;
  std::uint32_t kind = 0;
  s.lookup_definition(kMaskFieldTargets, GetParam().definition, target, kind);
  // An ASSERT, because the pointer is used right below.
  ASSERT_NE(target, nullptr);
  const int index = GetParam().index;
  if (GetParam().update) {
    // The value is a string whatever type the field has, so the refusal has to come from the index
    // and not from the value.
    EXPECT_THROW(target->update_field(std::string("x"), index), ProgramExit);
  } else {
    EXPECT_THROW(target->get_field(index), ProgramExit);
  }
  // The message is logged before the program exit is thrown, so it is still there to be read
  // afterwards.
  EXPECT_EQ(h.messages().back(), join_fatal_parts({GetParam().text}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnsupportedField,
    ::testing::Values(
        UnsupportedCase{"toy", object::kCarryHotspot, true, "Unsupported object field update"},
        UnsupportedCase{"toy", object::kObjectPriority, true, "Unsupported object field update"},
        UnsupportedCase{"toy", 22, true, "Unsupported object field update"},
        UnsupportedCase{"toy", object::kHotspot, false, "Unsupported object field get"},
        UnsupportedCase{"toy", object::kCarryHotspot, false, "Unsupported object field get"},
        UnsupportedCase{"host", host::kAsset, true, "Unsupported host field update"},
        UnsupportedCase{"host", host::kPosition, false, "Unsupported host field get"},
        UnsupportedCase{"shelf", shelf::kWidth, true, "Unsupported shelf field update"},
        UnsupportedCase{"shelf", shelf::kRemoveset, true, "Unsupported shelf field update"},
        UnsupportedCase{"shelf", shelf::kShelfType, true, "Unsupported shelf field update"},
        UnsupportedCase{"shelf", shelf::kWidth, false, "Unsupported shelf field get"},
        UnsupportedCase{"region", region::kRemoveset, true, "Unsupported region field update"},
        UnsupportedCase{"region", region::kPosition, false, "Unsupported region field get"},
        UnsupportedCase{"floor", floor_item::kPosition, true, "Unsupported floor field update"},
        UnsupportedCase{"env", environment::kCarryDelay, true, "Unsupported environment field update"},
        UnsupportedCase{"env", environment::kBackgrounds, false, "Unsupported environment field get"}),
    [](const auto& info) {
      // gtest needs distinct names within a suite, and toy_update alone would come up three times,
      // so the index is passed along as well.
      return testing_names::case_name(
          info.index, std::string(info.param.definition) + (info.param.update ? "_update" : "_get"));
    });

TEST(HostFields, ReadAndRoundTrip) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  host& hd = *s.host_definition;
  EXPECT_STREQ(hd.asset.name(), "HOST.ANI");
  // Right after loading, the spot in use equals the full one from the script.
  EXPECT_EQ(hd.current_spot, hd.full_spot);
  EXPECT_EQ(hd.eyes_spot.rects[0], (rect16{10, 5, 30, 15}));
  EXPECT_STREQ(hd.point_left.name(), "PTL.ANI");
  EXPECT_STREQ(hd.point_right.name(), "PTR.ANI");
  EXPECT_EQ(number(hd.get_field(host::kDelay)), -2);
  EXPECT_EQ(hd.delay, -16);
  hd.update_field(std::int16_t{2}, host::kDelay);
  EXPECT_EQ(hd.delay, 16);
  EXPECT_EQ(text(hd.get_field(host::kTimeout)), "drop");
  hd.update_field(std::string("get"), host::kTimeout);
  EXPECT_EQ(hd.timeout.target(), s.sets[1].get());
  // The host's rectangle comes from its actor on the media side. Without an actor it is empty,
  // even though the definition has a hot spot of 40 by 90.
  EXPECT_EQ(hd.get_rect(), rect16{});
  h.media.actor_rect = rect16{5, 6, 7, 8};
  EXPECT_EQ(hd.get_rect(), (rect16{5, 6, 7, 8}));
  EXPECT_EQ(hd.perform(), 0);
  EXPECT_EQ(h.performed, std::vector<std::string>{"g"});  // CLICKEDONSET
}

TEST(HostFields, NamedPlaces) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  host& hd = *s.host_definition;
  // host_place() fills these two when it returns true.
  std::int16_t x = 0, y = 0;
  EXPECT_TRUE(hd.host_place("DOOR", x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 400);
  // Unlike field names, place labels are matched with their case.
  EXPECT_FALSE(hd.host_place("door", x, y));
  // Labels hold 10 characters: a longer label matches on its first 10.
  EXPECT_TRUE(hd.host_place("WINDOWSILL_RIGHT", x, y));
  EXPECT_EQ(x, 500);
  // Without a name one of the places is chosen, so the test accepts the x of either.
  EXPECT_TRUE(hd.host_place(nullptr, x, y));
  EXPECT_TRUE(x == 100 || x == 500);
  // With no places left there is nothing to choose from, so even the call without a name has to
  // fail.
  hd.places.count = 0;
  EXPECT_FALSE(hd.host_place(nullptr, x, y));
  EXPECT_FALSE(hd.host_place("DOOR", x, y));
}

TEST(PlaceFields, ShelvesFloorAndRegions) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  shelf& sh = *s.shelves[0];
  // A shelf is a strip 2 units high: 40 + 120 gives the right edge 160, and 300 + 2 the bottom
  // 302.
  EXPECT_EQ(sh.get_rect(), (rect16{40, 300, 160, 302}));
  EXPECT_EQ(text(sh.get_field(shelf::kDropset)), "drop");
  sh.update_field(position{50, 310, 0}, shelf::kPosition);
  EXPECT_EQ(sh.get_rect(), (rect16{50, 310, 170, 312}));
  // The starting place is kept apart from the current one and does not follow the update.
  EXPECT_EQ(sh.initial_x, 40);
  // Moving a shelf asks the scene to settle its objects later; the update itself just leaves this
  // mark.
  EXPECT_EQ(s.settle_pending, 1);
  shelf& top = *s.shelves[1];
  // Cleared so that the mark checked below can come from the second shelf alone.
  s.settle_pending = 0;
  top.update_field(position{99, 99, 0}, shelf::kPosition);  // follows the host: unchanged, still settles
  EXPECT_EQ(top.x, 5);
  EXPECT_EQ(top.y, -10);
  EXPECT_EQ(s.settle_pending, 1);

  // The floor has a height but no width of its own: its strip runs from 0 to 640.
  EXPECT_EQ(s.floor.get_rect(), (rect16{0, 420, 640, 422}));
  EXPECT_EQ(text(s.floor.get_field(floor_item::kRemoveset)), "get");
  // Performing the floor runs its drop set, whose command is d.
  EXPECT_EQ(s.floor.perform(), 0);
  EXPECT_EQ(h.performed, std::vector<std::string>{"d"});

  region& r = *s.regions[0];
  // The region's size is added to its corner: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(r.get_rect(), (rect16{10, 20, 40, 60}));
  // Size and position are separate fields, and the rectangle is built from their present values: 1
  // + 5 = 6 and 2 + 6 = 8.
  r.update_field(std::int16_t{5}, region::kWidth);
  r.update_field(std::int16_t{6}, region::kHeight);
  r.update_field(position{1, 2, 0}, region::kPosition);
  EXPECT_EQ(r.get_rect(), (rect16{1, 2, 6, 8}));
  EXPECT_EQ(number(r.get_field(region::kWidth)), 5);
  EXPECT_EQ(number(r.get_field(region::kHeight)), 6);
}

TEST(EnvironmentFields, ReadAndRoundTrip) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  environment& e = *s.environment_definition;
  EXPECT_EQ(e.delay, 32);
  EXPECT_EQ(number(e.get_field(environment::kDelay)), 4);
  e.update_field(std::int16_t{3}, environment::kDelay);
  EXPECT_EQ(e.delay, 24);
  EXPECT_EQ(number(e.get_field(environment::kDelay)), 3);
  EXPECT_EQ(text(e.get_field(environment::kStackBlocks)), "get");
  EXPECT_EQ(number(e.get_field(environment::kAmbientDelay)), 5);
  e.update_field(std::int16_t{7}, environment::kAmbientDelay);
  EXPECT_EQ(e.ambient_delay, 7);  // not in ticks
  // fields_script() does not set this one, so 1 is the value that stands when a script says
  // nothing about it.
  EXPECT_EQ(e.swap, 1u);
  EXPECT_EQ(e.mouse_click.target(), s.sets[0].get());
  EXPECT_EQ(e.carry_timeout.target(), s.sets[1].get());
}

// The same rule as in the next test with a delay of 0: 8 * 0 + 2 gives a run on every second
// event.
TEST(EnvironmentFields, CarryTimeOutWithDelayZeroRunsEverySecondEvent) {
  ScriptHarness h;
  scene& s = h.load(fields_script());
  environment& e = *s.environment_definition;
  std::string ran;
  // Writes one digit per event, 1 when carry_tick() reports that it ran the set, so the rhythm can
  // be read from the string.
  for (int event = 1; event <= 6; ++event) ran += e.carry_tick() != 0 ? '1' : '0';
  EXPECT_EQ(ran, "010101");
  EXPECT_EQ(h.performed, (std::vector<std::string>{"g", "g", "g"}));
}

TEST(EnvironmentFields, CarryTimeOutAfterEightDPlusTwoEvents) {
  ScriptHarness h;
  PreschoolScriptWriter w = fields_script();
  scene& s = h.load(w);
  environment& e = *s.environment_definition;
  // Set directly in ticks, past the conversion in update_field. The first run is then due at event
  // 16 + 2 = 18.
  e.carry_delay = 16;  // 2 seconds
  int first = 0;
  // Stops at the first run, or after 30 events with first still 0, so a timeout that never comes
  // fails the test instead of hanging it.
  for (int event = 1; event <= 30 && first == 0; ++event) {
    if (e.carry_tick() != 0) first = event;
  }
  EXPECT_EQ(first, 18);
}

}  // namespace
}  // namespace pebbrin::testing
