// The object verbs against the recording media side, in a started scene: m and two gifts on the floor, a
// disabled object, a cup with a carry hot spot, a and b on shelf1 and the rblock rb that takes shelf1 down.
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

// Objects on the floor have this as their bottom edge. They are 39 from top to bottom, which gives
// the 401 seen as their top in the tests below.
constexpr std::int16_t kFloorY = 440;

// Edges are inclusive, so right is x + 39 and top is bottom - 39: m at 20 on the floor gets the
// rectangle 20,401,59,440. The same x and top are also given as the hot spot's own place.
datakit::ScriptObject object_at(const std::string& name, std::int16_t x, std::int16_t bottom,
                                std::uint16_t flags = datakit::kScriptEnabled | datakit::kScriptVisible) {
  datakit::ScriptObject o;
  o.name = name;
  // The lower-case name makes m.BMP here, while the running scene reports M.BMP, so expected texts
  // use upper case.
  o.asset = name + ".BMP";
  const auto top = static_cast<std::int16_t>(bottom - 39);
  o.hotspot = {{{x, top, static_cast<std::int16_t>(x + 39), bottom}}, x, top};
  o.flags = flags;
  return o;
}

// Builds the whole scene script and puts the commands under test into the set s, which the tests
// perform by name. The shelf starts at x 100, is 300 wide and lies at y 300, so a at 300 and b at
// 120, both with bottom 300, stand on it. Changing a place or adding a gift here changes the
// expected numbers in many tests.
datakit::PreschoolScriptWriter object_scene(const std::vector<ScriptCommand>& commands) {
  datakit::PreschoolScriptWriter w;
  w.add(datakit::ScriptFloor{"floor", kFloorY, {}, {}});
  datakit::ScriptShelf shelf;
  shelf.name = "shelf1";
  shelf.position = {100, 300, 0};
  shelf.width = 300;
  w.add(shelf);
  constexpr std::uint16_t kShown = datakit::kScriptEnabled | datakit::kScriptVisible;
  w.add(object_at("m", 20, kFloorY));
  w.add(object_at("g1", 80, kFloorY, kShown | datakit::kScriptGift));
  w.add(object_at("g2", 140, kFloorY, kShown | datakit::kScriptGift));
  // Visible but not enabled. MOVETOFRONT does not find such an object, while RETURNTOINITIALASSET
  // still reaches it by name and through all_objects.
  w.add(object_at("off", 500, kFloorY, datakit::kScriptVisible));
  datakit::ScriptObject cup = object_at("cup", 200, kFloorY);
  // Given relative to the object's place: with the cup at 250,401 it becomes 250,401,260,411.
  cup.carry_hotspot = {{{0, 0, 10, 10}}, 0, 0};
  w.add(cup);
  w.add(object_at("a", 300, 300));
  w.add(object_at("b", 120, 300, kShown | datakit::kScriptGift));
  datakit::ScriptRblock rb;
  rb.name = "rb";
  rb.area = {"shelf1"};
  rb.frames = {"F1.BMP", "F2.BMP"};
  rb.position = {10, 10, 0};
  rb.sound = "TD.WAV";
  w.add(rb);
  // The same take-down accompanied by m, with before and after animations; and one without frames.
  rb.name = "rbm";
  rb.before_anim = "IN.WF";
  rb.after_anim = "OUT.WF";
  rb.object = "m";
  w.add(rb);
  // rb still holds everything set above, so this block keeps the shelf, sound, place, companion
  // and both animations, and loses only its name and frames.
  rb.name = "rbm_bare";
  rb.frames.clear();
  w.add(rb);
  w.add(ScriptSet{"s", commands});
  // Leaves a visible trace when a verb runs it as its end set: the variable ended becomes yes.
  w.add(ScriptSet{"ended", {verb("STOREVAR", "ended yes")}});
  return w;
}

// The log is cleared after start-up and the first idle event, so the calls a test reads come from
// the set s alone. Clearing it earlier would mix in the calls that put the scene up.
void run(PlayHarness& h, const std::vector<ScriptCommand>& commands) {
  h.start(object_scene(commands));
  h.event(kEventIdle);
  h.media.calls.clear();
  h.perform("s");
}

// Gives the handle of the moment. A change of picture gives the object another id, so the result
// depends on whether this is called before or after the commands.
std::string id_of(PlayHarness& h, const std::string& name) {
  return std::to_string(h.named_object(name).asset.handle);
}

// Assets: each row's commands, then the asset names of m, g1, g2 and off.
struct AssetCase {
  const char* name;
  std::vector<ScriptCommand> commands;
  std::vector<std::string> assets;
};

class ReturnToAsset : public ::testing::TestWithParam<AssetCase> {};

TEST_P(ReturnToAsset, ChangesTheChosenObjects) {
  PlayHarness h;
  // m is changed twice so that its previous picture, M2.BMP, differs from its initial one, M.BMP.
  // g2 is left unchanged, which shows that a return by type does no harm to an object already at
  // its initial picture.
  std::vector<ScriptCommand> commands = {
      verb("UPDATEFIELD", "m ASSET M2.BMP"), verb("UPDATEFIELD", "m ASSET M3.BMP"),
      verb("UPDATEFIELD", "g1 ASSET G1B.BMP"), verb("UPDATEFIELD", "off ASSET OFF2.BMP")};
  for (const ScriptCommand& c : GetParam().commands) commands.push_back(c);
  run(h, commands);
  std::vector<std::string> assets;
  for (const char* name : {"m", "g1", "g2", "off"}) assets.push_back(h.named_object(name).asset.name());
  EXPECT_EQ(assets, GetParam().assets);
}

// The first row fixes the state the others start from. From there, m goes from M3.BMP one step
// back to M2.BMP, or to M.BMP with the initial verb. Returning GIFT_OBJECT changes g1 and leaves m
// and off alone. In the last row the stored initial picture is changed first, so the return ends
// at NEW.BMP, and the unknown name nobody is passed over without a fatal error.
INSTANTIATE_TEST_SUITE_P(
    Words, ReturnToAsset,
    ::testing::Values(AssetCase{"nothing", {}, {"M3.BMP", "G1B.BMP", "G2.BMP", "OFF2.BMP"}},
                      AssetCase{"previous_by_name",
                                {verb("RETURNTOPREVIOUSASSET", "m")},
                                {"M2.BMP", "G1B.BMP", "G2.BMP", "OFF2.BMP"}},
                      AssetCase{"initial_by_type",
                                {verb("RETURNTOINITIALASSET", "GIFT_OBJECT")},
                                {"M3.BMP", "G1.BMP", "G2.BMP", "OFF2.BMP"}},
                      AssetCase{"initial_of_all",
                                {verb("RETURNTOINITIALASSET", "all_objects")},
                                {"M.BMP", "G1.BMP", "G2.BMP", "OFF.BMP"}},
                      AssetCase{"a_disabled_object_by_name",
                                {verb("RETURNTOINITIALASSET", "off")},
                                {"M3.BMP", "G1B.BMP", "G2.BMP", "OFF.BMP"}},
                      AssetCase{"a_new_initial_bitmap",
                                {verb("SETINITIALBITMAP", "m NEW.BMP"),
                                 verb("SETINITIALBITMAP", "nobody X.BMP"), verb("RETURNTOINITIALASSET", "m")},
                                {"NEW.BMP", "G1B.BMP", "G2.BMP", "OFF2.BMP"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectVerbs, ReturnToPreviousObjectTypeRestoresTheNamedFlags) {
  PlayHarness h;
  // Each object goes back to its own earlier flags: m loses MOVEABLE, which it did not have at the
  // start, and both gifts become visible again. The STOREVAR between the changes and the returns
  // shows that the remembered flags outlast an unrelated verb.
  run(h, {verb("UPDATEFIELD", "m MOVEABLE TRUE"), verb("UPDATEFIELD", "g1 VISIBLE FALSE"),
          verb("UPDATEFIELD", "g2 VISIBLE FALSE"), verb("STOREVAR", "between 1"),
          verb("RETURNTOPREVIOUSOBJECTTYPE", "m MOVEABLE"),
          verb("RETURNTOPREVIOUSOBJECTTYPE", "GIFT_OBJECT VISIBLE")});
  EXPECT_EQ(h.named_object("m").flags & kFlagMoveable, 0u);
  EXPECT_NE(h.named_object("g1").flags & kFlagVisible, 0u);  // its previous flags were before its own hiding
  EXPECT_NE(h.named_object("g2").flags & kFlagVisible, 0u);
  // Restoring the flag is not enough; the sprite has to be shown again on the media side too. The
  // ids are searched for, so other show calls may be present.
  const std::vector<std::string> shows = h.media.calls_of("show ");
  EXPECT_NE(std::find(shows.begin(), shows.end(), "show " + id_of(h, "g1")), shows.end());
  EXPECT_NE(std::find(shows.begin(), shows.end(), "show " + id_of(h, "g2")), shows.end());
}

// The new initial place is 60,401, so m slides right but keeps standing on the floor: 401 + 39 =
// 440. Comparing the full list of moves proves that m moved exactly once, and that the unknown
// name caused no move and no fatal error.
TEST(ObjectVerbs, InitialPositionIsKeptAndReturnedTo) {
  PlayHarness h;
  run(h, {verb("SETINITIALPOSITION", "m 60 401"), verb("SETINITIALPOSITION", "nobody 1 2"),
          verb("RETURNTOINITIALPOS", "m"), verb("RETURNTOINITIALPOS", "nobody")});
  object& m = h.named_object("m");
  EXPECT_EQ(m.initial_position.x, 60);
  EXPECT_EQ(m.initial_position.y, 401);
  EXPECT_EQ(h.media.calls_of("move_sprite"),
            (std::vector<std::string>{"move_sprite " + id_of(h, "m") + " 60,401"}));
  EXPECT_EQ(m.get_rect(), (rect16{60, 401, 99, 440}));
}

// MOVEOBJECT takes a distance, so the cup goes from 200 to 250. Both hot spots must then be placed
// from 250; a rectangle starting at 200 would mean that the stored place was used in place of the
// current one.
TEST(ObjectVerbs, HotSpotsSwitchAtTheObjectsPlace) {
  PlayHarness h;
  run(h, {verb("MOVEOBJECT", "cup 50 0"), verb("SWITCHTOCARRYHOTSPOT", "cup"),
          verb("SWITCHTOCARRYHOTSPOT", "m")});
  EXPECT_EQ(h.named_object("cup").spot.count, 1);
  EXPECT_EQ(h.named_object("cup").spot.rects[0], (rect16{250, 401, 260, 411}));
  EXPECT_EQ(h.named_object("m").spot.rects[0], (rect16{20, 401, 59, 440}));  // m has no carry hot spot
  // A second harness gives the cup a fresh scene, where the switch to the carry hot spot and back
  // runs within one set.
  PlayHarness h2;
  run(h2, {verb("MOVEOBJECT", "cup 50 0"), verb("SWITCHTOCARRYHOTSPOT", "cup"),
           verb("SWITCHTOINITIALHOTSPOT", "cup")});
  EXPECT_EQ(h2.named_object("cup").spot.rects[0], (rect16{250, 401, 289, 440}));
}

// Drawing order: the requests made, "{m}" standing for m's animation id.
struct PriorityCase {
  const char* name;
  std::string verb_name, words;
  // Holds placeholders because the sprite ids are known only once the scene has started.
  std::string request;  // empty: none
};

class DrawingOrder : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(DrawingOrder, AsksTheMediaSide) {
  PlayHarness h;
  const PriorityCase& c = GetParam();
  run(h, {verb(c.verb_name, c.words)});
  std::string expected = c.request;
  // Replaces one occurrence of each placeholder, which is enough as long as a row names an object
  // no more than once.
  for (const char* name : {"g1", "m"}) {
    const std::string key = std::string("{") + name + "}";
    if (const std::size_t at = expected.find(key); at != std::string::npos)
      expected.replace(at, key.size(), id_of(h, name));
  }
  const std::vector<std::string> made = h.media.calls_of("change_priority");
  // Compares the whole list, so a second request fails the test just as a missing one does.
  EXPECT_EQ(made, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

// The last number of a request tells the kind of change: 0 front, 1 back, 2 in front of the other
// object, 3 behind it. A dash stands where no other object is involved. Operator words are
// accepted in either case, as behind_of shows. A name that is unknown, disabled or NULL makes no
// request and is not fatal.
INSTANTIATE_TEST_SUITE_P(
    Verbs, DrawingOrder,
    ::testing::Values(
        PriorityCase{"front", "MOVETOFRONT", "m", "change_priority {m} - 0"},
        PriorityCase{"back", "MOVETOBACK", "m", "change_priority {m} - 1"},
        PriorityCase{"in_front_of", "CHANGEPRIORITY", "m INFRONT_OF g1", "change_priority {m} {g1} 2"},
        PriorityCase{"behind", "CHANGEPRIORITY", "m behind_of g1", "change_priority {m} {g1} 3"},
        PriorityCase{"null_does_nothing", "MOVETOFRONT", "NULL", ""},
        PriorityCase{"unknown_does_nothing", "MOVETOBACK", "nobody", ""},
        PriorityCase{"a_disabled_object_is_not_found", "MOVETOFRONT", "off", ""},
        PriorityCase{"unknown_other_does_nothing", "CHANGEPRIORITY", "m BEHIND_OF nobody", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// b stands on the shelf and is a gift too, so three objects are hidden and m stays visible. DELAY
// is stored at eight times the number given, so 2 becomes 16, and ALL_OBJECTS has to set it on the
// whole object list of the scene.
TEST(ObjectVerbs, UpdateAllObjectsUpdatesEveryObjectOfTheType) {
  PlayHarness h;
  run(h, {verb("UPDATEALLOBJECTS", "GIFT_OBJECT VISIBLE FALSE"),
          verb("UPDATEALLOBJECTS", "ALL_OBJECTS DELAY 2")});
  EXPECT_EQ(h.named_object("g1").flags & kFlagVisible, 0u);
  EXPECT_EQ(h.named_object("g2").flags & kFlagVisible, 0u);
  EXPECT_EQ(h.named_object("b").flags & kFlagVisible, 0u);
  EXPECT_NE(h.named_object("m").flags & kFlagVisible, 0u);
  for (auto& o : h.current().objects) EXPECT_EQ(o->delay, 16) << o->name_text();
  const std::vector<std::string> hides = h.media.calls_of("hide ");
  EXPECT_EQ(hides.size(), 3u);
}

// An unknown object starts no flash. The second FLASH comes while the first is running and names
// no end set, so ended becoming yes when the flash is stopped shows that the first one was still
// in force.
TEST(ObjectVerbs, FlashStartsOnceWithItsEndSet) {
  PlayHarness h;
  run(h, {verb("FLASH", "nobody DING.WAV 3")});
  EXPECT_FALSE(h.current().flash.active());
  PlayHarness h2;
  run(h2, {verb("FLASH", "m DING.WAV 3 ended 2"), verb("FLASH", "g1 DONG.WAV 1")});
  EXPECT_TRUE(h2.current().flash.active());
  h2.current().flash.stop_flash(h2.current(), false);
  EXPECT_EQ(h2.var("ended"), "yes");
}

// TAKEDOWN: the shelf's objects (moved along the shelf) go back to where they started, with the rblock's
// frames made at its place in front, shown in turn, and removed after; its sound plays and is stopped.
TEST(ObjectVerbs, TakeDownPutsTheAreasObjectsBack) {
  PlayHarness h;
  run(h, {verb("MOVEOBJECT", "a 20 0"), verb("MOVEOBJECT", "b 20 0"), verb("TAKEDOWN", "rb")});
  const std::vector<std::string> moves = h.media.calls_of("move_sprite");
  // Gives the position of a move in the list, or the size of the list when it is absent. Being
  // less than the size therefore means that the move was made.
  const auto at = [&](const std::string& move) {
    return std::find(moves.begin(), moves.end(), move) - moves.begin();
  };
  const std::string a = "move_sprite " + id_of(h, "a");
  // a goes from 300 to 320 and then home to 300; its top is 300 - 39 = 261 both times.
  ASSERT_LT(at(a + " 320,261"), static_cast<long>(moves.size()));
  EXPECT_LT(at(a + " 320,261"), at(a + " 300,261"));
  // A missing move home would give the list's size and still pass the order check above, so its
  // presence is checked separately.
  EXPECT_LT(at(a + " 300,261"), static_cast<long>(moves.size()));
  EXPECT_EQ(h.named_object("a").get_rect().left, 300);
  EXPECT_EQ(h.named_object("b").get_rect().left, 120);
  EXPECT_EQ(h.media.calls_of("create_sprite"),
            (std::vector<std::string>{"create_sprite F1.BMP 10,10 10", "create_sprite F2.BMP 10,10 10"}));
  EXPECT_EQ(h.media.calls_of("play_sound"), (std::vector<std::string>{"play_sound TD.WAV 1"}));
  EXPECT_EQ(h.media.calls_of("stop_audio").size(), 1u);
  // One removal for each of the two frames created.
  EXPECT_EQ(h.media.calls_of("remove_sprite").size(), 2u);
}

TEST(ObjectVerbs, TakeDownOfATypeLeavesTheOthers) {
  PlayHarness h;
  // Only b is a gift, so it returns from 140 to 120 while a stays at 320. The rblock name nothing
  // is unknown and is passed over, unlike an unknown object type, which is fatal.
  run(h, {verb("MOVEOBJECT", "a 20 0"), verb("MOVEOBJECT", "b 20 0"), verb("TAKEDOWN", "rb GIFT_OBJECT"),
          verb("TAKEDOWN", "nothing")});
  EXPECT_EQ(h.named_object("a").get_rect().left, 320);
  EXPECT_EQ(h.named_object("b").get_rect().left, 120);
}

// The before animation is one combined play from the companion's picture into the first frame (into the
// companion again without frames), at the rblock's place; after the passes the frames go, the companion
// comes back in sight and the after animation plays on it.
struct TakeDownCompanionCase {
  const char* name;
  const char* block;
  // Tells whether the before animation leads into the first frame or back into the companion.
  bool frames;
};

class TakeDownCompanion : public ::testing::TestWithParam<TakeDownCompanionCase> {};

TEST_P(TakeDownCompanion, BeforeAnimationLeadsIntoTheFirstFrame) {
  PlayHarness h;
  h.start(object_scene({verb("TAKEDOWN", GetParam().block)}));
  h.event(kEventIdle);
  h.media.calls.clear();
  // Read after start-up and before s runs, this is the id the next sprite will get. It names the
  // first frame only because the take-down creates no other sprite before it.
  const std::int16_t first_frame = h.media.next_id;
  h.perform("s");
  const std::string m = "M.BMP#" + id_of(h, "m");
  const std::string into = GetParam().frames ? "F1.BMP#" + std::to_string(first_frame) : m;
  EXPECT_EQ(h.media.calls_of("play_combo"),
            (std::vector<std::string>{"play_combo IN.WF " + m + " " + into + " 10,10 2 0"}));
  EXPECT_EQ(h.media.calls_of("play_anim "),
            (std::vector<std::string>{"play_anim OUT.WF " + m + " 10,10 3 0"}));
  const std::vector<std::string>& calls = h.media.calls;
  const auto combo =
      std::find(calls.begin(), calls.end(), "play_combo IN.WF " + m + " " + into + " 10,10 2 0");
  // The first hold_display marks the start of the frame passes. If there is none, the search gives
  // the end of the log and the order check still holds.
  const auto first_step = std::find(calls.begin(), calls.end(), "hold_display");
  EXPECT_LT(combo, first_step);  // the frames take over only after the before animation
  const auto shown = std::find(calls.begin(), calls.end(), "show " + id_of(h, "m"));
  // Both checks must stop the test, since the next line reads the call after the show. That call
  // has to be the screen update, so that the companion is in sight before the after animation
  // starts.
  ASSERT_NE(shown, calls.end());
  ASSERT_NE(shown + 1, calls.end());
  EXPECT_EQ(*(shown + 1), "update_screen");
  EXPECT_LT(shown, std::find(calls.begin(), calls.end(), "play_anim OUT.WF " + m + " 10,10 3 0"));
}

INSTANTIATE_TEST_SUITE_P(Blocks, TakeDownCompanion,
                         ::testing::Values(TakeDownCompanionCase{"with_frames", "rbm", true},
                                           TakeDownCompanionCase{"without_frames", "rbm_bare", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A changed picture goes back to the initial one by replacing the object's sprite (by its id) with a sprite
// of the initial picture under a fresh id, at the object's place; then the object moves home.
TEST(ObjectVerbs, TakeDownReplacesAChangedPictureByTheInitialOne) {
  PlayHarness h;
  run(h, {verb("UPDATEFIELD", "a ASSET A2.BMP"), verb("MOVEOBJECT", "a 20 0"), verb("TAKEDOWN", "rb")});
  const std::vector<std::string> replaced = h.media.calls_of("replace_anim");
  ASSERT_EQ(replaced.size(), 1u);
  // The start of the expected call: the new picture with the id a has now, then the old picture up
  // to its id. The old id cannot be looked up any more, so the rest of the text is split at the
  // space into that id and the place.
  const std::string fresh = "replace_anim A.BMP#" + id_of(h, "a") + " A2.BMP#";
  ASSERT_EQ(replaced[0].rfind(fresh, 0), 0u) << replaced[0];
  const std::string rest = replaced[0].substr(fresh.size());
  EXPECT_NE(rest.substr(0, rest.find(' ')), id_of(h, "a"));  // the changed picture's id, not the fresh one
  // The replacement happens at the moved place, 300 + 20 = 320, before a goes home to 300.
  EXPECT_EQ(rest.substr(rest.find(' ') + 1), "320,261");
  const std::vector<std::string> bases = h.media.calls_of("replace_base");
  EXPECT_EQ(bases.size(), 1u);  // only the change of picture itself
  EXPECT_STREQ(h.named_object("a").asset.name(), "A.BMP");
  EXPECT_EQ(h.named_object("a").get_rect().left, 300);  // the new sprite is the one moved home
}

// An object whose initial place is above the shelf falls back onto it before the next object's step, and
// the screen is updated after every settle pass.
TEST(ObjectVerbs, TakeDownUpdatesTheScreenAfterEachSettlePass) {
  PlayHarness h;
  // A top of 150 puts b's bottom at 189, well above the shelf at 300, so it has to fall after
  // being put back.
  run(h, {verb("SETINITIALPOSITION", "b 120 150"), verb("TAKEDOWN", "rb GIFT_OBJECT")});
  const std::vector<std::string>& calls = h.media.calls;
  const std::string shift = "shift " + id_of(h, "b");
  std::size_t passes = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind(shift, 0) != 0) continue;
    ++passes;
    // Keeps the look at the following call inside the log when a shift is the last entry.
    ASSERT_LT(i + 1, calls.size());
    EXPECT_EQ(calls[i + 1], "update_screen") << "after pass " << passes;
  }
  // More than one pass is needed for the test to mean anything, since a single update at the end
  // would satisfy a fall of one pass.
  EXPECT_GT(passes, 1u);
  EXPECT_EQ(h.named_object("b").get_rect().bottom, 300);  // resting on the shelf again
}

struct ObjectFatal {
  const char* name;
  ScriptCommand command;
  std::string text;
};

class ObjectVerbsFatal : public ::testing::TestWithParam<ObjectFatal> {};

// Only the performance of s is wrapped, so a fatal error during start-up cannot be taken for the
// expected one. The whole text is compared, not just a part of it.
TEST_P(ObjectVerbsFatal, CheckTheirWords) {
  PlayHarness h;
  h.start(object_scene({GetParam().command}));
  h.event(kEventIdle);
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }), GetParam().text);
}

// Compared letter for letter with the fatal text, so the spelling here must stay the same as in
// the message the verbs produce.
const char* const kBadType = "object type paremeter is incorrect:";

// The rows fall into two kinds. Too few words give the general message with the verb's name alone.
// A word that is present but not accepted gives the verb's own message followed by all its words
// as written. An unknown flag, as in m ROUND, is reported with the object type message as well.
// CHANGEPRIORITY has its verb name inside the message text, so its row joins two parts and not
// three.
INSTANTIATE_TEST_SUITE_P(
    Words, ObjectVerbsFatal,
    ::testing::Values(
        ObjectFatal{"return_to_asset_of_nothing", verb("RETURNTOINITIALASSET", "nothing"),
                    join_fatal_parts({"RETURNTOINITIALASSET", kBadType, "nothing"})},
        ObjectFatal{"previous_asset_of_nothing", verb("RETURNTOPREVIOUSASSET", "nothing"),
                    join_fatal_parts({"RETURNTOPREVIOUSASSET", kBadType, "nothing"})},
        ObjectFatal{"previous_type_of_nothing", verb("RETURNTOPREVIOUSOBJECTTYPE", "nothing MOVEABLE"),
                    join_fatal_parts({"RETURNTOPREVIOUSOBJECTTYPE", kBadType, "nothing MOVEABLE"})},
        ObjectFatal{"previous_type_bad_flag", verb("RETURNTOPREVIOUSOBJECTTYPE", "m ROUND"),
                    join_fatal_parts({"RETURNTOPREVIOUSOBJECTTYPE", kBadType, "m ROUND"})},
        ObjectFatal{"previous_type_needs_a_flag", verb("RETURNTOPREVIOUSOBJECTTYPE", "m"),
                    join_fatal_parts({"Expected parameters in verb", "RETURNTOPREVIOUSOBJECTTYPE"})},
        ObjectFatal{"update_all_bad_type", verb("UPDATEALLOBJECTS", "ROUND VISIBLE FALSE"),
                    join_fatal_parts({"UPDATEALLOBJECTS", kBadType, "ROUND VISIBLE FALSE"})},
        ObjectFatal{"update_all_bad_field", verb("UPDATEALLOBJECTS", "GIFT_OBJECT COLOUR red"),
                    join_fatal_parts({"UPDATEALLOBJECTS",
                                      "sub-definition paremeter is incorrect:", "GIFT_OBJECT COLOUR red"})},
        ObjectFatal{"change_priority_bad_operator", verb("CHANGEPRIORITY", "m SIDEWAYS g1"),
                    join_fatal_parts({"CHANGEPRIORITY priority operator is incorrect:", "m SIDEWAYS g1"})},
        ObjectFatal{"change_priority_needs_the_other", verb("CHANGEPRIORITY", "m INFRONT_OF"),
                    join_fatal_parts({"Expected parameters in verb", "CHANGEPRIORITY"})},
        ObjectFatal{"flash_needs_a_period", verb("FLASH", "m DING.WAV"),
                    join_fatal_parts({"Expected parameters in verb", "FLASH"})},
        ObjectFatal{"set_initial_position_needs_y", verb("SETINITIALPOSITION", "m 5"),
                    join_fatal_parts({"Expected parameters in verb", "SETINITIALPOSITION"})},
        ObjectFatal{"set_initial_bitmap_needs_a_name", verb("SETINITIALBITMAP", "m"),
                    join_fatal_parts({"Expected parameters in verb", "SETINITIALBITMAP"})},
        ObjectFatal{"take_down_bad_type", verb("TAKEDOWN", "rb ROUND"),
                    join_fatal_parts({"TAKEDOWN", kBadType, "rb ROUND"})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pebbrin::testing
