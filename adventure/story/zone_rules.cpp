// The zone rules: every dispatched zone passes the current scene's row first, which may replace the zone by
// another, clear it, or start something itself.
#include <array>

#include "adventure/activities/creative_scenes.h"
#include "adventure/activities/activity.h"
#include "adventure/activities/activity_dispatch.h"
#include "adventure/game.h"
#include "adventure/story/story.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

using RuleFn = void (*)(Story&, int& z);

// The rows of kZoneRules use lambdas that capture nothing, since only those convert to a plain
// function pointer. What a rule has to remember is kept behind Story.
struct SceneRuleRow {
  int scene;
  RuleFn apply;
};

// The helpers below each start from zone 0.
void R3(Story& s, int& z) {
  z = 0;
  // What H2 leaves in z lasts only if the guide branch below is taken, as the other branches
  // assign z themselves.
  if (s.item(14) != 0) s.H2(z);
  const int b = s.b_count();
  // Word 196 is set on the first pass, so 129 gives way to the choice by b on later ones: 1 to 4
  // give 259 or 139, 5 gives 137, any other count the guide or 139.
  if (s.word(196) == 0) {
    s.set_word(196, 1);
    z = 129;
  } else if (b >= 1 && b <= 4) {
    z = s.rr(2, 9) == 0 ? 259 : 139;
  } else if (b == 5) {
    z = 137;
  } else if (s.rr(2, 9) != 0) {
    s.guide(5);
  } else {
    z = 139;
  }
}

void R4(Story& s, int& z) {
  z = 0;
  if (s.item(1) == 1) {
    z = 142;
  } else if (s.item(0) == 1 && s.item(1) == 0 && s.word(200) == 0) {
    // Word 200 stays 0 here, so with the items unchanged the next pass takes this branch again.
    // The branch below sets the word and is left behind after one pass.
    s.set_byte(37, 1);
    z = 130;
  } else if (s.word(200) == 0) {
    s.set_word(200, 1);
    z = 130;
  } else {
    // The condition covers both tests: 142 needs rr(2, 11) and item 0 to be 0 together. As rr
    // stands first, it is called even when item 0 decides.
    z = s.rr(2, 11) != 0 || s.item(0) != 0 ? 136 : 142;
  }
}

void R5a(Story& s, int& z) {
  z = 0;
  // This is a reference, so the assignments below change the story's own state, which the next
  // pass reads.
  int& state = s.rule_state();
  if (s.word(198) == 0) {
    s.set_word(198, 1);
    z = 152;
  } else if (s.item(0) == 0 && state == 1) {
    s.set_item(0, 1);
    state = 0;
    z = 156;
  } else if (s.item(0) != 0 && state == 1) {
    state = 0;
    z = 166;
  } else if (state == 3) {
    state = 0;
    z = 165;
  } else if (state == 2) {
    // z stays 0 on this pass; the next one finds state 3, gives 165 and goes back to 0.
    state = 3;
  } else {
    z = 167;
  }
}

void R5b(Story& s, int& z) {
  z = 0;
  // Set before the item 2 test, so the word is recorded even when the rule ends there with zone 0.
  s.set_word(202, 1);
  if (s.item(2) != 0) return;
  if (s.word(204) == 1) {
    z = 143;
  } else if (s.item(1) != 0 && s.item(14) != 0 && s.a_count() < 5) {
    s.hero(10);
  } else if (s.item(1) == 1 && s.item(14) == 1 && s.a_count() == 5) {
    // Once word 204 is 1, the earlier test catches the next pass, so 136 is followed by 143.
    s.set_word(204, 1);
    z = 136;
  } else {
    z = 180;
  }
}

void R12(Story& s, int& z) {
  z = 0;
  if (s.word(210) == 0) {
    z = 130;
    s.set_word(210, s.word(210) + 1);
  } else {
    z = 140;
  }
}

void R15(Story& s, int& z) {
  z = s.byte(39) != 0 ? 145 : 130;
}

void R16(Story& s, int& z) {
  z = 0;
  if (s.item(5) != 0) return;
  // Once word 216 is 1, item 4 decides: at 0 it gives 144, otherwise the pass goes on to 174
  // without choosing word 106 anew.
  if (s.word(216) == 1 && s.item(4) == 0) {
    z = 144;
    return;
  }
  // Scene 17 reads this word back as an offset from 96 to choose among zones 167 to 172.
  if (s.word(216) == 0) s.set_word(106, 96 + s.rnd(6));
  s.set_byte(44, 5);
  z = 174;
}

void R17(Story& s, int& z) {
  z = 0;
  if (s.item(5) == 1) return;
  if (s.word(112) == 1 && s.item(4) == 1) {
    // The counter goes up on either outcome: a count of 0 gives 137, a later one calls the guide
    // and leaves z at 0.
    if (s.repeat_counter()++ == 0)
      z = 137;
    else
      s.guide(25);
    return;
  }
  if (s.word(218) == 1 && s.word(216) == 0) {
    s.guide(20 + s.rr(2, 27));
    return;
  }
  if (s.word(216) == 1) {
    // The old value of byte 41 decides: at 0 the pass goes on to set word 218 with z still 0,
    // while later passes go to H3 and return before that.
    const int before = s.byte(41);
    s.set_byte(41, before + 1);
    if (before != 0) {
      s.H3(z);
      return;
    }
  } else if (s.item(4) == 0) {
    z = 130;
  }
  // With items 4 and 5 and words 216 and 218 all 0, the first pass gives 130 and sets this word;
  // the next one then stops at the guide branch above.
  s.set_word(218, 1);
}

// The closing value of scene 28.
int Closing28(Story& s) {
  // Byte 61 is used up here, so 171 comes once and then 138. Zone 103 of scene 28 clears the same
  // byte, and whichever is reached first takes the 171.
  if (s.byte(61) != 0) {
    s.set_byte(61, 0);
    return 171;
  }
  return 138;
}

// One row per scene, since StoryRules stops at the first match. Several rows return at once on
// zone 0, because their tests for low zones would otherwise take it for a real one and end a mode:
// in scene 5 it would clear word 204.
constexpr SceneRuleRow kZoneRules[] = {
    {1,
     [](Story& s, int& z) {
       if (z == 98 && s.byte(67) != 0)
         z = s.rr(2, 5) != 0 ? 129 : 107;
       else if (z == 98 && s.word(196) == 0)
         z = s.rr(2, 5) == 1 ? 107 : 130;
       else if (z == 102 && s.byte(68) != 0) {
         // A b of 0 gives 129 and 1 gives 130, while 2 leaves zone 102 as it is.
         const int b = s.rr(3, 5);
         if (b != 2) z = 129 + b;
       } else if (z == 102 && s.word(196) != 0)
         z = 145;
       else if (z == 132)
         s.H1(z);
     }},
    {2,
     [](Story& s, int& z) {
       if (z == 104 && s.byte(70) == 0 && s.word(196) == 1)
         z = 112;
       else if (z == 131) {
         if (s.word(196) != 1 || s.byte(70) != 0)
           z = 140;
         else {
           z = 143;
           s.collect_b(3);
         }
       } else if (z == 142) {
         // flag10 lets this replacement happen once while it stays set; after that 142 passes
         // unchanged.
         if (s.visits(4) == 0 && s.flag10() == 0) {
           z = 128;
           s.flag10() = 1;
         }
       } else if (z == 132)
         s.H1(z);
     }},
    {3,
     [](Story& s, int& z) {
       if (z == 0) return;
       // While byte 36 is 1, the rest of the row is skipped. A zone below kBackZone ends the mode
       // and still goes through; others are cleared with a word from the guide unless one of the
       // exceptions below holds.
       if (s.byte(36) == 1) {
         if (z < kBackZone) {
           s.set_byte(36, 0);
           s.set_word(208, 0);
         } else if (!s.bar_spot_holds(z, 15) && s.word(208) != 1 && z != 134 && z != 151) {
           s.set_item(15, 2);
           s.guide_wait(82, "a");
           z = 0;
         }
         return;
       }
       if (z == 128)
         R3(s, z);
       else if (z == 127)
         s.H1(z);
       else if (z == 96)
         z = 96 + s.rr(4, 0);
       else if (z == 5) {
         // The toggle turns every second click on zone 5 into 112. Scenes 4 and 15 flip the same
         // flag.
         s.flag11() ^= 1;
         if (s.flag11() != 0) z = 112;
       } else if (z == 102 && s.word(100) != 0)
         z = 103;
       else if (z == 106 && s.byte(69) == 0 && s.word(196) != 0)
         z = 110;
       else if (z == 106 && s.word(196) == 0) {
         // The two objects play here one after the other, and z is then cleared because the click
         // has been dealt with. Object 10 is taken off the background before it plays, and object
         // 11 is drawn in after its turn.
         s.erase_from_background(s.obj(10));
         s.play_to_end(s.obj(10));
         s.play_to_end(s.obj(11));
         s.draw_into_background(s.obj(11));
         z = 0;
       }
     }},
    {4,
     [](Story& s, int& z) {
       if (z == 128)
         R4(s, z);
       else if (z == 129) {
         if (s.rr(3, 8) != 0)
           s.H1(z);
         else
           z = s.item(0) == 1 || s.word(200) != 1 ? 142 : 143;
       } else if (z == 2) {
         s.flag11() ^= 1;
         if (s.flag11() != 0) z = 151;
       }
     }},
    {5,
     [](Story& s, int& z) {
       if (z == 0) return;
       // While word 204 is 2, a zone below 56 ends the mode and passes, and a higher one becomes
       // 194 unless the bar spot holds. Zones 142 and 143 skip this block and stay unchanged.
       if (s.word(204) == 2 && z != 142 && z != 143) {
         if (z < 56)
           s.set_word(204, 0);
         else if (!s.bar_spot_holds(z, 14))
           z = 194;
         return;
       }
       if (z == 112) {
         if (s.byte(71) != 0 || s.word(196) == 0)
           z = 113;
         else
           s.after(112);
       } else if (z == 128)
         R5a(s, z);
       else if (z == 129)
         R5b(s, z);
       else if (z == 130)
         s.H1(z);
     }},
    {9,
     [](Story& s, int& z) {
       if (z == 152)
         z = 142;
       else if (z == 153 && s.last_location() != 12)
         z = 140;
       else if (z == 12 && s.byte(40) == 0)
         z = 140;
       else if (z == 154)
         z = s.item(5) != 0 ? 0 : 138;
     }},
    {10,
     [](Story& s, int& z) {
       if (z == 130)
         z = 135;
       else if (z == 129)
         z = 136;
       else if (z == 19 && s.byte(49) == 0)
         z = 149;
     }},
    {11,
     [](Story&, int& z) {
       if (z == 130) z = 276;
     }},
    {12,
     [](Story& s, int& z) {
       if (s.timer_on()) {
         // With the timer on, zone 12 passes freely, zone 60 only if the bar spot holds, and zone
         // 101 restarts the timer and becomes 133.
         if (z < 96 && (z < 17 || s.bar_spot_holds(z, 14))) return;
         s.restart_timer(-50);
         z = 133;
         return;
       }
       // One rule applies per pass: a 137 turned into 101 below is not tested again against byte
       // 38.
       if (z == 129)
         R12(s, z);
       else if (z == 101 && s.byte(38) == 1) {
         z = 199;
         s.set_byte(38, 0);
       } else if (z == 139) {
         if (s.item(3) != 0 || s.word(214) == 0)
           z = 106;
         else
           s.after(139);
       } else if (z == 239) {
         if (s.item(5) == 0)
           z = 141;
         else if (s.item(3) != 0) {
           // Item 3 gets its 2 after take(3), so that this is the value that stays. The zone
           // remains 239.
           s.take(3);
           s.set_item(3, 2);
         } else
           z = 9;
       } else if (z == 137)
         z = 101;
       else if (z == 128)
         s.H3(z);
     }},
    {13,
     [](Story& s, int& z) {
       if (z == 109) {
         // z is cleared so that the handlers after the rules get no zone 109 to act on.
         s.end_program();
         z = 0;
       }
     }},
    {15,
     [](Story& s, int& z) {
       if (s.byte(42) == 1) {
         if (z > 95 || s.bar_spot_holds(z, 14)) z = 0;
         return;
       }
       if (z == 129)
         R15(s, z);
       else if (z == 17) {
         s.flag11() ^= 1;
         if (s.flag11() != 0) z = 148;
       } else if (z == 128)
         s.H3(z);
       else if (z == 98) {
         // Byte 39 is 0 by the time R15 is called here, so that call gives 130. With word 214 also
         // 0, zone 98 stays.
         if (s.byte(39) != 0)
           z = 16;
         else if (s.word(214) != 0)
           R15(s, z);
       }
     }},
    {16,
     [](Story& s, int& z) {
       if (z == 132)
         R16(s, z);
       else if (z == 128)
         s.H3(z);
       else if (z == 129 && s.visits(16) > 1)
         z = s.item(5) != 0 ? 166 : 177;
     }},
    {17,
     [](Story& s, int& z) {
       if (z == 128)
         R17(s, z);
       else if (z == 129)
         s.H3(z);
       else if (z == 167) {
         // The double modulo keeps the offset within 0 to 5 even if word 106 is below 96: 98 gives
         // 169, and 95 gives 172.
         if (s.word(216) == 0 || s.item(5) != 0)
           z = 241;
         else
           z = 167 + ((s.word(106) - 96) % 6 + 6) % 6;
       } else if (z == 18) {
         if (s.word(216) == 0)
           R17(s, z);
         else if (s.item(5) != 0)
           z = 0;
       }
     }},
    {19,
     [](Story& s, int& z) {
       if (z == 129) {
         // Byte 46 is set by scene 20's row, after which 129 and 131 are cleared here; 105 is
         // cleared while the byte is still 0.
         if (s.byte(46) != 0)
           z = 0;
         else if (s.item(8) != 0)
           z = 130;
       } else if (z == 128)
         s.H4(z);
       else if ((z == 105 && s.byte(46) == 0) || (z == 131 && s.byte(46) == 1))
         z = 0;
     }},
    {20,
     [](Story& s, int& z) {
       if ((z == 131 || z == 133) && s.item(8) != 0) {
         // Noted before z becomes 132, since byte 50 is set for zone 131 and not for 133.
         const bool with_byte50 = z == 131;
         s.play_to_end(s.cmd(7));
         z = 132;
         s.set_byte(46, 1);
         if (with_byte50) s.set_byte(50, 1);
       }
     }},
    {21,
     [](Story& s, int& z) {
       if (z == 0) return;
       if (s.byte(47) == 1) {
         if (z < 56)
           s.set_byte(47, 0);
         else if (!s.bar_spot_holds(z, 14))
           z = 141;
         return;
       }
       // Word 224 is set by scene 23's row. 150 needs that and item 7 at 0; otherwise the answer
       // is 152.
       if (z == 131)
         z = s.word(224) != 0 && s.item(7) == 0 ? 150 : 152;
       else if (z == 130) {
         if (s.word(220) != 0)
           z = 153;
         else {
           s.set_word(220, 1);
           z = 144;
         }
       } else if (z == 128)
         s.H4(z);
     }},
    {23,
     [](Story& s, int& z) {
       if (z == 0) return;
       if (z == 129) {
         if (s.word(224) == 0) {
           z = 131;
           s.set_word(224, 1);
         } else if (s.item(7) != 0)
           z = 138;
         else
           z = s.item(8) != 0 ? 0 : 140;
       } else if (z == 128)
         s.H4(z);
     }},
    {24,
     [](Story& s, int& z) {
       if (z == 0) return;
       if (s.timer_on()) {
         // Zones up to 55 pass while the timer runs, 56 to 95 if the bar spot holds, and the rest
         // restart the timer and become 133.
         if (z > 95 || (z >= 56 && !s.bar_spot_holds(z, 14))) {
           s.restart_timer(-240, 100);
           z = 133;
         }
         return;
       }
       if (z == 130) {
         if (s.word(226) != 0)
           z = 134;
         else {
           s.set_word(226, 1);
           z = 131;
         }
       } else if (z == 151 && (s.byte(52) == 2 || s.byte(52) == 3)) {
         s.set_byte(52, 3);
         z = 141;
       } else if (z == 131)
         s.H5(z);
       else if (z == 241 && s.item(11) != 0)
         z = 276;
     }},
    {25,
     [](Story& s, int& z) {
       if (z == 0) return;
       // With byte 57 at 1, zones up to 146 and also 242 and 277 go to the block at the end; the
       // others still follow the ordinary rules here.
       if (s.byte(57) != 1 || (z != 277 && z != 242 && z > 146)) {
         if (z == 128) {
           if (s.byte(52) == 0)
             z = 147;
           else if (s.item(10) != 0)
             z = 0;
           else {
             s.set_word(230, 1);
             z = 148;
           }
         } else if (z == 129)
           s.H5(z);
         else if (z == 130) {
           if (s.word(228) == 0) {
             s.set_word(228, 1);
             z = 131;
           } else
             z = s.byte(52) < 1 ? 26 : 0;
         } else if (z == 142 && (s.item(11) != 0 || s.byte(52) > 0))
           z = 24;
         else if (z == 157) {
           // Word 228 is tested before it is set, so a first 157 gives 147 or 142 and later ones
           // 26. Scene 28 sets word 236 on its zone 129.
           z = s.word(228) != 0 ? 26 : (s.word(236) != 0 ? 147 : 142);
           s.set_word(228, 1);
         } else if (z == 242) {
           if (s.byte(58) != 0)
             z = 0;
           else
             s.set_byte(58, 1);
         }
         return;
       }
       // As in scene 5, a zone below 56 ends the mode and passes through.
       if (z < 56)
         s.set_byte(57, 0);
       else if (!s.bar_spot_holds(z, 14))
         z = 199;
     }},
    {27,
     [](Story& s, int& z) {
       if (z == 28 && s.byte(53) == 0) {
         s.set_word(232, 1);
         z = 132;
       } else if (z == 139)
         s.H5(z);
     }},
    {28,
     [](Story& s, int& z) {
       if (z == 103 && s.byte(61) != 0) {
         s.set_byte(61, 0);
         z = 171;
       } else if (z == 105) {
         // Byte 59 lets the movie run once; afterwards zone 105 goes on unchanged.
         if (s.byte(59) != 0) return;
         s.set_byte(59, 1);
         s.fill(579, 334, 27);
         s.pause(1);
         s.fade_out();
         s.start_movie("lampgrab.avc", 69);
         z = 0;
       } else if (z == 128)
         z = s.byte(55) != 0 ? 0 : Closing28(s);
       else if (z == 129) {
         s.set_word(236, 1);
         z = s.byte(55) != 0 ? (s.byte(52) == 4 ? 143 : 140) : Closing28(s);
       } else if (z == 132 && s.item(11) != 0)
         z = 162;
       else if (z == 143)
         z = 149;
       else if (z == 161)
         s.H5(z);
       else if (s.item(11) != 0) {
         if (z == 135)
           z = 163;
         else if (z == 137)
           z = 164;
         else if (z == 145)
           z = 165;
         else if (z == 241)
           z = 276;
         else if (z == 147)
           z = 170;
       }
     }},
    {39,
     [](Story& s, int& z) {
       if (z == 38 && s.word(18) == 99 && s.byte(0) == 0) z = 0;
     }},
};

}  // namespace

void Game::StoryRules(int& zone) {
  // Cleared before the row is looked up, so nothing from an earlier pass remains even in a scene
  // without rules, where the zone passes unchanged.
  story_.pending_follow_up = 0;
  Story story(*this);
  for (const SceneRuleRow& row : kZoneRules) {
    if (row.scene == current_scene_) {
      row.apply(story, zone);
      return;
    }
  }
}

// The game-flow dispatcher: the story's rules, then the activity scene's own handler, then the flow's (the
// menu, the title card).
int Game::DoSceneCommand(int& zone) {
  // The zone is passed by reference, so the handlers below see the replaced one. The first answer
  // ends the dispatch, but a click step counts as an answer only when it returns 1.
  StoryRules(zone);
  if (const auto answer = CreativeScenes::Command(*this, zone)) return *answer;
  if (const ActivitySteps* steps = FindActivity(current_scene_); steps && steps->click) {
    Activity activity(*this);
    if (steps->click(activity, zone) == 1) return 1;
  }
  return FlowCommand(zone);
}

}  // namespace vorrit
