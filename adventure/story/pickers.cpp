// The five hint pickers: each collects the hints that fit the progress so far and takes the next one in turn
// with its own round-robin counter, so that the hints rotate across scenes.
#include <array>

#include "adventure/story/story.h"

namespace vorrit {

namespace {

// The next set candidate with counter i; -1 when none is set. A counter runs through every value in n draws.
template <std::size_t N>
int Draw(Story& s, const std::array<bool, N>& candidates, int i) {
  // Skipped candidates use up draws too, so the counter moves on past them. If it yields 2, 3, 4
  // and only 4 and 5 are set, the third try returns 4 and the next call carries on from there. N
  // tries are enough only because each value comes up once in N draws of the same counter.
  for (std::size_t tries = 0; tries < N; ++tries) {
    const int c = s.rr(static_cast<int>(N), i);
    if (candidates[static_cast<std::size_t>(c)]) return c;
  }
  return -1;
}

}  // namespace

// A picker either gives a hint itself through guide() or hero() and leaves z alone, or gives none
// and writes a zone to z. The last two candidates are always set, so a draw here always finds one.
void Story::H1(int& z) {
  const int a = a_count(), b = b_count();
  const std::array<bool, 6> c{word(196) != 0 && b < 5,
                              word(200) != 0 && word(202) != 0 && item(1) == 0,
                              a < 5,
                              word(202) != 0 && item(14) == 0 && item(1) == 0 && a < 5,
                              true,
                              true};
  switch (Draw(*this, c, 16)) {
    case 0:
      guide(82, "a");
      break;
    case 1:
      if (item(0) != 0)
        guide(82, "b");
      else
        hero(4);
      break;
    case 2:
      hero(10);
      break;
    case 3:
      z = 265;
      break;
    case 4:
      // Hands over to H2, which chooses with its own counter 20, so the turns of counter 16 are
      // not disturbed.
      H2(z);
      break;
    case 5:
      z = 276;
      break;
    default:
      break;
  }
}

void Story::H2(int&) {
  const int a = a_count();
  const bool in5 = scene() == 5;
  std::array<bool, 7> c{a >= 1 && a <= 4,
                        item(14) == 0,
                        item(14) == 0 && item(1) == 0 && item(12) == 0,
                        b_count() < 5 && word(196) != 0,
                        item(1) == 0,
                        item(14) != 0 && item(1) != 0 && item(12) != 0,
                        false};
  bool any = false;
  // Looks at the first six only, since the seventh is the fallback being decided. None is set
  // when, for example, items 1 and 14 are held, item 12 is 0, all five A pieces are found and word
  // 196 is 0. Scene 5 then uses candidate 5, other scenes candidate 6.
  for (std::size_t i = 0; i < 6; ++i) any = any || c[i];
  if (!any) {
    if (in5)
      c[5] = true;
    else
      c[6] = true;
  }
  switch (const int d = Draw(*this, c, 20)) {
    case 0:
    case 1:
    case 2:
    case 3:
      // Candidates 0 to 3 map straight to guide hints 2 to 5.
      guide(2 + d);
      break;
    case 4:
      guide(6 + rr(2, 21));
      break;
    case 5:
      if (in5)
        guide(79, "a");
      else
        guide(8 + rr(3, 22));
      break;
    case 6:
      // Counter 1 is shared with the fallbacks of H3, H4 and H5, so a draw in one picker shifts
      // the turn of the others.
      if (!in5 && rr(2, 1) != 0)
        guide(8);
      else
        guide(79, "a");
      break;
    default:
      break;
  }
}

void Story::H3(int& z) {
  const bool w216 = word(216) != 0;
  // The first two candidates are opposites, so one of them is always set. With item 4 held, item 5
  // missing and word 216 at 1, words 106 and 108 decide between candidates 4 and 5: different
  // gives 4, while equal gives 5, provided word 112 is 0.
  std::array<bool, 8> c{
      item(5) != 0,
      item(5) == 0,
      word(218) != 0 && scene() != 16 && word(216) == 0 && item(5) == 0,
      item(3) == 0 && word(214) != 0,
      (w216 && item(4) == 0) || (w216 && item(4) != 0 && word(106) != word(108) && item(5) == 0),
      word(112) == 0 && word(216) == 1 && item(4) != 0 && item(5) == 0 && word(106) == word(108),
      word(112) == 1,
      false};
  bool any = false;
  for (std::size_t i = 0; i < 7; ++i) any = any || c[i];
  c[7] = !any;
  switch (Draw(*this, c, 24)) {
    case 0: {
      // Turns 1 and 2 become guide hints 32 and 33; turns 0 and 3 have lines of their own.
      const int d = rr(4, 25);
      if (d == 0)
        hero(22, "c");
      else if (d == 3)
        guide(34, "d");
      else
        guide(31 + d);
      break;
    }
    case 1:
      guide(18 + rr(2, 26));
      break;
    case 2: {
      const int d = rr(3, 27);
      if (d == 2)
        hero(16, "b");
      else
        guide(20 + d);
      break;
    }
    case 3: {
      const int d = rr(4, 28);
      // Turns 0 and 3 are the same in every scene. In scene 16, turn 1 gives hero 17 "c" and turn
      // 2 guide 23; elsewhere turn 1 gives that hero line only while word 216 is 1.
      if (d == 3 || d == 0)
        hero(17, d == 3 ? "c" : "b");
      else if (d == 1 && (scene() == 16 || word(216) == 1))
        hero(17, "c");
      else if (scene() == 16)
        guide(23);
      else
        guide(23 + rr(2, 28));
      break;
    }
    case 4: {
      const int d = rr(4, 29);
      if (d == 3 && item(4) != 0) {
        if (byte(45) != 0)
          hero(21, "b");
        else
          z = 276;
      } else if (visits(16) != 0) {
        // After a visit to scene 16 the turns give guide 24 to 27, but turn 0 gives 25 when the
        // player is in scene 16 now. Turn 3 gets here only with item 4 at 0, because the branch
        // above takes it otherwise.
        guide(d == 0 && scene() == 16 ? 25 : 24 + d);
      } else {
        guide(25 + rr(2, 29));
      }
      break;
    }
    case 5:
      guide(84, "b");
      break;
    case 6:
      guide(30 + rr(2, 30));
      break;
    case 7:
      if (rr(2, 1) != 0)
        guide(17);
      else
        z = 276;
      break;
    default:
      break;
  }
}

void Story::H4(int& z) {
  // Candidate 0 is never set in the table: guide 35 is reached only through the fallback below,
  // when nothing else fits.
  const std::array<bool, 5> c{false, item(8) != 0 && byte(46) == 0, item(7) == 0 && word(224) != 0,
                              item(7) == 1 && word(224) != 0, item(6) != 0 && item(8) == 0};
  int pick = Draw(*this, c, 31);
  if (pick < 0) {
    // Counter 1 is drawn only while byte 46 is 0; after that the fallback always ends in zone 276.
    if (byte(46) == 0 && rr(2, 1) != 0) {
      pick = 0;
    } else {
      z = 276;
      return;
    }
  }
  switch (pick) {
    case 0:
      guide(35);
      break;
    case 1:
      guide(rr(2, 44) != 0 ? 36 : 40);
      break;
    case 2:
      // Three turns in four give a spoken hint and the fourth a zone. Cases 2, 3 and 4 share
      // counter 49, so the turns are counted across all three.
      if (rr(4, 49) != 0) {
        if (rr(2, 44) != 0)
          guide(37);
        else
          hero(25, "c");
      } else
        z = 241;
      break;
    case 3:
      if (rr(4, 49) != 0) {
        if (rr(2, 45) != 0)
          guide(38);
        else
          hero(26, "b");
      } else
        z = 276;
      break;
    case 4:
      if (rr(4, 49) != 0) {
        if (rr(2, 46) != 0)
          guide(39);
        else
          hero(27, "b");
      } else
        z = 241;
      break;
    default:
      break;
  }
}

void Story::H5(int& z) {
  const std::array<bool, 6> c{false,
                              word(232) != 0 && byte(53) == 0,
                              word(236) != 0 && item(11) == 0 && byte(55) != 0,
                              byte(52) == 1 || byte(52) == 2,
                              byte(52) == 2 && item(10) == 0,
                              item(11) != 0 && byte(55) != 0 && word(236) != 0};
  // Zone 241 needs both a nonzero draw and item 11 at 0; anything else gives 276. The draw comes
  // first, so counter 3 moves on whatever item 11 is.
  const auto idle_zone = [&] { return rr(2, 3) != 0 && item(11) == 0 ? 241 : 276; };
  int pick = Draw(*this, c, 33);
  // Even with a fitting candidate, one turn in three of counter 2 drops it for the general
  // fallback. Counter 33 has already moved by then, so the dropped candidate has used its turn.
  // With no candidate, counter 2 is not drawn.
  if (pick < 0 || rr(3, 2) == 0) {
    if (rr(2, 1) != 0) {
      z = idle_zone();
      return;
    }
    pick = 0;
  }
  switch (pick) {
    case 0:
      guide(41 + rr(2, 34));
      break;
    case 1:
      if (rr(2, 41) != 0)
        guide(44);
      else
        hero(30, "bf");
      break;
    case 2:
      if (rr(2, 42) == 0 && byte(55) != 0)
        hero(31, "b");
      else
        guide(45);
      break;
    case 3: {
      // Scene 28 yields only 2 or 3, so it never gets the two hero lines; the other scenes yield 0
      // to 2 and never reach the idle zone.
      const int d = scene() == 28 ? 2 + rr(2, 2) : rr(3, 43);
      if (d == 0)
        hero(32, "c");
      else if (d == 1)
        hero(34, "c");
      else if (d == 2)
        guide(46);
      else
        z = idle_zone();
      break;
    }
    case 4:
      guide(47 + rr(4, 35));
      break;
    case 5:
      guide(51 + rr(2, 36));
      break;
    default:
      break;
  }
}

}  // namespace vorrit
