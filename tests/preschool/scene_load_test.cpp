/*
 * Loads compiled preschool scripts into a scene and checks the definitions, references, messages
 * and media calls that result. A script writer builds the data, the harness loads it, and the
 * tests then read the scene's lists, look definitions up by name and kind mask, or resolve
 * references again. Plain references of enabled definitions are matched during the load, while
 * variable references and those of disabled objects can also be resolved later, at use. Many tests
 * share one full script, so its order of definitions and its unmatched names are part of their
 * expected values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "preschool/core/script/compfile.h"
#include "tests/preschool/script/script_fixture.h"
#include "tests/case_name.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptConditionItem;

// A definition that sets its flags replaces the default ones, so gift has to name the enabled bit
// itself; without it, a look-up by kBitObject would pass over it, as it does for box.
constexpr std::uint16_t kEnabledVisible = datakit::kScriptEnabled | datakit::kScriptVisible;

// A scene of every kind this loader reads, with three references that match nothing and one variable
// reference.
PreschoolScriptWriter full_script() {
  PreschoolScriptWriter w;
  datakit::ScriptObject ball;
  ball.name = "ball";
  ball.asset = "BALL.ANI";
  ball.hotspot = {{{100, 100, 140, 140}}, 100, 100};
  ball.dropset = {"dropBall"};
  // The first of the plain references that match nothing. It belongs to an enabled object, so the
  // load reports it.
  ball.getset = {"NoSuchSet"};
  // The angle brackets make this a variable reference: the set's name is the value of G_timeoutSet
  // at the moment of resolving.
  ball.timeout = {"<G_timeoutSet>"};
  w.add(ball);
  datakit::ScriptObject box;
  box.name = "box";
  box.flags = datakit::kScriptVisible;  // disabled
  box.dropset = {"AlsoMissing"};        // disabled objects resolve on first use: no message at load
  w.add(box);
  datakit::ScriptObject gift;
  gift.name = "gift";
  gift.flags = kEnabledVisible | datakit::kScriptGift;
  w.add(gift);
  w.add(datakit::ScriptShelf{"shelf1", {50, 300, 0}, 200, {"dropBall"}, {}, 0});
  w.add(datakit::ScriptFloor{"floor", 400, {"dropBall"}, {}});
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{0, 0, 50, 100}}, 0, 0};
  host.timeout = {"hostTimeout"};
  host.clicked_on_set = {"hostClick"};
  host.labels = {{"DOOR", 10, 20}, {"WINDOWSILL", 30, 40}};
  w.add(host);
  // Tests reach the sets by index, so this order must stay: dropBall is sets[0], hostTimeout
  // sets[1], hostClick sets[2] and startSet sets[3]. A look-up counts from 1 and gives positions 1
  // to 4 for them.
  w.add(one_command_set("dropBall", "drop ball"));
  w.add(one_command_set("hostTimeout", "host timeout"));
  w.add(one_command_set("hostClick", "host click"));
  w.add(one_command_set("startSet", "start"));
  w.add_intro("intro", {"startSet"});
  // No definition is called ghost, which makes its item the second unmatched plain reference; the
  // ball and shelf1 references both match.
  w.add(datakit::ScriptConditionDef{
      "cond1",
      {ScriptConditionItem{"ball", "shelf1", 0, 0, 0, 1}, ScriptConditionItem{"ghost", "shelf1", 0, 0, 0, 0}},
      {"startSet"},
      {},
      {}});
  w.add(datakit::ScriptRegion{"region1", {0, 0, 0}, 100, 100, {"dropBall"}, {"MissingRemove"}});
  datakit::ScriptEnvironment env;
  env.name = "env";
  // Two entries, because the load picks one at random and tests have to accept either.
  env.backgrounds = {"BACK1.BMP", "BACK2.BMP"};
  env.timeout = {"startSet"};
  env.mouse_position = {300, 200, 0};
  w.add(env);
  w.add(datakit::ScriptObjectGoal{"og1", "ball", {"dropBall"}, {}, {}});
  w.add(datakit::ScriptGoal{"goal1", {{"og1"}}, {"startSet"}, {}, "group", {}, {}, {}});
  return w;
}

TEST(SceneLoad, EveryKindLoadsAndIsIndexed) {
  ScriptHarness h;
  scene& s = h.load(full_script());
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(s.objects.size(), 3u);
  EXPECT_EQ(s.shelves.size(), 1u);
  EXPECT_EQ(s.sets.size(), 4u);
  EXPECT_EQ(s.conditions.size(), 1u);
  EXPECT_EQ(s.regions.size(), 1u);
  EXPECT_EQ(s.goals.size(), 1u);
  EXPECT_EQ(s.object_goals.size(), 1u);
  ASSERT_NE(s.host_definition, nullptr);
  ASSERT_NE(s.environment_definition, nullptr);
  EXPECT_EQ(s.floor.y, 400);
  EXPECT_EQ(s.intro.start_set.name_text(), "startSet");
  EXPECT_NE(s.intro.start_set.target(), nullptr);
  // The floor comes before the sets in the script, yet its reference already has a target:
  // matching doesn't depend on a set being defined before its user.
  EXPECT_EQ(s.floor.dropset.target(), s.sets[0].get());
  EXPECT_EQ(s.host_definition->clicked_on_set.target(), s.sets[2].get());
}

// One look-up and its expected result. The position counts from 1 for kinds held in lists and is 0
// for the single host, floor, environment and intro; it is ignored when the kind is 0.
struct MaskCase {
  const char* name;
  std::uint32_t mask;
  std::uint32_t kind;  // 0: not found
  std::uint16_t position;
};

class SceneMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SceneMasks, FindsByNameAndKind) {
  ScriptHarness h;
  scene& s = h.load(full_script());
  // The load has already left its own messages about unmatched references, so the test compares
  // counts instead of expecting an empty list.
  const std::size_t messages_before = h.messages().size();
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  const std::uint16_t position = s.lookup_definition(GetParam().mask, GetParam().name, definition, kind);
  EXPECT_EQ(kind, GetParam().kind);
  EXPECT_EQ(definition != nullptr, GetParam().kind != 0);
  // A failed look-up gives 0xFFFF, since 0 is a valid position for the single kinds. Disabled
  // objects still take up a place: gift is at 3 because box, which kBitObject doesn't find, holds
  // 2.
  EXPECT_EQ(position, GetParam().kind != 0 ? GetParam().position : 0xFFFF);
  EXPECT_EQ(h.messages().size(), messages_before);  // a look-up alone reports nothing
}

// The same name appears under several masks to show that the mask decides the result: box is
// missed by kBitObject but found by kBitAnyObject. "Ball" fails because names are compared with
// case. Test names must be unique within a suite, so the row index goes into each along with the
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneMasks,
    ::testing::Values(
        MaskCase{"ball", kBitObject, kBitObject, 1}, MaskCase{"gift", kMaskObjectOrHost, kBitObject, 3},
        MaskCase{"box", kBitObject, 0, 0}, MaskCase{"box", kBitAnyObject, kBitObject, 2},
        MaskCase{"box", kMaskFieldTargets, kBitObject, 2}, MaskCase{"box", kMaskAreaTargets, 0, 0},
        MaskCase{"Ball", kBitObject, 0, 0}, MaskCase{"ball", kMaskPerformable, 0, 0},
        MaskCase{"shelf1", kMaskShelfOrRegion, kBitShelf, 1}, MaskCase{"shelf1", kBitObject, 0, 0},
        MaskCase{"region1", kMaskShelfOrRegion, kBitRegion, 1},
        MaskCase{"dropBall", kMaskPerformable, kBitSet, 1},
        MaskCase{"startSet", kMaskPerformable, kBitSet, 4},
        MaskCase{"cond1", kMaskPerformable, kBitCondition, 1},
        MaskCase{"host", kMaskObjectOrHost, kBitHost, 0}, MaskCase{"host", kMaskPerformable, 0, 0},
        MaskCase{"floor", kMaskRectTargets, kBitFloor, 0},
        MaskCase{"env", kMaskFieldTargets, kBitEnvironment, 0}, MaskCase{"intro", kBitIntro, kBitIntro, 0},
        MaskCase{"goal1", kBitGoal, kBitGoal, 1}, MaskCase{"og1", kBitObjectGoal, kBitObjectGoal, 1},
        MaskCase{"og1", kBitGoal, 0, 0}, MaskCase{"nothing", 0xFFFF, 0, 0}),
    [](const auto& info) { return testing_names::case_name(info.index, info.param.name); });

TEST(SceneLoad, OneMessagePerUnmatchedPlainReference) {
  ScriptHarness h;
  h.load(full_script());
  // The order is that of the reports, not of the script: ball is the first definition, yet its
  // NoSuchSet comes last. AlsoMissing is absent because box is disabled, and so is the timeout of
  // ball because it is a variable reference.
  EXPECT_EQ(h.messages(), (std::vector<std::string>{"MissingRemove reference could not be matched",
                                                    "ghost reference could not be matched",
                                                    "NoSuchSet reference could not be matched"}));
}

TEST(SceneLoad, VariableReferencesReportOnlyAfterLoading) {
  ScriptHarness h;
  // Set before the load, so that the variable already expands to a name without a definition while
  // the references are being matched.
  h.engine.globals->variables.set_value("G_timeoutSet", "missingVar");
  scene& s = h.load(full_script());
  const std::size_t at_load = h.messages().size();
  EXPECT_EQ(at_load, 3u);  // the three plain references; the variable one failed silently
  object& ball = *s.objects[0];
  // The same failure that was silent during the load is reported now, under the expanded name
  // missingVar and not the variable's name.
  EXPECT_EQ(ball.timeout.resolve(s, kMaskPerformable), nullptr);
  ASSERT_EQ(h.messages().size(), at_load + 1);
  EXPECT_EQ(h.messages().back(), "missingVar reference could not be matched");
  // The reference follows its variable at every use.
  h.engine.globals->variables.set_value("G_timeoutSet", "hostTimeout");
  EXPECT_EQ(ball.timeout.resolve(s, kMaskPerformable), s.sets[1].get());
  h.engine.globals->variables.set_value("G_timeoutSet", "hostClick");
  EXPECT_EQ(ball.timeout.resolve(s, kMaskPerformable), s.sets[2].get());
  h.engine.globals->variables.set_value("G_timeoutSet", "NULL");
  EXPECT_EQ(ball.timeout.resolve(s, kMaskPerformable), nullptr);
  EXPECT_EQ(h.messages().size(), at_load + 1);  // an empty expansion looks nothing up
}

TEST(SceneLoad, DisabledObjectsResolveOnFirstUse) {
  ScriptHarness h;
  scene& s = h.load(full_script());
  object& box = *s.objects[1];
  EXPECT_EQ(box.dropset.target(), nullptr);
  // Performing a reference without a match returns 0 and reports the missing name, which the load
  // had left unreported.
  EXPECT_EQ(box.dropset.perform(s), 0);
  EXPECT_EQ(h.messages().back(), "AlsoMissing reference could not be matched");
}

TEST(SceneLoad, NullReferenceClearsTheCachedTarget) {
  ScriptHarness h;
  scene& s = h.load(full_script());
  EXTENDED_CMD& ref = s.objects[0]->dropset;
  ASSERT_NE(ref.target(), nullptr);
  // Changing the name alone isn't what the test checks: the following resolve must drop the target
  // cached at load, or the old set would still be reachable through the reference.
  ref.set_name("NULL");
  EXPECT_EQ(ref.resolve(s, kMaskPerformable), nullptr);
  EXPECT_EQ(ref.target(), nullptr);
  EXPECT_EQ(ref.kind(), 0u);
}

TEST(SceneLoad, EnvironmentStartReachesTheMediaSide) {
  ScriptHarness h;
  h.media.missing_assets = {"BACK1.BMP"};
  h.load(full_script());
  const std::string* chosen = h.engine.globals->variables.get_value("G_currentBack");
  ASSERT_NE(chosen, nullptr);
  ASSERT_TRUE(*chosen == "BACK1.BMP" || *chosen == "BACK2.BMP") << *chosen;
  // With BACK1.BMP listed as missing, the file search gives "-", and the background load is still
  // called with that in place of a path. Either background may be chosen, so the expected calls
  // are built from the choice.
  const std::string file = *chosen == "BACK1.BMP" ? "-" : "disc/BACK2.BMP";
  EXPECT_EQ(h.media.calls,
            (std::vector<std::string>{"hold_display", "close_containers", "find_asset_file " + *chosen,
                                      "load_background " + *chosen + " " + file}));
  EXPECT_EQ(h.current->environment_definition->mouse_position, (position{300, 200, 0}));
}

TEST(SceneLoad, EveryBackgroundCanBeChosen) {
  std::set<std::string> chosen;
  // Each seed gets a fresh harness and is set before the load, so its choice is repeatable. The
  // loop ends as soon as both names have been seen, or fails after 40 seeds.
  for (std::uint32_t seed = 1; seed <= 40 && chosen.size() < 2; ++seed) {
    ScriptHarness h;
    h.engine.random.seed(seed);
    h.load(full_script());
    chosen.insert(*h.engine.globals->variables.get_value("G_currentBack"));
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"BACK1.BMP", "BACK2.BMP"}));
}

TEST(SceneLoad, HeldDisplayIsNotHeldAgain) {
  ScriptHarness h;
  h.media.held = true;
  h.load(full_script());
  EXPECT_EQ(std::count(h.media.calls.begin(), h.media.calls.end(), "hold_display"), 0);
}

TEST(SceneLoad, EmptyBackgroundListTakesTheCannotLoadPath) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  w.add(env);
  scene& s = h.load(w);
  EXPECT_TRUE(s.loaded());
  // An empty list leads to a quit request instead of a background load, but the scene still counts
  // as loaded and G_currentBack is never set.
  EXPECT_EQ(h.media.calls, (std::vector<std::string>{"hold_display", "close_containers", "request_quit"}));
  EXPECT_EQ(h.messages(), std::vector<std::string>{"Background cannot load"});
  EXPECT_EQ(h.engine.globals->variables.get_value("G_currentBack"), nullptr);
}

TEST(SceneLoad, SceneWithoutEnvironmentOrHost) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(one_command_set("only", "x"));
  scene& s = h.load(w);
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(s.environment_definition, nullptr);
  EXPECT_EQ(s.host_definition, nullptr);
  // Holding the display and closing containers belong to the environment's start, so a script
  // without one makes no media calls.
  EXPECT_TRUE(h.media.calls.empty());
  EXPECT_TRUE(h.messages().empty());
}

TEST(SceneLoad, EmptyHeaderGivesAnEmptyScene) {
  ScriptHarness h;
  scene& s = h.load(PreschoolScriptWriter());
  EXPECT_TRUE(s.loaded());
  EXPECT_TRUE(s.objects.empty());
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  // Even with the mask 0xFFFF, an empty scene must answer "not found", not position 0.
  EXPECT_EQ(s.lookup_definition(0xFFFF, "x", definition, kind), 0xFFFF);
}

// Gives the engine a window to point to. Its methods do nothing, because the test depends only on
// the pointer being set; with no window, the load ends without a place_cursor call.
class FakeWindow : public MainWindowPort {
 public:
  void stop_tick() override {}
  void after_message_box() override {}
};

TEST(SceneLoad, CursorGoesToTheMousePositionWhenTheWindowExists) {
  ScriptHarness h;
  FakeWindow window;
  h.engine.main_window = &window;
  h.load(full_script());
  EXPECT_EQ(h.media.calls.back(), "place_cursor 300,200");
  // The window is declared after the harness and so is destroyed first; clearing the pointer keeps
  // the engine from holding a dangling one while the harness is torn down.
  h.engine.main_window = nullptr;
}

TEST(SceneLoad, ScriptNameUpToItsDotInAnyCase) {
  EXPECT_EQ(compiled_file_name("IX.INI"), "IX.INP");
  EXPECT_EQ(compiled_file_name("ix"), "IX.INP");
  // The name is cut at its first dot, not its last, and put in upper case: Room2.ini.bak becomes
  // ROOM2.INP.
  EXPECT_EQ(compiled_file_name("Room2.ini.bak"), "ROOM2.INP");
  EXPECT_EQ(compiled_file_name(""), ".INP");
  ScriptHarness h;
  h.dir.write("ROOM2.INP", full_script().bytes());
  // All three spellings must lead to the one file written above. The object count of 3 shows that
  // it was really read.
  for (const char* name : {"room2", "Room2.INI", "ROOM2.xyz"}) {
    h.engine.globals->set_script_name(name);
    scene s(h.engine, h.media, h.dir.path().string());
    s.load();
    EXPECT_EQ(s.objects.size(), 3u) << name;
  }
}

TEST(SceneLoad, InterleavedKindsOnlyTheTotalsMatter) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(one_command_set("a", "1"));
  w.add(datakit::ScriptShelf{"s1", {0, 10, 0}, 5, {"a"}, {}, 0});
  w.add(one_command_set("b", "2"));
  w.add(datakit::ScriptShelf{"s2", {0, 20, 0}, 5, {"b"}, {}, 0});
  scene& s = h.load(w);
  ASSERT_EQ(s.shelves.size(), 2u);
  // Each kind keeps its own list in script order, whatever stands between: a and b become sets[0]
  // and sets[1], although a shelf separates them.
  EXPECT_EQ(s.shelves[0]->dropset.target(), s.sets[0].get());
  EXPECT_EQ(s.shelves[1]->dropset.target(), s.sets[1].get());
  EXPECT_TRUE(h.messages().empty());
}

TEST(SceneLoad, NameSharedByTwoKindsFindsTheKindAskedForAndWarns) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptObject twin;
  twin.name = "twin";
  w.add(one_command_set("twin", "set"));
  w.add(twin);
  w.add(datakit::ScriptRegion{"twin", {0, 0, 0}, 1, 1, {}, {}});
  datakit::ScriptObject user;
  user.name = "user";
  user.dropset = {"twin"};
  w.add(user);
  scene& s = h.load(w);
  // The user object is objects[1], after twin. Its drop reference asks for something performable,
  // so it gets the set and not the object or region of the same name.
  EXPECT_EQ(s.objects[1]->dropset.target(), s.sets[0].get());
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  // The explicit type gives all elements of the braced list one type, which the loop needs to
  // deduce it.
  for (std::uint32_t mask : {std::uint32_t{kBitObject}, kMaskPerformable, std::uint32_t{kBitRegion}}) {
    EXPECT_NE(s.lookup_definition(mask, "twin", definition, kind), 0xFFFF);
    EXPECT_EQ(kind, mask == kMaskPerformable ? kBitSet : mask);
  }
  // Three definitions share the name, but there is one warning, and the look-ups above add none.
  EXPECT_EQ(h.messages(), std::vector<std::string>{"twin names more than one definition"});
}

TEST(SceneLoad, DisabledObjectDoesNotHideTheHostOfItsName) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptObject twin;
  twin.name = "twin";
  twin.flags = datakit::kScriptVisible;  // disabled
  w.add(twin);
  datakit::ScriptHost host;
  host.name = "twin";
  w.add(host);
  scene& s = h.load(w);
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  // The result 0 is the host's position, not a failure. The disabled object comes first in the
  // script but must not end the search.
  EXPECT_EQ(s.lookup_definition(kMaskObjectOrHost, "twin", definition, kind), 0);
  EXPECT_EQ(definition, s.host_definition.get());
  EXPECT_EQ(kind, kBitHost);
  EXPECT_EQ(s.lookup_definition(kBitObject, "twin", definition, kind), 0xFFFF);
  // A failed look-up clears the definition, which still pointed to the host from the call before.
  EXPECT_EQ(definition, nullptr);
  EXPECT_EQ(s.lookup_definition(kBitAnyObject, "twin", definition, kind), 1);
  EXPECT_EQ(definition, s.objects[0].get());
}

TEST(SceneLoad, EnvironmentNameOfAnyLengthIsKeptWhole) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = std::string(255, 'e');
  env.backgrounds = {"B.BMP"};
  w.add(env);
  scene& s = h.load(w);
  // All 255 characters must survive the load, and the look-up below has to match on the full name.
  EXPECT_EQ(s.environment_definition->name, std::string(255, 'e'));
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  EXPECT_EQ(s.lookup_definition(kBitEnvironment, std::string(255, 'e').c_str(), definition, kind), 0);
  EXPECT_EQ(definition, s.environment_definition.get());
}

TEST(SceneLoad, RblocksAndAmbientsResolveTheirAreaAndReference) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptShelf{"ledge", {0, 10, 0}, 5, {}, {}, 0});
  datakit::ScriptObject ball;
  ball.name = "ball";
  w.add(ball);
  w.add(
      datakit::ScriptRblock{"rb", {"ledge"}, "BEFORE.ANI", "", {"F1.ANI", "F2.ANI"}, {7, 8, 9}, "", "ball"});
  w.add(datakit::ScriptAmbient{"amb", "WAVE.ANI", {"ball"}, 0, 1, 3, 5});
  w.add(datakit::ScriptAmbient{"amb2", "WAVE.ANI", {"ledge"}, 0, 1, 0, 0});  // a shelf is no object or host
  scene& s = h.load(w);
  ASSERT_EQ(s.rblocks.size(), 1u);
  EXPECT_EQ(s.rblocks[0]->area.target(), s.shelves[0].get());
  EXPECT_EQ(s.rblocks[0]->frames.size(), 2u);
  EXPECT_STREQ(s.rblocks[0]->frames[1].name(), "F2.ANI");
  EXPECT_EQ(s.rblocks[0]->x, 7);
  EXPECT_EQ(s.rblocks[0]->y, 8);
  EXPECT_EQ(s.ambients[0]->reference.target(), s.objects[0].get());
  EXPECT_EQ(s.ambients[0]->priority, 3u);
  EXPECT_EQ(s.ambients[0]->frequency, 5);
  // Only amb2 is reported: its reference names a shelf that exists, but of a kind an ambient
  // doesn't accept. The area of rb accepts the same shelf.
  EXPECT_EQ(h.messages(), std::vector<std::string>{"ledge reference could not be matched"});
}

}  // namespace
}  // namespace pebbrin::testing
