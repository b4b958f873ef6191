// The play, sound and host verbs, each row a small script run against the recording media side: the play
// requests it makes (with their items, places, priorities, flags and sync words) and the variables it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/preschool/play_fixture.h"
#include "preschool/core/messages.h"
#include "preschool/core/play/script_state.h"
#include "preschool/core/verbs/arg_list_processor.h"
#include "preschool/core/verbs/placement.h"

namespace pebbrin::testing {
namespace {

using datakit::ScriptCommand;
using datakit::ScriptSet;

// The host's actor stands at 300..379 x 200..439: its centre is 339, its half width 39.
const rect16 kActor{300, 200, 379, 439};

// Builds an object that is enabled and visible from the start, since both flags are put in
// whatever extra_flags holds. The hotspot gets one rectangle, and its anchor is that rectangle's
// top left corner, which is the place the play rows expect for an object that does not play from
// the origin: ball at {100, 401, 139, 440} plays at 100,401.
datakit::ScriptObject object_at(const std::string& name, const std::string& asset, rect16 r,
                                std::uint16_t extra_flags = 0) {
  datakit::ScriptObject o;
  o.name = name;
  o.asset = asset;
  o.hotspot = {{{r.left, r.top, r.right, r.bottom}}, r.left, r.top};
  o.flags = static_cast<std::uint16_t>(datakit::kScriptEnabled | datakit::kScriptVisible | extra_flags);
  return o;
}

// A scene with a host (named places "door" at 330 and "homestead1" at 600, pointing animations PTL.WF and
// PTR.WF), objects on the floor, above and below the reach line, near the host's centre, and a shelf.
datakit::PreschoolScriptWriter play_scene(const std::vector<ScriptCommand>& commands, bool with_host = true) {
  // The numbers below are tied to the expected requests of many rows. Moving an object, a label or
  // the shelf changes walking distances, pointing sides and placement results, so a new case is
  // better served by a new object with its own name. An added object may also shift the sprite ids
  // handed out later.
  datakit::PreschoolScriptWriter w;
  if (with_host) {
    datakit::ScriptHost host;
    host.name = "host";
    host.hotspot = {{{300, 200, 379, 439}}, 300, 200};
    // The eyes rectangle is given in the same scene coordinates as the full body and shares its
    // anchor 300,200. With the actor at kActor no shift is needed, so EYESONLYHOST leaves exactly
    // these numbers in the host's current rectangles.
    host.eyes_hotspot = {{{310, 210, 330, 220}}, 300, 200};
    // "homestead1" is exactly ten characters long, so the longer word "homestead1andmore" still
    // matches it when only ten are compared. "door" at 330 lies 9 px from the actor's centre 339,
    // which makes it the nearest place and therefore the one MOVETONEXTPOS passes over in favour
    // of 600.
    host.labels = {{"door", 330, 200}, {"homestead1", 600, 200}};
    host.point_left = "PTL.WF";
    host.point_right = "PTR.WF";
    w.add(host);
  }
  w.add(object_at("ball", "BALL.BMP", {100, 401, 139, 440}));
  // The bottoms of high and low, 200 and 201, are the two sides of the reach line: GET performs
  // its too-far set for the first and fetches the second. One pixel of change in either rectangle
  // would leave that boundary untested.
  w.add(object_at("high", "HIGH.BMP", {200, 160, 239, 200}));
  w.add(object_at("low", "LOW.BMP", {250, 161, 289, 201}));
  w.add(object_at("origin", "ORIG.BMP", {50, 50, 89, 89}));
  // The object stands at 60,60 but carries the from-origin flag, so a play on it is expected at
  // 0,0 while it still serves as the base sprite. Its place differs from 0,0 so that the row can
  // tell the two apart.
  w.add(object_at("stage", "STAGE.BMP", {60, 60, 99, 99}, datakit::kScriptFromOrigin));
  w.add(object_at("near29", "N29.BMP", {358, 300, 378, 320}));  // centre 368: 29 px from the host's
  w.add(object_at("near30", "N30.BMP", {359, 300, 379, 320}));  // centre 369: 30 px
  datakit::ScriptShelf shelf;
  shelf.name = "shelf1";
  // The shelf spans 420 to 580, so its centre is 420 + 160 / 2 = 500. Both the walk to it and the
  // centred PUTIT are worked out from that value.
  shelf.position = {420, 260, 0};
  shelf.width = 160;
  w.add(shelf);
  w.add(ScriptSet{"s", commands});
  // RETURNTOUSER also ends the set that called this one: the GET row which comes here expects a
  // result of 1 and finds "after" unset, although STOREVAR follows the GET.
  w.add(ScriptSet{"tooFar", {verb("STOREVAR", "far yes"), verb("RETURNTOUSER")}});
  return w;
}

// One row of the three PlayVerbs suites. The requests are compared as a complete ordered list, so
// an empty list asserts that the script asks for no play at all, and an extra request fails the
// row just as a missing one does.
struct PlayCase {
  const char* name;
  std::vector<ScriptCommand> commands;
  // The play requests in order; "{ball}" and the like stand for an object's animation id, "{new}" for the
  // first id handed out while the set runs.
  std::vector<std::string> requests;
  // Checked once the set has run; variables not named here are not compared. The value "-" is what
  // the harness reports for a variable that was never set, so {"far", "-"} proves that the too-far
  // set did not run.
  std::vector<std::pair<std::string, std::string>> variables = {};
  // Runs after the scene has started, because it changes state of the running scene such as the
  // globals, the mood or the carrying flag. It comes before the ids are read and the call log is
  // cleared, so calls it causes are not taken for requests of the script.
  std::function<void(PlayHarness&)> setup = nullptr;
  // What perform returns: 0 when the set runs to its end, 1 when RETURNTOUSER stops it. As the
  // last member it can be given only after setup, hence the nullptr in the row that needs it.
  std::uint16_t result = 0;
};

// Picks the play requests out of the log in their order and drops other calls, such as the
// creation or movement of sprites. "play_anim" also catches play_anim_change_base, and "host_"
// covers walking, standing, getting and putting. No call can start with two of the prefixes, so
// none is listed twice.
std::vector<std::string> requests_of(const RecordingMedia& media) {
  std::vector<std::string> out;
  for (const std::string& call : media.calls)
    for (const char* prefix : {"play_anim", "host_", "play_sound"})
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
  return out;
}

// The objects' animation ids before the set runs (a base change gives an object a new one).
std::map<std::string, std::int16_t> ids_of(PlayHarness& h) {
  // Must be taken before the set runs. PLAYCHANGEBASE gives ball a new handle, yet its request
  // still names the old sprite as the base being replaced, and a later lookup would put the new id
  // in that place. Names have to be unique in the scene, as a second object of the same name would
  // overwrite the first.
  std::map<std::string, std::int16_t> ids;
  for (auto& o : h.current().objects) ids[o->name_text()] = o->asset.handle;
  return ids;
}

// Turns an expected request into the text the media side records, since ids are handed out at run
// time and cannot be written into the rows. With ball's id at 100, "BALL.BMP#{ball}" becomes
// "BALL.BMP#100". A name that is not in ids stays as its token and makes the comparison fail
// visibly.
std::string with_ids(std::string text, const std::map<std::string, std::int16_t>& ids,
                     std::int16_t first_new) {
  for (const auto& [name, id] : ids) {
    const std::string token = "{" + name + "}";
    // Searching again from the beginning after a replacement comes to an end because the inserted
    // digits contain no brace and so cannot form the token anew.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token))
      text.replace(at, token.size(), std::to_string(id));
  }
  // Object names are replaced first, so an object called "new" would capture this token; the scene
  // must not contain one.
  for (std::size_t at = text.find("{new}"); at != std::string::npos; at = text.find("{new}"))
    text.replace(at, 5, std::to_string(first_new));
  return text;
}

class PlayVerbs : public ::testing::TestWithParam<PlayCase> {};

// The order matters: the actor's place and the missing asset are set up before the start, the
// row's setup needs the started scene, and the ids must be read before perform changes them.
// Clearing the log last keeps the calls made by the start out of the comparison.
TEST_P(PlayVerbs, MakeTheirRequests) {
  PlayHarness h;
  const PlayCase& c = GetParam();
  h.media.actor_rect = kActor;
  // Makes this one picture fail to load. The row that changes ball's base to it expects no speech
  // request, so a new base that cannot be had cancels the whole play and not just the exchange.
  h.media.missing_assets.insert("GONE.BMP");
  h.start(play_scene(c.commands));
  if (c.setup) c.setup(h);
  // next_id is the id the media side will give to the next sprite it creates, so read here it is
  // the id of the new base a base-changing verb makes. A script creating two sprites could name
  // only the first of them as "{new}".
  const std::int16_t first_new = h.media.next_id;
  const auto ids = ids_of(h);
  h.media.calls.clear();
  EXPECT_EQ(h.perform("s"), c.result);
  std::vector<std::string> expected;
  for (const std::string& r : c.requests) expected.push_back(with_ids(r, ids, first_new));
  EXPECT_EQ(requests_of(h.media), expected);
  for (const auto& [name, value] : c.variables) EXPECT_EQ(h.var(name), value) << name;
}

// Makes a setup that names the object PLAY and GRAB fall back on when the script gives none. The
// closure keeps the pointer and not a copy of the text, so the name must outlive the row; the rows
// pass string literals.
std::function<void(PlayHarness&)> last_object(const char* name) {
  return [name](PlayHarness& h) { h.engine.globals->variables.set_value("G_lastObj", name); };
}
// Puts the media side in the state of a host with its hands full. GET and GRAB then make no
// request, and GET does not run its too-far set either, even though the object is within reach.
void carrying(PlayHarness& h) {
  h.media.carrying = true;
}

// A play_anim request lists the animation, the base sprite with its id or "-", the place, the
// priority and the sync flag. Without further words these end in 3 0, and NO_WAIT turns the last
// into 1. Words count by position: in "JUMP.WF ball NO_WAIT" the third word is read as a priority,
// is not known as one, and leaves 3 0. The ORIGIN word is matched with its case, while NULL is
// also accepted as "null".
INSTANTIATE_TEST_SUITE_P(
    Play, PlayVerbs,
    ::testing::Values(
        PlayCase{"only_the_animation_plays_on_G_lastObj",
                 {verb("PLAY", "JUMP.WF")},
                 {"play_anim JUMP.WF BALL.BMP#{ball} 100,401 3 0"},
                 {},
                 last_object("ball")},
        PlayCase{"on_a_named_object",
                 {verb("PLAY", "JUMP.WF low")},
                 {"play_anim JUMP.WF LOW.BMP#{low} 250,161 3 0"}},
        PlayCase{"ORIGIN_plays_at_0_0_without_base",
                 {verb("PLAY", "JUMP.WF ORIGIN")},
                 {"play_anim JUMP.WF - 0,0 3 0"}},
        PlayCase{"lower_case_origin_is_an_object_name",
                 {verb("PLAY", "JUMP.WF origin")},
                 {"play_anim JUMP.WF ORIG.BMP#{origin} 50,50 3 0"}},
        PlayCase{"an_object_playing_from_the_origin",
                 {verb("PLAY", "JUMP.WF stage")},
                 {"play_anim JUMP.WF STAGE.BMP#{stage} 0,0 3 0"}},
        PlayCase{"priority_and_sync",
                 {verb("PLAY", "JUMP.WF ball ANIM_onbottom NO_WAIT")},
                 {"play_anim JUMP.WF BALL.BMP#{ball} 100,401 2 1"}},
        PlayCase{"an_unknown_priority_keeps_the_default",
                 {verb("PLAY", "JUMP.WF ball SIDEWAYS NO_WAIT")},
                 {"play_anim JUMP.WF BALL.BMP#{ball} 100,401 3 1"}},
        PlayCase{"a_sync_word_without_priority_is_a_priority",
                 {verb("PLAY", "JUMP.WF ball NO_WAIT")},
                 {"play_anim JUMP.WF BALL.BMP#{ball} 100,401 3 0"}},
        PlayCase{"NULL_plays_nothing", {verb("PLAY", "null ball")}, {}},
        PlayCase{"without_an_object_nothing_plays", {verb("PLAY", "JUMP.WF")}, {}},
        PlayCase{"a_new_base",
                 {verb("PLAYCHANGEBASE", "JUMP.WF ball BALL2.BMP")},
                 {"play_anim_change_base JUMP.WF BALL.BMP#{ball} BALL2.BMP#{new} 100,401 3 0"}},
        PlayCase{"a_new_base_placed_without_waiting",
                 {verb("PLAYCHANGEBASE", "JUMP.WF ball BALL2.BMP ANIM_ONTOPALLBUTHOST 10 20 NO_WAIT")},
                 {"play_anim_change_base JUMP.WF BALL.BMP#{ball} BALL2.BMP#{new} 10,20 0 1"}},
        PlayCase{"a_new_base_on_nothing", {verb("PLAYCHANGEBASE", "JUMP.WF nothing BALL2.BMP")}, {}},
        PlayCase{"a_sound", {verb("PLAYSOUND", "ding.wav")}, {"play_sound DING.WAV 0"}},
        PlayCase{"a_sound_not_awaited", {verb("PLAYSOUND", "DING.WAV NO_WAIT")}, {"play_sound DING.WAV 1"}},
        PlayCase{"no_sound", {verb("PLAYSOUND", "NULL")}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// In host_play the number before the sync flag is 512 when relocation is asked for and 0
// otherwise; host_speech_change_base reports the same wish as 1 or 0. HOSTSPEECH reads relocate,
// interrupt and sync in that order and stops at the first word that does not fit. So "DO_INTERRUPT
// DO_RELOCATE" sets neither, and "DONT_RELOCATE NO_WAIT" still waits, because the interrupt word
// was skipped.
INSTANTIATE_TEST_SUITE_P(
    HostPlays, PlayVerbs,
    ::testing::Values(
        PlayCase{"hostplay", {verb("HOSTPLAY", "WAVE.WF")}, {"host_play WAVE.WF 5 0 0"}},
        PlayCase{"hostplay_relocate", {verb("HOSTPLAYRELOCATE", "WAVE.WF")}, {"host_play WAVE.WF 5 512 0"}},
        PlayCase{"nonint_hostplay", {verb("NONINT_HOSTPLAY", "WAVE.WF")}, {"host_play WAVE.WF 5 0 0"}},
        PlayCase{"nonint_hostplay_relocate",
                 {verb("NONINT_HOSTPLAYRELOCATE", "WAVE.WF")},
                 {"host_play WAVE.WF 5 512 0"}},
        PlayCase{"hostplay_null", {verb("HOSTPLAY", "NULL")}, {}},
        PlayCase{"speech", {verb("HOSTSPEECH", "HI.LIP")}, {"host_play HI.LIP 5 0 0"}},
        PlayCase{"speech_with_every_flag",
                 {verb("HOSTSPEECH", "HI.LIP DO_RELOCATE DO_INTERRUPT NO_WAIT")},
                 {"host_play HI.LIP 5 512 1"}},
        PlayCase{"speech_flags_stop_at_the_first_word_out_of_order",
                 {verb("HOSTSPEECH", "HI.LIP DO_INTERRUPT DO_RELOCATE")},
                 {"host_play HI.LIP 5 0 0"},
                 {{"G_interruptFlag", "-"}}},
        PlayCase{"speech_sync_read_only_after_the_interrupt_word",
                 {verb("HOSTSPEECH", "HI.LIP DONT_RELOCATE NO_WAIT")},
                 {"host_play HI.LIP 5 0 0"}},
        PlayCase{"speech_with_interrupt_opens_a_section",
                 {verb("HOSTSPEECH", "HI.LIP DONT_RELOCATE DO_INTERRUPT")},
                 {"host_play HI.LIP 5 0 0"},
                 {{"G_interruptFlag", "FALSE"}}},
        PlayCase{"speech_changing_a_base",
                 {verb("HOSTSPEECHCHANGEBASE", "HI.LIP ball BALL2.BMP")},
                 {"host_speech_change_base HI.LIP 100,401 BALL2.BMP#{new} BALL.BMP#{ball} 0 0"}},
        PlayCase{
            "speech_changing_a_base_placed_with_flags",
            {verb("HOSTSPEECHCHANGEBASE", "HI.LIP ball BALL2.BMP 5 6 DO_RELOCATE DONT_INTERRUPT NO_WAIT")},
            {"host_speech_change_base HI.LIP 5,6 BALL2.BMP#{new} BALL.BMP#{ball} 1 1"}},
        PlayCase{
            "speech_changing_to_a_missing_base", {verb("HOSTSPEECHCHANGEBASE", "HI.LIP ball GONE.BMP")}, {}},
        PlayCase{"speech_changing_nothing", {verb("HOSTSPEECHCHANGEBASE", "HI.LIP nothing BALL2.BMP")}, {}},
        PlayCase{"reactions_when_happy",
                 {verb("SETRLI", "YAY.WF BOO.WF"), verb("DORLI")},
                 {"host_play YAY.WF 5 0 0"},
                 {{"G_rliHappy", "YAY.WF"}, {"G_rliUpset", "BOO.WF"}}},
        PlayCase{"reactions_when_upset",
                 {verb("SETRLI", "YAY.WF BOO.WF"), verb("DORLI", "NO_WAIT")},
                 {"host_play BOO.WF 5 0 1"},
                 {},
                 [](PlayHarness& h) { h.current().current_mood = 5; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Distances run from the actor's centre 339 to the target's centre, and walking begins at 30 px.
// near29 at 368 gives no walk, near30 at 369 does. WALK_PRECISE adds a stand that centres the
// host, even when no walk was needed: its x is the target less the half width, so 600 - 39 = 561
// and 368 - 39 = 329. An object or shelf is walked to by its centre.
INSTANTIATE_TEST_SUITE_P(
    HostMoves, PlayVerbs,
    ::testing::Values(
        PlayCase{"walk_to_a_place", {verb("WALKTO", "homestead1")}, {"host_walk_to_x 600 4 0 0"}},
        PlayCase{"a_place_matches_by_its_first_ten_characters",
                 {verb("WALKTO", "homestead1andmore")},
                 {"host_walk_to_x 600 4 0 0"}},
        PlayCase{"a_precise_walk_ends_centred",
                 {verb("WALKTO", "homestead1 WALK_PRECISE")},
                 {"host_walk_to_x 600 4 0 0", "host_stand 561,200 0 0 - 0"}},
        PlayCase{"an_unknown_walk_word_is_imprecise",
                 {verb("WALKTO", "homestead1 SLOWLY")},
                 {"host_walk_to_x 600 4 0 0"}},
        PlayCase{
            "walk_to_the_centre_of_a_definition", {verb("WALKTO", "shelf1")}, {"host_walk_to_x 500 4 0 0"}},
        PlayCase{"29_pixels_away_no_walk", {verb("WALKTO", "near29")}, {}},
        PlayCase{"29_pixels_away_precise_stands_centred",
                 {verb("WALKTO", "near29 WALK_PRECISE")},
                 {"host_stand 329,200 0 0 - 0"}},
        PlayCase{"30_pixels_away_walks", {verb("WALKTO", "near30")}, {"host_walk_to_x 369 4 0 0"}},
        PlayCase{"next_place_is_not_the_nearest", {verb("MOVETONEXTPOS")}, {"host_walk_to_x 600 4 0 0"}},
        PlayCase{"point_left", {verb("POINTTO", "high")}, {"host_play PTL.WF 5 0 0"}},
        PlayCase{
            "point_right_without_waiting", {verb("POINTTO", "shelf1 NO_WAIT")}, {"host_play PTR.WF 5 0 1"}},
        PlayCase{"nothing_to_point_at_below_the_zones", {verb("POINTTO", "ball")}, {}},
        PlayCase{"eyes_only", {verb("EYESONLYHOST")}, {"host_stand 300,200 1 0 - 0"}},
        PlayCase{"full_body_after_eyes_only",
                 {verb("EYESONLYHOST"), verb("FULLBODYHOST")},
                 {"host_stand 300,200 1 0 - 0", "host_stand 300,200 0 0 - 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// PUTIT depends on an earlier GET, since without something carried it makes no request. low is 39
// wide and 40 high by right - left and bottom - top, so centred on the shelf it goes to 500 - 19 =
// 481 and 260 - 40 = 220; LEFT_EDGE keeps the y and takes the shelf's own 420. A successful GET or
// GRAB of a named object also records it in G_lastObj.
INSTANTIATE_TEST_SUITE_P(
    Fetching, PlayVerbs,
    ::testing::Values(PlayCase{"get_at_201_fetches",
                               {verb("GET", "low tooFar"), verb("STOREVAR", "after yes")},
                               {"host_get LOW.BMP#{low} 0"},
                               {{"G_lastObj", "low"}, {"far", "-"}, {"after", "yes"}}},
                      PlayCase{"get_at_200_performs_the_set",
                               {verb("GET", "high tooFar"), verb("STOREVAR", "after yes")},
                               {},
                               {{"far", "yes"}, {"after", "-"}, {"G_lastObj", "-"}},
                               nullptr,
                               1},
                      PlayCase{
                          "get_while_carrying", {verb("GET", "low tooFar")}, {}, {{"far", "-"}}, carrying},
                      PlayCase{"put_centred_on_a_shelf",
                               {verb("GET", "low tooFar"), verb("PUTIT", "shelf1")},
                               {"host_get LOW.BMP#{low} 0", "host_put 481,220 0"}},
                      PlayCase{"put_at_a_shelfs_left_edge",
                               {verb("GET", "low tooFar"), verb("PUTIT", "shelf1 LEFT_EDGE")},
                               {"host_get LOW.BMP#{low} 0", "host_put 420,220 0"}},
                      PlayCase{"put_without_carrying", {verb("PUTIT", "shelf1")}, {}},
                      PlayCase{"grab",
                               {verb("GRAB", "ball")},
                               {"host_stand 300,200 0 0 BALL.BMP#{ball} 0"},
                               {{"G_lastObj", "ball"}}},
                      PlayCase{"grab_G_lastObj",
                               {verb("GRAB")},
                               {"host_stand 300,200 0 0 LOW.BMP#{low} 0"},
                               {},
                               last_object("low")},
                      PlayCase{"grab_while_carrying", {verb("GRAB", "ball")}, {}, {}, carrying}),
    [](const auto& info) { return std::string(info.param.name); });

// Every verb that needs the host does nothing in a scene without one.
TEST(PlayVerbs, HostVerbsWithoutAHostDoNothing) {
  // The actor's rectangle is set although the scene defines no host, so the verbs have to go by
  // the missing definition and not by an empty rectangle.
  PlayHarness h;
  h.media.actor_rect = kActor;
  h.start(play_scene(
      {verb("HOSTPLAY", "A.WF"), verb("HOSTPLAYRELOCATE", "A.WF"), verb("NONINT_HOSTPLAY", "A.WF"),
       verb("NONINT_HOSTPLAYRELOCATE", "A.WF"), verb("HOSTSPEECH", "HI.LIP DO_RELOCATE DO_INTERRUPT"),
       verb("HOSTSPEECHCHANGEBASE", "HI.LIP ball BALL2.BMP"), verb("SETRLI", "YAY.WF BOO.WF"), verb("DORLI"),
       verb("WALKTO", "shelf1 WALK_PRECISE"), verb("MOVETONEXTPOS"), verb("POINTTO", "high"),
       verb("GET", "low tooFar"), verb("PUTIT", "shelf1"), verb("GRAB", "ball"), verb("EYESONLYHOST"),
       verb("FULLBODYHOST"), verb("STOREVAR", "after yes")},
      false));
  h.media.calls.clear();
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_TRUE(requests_of(h.media).empty());
  // STOREVAR stands last in the set, so this value shows that none of the verbs before it stopped
  // the script. The checks below cover effects that leave no request: the too-far set, the
  // interrupt section of HOSTSPEECH and the base of ball.
  EXPECT_EQ(h.var("after"), "yes");
  EXPECT_EQ(h.var("far"), "-");
  EXPECT_EQ(h.var("G_interruptFlag"), "-");
  EXPECT_EQ(h.named_object("ball").asset.name(), std::string("BALL.BMP"));
}

// The request rows show only what is asked of the media side; here the object itself is checked.
// After the change it owns the new picture, and for PLAYCHANGEBASE the replaced one stays
// available as previous_asset.
TEST(PlayVerbs, ANewBaseBecomesTheObjectsAsset) {
  PlayHarness h;
  h.start(play_scene({verb("PLAYCHANGEBASE", "JUMP.WF ball BALL2.BMP"),
                      verb("HOSTSPEECHCHANGEBASE", "HI.LIP low LOW2.BMP")}));
  h.perform("s");
  EXPECT_EQ(h.named_object("ball").asset.name(), std::string("BALL2.BMP"));
  EXPECT_EQ(h.named_object("ball").previous_asset.name(), std::string("BALL.BMP"));
  EXPECT_EQ(h.named_object("low").asset.name(), std::string("LOW2.BMP"));
}

// A name that matches nothing yields exactly one message and no fatal error, and the commands
// after the failed PLAY still run.
TEST(PlayVerbs, AnUnresolvedObjectIsReported) {
  PlayHarness h;
  h.start(play_scene({verb("PLAY", "JUMP.WF nothing"), verb("STOREVAR", "after yes")}));
  h.perform("s");
  EXPECT_EQ(h.messages(), (std::vector<std::string>{"nothing reference could not be matched"}));
  EXPECT_EQ(h.var("after"), "yes");
}

// With a single place there is no other to prefer, so MOVETONEXTPOS takes the nearest one after
// all. The 30 px rule still applies to it, which is why the same script is performed from two
// positions of the actor.
TEST(PlayVerbs, MoveToNextPositionWithOnePlaceWalksThere) {
  PlayHarness h;
  h.media.actor_rect = kActor;
  datakit::PreschoolScriptWriter w;
  datakit::ScriptHost host;
  host.name = "host";
  host.labels = {{"door", 320, 200}};
  w.add(host);
  w.add(ScriptSet{"s", {verb("MOVETONEXTPOS")}});
  h.start(w);
  h.perform("s");
  EXPECT_EQ(requests_of(h.media), (std::vector<std::string>{}));  // 19 px from the centre: no walk, no stand
  // The centre moves to 39, which is 281 px from the place at 320, so the same script now walks.
  // The log needs no clearing in between, because the first run has just been shown to leave no
  // play request in it.
  h.media.actor_rect = rect16{0, 200, 79, 439};
  h.perform("s");
  EXPECT_EQ(requests_of(h.media), (std::vector<std::string>{"host_walk_to_x 320 4 0 0"}));
}

// A host without labels gives the verb nothing to choose from. It must then pass quietly and let
// the set go on, which the variable stored after it shows.
TEST(PlayVerbs, MoveToNextPositionWithoutPlacesDoesNothing) {
  PlayHarness h;
  h.media.actor_rect = kActor;
  datakit::PreschoolScriptWriter w;
  datakit::ScriptHost host;
  host.name = "host";
  w.add(host);
  w.add(ScriptSet{"s", {verb("MOVETONEXTPOS"), verb("STOREVAR", "after yes")}});
  h.start(w);
  h.perform("s");
  EXPECT_TRUE(requests_of(h.media).empty());
  EXPECT_EQ(h.var("after"), "yes");
}

// The body forms bring their hit rectangles to where the host's actor stands.
TEST(PlayVerbs, FullBodyAfterEyesOnlyRestoresTheFullBodyRectanglesWhereTheHostStands) {
  // In the first half the actor stands where the scene puts the host, so the eyes rectangle comes
  // out unshifted. The second half moves the actor to 100,150, a shift of -200,-50 from the
  // anchor: 300..379 x 200..439 becomes 100..179 x 150..389.
  PlayHarness h;
  h.media.actor_rect = kActor;
  h.start(play_scene({verb("EYESONLYHOST")}));
  h.perform("s");
  const host& hd = *h.current().host_definition;
  EXPECT_EQ(hd.stand_form, 1);
  EXPECT_EQ(hd.current_spot.rects[0], (rect16{310, 210, 330, 220}));
  h.media.actor_rect = rect16{100, 150, 179, 389};
  h.start(play_scene({verb("EYESONLYHOST"), verb("FULLBODYHOST")}));
  h.perform("s");
  // The host is looked up again because the second start loads a new scene; the reference taken
  // above belongs to the earlier one and must not be read from here on.
  const host& moved = *h.current().host_definition;
  EXPECT_EQ(moved.stand_form, 0);
  // Going back to the full body must also restore the number of rectangles, so that none of the
  // eyes form remains in use for hits.
  EXPECT_EQ(moved.current_spot.count, 1);
  EXPECT_EQ(moved.current_spot.rects[0], (rect16{100, 150, 179, 389}));
}

// EXCHANGECARRYICON gives the object carried by the mouse its own sprite back in place of the icon (with a
// new asset name when one is given), once per drop; without a carry it does nothing.
TEST(PlayVerbs, ExchangeCarryIconRestoresTheCarriedObjectOncePerDrop) {
  // The one set is performed four times, with only the carry state changed in between: nothing
  // carried, a carry still going on, a finished drop, and the same drop once more. Only the third
  // may exchange the sprite.
  PlayHarness h;
  datakit::PreschoolScriptWriter w;
  datakit::ScriptObject cup = object_at("cup", "CUP.BMP", {10, 20, 49, 59});
  cup.carry_icon = "CUPICON.BMP";
  w.add(cup);
  w.add(ScriptSet{"s", {verb("EXCHANGECARRYICON", "CUP2.BMP")}});
  h.start(w);
  object& obj = h.named_object("cup");
  h.perform("s");  // nothing carried
  EXPECT_EQ(obj.asset.name(), std::string("CUP.BMP"));
  // The carry is built by hand instead of through mouse events. The item stands for the icon on
  // the screen, and its handle 77 only has to agree with the key in sprite_rects, where the verb
  // finds the place at which the icon was dropped.
  carry_state& carry = h.engine.script.carry;
  carry.carrying = true;
  carry.carried = &obj;
  carry.item.set_name("CUPICON.BMP");
  carry.item.handle = 77;
  h.media.sprite_rects[77] = rect16{200, 210, 239, 249};
  h.engine.script.restore_guard = true;  // while the carry goes on
  h.perform("s");
  EXPECT_EQ(obj.asset.name(), std::string("CUP.BMP"));
  h.engine.script.restore_guard = false;  // as a drop leaves it
  // From here on the log may hold only sprites made by the verb: one after the drop, and still one
  // after the repeated call.
  h.media.calls.clear();
  h.perform("s");
  EXPECT_EQ(obj.asset.name(), std::string("CUP2.BMP"));
  EXPECT_EQ(obj.previous_asset.name(), std::string("CUP.BMP"));
  EXPECT_EQ(h.media.calls_of("create_sprite"),
            (std::vector<std::string>{"create_sprite CUP2.BMP 200,210 -1"}));
  // The object's own spot follows to where the icon lay, 200 instead of the 10 it was defined at,
  // so its logical place agrees with the sprite created there.
  EXPECT_EQ(obj.spot.x, 200);
  h.perform("s");  // once only
  EXPECT_EQ(h.media.calls_of("create_sprite").size(), 1u);
}

// A row with an empty text is a counterpart to the failing ones: it shows that the word is
// accepted, so a check that has become too strict is noticed too.
struct FatalCase {
  const char* name;
  ScriptCommand command;
  std::string text;  // the fatal message; empty when the command is accepted
};

class PlayVerbsFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(PlayVerbsFatal, CheckTheirWords) {
  PlayHarness h;
  h.media.actor_rect = kActor;
  const FatalCase& c = GetParam();
  // The GET comes first so that the host carries something when the PUTIT rows run, because PUTIT
  // without a carried object has nothing to place. It succeeds in the other rows as well and
  // raises no fatal error of its own.
  h.start(play_scene({verb("GET", "low tooFar"), c.command}));
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }), c.text);
}

// SETMOOD and DRIFT have separate vocabularies: HAPPY is refused as a mood and SAD as a drift.
// Words match in either case, and the drift amount is accepted at 0 and 5 but refused at -1, 6 and
// when it is no number. A missing word gives the general message with the verb's name, while a
// wrong one gives the verb's own message followed by the words as written.
INSTANTIATE_TEST_SUITE_P(
    Words, PlayVerbsFatal,
    ::testing::Values(FatalCase{"setmood_happy1_any_case", verb("SETMOOD", "happy1"), ""},
                      FatalCase{"setmood_notaround", verb("SETMOOD", "NOTAROUND"), ""},
                      FatalCase{"setmood_happy_is_a_drift_word", verb("SETMOOD", "HAPPY"),
                                join_fatal_parts({"SETMOOD paremeter is incorrect:", "HAPPY"})},
                      FatalCase{"drift_upset_5", verb("DRIFT", "upset 5"), ""},
                      FatalCase{"drift_happy_0", verb("DRIFT", "HAPPY 0"), ""},
                      FatalCase{"drift_6", verb("DRIFT", "HAPPY 6"),
                                join_fatal_parts({"DRIFT paremeter is incorrect:", "HAPPY 6"})},
                      FatalCase{"drift_negative", verb("DRIFT", "UPSET -1"),
                                join_fatal_parts({"DRIFT paremeter is incorrect:", "UPSET -1"})},
                      FatalCase{"drift_a_mood", verb("DRIFT", "SAD 2"),
                                join_fatal_parts({"DRIFT paremeter is incorrect:", "SAD 2"})},
                      FatalCase{"drift_not_a_number", verb("DRIFT", "HAPPY some"),
                                join_fatal_parts({"DRIFT paremeter is incorrect:", "HAPPY some"})},
                      FatalCase{"drift_without_amount", verb("DRIFT", "HAPPY"),
                                join_fatal_parts({"Expected parameters in verb", "DRIFT"})},
                      FatalCase{"setrli_needs_two", verb("SETRLI", "YAY.WF"),
                                join_fatal_parts({"Expected parameters in verb", "SETRLI"})},
                      FatalCase{"putit_bad_alignment", verb("PUTIT", "shelf1 SIDEWAYS"),
                                join_fatal_parts({"Invalid Alignment identifier", "shelf1 SIDEWAYS"})},
                      FatalCase{"putit_needs_a_target", verb("PUTIT", " "),
                                join_fatal_parts({"Expected parameters in verb", "PUTIT"})},
                      FatalCase{"playchangebase_needs_a_base", verb("PLAYCHANGEBASE", "JUMP.WF ball"),
                                join_fatal_parts({"Expected parameters in verb", "PLAYCHANGEBASE"})}),
    [](const auto& info) { return std::string(info.param.name); });

// A click during the wait of a host play: HOSTPLAY and HOSTPLAYRELOCATE open and close an interrupt section
// of their own (the click marks G_interruptFlag "TRUE" and the plays after them still run); the NONINT verbs
// do not, so the same click leaves the flag alone, and inside a script's section they are interrupted and the
// plays after them are skipped until INTERRUPTOFF.
struct InterruptCase {
  // Describes a script that is clicked once, during its first wait. The requests show which plays
  // went ahead after the click, and the flag shows whether the click found an open section.
  const char* name;
  std::vector<ScriptCommand> commands;
  std::vector<std::string> requests;
  std::string flag;  // G_interruptFlag afterwards
  // The listed rows keep the default, so whichever verb opened a section, it must be closed again
  // by the end of the set.
  bool section_open = false;
};

class HostPlayInterrupts : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(HostPlayInterrupts, AClickDuringTheWait) {
  PlayHarness h;
  const InterruptCase& c = GetParam();
  h.start(play_scene(c.commands));
  // Gives a request a duration, so that the verb has to wait and the hook below gets its turn. Set
  // after the start, it affects only the plays of the script.
  h.media.request_ticks = 3;
  bool clicked = false;
  // Clicks at the first wait step only; a second click would also cut short the plays that are
  // expected to run normally afterwards. interrupt_by_click tells whether a section was there to
  // interrupt, and the media side stops its plays only in that case, which is how a NONINT play
  // outside a section survives the click.
  h.media.on_wait_step = [&] {
    if (clicked) return;
    clicked = true;
    if (interrupt_by_click(h.engine)) h.media.interrupt_plays();
  };
  const auto ids = ids_of(h);
  h.media.calls.clear();
  h.perform("s");
  std::vector<std::string> expected;
  // The rows here do not use "{new}", so 0 is passed for it. The single new base is written as 107
  // in its row, a literal that has to be adapted if play_scene comes to hand out more or fewer ids
  // before the set runs.
  for (const std::string& r : c.requests) expected.push_back(with_ids(r, ids, 0));
  EXPECT_EQ(requests_of(h.media), expected);
  EXPECT_EQ(h.var("G_interruptFlag"), c.flag);
  EXPECT_EQ(h.engine.script.interrupt_section, c.section_open);
  // Once a section is closed its interrupted mark must be gone as well, as otherwise later plays
  // would be skipped without any section. The mark is tolerated only where a row expects the
  // section to stay open.
  EXPECT_FALSE(h.engine.script.interrupted && !c.section_open);
}

// In the script section the click on A.WF suppresses B.WF, D.WF and C.WAV. The skipped HOSTPLAY
// does not close the section, since C.WAV after it is skipped too. PLAYCHANGEBASE is still
// requested, so the object gets its new base despite the interruption. In the last row HOSTPLAY
// really plays and closes the script's section with its own, so B.WF runs without an INTERRUPTOFF.
INSTANTIATE_TEST_SUITE_P(
    Sections, HostPlayInterrupts,
    ::testing::Values(
        InterruptCase{
            "hostplay_wraps_its_own_section",
            {verb("HOSTPLAY", "A.WF"), verb("PLAY", "B.WF ball"), verb("PLAYSOUND", "C.WAV")},
            {"host_play A.WF 5 0 0", "play_anim B.WF BALL.BMP#{ball} 100,401 3 0", "play_sound C.WAV 0"},
            "TRUE"},
        InterruptCase{"hostplayrelocate_wraps_its_own_section",
                      {verb("HOSTPLAYRELOCATE", "A.WF"), verb("PLAY", "B.WF ball")},
                      {"host_play A.WF 5 512 0", "play_anim B.WF BALL.BMP#{ball} 100,401 3 0"},
                      "TRUE"},
        InterruptCase{"nonint_hostplay_is_not_interrupted",
                      {verb("NONINT_HOSTPLAY", "A.WF"), verb("PLAY", "B.WF ball")},
                      {"host_play A.WF 5 0 0", "play_anim B.WF BALL.BMP#{ball} 100,401 3 0"},
                      "-"},
        InterruptCase{
            "inside_a_script_section_the_plays_after_are_skipped",
            {verb("INTERRUPTON"), verb("NONINT_HOSTPLAY", "A.WF"), verb("PLAY", "B.WF ball"),
             verb("HOSTPLAY", "D.WF"), verb("PLAYSOUND", "C.WAV"),
             verb("PLAYCHANGEBASE", "E.WF ball BALL2.BMP"), verb("INTERRUPTOFF"),
             verb("PLAY", "F.WF ORIGIN")},
            {"host_play A.WF 5 0 0", "play_anim_change_base E.WF BALL.BMP#{ball} BALL2.BMP#107 100,401 3 0",
             "play_anim F.WF - 0,0 3 0"},
            "TRUE"},
        InterruptCase{"a_hostplay_inside_a_script_section_closes_it",
                      {verb("INTERRUPTON"), verb("HOSTPLAY", "A.WF"), verb("PLAY", "B.WF ORIGIN")},
                      {"host_play A.WF 5 0 0", "play_anim B.WF - 0,0 3 0"},
                      "TRUE"}),
    [](const auto& info) { return std::string(info.param.name); });

// compute_placement: the moving rectangle's place on the target by the alignment.
struct PlacementCase {
  // Rectangles are measured here as right - left and bottom - top. The target is passed to
  // compute_placement as given, independently of the scene's shelf, which serves only as the
  // support that the on_shelf objects rest on.
  const char* name;
  std::string words;  // the target word, then the alignment
  rect16 moving, target;
  position expected;
  std::vector<rect16> on_shelf = {};  // objects resting on the target shelf
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Calls the calculation directly instead of performing PUTIT, so a row can choose its rectangles
// freely and nothing needs to be carried. Only x and y are compared; the third value of the
// expected position is not checked.
TEST_P(Placement, ByAlignment) {
  PlayHarness h;
  const PlacementCase& c = GetParam();
  h.media.actor_rect = rect16{300, 200, 379, 439};  // the host's left edge is 300
  datakit::PreschoolScriptWriter w;
  datakit::ScriptHost host;
  host.name = "host";
  w.add(host);
  datakit::ScriptShelf shelf;
  shelf.name = "shelf1";
  w.add(shelf);
  for (std::size_t i = 0; i < c.on_shelf.size(); ++i)
    w.add(object_at("o" + std::to_string(i), "", c.on_shelf[i]));
  h.start(w);
  game_component* target = h.current().shelves.front().get();
  // The scene has had no idle event in which objects land, so their support is set by hand.
  // Without it the FREE rows would have nothing standing on the shelf to avoid.
  for (auto& o : h.current().objects) o->support = target;
  arg_list_processor args(h.engine, c.words, "PUTIT");
  // Moves on to the target word, so that the next word compute_placement reads is the alignment.
  args.first();
  const position at = compute_placement(h.current(), args, c.moving, nullptr, c.target, target);
  EXPECT_EQ(at.x, c.expected.x);
  EXPECT_EQ(at.y, c.expected.y);
}

// The default place is 200 + 50 - 20 = 230 across and 300 - 30 = 270 down, which is centred with
// the bottom edge on the target's top. The right edge gives 300 - 40 = 260, and MIDDLE gives 300 +
// 25 - 15 = 310 for y.
const rect16 kTarget{200, 300, 300, 350};  // 100 wide, 50 high
const rect16 kForty{0, 0, 40, 30};         // 40 wide, 30 high

// FREE starts at the host's left edge 300. If 300 + 40 passes the shelf's end, as with 320, the
// left edge starts at the shelf's middle, (100 + 320) / 2 = 210. Around an object at 321..345 it
// settles on 280, whose right edge is 320, although there is also room beyond 345, so the search
// does not use up the right side before trying the left. In the clamped row -40,-5 becomes 0,0.
INSTANTIATE_TEST_SUITE_P(
    Alignments, Placement,
    ::testing::Values(
        PlacementCase{"center_by_default", "t", kForty, kTarget, {230, 270, 0}},
        PlacementCase{"center", "t CENTER", kForty, kTarget, {230, 270, 0}},
        PlacementCase{"right_edge", "t right_edge", kForty, kTarget, {260, 270, 0}},
        PlacementCase{"left_edge", "t LEFT_EDGE", kForty, kTarget, {200, 270, 0}},
        PlacementCase{"none_at_the_hosts_left", "t NONE", kForty, kTarget, {300, 270, 0}},
        PlacementCase{"over_as_the_default", "t OVER", kForty, kTarget, {230, 270, 0}},
        PlacementCase{"under", "t UNDER", kForty, kTarget, {230, 350, 0}},
        PlacementCase{"middle", "t MIDDLE", kForty, kTarget, {230, 310, 0}},
        PlacementCase{"inside", "t INSIDE", kForty, kTarget, {200, 300, 0}},
        PlacementCase{
            "clamped_at_the_screens_left", "t CENTER", rect16{0, 0, 100, 10}, rect16{0, 5, 20, 6}, {0, 0, 0}},
        PlacementCase{"free_on_an_empty_shelf_at_the_hosts_left",
                      "t FREE",
                      kForty,
                      rect16{250, 300, 450, 302},
                      {300, 270, 0}},
        PlacementCase{"free_where_the_host_does_not_fit_at_the_middle",
                      "t FREE",
                      kForty,
                      rect16{100, 300, 320, 302},
                      {210, 270, 0}},
        PlacementCase{"free_shifts_right_first",
                      "t FREE",
                      kForty,
                      rect16{250, 300, 450, 302},
                      {320, 270, 0},
                      {rect16{290, 280, 315, 300}}},
        PlacementCase{"free_then_left",
                      "t FREE",
                      kForty,
                      rect16{250, 300, 450, 302},
                      {280, 270, 0},
                      {rect16{321, 280, 345, 300}}},
        PlacementCase{"free_nowhere_keeps_the_start",
                      "t FREE",
                      kForty,
                      rect16{250, 300, 360, 302},
                      {300, 270, 0},
                      {rect16{250, 280, 360, 300}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pebbrin::testing
