// What a click on a bar spot does: decided by the item the spot holds and the scene.
#include <array>

#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

using ItemRuleFn = void (*)(Story&, int& z);

// Ties an item number to the rule run when its spot is clicked. The rules capture nothing, so they
// convert to plain function pointers and the table can be constexpr.
struct ItemRuleRow {
  int item;
  ItemRuleFn apply;
};

// One row per item that has a rule; the others leave the zone as it is (it then does nothing).
constexpr ItemRuleRow kItemRules[] = {
    {0,
     [](Story& s, int& z) {
       if (s.scene() != 4) return;
       if (s.word(200) != 0) {
         z = 136;
       } else {
         s.set_word(200, 1);
         s.set_byte(37, 1);
         z = 130;
       }
     }},
    {1,
     [](Story& s, int& z) {
       // Recorded on every click on item 1, before the scene is looked at, so even a click that
       // ends in zone 39 updates word 18.
       s.set_word(18, s.last_location());
       const int sc = s.scene();
       if (sc == 9) {
         if (s.byte(40) != 0)
           z = 39;
         else {
           s.set_byte(40, 1);
           z = 141;
         }
       } else if (sc == 10) {
         if (s.byte(49) != 0)
           z = 39;
         else {
           s.set_byte(49, 1);
           z = 142;
         }
       } else if (sc == 11) {
         // A repeat does not fall back to 39 as in scenes 9 and 10: once byte 56 is set, the zone
         // stays unchanged.
         if (s.byte(56) == 0) {
           s.set_byte(56, 1);
           z = 150;
         }
       } else if (sc == 24 && s.timer_on()) {
         s.restart_timer(-240, 100);
         z = 133;
       } else if (sc == 25 && s.byte(57) == 1) {
         z = 159;
       } else {
         z = 39;
       }
     }},
    {3,
     [](Story& s, int& z) {
       // Clears the zone first, so a click that matches no branch ends as zone 0 and not as the
       // bar zone.
       z = 0;
       const int sc = s.scene();
       if (sc == 12 && s.timer_on())
         z = 133;
       else if (sc == 15 && s.byte(42) == 1 && s.byte(39) == 0) {
         // Clearing byte 42 makes this a single answer: the first click in scene 15 gives 140, and
         // the next, with byte 39 still 0, reaches the last branch and gives 130.
         s.set_byte(42, 0);
         z = 140;
       } else if (sc == 12 && s.item(5) == 0)
         z = 141;
       else if (sc == 12 && s.byte(39) == 1) {
         // Both steps are needed: take() only empties the spot, and ShowItemsBar would put the
         // item back while its progress value is 1.
         s.take(3);
         s.set_item(3, 0);
         z = 239;
       } else if (sc == 15 && s.byte(39) == 0) {
         s.set_byte(43, 1);
         z = 130;
       }
     }},
    {4,
     [](Story& s, int& z) {
       if (s.scene() == 12 && s.timer_on())
         z = 133;
       else if (s.scene() == 16) {
         // Only a zero is raised to 5; a value that byte 44 already has is kept.
         if (s.byte(44) == 0) s.set_byte(44, 5);
         z = 174;
       }
     }},
    {5,
     [](Story& s, int& z) {
       if (s.scene() == 12 && s.timer_on())
         z = 133;
       else if (s.scene() == 9) {
         // With the value at 2 the item is still nonzero for tests such as H3's, but ShowItemsBar,
         // which shows only items at 1, leaves it out at the next rebuild.
         s.set_item(5, 2);
         z = 146;
       }
     }},
    {6, [](Story&, int& z) { z = 43; }},
    {7,
     [](Story& s, int& z) {
       if (s.scene() == 23) z = 138;
     }},
    {8,
     [](Story& s, int& z) {
       if (s.scene() != 20) return;
       // Byte 46 also stops H4 from offering its hint about item 8.
       s.set_byte(46, 1);
       s.set_byte(50, 1);
       s.play_to_end(s.cmd(7));
       z = 132;
     }},
    {10,
     [](Story& s, int& z) {
       if (s.scene() == 24 && s.byte(52) == 3) {
         s.set_byte(52, 4);
         z = 142;
       }
     }},
    {11,
     [](Story& s, int& z) {
       if (s.scene() == 28 && s.byte(55) == 1) z = 149;
     }},
    {12,
     [](Story& s, int& z) {
       // The spot of collection A carries id 12 from its first piece on, so the count must be
       // checked before going to zone 7.
       if (s.a_count() == 5) z = 7;
     }},
    {14,
     [](Story& s, int& z) {
       const int sc = s.scene();
       // Word 204 works as a switch in scene 5: the first click that meets all the conditions sets
       // it and gives 136, the next clears it and gives 143. Switching off needs none of the other
       // conditions.
       if (s.item(1) == 1 && s.item(14) == 1 && s.a_count() == 5 && s.item(2) == 0 && sc == 5 &&
           s.word(204) == 0) {
         s.set_word(204, 1);
         z = 136;
       } else if (sc == 5 && s.word(204) != 0) {
         s.set_word(204, 0);
         z = 143;
       } else if (sc == 12 && s.timer_on()) {
         s.clear_timer();
         z = 136;
       } else if (sc == 21 && s.byte(47) == 1) {
         s.set_byte(47, 0);
         z = 142;
       } else if (sc == 24 && s.timer_on()) {
         s.clear_timer();
         // Byte 51 remembers the first use in scene 24: 139 that time, 14 afterwards. The scene 25
         // branch below reads it too.
         if (s.byte(51) != 0)
           z = 14;
         else {
           s.set_byte(51, 1);
           z = 139;
         }
       } else if (sc == 25 && s.byte(57) == 1) {
         s.set_byte(57, 0);
         z = s.byte(51) != 0 ? 154 : 198;
       } else if (sc != 20)
         z = 277;
     }},
    {15,
     [](Story& s, int& z) {
       if (s.scene() != 3 || s.b_count() != 5) return;
       // The first click with all five pieces sets byte 36 and gives 137; a later one finds it
       // set, moves item 15 to 2 and gives 134.
       if (s.byte(36) != 0) {
         s.set_item(15, 2);
         z = 134;
       } else {
         s.set_word(208, 1);
         s.set_byte(36, 1);
         z = 137;
       }
     }},
    {16,
     [](Story& s, int& z) {
       if (s.scene() == 27 && s.byte(53) == 0) {
         s.set_byte(53, 1);
         z = 143;
       }
     }},
};

}  // namespace

void Game::ItemRule(int& zone) {
  // The zone is both input and result: it names the clicked spot here, and the rule may then
  // replace it. Zones outside the bar and empty spots both come back as -1 and are left alone.
  const int held = ItemInSpot(zone);
  if (held < 0) return;
  Story story(*this);
  for (const ItemRuleRow& row : kItemRules) {
    if (row.item == held) {
      row.apply(story, zone);
      return;
    }
  }
}

}  // namespace vorrit
