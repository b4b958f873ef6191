// The story around a clip: the before-clip step records progress as an object or command zone starts its
// clip, and the after-clip step answers what follows once a channel's clip has ended with a follow-up
// pending.
#include <array>

#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

constexpr int kEnd = -1;  // the after-clip answer that gives the player the input back

using BeforeFn = void (*)(Story&, int z);
using AfterFn = int (*)(Story&, int pending);

// One scene's before-clip step. The row applies when its scene equals the game's current scene,
// and apply then gets the number of the zone whose clip is starting.
struct BeforeRow {
  int scene;
  BeforeFn apply;
};
// One scene's after-clip step. It gets the follow-up that was pending and answers what comes next:
// that number unchanged, another one, or kEnd.
struct AfterRow {
  int scene;
  AfterFn apply;
};

// Declared ahead of the tables because their functions call it; the definition stands below them.
void ShowCard(Story& s, const char* picture, int colour);

// Searched from the top by BeforeZoneClip(), which runs the first row of the current scene and no
// other, so a scene needs all its zones in one row. A scene without a row does nothing here. The
// functions capture nothing, which lets them be plain pointers in a constexpr table; what they
// have to remember goes through Story.
constexpr BeforeRow kBeforeClip[] = {
    {1,
     [](Story& s, int z) {
       // collect_b(0) comes before b_count() is asked, so the choice between 130 and the varied
       // answers sees what this click has just changed.
       if (z == 98) {
         s.collect_b(0);
         s.pause(3);
         s.after(s.b_count() == 5 ? 130 : 130 + s.rr(2, 5));
       } else if (z >= 139 && z <= 141) {
         // Three zones share one follow-up, so the after-clip step needs a single case: a click on
         // 140 leaves 139 pending, and that case does the collecting.
         s.after(139);
         s.pause(3);
       } else if (z == 145) {
         // 17 is 145 - 128, the same distance as between record 111 and zone 239 in hints.cpp.
         s.cmd(17).draw_state = 5;
         s.after(145);
       } else if (z == 146) {
         s.pause_all();
         s.show_picture("tsl010\\housecu.pcx");
         s.after(146);
       }
     }},
    {2,
     [](Story& s, int z) {
       // Together the scenes pass 0 to 4 to collect_b(), partly here and partly in the after-clip
       // steps, and 0 to 4 to collect_a() there. That is why both counts are compared with 5.
       if (z == 113)
         s.collect_b(3);
       else if (z >= 133 && z <= 135) {
         s.after(133);
         s.pause(3);
       } else if (z == 142)
         s.cmd(14).draw_state = 5;
     }},
    {3,
     [](Story& s, int z) {
       // Byte 36 makes this a two-step zone: the first click only sets it, and a later one brings
       // follow-up 134. Zone 151 below clears the byte, so the two steps begin again after it.
       if (z == 138) {
         if (s.byte(36) != 0)
           s.after(134);
         else
           s.set_byte(36, 1);
       } else if (z == 151 && s.item(14) == 0) {
         // Done once, since the branch needs item 14 at 0 and sets it to 1 here. The after-clip
         // step for 151 tests the same item, so it must have its new state before the clip ends.
         s.set_item(14, 1);
         s.give_in_spot_of(14, 15);
         s.after(151);
         s.set_byte(36, 0);
         s.set_word(208, 0);
         // Filling with 0 takes the zone off the click mask, while other values, as in the
         // after-clip steps, renumber it. FloodFill() leaves a start that already holds 0 alone,
         // so a second fill at the same spot changes nothing.
         s.fill(428, 318, 0);
       } else if (z == 111)
         s.collect_b(2);
       else if (z == 112)
         s.after(5);
       else if (z == 131) {
         const int b = s.b_count();
         // None collected gives 132, all five give 137, and 1 to 4 give 135.
         s.after(b == 0 ? 132 : b == 5 ? 137 : 135);
       } else if (z >= 142 && z <= 144) {
         s.after(142);
         s.pause(3);
       }
     }},
    {4,
     [](Story& s, int z) {
       // Tests of the form item(n) != 0 hold for state 1 and for state 2 alike. Item 0 therefore
       // still counts here after zone 139 has set it to 2 and put item 1 in its spot.
       if (z == 133)
         s.after(s.item(0) != 0 ? 136 : 134);
       else if (z == 136)
         s.after(s.item(0) != 0 ? (s.byte(37) != 0 ? 177 : 137) : 138);
       else if (z == 139) {
         s.set_item(0, 2);
         s.set_item(1, 1);
         s.give_in_spot_of(1, 0);
         s.after(139);
       } else if (z >= 145 && z <= 147) {
         s.after(145);
         s.pause(0);
       } else if (z == 151) {
         s.pause_all();
         s.after(2);
       }
     }},
    {5,
     [](Story& s, int z) {
       switch (z) {
         case 142:
           // Word 204 at 1 brings follow-up 143. With any other value the word becomes 2 and no
           // follow-up is set here.
           if (s.word(204) == 1)
             s.after(143);
           else
             s.set_word(204, 2);
           // Runs in both cases above; the background is put back before the paused channels go
           // on.
           s.show_background_in_palette("tsl050\\scrn050.pcx");
           s.resume();
           break;
         case 132:
           // Nothing follows from here until all five have been collected with collect_a().
           if (s.a_count() == 5) s.after(190);
           break;
         case 137:
           s.after(s.item(12) != 0 ? 138 : 148);
           break;
         case 140:
           s.pause_all();
           s.show_picture("tsl070\\scrn070a.pcx");
           break;
         case 144:
           s.give(1);
           s.set_item(2, 1);
           break;
         case 146:
         case 157:
           s.pause_all();
           break;
         case 158:
           // Starts a chain: the after-clip step for 158 darkens the palette and answers 159, and
           // zone 159 has its own case below, which puts up the black picture.
           s.after(158);
           break;
         case 159:
           s.save_clean_and_black();
           s.show_picture("tsl050\\black.pcx");
           break;
         case 161:
           // The after-clip step for 161 brings the street back.
           s.after(161);
           break;
         case 173:
         case 174:
         case 175:
           s.pause(1);
           s.after(173);
           break;
         case 181:
           s.cmd(54).draw_state = 5;
           s.after(9);
           s.set_item(2, 2);
           break;
         case 185:
           s.pause_all();
           s.after(185);
           break;
         default:
           break;
       }
     }},
    {9,
     [](Story& s, int z) {
       // Item 5 goes to 2, not back to 0, when zone 147 takes it, so this keeps answering 146
       // afterwards.
       if (z == 142)
         s.after(s.item(5) != 0 ? 146 : 143);
       else if (z == 147) {
         s.set_item(5, 2);
         s.take(5);
       } else if (z == 155) {
         s.pause_all();
         ShowCard(s, "tsl390\\scrn390b.pcx", 20);
       }
     }},
    {10,
     [](Story& s, int z) {
       if (z == 142) {
         s.pause_all();
         ShowCard(s, "tsl390\\scrn390c.pcx", 244);
       }
     }},
    {11,
     [](Story& s, int z) {
       if (z == 150) {
         s.pause(0);
         ShowCard(s, "tsl390\\scrn390d.pcx", 244);
       }
     }},
    {12,
     [](Story& s, int z) {
       // Either zone leaves 101 pending, and the after-clip step for 101 resumes what is paused
       // here. A pause without such a partner would have to be ended elsewhere.
       if (z == 98 || z == 101) {
         s.pause(0);
         s.after(101);
       } else if (z == 132 || z == 135)
         s.start_timer(50);
     }},
    {15,
     [](Story& s, int z) {
       switch (z) {
         case 102:
           s.pause(0);
           s.after(102);
           break;
         case 130:
           // Word 214 remembers the first time: that time 131 follows, and from then on 137.
           if (s.word(214) != 0)
             s.after(137);
           else {
             s.set_word(214, 1);
             s.after(131);
           }
           break;
         case 137:
           s.after(s.item(3) != 0 ? 139 : 138);
           break;
         case 139:
           if (s.byte(43) != 0)
             s.after(140);
           else
             s.set_byte(42, 1);
           break;
         case 141:
           // Zones 141 and 142 form a chain. The after-clip step for 142 resumes and passes 142
           // on, that zone pauses again and leaves 144, and the step for 144 resumes once more.
           // Each pause(1) has its own resume.
           s.set_byte(39, 1);
           s.pause(1);
           s.after(142);
           break;
         case 142:
           s.pause(1);
           s.after(144);
           break;
         default:
           break;
       }
     }},
    {16,
     [](Story& s, int z) {
       // Brings word 106 into 0 to 5 even below 96, where the C++ remainder is negative: 95 gives
       // -1, then 5, and stays 5; 100 gives 4. The follow-ups 160 + plate and 167 + plate thus
       // stay within 160 to 165 and 167 to 172, clear of 166 and 173, which have uses of their own
       // in this scene.
       const int plate = ((s.word(106) - 96) % 6 + 6) % 6;
       switch (z) {
         case 96:
           s.pause(1);
           s.after(96);
           break;
         case 105:
           // Only while the visit count of scene 16 is 1; later visits get no follow-up here.
           if (s.visits(16) == 1) s.after(173);
           break;
         case 130:
           s.after(s.item(5) != 0 ? 166 : 177);
           break;
         case 140:
           s.after(160 + plate);
           break;
         case 144:
           s.after(167 + plate);
           break;
         case 146:
           if (s.item(4) != 0) {
             s.set_byte(44, 1);
             s.after(148);
           } else
             s.after(147);
           break;
         case 151:
           // Equal words lead to 152. Otherwise word 112 and byte 45 record the miss and 155
           // follows.
           if (s.word(106) == s.word(108))
             s.after(152);
           else {
             s.set_word(112, 1);
             s.after(155);
             s.set_byte(45, 1);
           }
           break;
         case 153:
           // Item 5 replaces item 4 in its spot, and the states follow suit: 1 for the one
           // received, 2 for the one used up. Zone 130 then answers 166 instead of 177.
           s.give_in_spot_of(5, 4);
           s.set_item(5, 1);
           s.set_item(4, 2);
           s.fill(126, 259, 0);
           break;
         case 166:
         // Both outcomes of zone 130 meet in follow-up 166, whose after-clip step asks for item 5
         // again to choose the movie.
         case 177:
           s.after(166);
           break;
         case 174:
           // Word 216 marks the first time, which leads to 133. Scene 17 reads the same word for
           // its zone 130, so changing its meaning here changes that scene too.
           if (s.word(216) != 0)
             s.after(s.byte(44) == 5 ? 176 : 146);
           else {
             s.set_word(216, 1);
             s.after(133);
           }
           break;
         default:
           break;
       }
     }},
    {17,
     [](Story& s, int z) {
       if (z == 130) s.after(s.word(216) != 0 ? 134 : 131);
     }},
    {20,
     [](Story& s, int z) {
       if (z == 128)
         s.after(s.item(8) != 0 ? 130 : 129);
       else if (z == 132) {
         // Puts both items back to 0, so zone 128 answers 129 again, and the after-clip step for
         // 129 sets item 6 to 1 anew.
         s.set_item(6, 0);
         s.set_item(8, 0);
       }
     }},
    {21,
     [](Story& s, int z) {
       if (z == 137 || z == 141) {
         // Byte 48 is one first-time mark for zones 137, 141 and 146 together: whichever is
         // clicked first uses it up, and the others then behave as on a repeat.
         if (s.byte(48) != 0)
           s.set_byte(47, 1);
         else {
           s.set_byte(48, 1);
           s.after(139);
         }
       } else if (z == 140)
         s.set_byte(47, 1);
       else if (z == 146) {
         if (s.byte(48) != 0)
           s.after(14);
         else {
           s.set_byte(48, 1);
           s.after(147);
         }
       } else if (z == 151) {
         s.set_item(7, 1);
         s.give(7);
         s.after(151);
       }
     }},
    {23,
     [](Story& s, int z) {
       if (z == 108) {
         s.pause(0);
         s.after(108);
       } else if (z == 133)
         s.after(136);
       else if (z == 143) {
         s.take(7);
         s.set_item(7, 2);
       } else if (z == 144) {
         s.give(8);
         s.set_item(8, 1);
         s.fill(392, 192, 0);
       } else if (z == 146)
         s.after(146);
     }},
    {24,
     [](Story& s, int z) {
       if (z == 138 || z == 135)
         s.start_timer(75);
       else if (z == 132) {
         // Byte 51 is set in scene 25 as item 10 is given there; before that, this zone leads to
         // 136 instead of starting the timer.
         if (s.byte(51) != 0)
           s.start_timer(75);
         else
           s.after(136);
       } else if (z == 142)
         s.after(142);
       else if (z == 144)
         s.after(199);
     }},
    {25,
     [](Story& s, int z) {
       switch (z) {
         case 102:
           s.pause(3);
           s.after(102);
           break;
         case 138:
           // Item 11 enters and leaves the bar in this scene through give() here and take() at
           // zone 141, but its state is not touched. The state changes in scene 24, after clip
           // 142, and at zone 150 of scene 28.
           s.erase_from_back_buffer(s.cmd(29));
           s.fill(71, 347, 24);
           s.give(11);
           s.after(139);
           break;
         case 141:
           s.fill(105, 281, 0);
           s.take(11);
           break;
         case 149:
           s.set_byte(57, 1);
           if (s.byte(51) == 0) s.after(152);
           break;
         case 151:
           // Keeps the item from being given twice: once its state has left 0, neither the gift,
           // byte 51 nor the follow-up is repeated.
           if (s.item(10) != 0) break;
           s.set_item(10, 1);
           s.give(10);
           s.set_byte(51, 1);
           s.after(151);
           s.fill(515, 200, 0);
           break;
         case 242:
         case 243:
           s.after(242);
           break;
         default:
           break;
       }
     }},
    {27,
     [](Story& s, int z) {
       if (z == 98) {
         s.pause(3);
         s.after(104);
       } else if (z == 102 || z == 104) {
         // Zones 98, 102 and 104 differ in what they pause but share follow-up 104, for which
         // After27() resumes and gives the input back.
         s.pause(0);
         s.after(104);
       } else if (z == 136) {
         s.pause(2);
         s.after(137);
       } else if (z == 140) {
         s.set_item(16, 2);
         s.take(16);
         s.after(140);
       }
     }},
    {28,
     [](Story& s, int z) {
       if (z == 140)
         s.after(s.item(11) != 0 ? 149 : 141);
       else if (z == 147) {
         s.set_byte(55, 1);
         s.after(159);
       } else if (z == 150) {
         s.set_item(11, 2);
         s.take(11);
       } else if (z == 158) {
         // The target scene is set as the clip starts; the closing movie is started by After28()
         // once the clip has ended.
         s.set_target_scene(0);
         s.after(158);
       }
     }},
};

// Searched like the table above. A step returns p for follow-ups it has no business with, so they
// go on unchanged, and a scene without a row does the same. A step returns kEnd when nothing more
// is to follow.
constexpr AfterRow kAfterClip[] = {
    {1,
     [](Story& s, int p) {
       switch (p) {
         case 139:
           s.collect_a(0);
           s.fill(139, 25, 0);
           s.fill(241, 301, 0);
           s.fill(78, 222, 99);
           // Asked last, after the collecting and the mask changes it may depend on.
           s.collection_hint();
           return kEnd;
         case 145:
           s.collect_b(1);
           s.resume();
           s.pause(3);
           // The same choice as at zone 98 of the before-clip table, again made after collect_b()
           // has run.
           return s.b_count() == 5 ? 130 : 130 + s.rr(2, 5);
         case 146:
           s.dispatch(1);
           return kEnd;
         case 130:
         case 131:
           // The resuming depends on byte 62, but the follow-up is passed on either way.
           if (s.byte(62) == 0) s.resume();
           return p;
         default:
           return p;
       }
     }},
    {2,
     [](Story& s, int p) {
       if (p != 133) return p;
       s.collect_a(1);
       s.fill(320, 165, 96);
       s.fill(68, 153, 0);
       s.fill(196, 305, 99);
       s.collection_hint();
       return kEnd;
     }},
    {3,
     [](Story& s, int p) {
       if (p == 151 && s.item(14) != 0) {
         s.guide_wait(80, "e");
         // The guide speaks first and 152 still follows, whereas most guide_wait() steps here end
         // with kEnd.
         return 152;
       }
       if (p == 142) {
         s.collect_a(2);
         s.fill(161, 374, 0);
         s.collection_hint();
         return kEnd;
       }
       return p;
     }},
    {4,
     [](Story& s, int p) {
       if (p == 145) {
         s.collect_a(3);
         s.fill(200, 151, 0);
         s.collection_hint();
         return kEnd;
       }
       if (p == 139) {
         s.guide_wait(80, "d");
         return kEnd;
       }
       return p;
     }},
    {5,
     [](Story& s, int p) {
       switch (p) {
         case 112:
           s.collect_b(4);
           return kEnd;
         case 161:
           s.restore_street();
           return kEnd;
         case 173:
           s.collect_a(4);
           s.fill(136, 246, 128);
           s.fill(310, 259, 98);
           s.fill(183, 359, 128);
           s.collection_hint();
           return kEnd;
         case 158:
           s.darken_palette();
           return 159;
         case 185:
           s.resume();
           return 188;
         default:
           return p;
       }
     }},
    {12,
     [](Story& s, int p) {
       if (p == 139) {
         s.give(3);
         s.set_item(3, 1);
         return kEnd;
       }
       if (p == 101) {
         s.resume();
         return kEnd;
       }
       return p;
     }},
    {13,
     [](Story& s, int) {
       // The pending number does not matter in this scene: the first clip that ends with a
       // follow-up fades the picture out and ends the program.
       s.fade_out();
       s.end_program();
       return kEnd;
     }},
    {15,
     [](Story& s, int p) {
       if (p == 102) {
         s.resume();
         return kEnd;
       }
       if (p == 144 || p == 142) s.resume();
       return p;
     }},
    {16,
     [](Story& s, int p) {
       if (p == 96) {
         s.resume();
         return kEnd;
       }
       if (p == 166) {
         if (s.item(5) != 0)
           s.start_movie("tslski.avc", 2);
         else {
           s.set_cursor_state(1);
           s.start_movie("vekski.avc", 12);
         }
         return kEnd;
       }
       if (p == 154) {
         s.guide_wait(84, "a2");
         return kEnd;
       }
       return p;
     }},
    {20,
     [](Story& s, int p) {
       if (p != 129) return p;
       s.read_into_back_buffer("scrn200b.pcx");
       s.set_item(6, 1);
       // Comes after the picture and the new state of item 6, so the bar is drawn over the one and
       // with the other.
       s.redraw_bar();
       return 129;
     }},
    {21,
     [](Story& s, int p) {
       if (p == 151) {
         s.guide_wait(85, "a");
         return kEnd;
       }
       return p;
     }},
    {23,
     [](Story& s, int p) {
       if (p == 146) {
         s.guide_wait(85, "b");
         return kEnd;
       }
       if (p == 108) {
         s.resume();
         return kEnd;
       }
       return p;
     }},
    {24,
     [](Story& s, int p) {
       if (p != 142) return p;
       // Kept in a variable because the exchange of item 10 for item 11 below must happen on both
       // paths. Word 236 at 1 leads to 145 without the guide; otherwise the guide speaks and the
       // input comes back.
       int answer = kEnd;
       if (s.word(236) == 1)
         answer = 145;
       else
         s.guide_wait(86, "c");
       s.give_in_spot_of(11, 10);
       s.set_item(10, 2);
       s.set_item(11, 1);
       s.fill(569, 320, 98);
       return answer;
     }},
    {25,
     [](Story& s, int p) {
       if (p == 151) {
         s.guide_wait(86, "b");
         return kEnd;
       }
       if (p == 242) {
         s.give(16);
         s.fill(515, 100, 0);
         s.set_item(16, 1);
         return kEnd;
       }
       if (p == 102) {
         s.resume();
         return kEnd;
       }
       return p;
     }},
};

// Scenes 27 and 28 end their after-clip steps with movies; kept apart for the table's size.
int After27(Story& s, int p) {
  if (p == 104) {
    s.resume();
    return kEnd;
  }
  if (p == 140) {
    s.fade_out();
    s.start_movie("guard.avc", 19);
    return kEnd;
  }
  // Only the pause of zone 136 is ended here; 137 itself still follows.
  if (p == 137) s.resume();
  return p;
}

// Scene 28's after-clip step. After 140 the guide speaks and the answer is chosen by item 11, as
// zone 140 of the before-clip table does. After 158 the picture is faded out before the closing
// movie starts, and nothing follows.
int After28(Story& s, int p) {
  if (p == 140) {
    s.guide_wait(86, "d");
    return s.item(11) != 0 ? 149 : 141;
  }
  if (p == 158) {
    s.after(0);
    s.set_cursor_state(0);
    s.fade_out();
    s.start_movie("clsm.avc", 0);
    return kEnd;
  }
  return p;
}

// The picture goes up first, since the name is drawn onto it; the colour is given per card because
// the pictures differ.
void ShowCard(Story& s, const char* picture, int colour) {
  s.show_picture(picture);
  s.draw_name(140, 85, colour);
}

}  // namespace

// Runs the current scene's before-clip step for this zone. The Story made here works on this game,
// so what a step sets outlives the call.
void Game::BeforeZoneClip(int zone) {
  Story story(*this);
  for (const BeforeRow& row : kBeforeClip) {
    if (row.scene == current_scene_) {
      row.apply(story, zone);
      return;
    }
  }
}

// Takes the pending follow-up and answers what comes next, or kEnd. The pending number is cleared
// before the step runs: it cannot be answered twice, and a follow-up set by the step itself is not
// wiped afterwards. Scenes 27 and 28 are tested before the table, so a row for either would never
// be reached.
int Game::AfterZoneClip() {
  const int pending = story_.pending_follow_up;
  story_.pending_follow_up = 0;
  Story story(*this);
  if (current_scene_ == 27) return After27(story, pending);
  if (current_scene_ == 28) return After28(story, pending);
  for (const AfterRow& row : kAfterClip) {
    if (row.scene == current_scene_) return row.apply(story, pending);
  }
  return pending;
}

}  // namespace vorrit
