// Scene entry: each scene is set to the story so far. Records change before the pictures are drawn, the mask
// loses or renumbers zones once they are, and a first visit greets the player once the scene has faded in.
#include <array>
#include <span>
#include <string>

#include "adventure/activities/creative_scenes.h"
#include "adventure/activities/activity.h"
#include "adventure/activities/activity_dispatch.h"
#include "adventure/game.h"
#include "adventure/story/flood_fill.h"
#include "adventure/story/story.h"
#include "adventure/texts.h"

namespace vorrit {

namespace {

using EntryFn = void (*)(Story&, SceneBuffer&);
using StepFn = void (*)(Story&);

// One row ties a scene number to the function that changes its records. The rows use lambdas
// without captures, which convert to plain function pointers and let the whole table be constexpr.
struct EntryRow {
  int scene;
  EntryFn apply;
};
// These functions get no SceneBuffer; they reach single records through s.cmd() and s.obj()
// instead.
struct StepRow {
  int scene;
  StepFn apply;
};

// Clears both fields. Rows that need only one of them cleared write it directly, as scene 1 does
// for objects 15 and 16.
void Hide(ClipRecord& r) {
  r.loop_marker = 0;
  r.draw_state = 0;
}

// Applied by EnterScene after the records are read and before LoadSceneImages, so a changed
// picture name is the one loaded and a changed draw_state is in place when the records are drawn
// into the background. The records are read afresh at each scene change, so every change here must
// be derived again from the story on each entry.
constexpr EntryRow kEnterScene[] = {
    {1,
     [](Story& s, SceneBuffer& b) {
       s.stop_music();
       if (s.byte(62) != 0) {
         b.objects[15].loop_marker = 0;
         b.objects[16].draw_state = 0;
       }
     }},
    {2,
     [](Story& s, SceneBuffer& b) {
       if (s.byte(63) != 0) Hide(b.objects[18]);
     }},
    {3,
     [](Story& s, SceneBuffer& b) {
       b.objects[static_cast<std::size_t>(s.peek_rr(4, 0))].draw_state = 5;
       if (s.byte(64) != 0) Hide(b.objects[20]);
       if (s.item(14) != 0) {
         b.commands[1].draw_state = 0;
         b.objects[9].draw_state = 0;
       }
     }},
    {4,
     [](Story& s, SceneBuffer& b) {
       if (s.byte(65) == 1) Hide(b.objects[17]);
     }},
    {5,
     [](Story& s, SceneBuffer& b) {
       s.stop_music();
       if (s.byte(66) != 0) Hide(b.objects[19]);
       // Draw state 2 on this record is also the signal the mask step of scene 5 looks for: only
       // then does it blank the six points it lists.
       if (s.item(1) != 0 && s.item(14) != 0 && s.item(12) != 0) b.commands[54].draw_state = 2;
       // ChangeScene counts the visit before this runs, so visits() is 1 on the first entry and
       // above 1 from the second on. The same holds for every visits() test in this file.
       if (s.visits(5) > 1) b.commands[57].draw_state = 0;
       if (s.byte(71) == 0 && s.word(196) != 0) b.objects[16].draw_state = 5;
     }},
    {7,
     [](Story& s, SceneBuffer& b) {
       // Any value but exactly 1 leaves the records as read. With 1, both picture names are
       // replaced and every object record is reset, so no object set up for the usual picture is
       // left over.
       if (s.item(12) != 1) return;
       b.background_name = s.item(2) != 0 ? "scrn070a.pcx" : "scrn070b.pcx";
       b.mask_name = "msrn070a.pcx";
       b.objects.fill({});
       s.pause_all();
     }},
    {9,
     [](Story& s, SceneBuffer& b) {
       s.set_item(2, 2);
       if (s.item(5) != 0) {
         b.commands[26].draw_state = 0;
         b.commands[18].draw_state = 5;
       }
       if (s.visits(9) >= 2 && s.item(5) == 0) b.commands[3].draw_state = 5;
     }},
    {10,
     [](Story& s, SceneBuffer& b) {
       if (s.visits(10) > 1) {
         b.commands[8].draw_state = 5;
         b.commands[3].draw_state = 0;
       }
       if (s.last_location() == 19) b.commands[4].draw_state = 0;
     }},
    {12,
     [](Story& s, SceneBuffer& b) {
       // The range includes byte 71, so entering here also restores one half of the condition
       // under which scene 5 gives object 16 draw state 5.
       for (int n = 67; n <= 71; ++n) s.set_byte(n, 0);
       s.set_item(15, 2);
       s.set_item(0, 2);
       if (s.item(3) != 0) b.commands[11].draw_state = 6;
     }},
    {14,
     [](Story& s, SceneBuffer& b) {
       // last_location() is not simply the scene just left: ChangeScene updates it only when
       // leaving a scene that counts as a location, so a detour through another kind of scene
       // keeps the older value.
       const int from = s.last_location();
       if (from == 12 || from == 21 || from == 24) {
         // The origin picks a pair of pictures and the visit count alternates within it. Arriving
         // from 21 on the third visit gives 1 + 2 = 3, hence scrn143.pcx. From any other origin
         // the background name in the records stands, after the error is shown.
         const int n = s.visits(14) % 2 + (from == 21 ? 2 : 0) + (from == 24 ? 4 : 0);
         b.background_name = "scrn14" + std::to_string(n) + ".pcx";
       } else {
         s.show_error(kNoPostcardHere);
       }
       b.objects[31].draw_state = 2;
       b.objects[31].loop_marker = 0;
     }},
    {15,
     [](Story& s, SceneBuffer& b) {
       if (s.word(214) == 1 && s.byte(39) == 0)
         b.commands[3].draw_state = 4;
       else if (s.byte(39) == 1) {
         b.commands[3].draw_state = 0;
         b.objects[2].draw_state = 0;
       }
       if (s.last_location() == 16) {
         b.commands[20].draw_state = 0;
         b.commands[2].draw_state = 0;
       }
     }},
    {16,
     [](Story& s, SceneBuffer& b) {
       // Both words start from zero on every entry, wherever the player came from.
       s.set_word(110, 0);
       s.set_word(112, 0);
       if (s.last_location() != 15) {
         b.commands[45].draw_state = 5;
         b.objects[8].draw_state = 0;
         b.objects[11].draw_state = 5;
       }
     }},
    {17,
     [](Story& s, SceneBuffer& b) {
       if (s.item(5) != 0) b.commands[0].draw_state = 0;
     }},
    {19,
     [](Story& s, SceneBuffer& b) {
       if (s.last_location() == 20) b.commands[1].draw_state = 6;
       // The mask step of scene 19 tests the same byte, so picture and zones must be changed
       // together.
       b.background_name = s.byte(46) != 0 ? "scrn190.pcx" : "scrn190a.pcx";
     }},
    {20,
     [](Story& s, SceneBuffer& b) {
       if (s.item(6) != 0) b.background_name = "scrn200b.pcx";
     }},
    {25,
     [](Story& s, SceneBuffer& b) {
       if (s.byte(52) != 0) {
         b.commands[4].draw_state = 0;
         b.commands[29].draw_state = 0;
       }
       // The prompt of this scene later turns this 1 into 2, so these two records change only on
       // the entry that leads up to that prompt.
       if (s.byte(54) == 1) {
         b.commands[3].draw_state = 0;
         b.commands[8].draw_state = 5;
       }
       if (s.item(10) != 0) b.commands[21].draw_state = 0;
     }},
    {28,
     [](Story& s, SceneBuffer& b) {
       // Order matters here: when byte 60 is set, the state 5 given to command 34 is overwritten
       // with 0 and command 42 takes the 5 instead. Without item 11, command 19 gets it. Byte 60
       // is cleared at once, so the next entry goes back to the plain case unless it is set again.
       if (s.item(11) != 0) b.commands[34].draw_state = 5;
       if (s.byte(60) != 0) {
         s.set_byte(60, 0);
         b.commands[34].draw_state = 0;
         if (s.item(11) != 0) b.commands[42].draw_state = 5;
         b.commands[2].draw_state = 0;
         if (s.item(11) == 0) b.commands[19].draw_state = 5;
       }
     }},
};

// Scenes 27 and 34 change one record or the background by a single test.
void Enter27and34(Story& s, SceneBuffer& b, int scene) {
  if (scene == 27 && s.byte(53) != 0) b.commands[2].draw_state = 0;
  if (scene == 34) b.background_name = s.byte(35) == 1 ? "scrn340s.pcx" : "scrn340f.pcx";
}

// Run after LoadSceneImages, which clears and reloads the mask and the background; the same
// changes made any earlier would be lost. A fill with 0 removes the zone at that point, and
// another value gives it a new zone number.
constexpr StepRow kDrawSceneState[] = {
    {1,
     [](Story& s) {
       s.fill(139, 25, 0);
       if (s.byte(62) != 0) s.fill(241, 301, 0);
       s.fill(78, 222, 99);
     }},
    {2,
     [](Story& s) {
       s.fill(320, 165, 96);
       if (s.byte(63) != 0) s.fill(68, 153, 110);
       s.fill(196, 305, 99);
     }},
    {3,
     [](Story& s) {
       if (s.byte(64) != 0) s.fill(161, 374, 0);
       if (s.item(14) != 0) {
         s.fill(432, 331, 0);
         s.fill(132, 283, 0);
       }
     }},
    {4,
     [](Story& s) {
       if (s.byte(65) == 1) s.fill(200, 151, 0);
     }},
    {5,
     [](Story& s) {
       // Command 28 is put into the background and command 25 taken out of it, in that order, only
       // while both conditions hold.
       if (s.rule_state() == 1 && s.item(0) == 0) {
         s.draw_into_background(s.cmd(28), true);
         s.erase_from_background(s.cmd(25), true);
       }
       s.fill(136, 246, 128);
       if (s.byte(66) != 0) s.fill(310, 259, 0);
       s.fill(183, 359, 128);
       if (s.cmd(54).draw_state == 2) {
         for (const auto& [x, y] :
              {std::pair{27, 219}, {104, 185}, {175, 91}, {242, 194}, {292, 213}, {358, 219}})
           s.fill(x, y, 0);
       }
     }},
    {6,
     [](Story& s) {
       // The first visit always greets, without drawing a random number. Later visits greet only
       // when the draw out of five is 0. The clip number is one more than its own draw, so a draw
       // of 2 names 206_3.zav.
       if (s.visits(6) != 1 && s.rnd(5) != 0) return;
       s.greet_with_clip("206_" + std::to_string(1 + s.rnd(3)) + ".zav");
     }},
    {7,
     [](Story& s) {
       s.set_cursor(2);
       s.play_music(2);
     }},
    {15,
     [](Story& s) {
       if (s.byte(39) != 0) {
         s.fill(62, 332, 0);
         s.fill(176, 334, 0);
       }
     }},
    {16,
     [](Story& s) {
       if (s.item(5) != 0) s.fill(126, 259, 0);
     }},
    {17,
     [](Story& s) {
       if (s.item(5) != 0) {
         s.fill(309, 188, 0);
         s.fill(353, 105, 0);
       }
       if (s.word(216) == 0) s.fill(338, 114, 0);
     }},
    {19,
     [](Story& s) {
       if (s.byte(46) != 0)
         s.fill(372, 183, 0);
       else
         s.draw_into_clean_background(s.obj(16));
     }},
    {23,
     [](Story& s) {
       if (s.byte(46) != 0 || s.item(8) != 0) s.fill(392, 192, 0);
     }},
    {24,
     [](Story& s) {
       if (s.byte(52) == 0 || s.item(11) != 0) s.fill(570, 300, 98);
     }},
    {25,
     [](Story& s) {
       // Byte 52 becomes 1 in this scene's own prompt, which runs after this step, so the changed
       // background and zones show from the next entry.
       if (s.byte(52) > 0 || s.item(11) != 0) {
         s.erase_from_background(s.cmd(29), true);
         s.fill(71, 347, 24);
         s.fill(105, 281, 0);
       }
       if (s.item(16) != 0) s.fill(515, 100, 0);
       if (s.item(10) != 0) s.fill(515, 200, 0);
     }},
    {28,
     [](Story& s) {
       if (s.byte(59) != 0) {
         s.fill(579, 334, 27);
         s.pause(1);
       }
     }},
    {31, [](Story& s) { s.play_music(s.rr(3, 1)); }},
    {37, [](Story& s) { s.play_music(2); }},
};

// Dispatches a zone with a follow-up zone left pending for the end of its clip.
void DispatchWithPending(Story& s, int zone, int pending) {
  s.dispatch(zone);
  s.after(pending);
}

// Run by SceneEntryPrompt. Several rows use a story byte or item as a one-time signal: they act on
// 1 and store 2, so the same prompt is not repeated on the next visit.
constexpr StepRow kSceneEntryPrompt[] = {
    {0, [](Story& s) { s.play_music(4); }},
    {1,
     [](Story& s) {
       if (s.visits(1) == 1) s.guide(83, "a1");
     }},
    {2,
     [](Story& s) {
       if (s.visits(2) == 1) s.guide(83, "b");
     }},
    {3,
     [](Story& s) {
       if (s.visits(3) == 1) s.guide(78);
     }},
    {4,
     [](Story& s) {
       const int p = s.rr(4, 39);
       if (p == 0)
         s.guide(81, "a");
       else if (p == 2)
         s.guide(81, "b");
     }},
    {5,
     [](Story& s) {
       // The two tests are independent: a first visit with rule state 1 or 2 dispatches 183 and
       // then 128.
       if (s.visits(5) == 1) s.dispatch(183);
       if (s.rule_state() == 1 || s.rule_state() == 2) s.dispatch(128);
     }},
    {9,
     [](Story& s) {
       // The first visit takes precedence. If item 5 is already 1 then, it keeps that value and
       // zone 146 waits for the next visit.
       if (s.visits(9) == 1)
         s.dispatch(157);
       else if (s.item(5) == 1) {
         s.dispatch(146);
         s.set_item(5, 2);
       }
     }},
    {10,
     [](Story& s) {
       if (s.visits(10) == 1)
         s.dispatch(131);
       else if (s.byte(46) != 0)
         s.dispatch(144);
     }},
    {11,
     [](Story& s) {
       if (s.visits(11) == 1) s.dispatch(131);
     }},
    {12,
     [](Story& s) {
       if (s.visits(12) == 1) s.guide(75, s.rnd(2) != 0 ? "d" : "a");
     }},
    {13, [](Story& s) { DispatchWithPending(s, 96 + s.rnd(3), 96); }},
    {14,
     [](Story& s) {
       if (s.visits(14) == 1) s.play_to_end(s.cmd(71));
       const int from = s.last_location();
       // Same origins and same alternation as the choice of background on entry, so the zone
       // matches the picture. From 21 on the third visit this is 130 + 1 = 131, beside
       // scrn143.pcx.
       const int base = from == 12 ? 128 : from == 21 ? 130 : from == 24 ? 132 : 0;
       if (base != 0) s.dispatch(base + s.visits(14) % 2);
     }},
    {15,
     [](Story& s) {
       if (s.visits(15) == 1) s.dispatch(150);
       if (s.last_location() == 16) s.dispatch(s.item(5) != 0 ? 147 : 146);
     }},
    {16,
     [](Story& s) {
       if (s.last_location() != 16) s.dispatch(104);
     }},
    {17,
     [](Story& s) {
       // previous_scene() is the scene just left, whatever its kind, so coming straight back from
       // 18 skips zone 130 and falls through to the later tests.
       if (s.item(4) == 0 && s.word(216) != 0 && s.previous_scene() != 18)
         s.dispatch(130);
       else if (s.visits(17) == 1)
         s.dispatch(144);
       else if (s.byte(45) == 1)
         s.dispatch(167);
     }},
    {18,
     [](Story& s) {
       if (s.visits(18) == 1) {
         s.guide_wait(84, "b");
       } else if (s.byte(45) != 0) {
         s.guide_wait(25);
         s.set_cursor_state(0);
       }
       // Cleared on every path, the first visit included, so the byte 45 test in scene 17 does not
       // pass again until something sets the byte anew.
       s.set_byte(45, 0);
     }},
    {19,
     [](Story& s) {
       // Coming from 20 is tested before the first-visit greeting. Byte 50 is set to 2, which
       // still passes this test, so a later return from 20 plays the sequence again while the byte
       // stays nonzero.
       if (s.byte(50) != 0 && s.previous_scene() == 20) {
         s.set_byte(50, 2);
         s.play_to_end(s.cmd(4));
         s.erase_from_background(s.obj(16));
         s.draw_into_background(s.cmd(4));
         s.play_to_end(s.obj(16));
         s.guide_wait(85, "c");
         s.dispatch(105);
       } else if (s.previous_scene() == 20) {
         s.dispatch(132);
       } else if (s.visits(19) == 1) {
         s.guide_wait(75, "b");
         s.dispatch(131);
       }
     }},
    {20,
     [](Story& s) {
       if (s.visits(20) == 1)
         s.dispatch(128);
       else if (s.byte(46) == 0)
         s.guide(35);
     }},
    {21,
     [](Story& s) {
       if (s.visits(21) == 1) s.dispatch(132);
     }},
    {23,
     [](Story& s) {
       if (s.visits(23) == 1) s.dispatch(130);
     }},
    {24,
     [](Story& s) {
       if (s.visits(24) == 1)
         s.dispatch(128);
       else if (s.byte(52) == 1) {
         s.set_byte(52, 2);
         s.dispatch(140);
       }
     }},
    {25,
     [](Story& s) {
       // Links two scenes: byte 54 goes from 1 to 2 here and byte 52 becomes 1, which scene 24
       // answers on a repeat visit by storing 2 and dispatching 140.
       if (s.byte(54) == 1) {
         s.set_byte(54, 2);
         s.dispatch(135);
         s.set_byte(52, 1);
       } else if (s.visits(25) == 1) {
         s.guide(75, "c");
       }
       // Separate from the chain above, so from the third visit on zone 242 can follow either of
       // its branches, as long as byte 58 is 0.
       if (s.visits(25) >= 3 && s.byte(58) == 0) s.dispatch(242);
     }},
    {26, [](Story& s) { s.guide(87); }},
    {27,
     [](Story& s) {
       s.set_word(232, 1);
       if (s.visits(27) == 1) s.dispatch(129);
     }},
    {28,
     [](Story& s) {
       if (s.visits(28) == 1) {
         s.dispatch(131);
         s.set_word(236, 1);
         s.set_byte(61, 1);
         s.after(132);
       } else if (s.byte(59) != 1) {
         // Byte 55 is set in the branch below when byte 59 is 1. On the visit after that, byte 59
         // is 2, and this line dispatches 149 if item 11 is held.
         if (s.byte(55) != 0 && s.item(11) != 0) s.dispatch(149);
       } else {
         s.set_byte(59, 2);
         s.set_byte(55, 1);
         s.dispatch(147);
       }
     }},
    {31,
     [](Story& s) {
       if (s.previous_scene() <= 30) s.dispatch(98);
     }},
    {34, [](Story& s) { s.play_to_end(s.cmd(74)); }},
    {38, [](Story& s) { s.play_music(2); }},
    {41,
     [](Story& s) {
       s.set_item(2, 2);
       const int from = s.last_location();
       // Zone 9 is the fallback for every origin other than 5, 9 and 10.
       s.dispatch(from == 5 ? 96 : from == 9 ? 97 : from == 10 ? 98 : 9);
     }},
    {42, [](Story& s) { s.start_movie("credit.avc", 17); }},
    {44, [](Story& s) { s.play_music(1); }},
};

// Applies the first row for the scene and stops, so a second row for the same scene in one table
// would never run. A scene without a row does nothing.
void RunStep(std::span<const StepRow> table, Story& s, int scene) {
  for (const StepRow& row : table) {
    if (row.scene == scene) {
      row.apply(s);
      return;
    }
  }
}

}  // namespace

// Takes the scene as an argument because current_scene_ still holds the scene being left. An
// answer of 1 makes ChangeScene return at once, before pictures are loaded or current_scene_ is
// updated. The activity's step runs last, so its changes override those of the table.
int Game::EnterScene(int scene) {
  if (FlowEnterScene(scene) == 1) return 1;
  Story story(*this);
  Enter27and34(story, scene_, scene);
  CreativeScenes::EnterScene(*this, scene);
  for (const EntryRow& row : kEnterScene) {
    if (row.scene == scene) {
      row.apply(story, scene_);
      break;
    }
  }
  // An activity may leave out any of its steps, so both the activity and the function pointer are
  // tested before the call.
  if (const ActivitySteps* steps = FindActivity(scene); steps && steps->enter) {
    Activity activity(*this);
    steps->enter(activity);
  }
  return 0;
}

// Relies on ChangeScene having set current_scene_ to the new scene first; otherwise the rows of
// the old scene would be applied to the new mask.
void Game::DrawSceneState() {
  Story story(*this);
  RunStep(kDrawSceneState, story, current_scene_);
  CreativeScenes::DrawSceneState(*this, current_scene_);
  if (const ActivitySteps* steps = FindActivity(current_scene_); steps && steps->draw_state) {
    Activity activity(*this);
    steps->draw_state(activity);
  }
  FlowSceneState();
}

// Sound is reset and a short wait passes before the table's prompt, then the activity's, then the
// flow's.
void Game::SceneEntryPrompt() {
  ResetWaveOut();
  WaitMilliseconds(125);
  Story story(*this);
  RunStep(kSceneEntryPrompt, story, current_scene_);
  if (const ActivitySteps* steps = FindActivity(current_scene_); steps && steps->prompt) {
    Activity activity(*this);
    steps->prompt(activity);
  }
  FlowScenePrompt();
}

// Handlers are asked in a fixed order, and the first that takes the key decides the result. Scenes
// that none of them covers answer 0, apart from the goodbye scene, number 13.
int Game::HandleSceneKey(int c) {
  if (FlowSceneKey(c) == 1) return 1;
  // The test is whether there is an answer at all, so an answer of 0 also ends the search here.
  if (const auto taken = CreativeScenes::HandleSceneKey(*this, c)) return *taken;
  if (const ActivitySteps* steps = FindActivity(current_scene_); steps && steps->key) {
    Activity activity(*this);
    return steps->key(activity, c);
  }
  if (current_scene_ != 13) return 0;
  // Any key in the goodbye scene ends the program as its clip's end would.
  if (channels_[0].state != kChannelFree) {
    // The end action comes before the stop, while the channel still holds its clip.
    ChannelEndAction(0);
    StopChannel(0);
  }
  // FadeOut is called repeatedly until it reports that the fade is complete; only then is the
  // screen blanked.
  while (!FadeOut()) {
  }
  std::ranges::fill(back_buffer_, 0);
  BlitAll();
  quitting_ = true;
  RequestDestroy();
  return 0;
}

// The value is narrowed to one byte, so zone numbers must stay within 0 to 255; 256 would be
// written as 0.
bool Game::FillMask(int x, int y, int value) {
  return FloodFill(mask_, x, y, static_cast<std::uint8_t>(value));
}

}  // namespace vorrit
