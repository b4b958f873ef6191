// The flag game (scene 33): nineteen flags dealt to a column of places are carried one at a time to their
// countries on a map; each right answer shows a picture and says something about the country.
#include <algorithm>
#include <array>

#include "adventure/activities/creative_scenes.h"
#include "adventure/game.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr int kFlagWidth = 48;
constexpr int kFlagHeight = 38;
constexpr std::uint8_t kSheetTransparent = 1;
constexpr int kBackToChoice = 37;
constexpr int kFirstPlaceZone = 128;
constexpr int kFirstCountryZone = 96;
constexpr int kLastCountryZone = 116;
constexpr int kPictureRecord = 30;
constexpr int kFirstPraiseRecord = 31;
constexpr int kFirstNameRecord = 38;
constexpr int kAllDoneRecord = 57;

constexpr std::array<plat::Point, kFlags> kPlaces = {{{451, 69},
                                                      {499, 83},
                                                      {546, 68},
                                                      {457, 118},
                                                      {537, 124},
                                                      {451, 153},
                                                      {498, 164},
                                                      {545, 175},
                                                      {451, 198},
                                                      {498, 215},
                                                      {545, 212},
                                                      {451, 239},
                                                      {526, 251},
                                                      {454, 277},
                                                      {507, 293},
                                                      {456, 318},
                                                      {541, 328},
                                                      {458, 367},
                                                      {515, 366}}};

// The sheet holds blocks of six flags a row, each cell one pixel wider and higher than a flag.
// Flag 8 is in column 2 of row 1, so its cell starts at (99, 40). Mode 2 uses the block six
// columns (294) to the right, mode 4 the one that is also four rows (156) down; any other mode
// uses the first block.
plat::Point SheetCell(int flag, int mode) {
  plat::Point cell{(flag % 6) * 49 + 1, (flag / 6) * 39 + 1};
  if (mode == 2) cell.x += 294;
  if (mode == 4) {
    cell.x += 294;
    cell.y += 156;
  }
  return cell;
}

// A flag's rectangle kept on the screen: too far right or down it sits at the last place that fits but one.
void Clamp(plat::Point& p) {
  if (p.x + kFlagWidth >= 640) p.x = 640 - kFlagWidth - 1;
  if (p.y + kFlagHeight >= 480) p.y = 480 - kFlagHeight - 1;
  p.x = std::max(p.x, 0);
  p.y = std::max(p.y, 0);
}

struct Feedback {
  int flag;
  const char* picture[2];  // for r = 1, r = 0
  const char* spoken[2];
};
// The picture and the spoken clip at the same index belong together, as one draw picks both. Flags
// 0, 1, 3 and 12 are in neither this table nor kRecordFeedback, and FlagFeedback shows nothing for
// them.
constexpr Feedback kSpokenFeedback[] = {
    {2, {"ffswed1.zav", "ffswed2.zav"}, {"233_69a.zav", "233_69b.zav"}},
    {4, {"ffirel1.zav", "ffirel2.zav"}, {"233_65a.zav", "233_65b.zav"}},
    {5, {"ffholl1.zav", "ffholl2.zav"}, {"233_67a.zav", "233_67b.zav"}},
    {6, {"ffbrit2.zav", "ffbrit1.zav"}, {"233_60b.zav", "233_60a.zav"}},
    {7, {"ffbelg1.zav", "ffbelg2.zav"}, {"233_66a.zav", "233_66b.zav"}},
    {8, {"ffgerm1.zav", "ffgerm2.zav"}, {"233_59a.zav", "233_59b.zav"}},
    {9, {"ffpoln1.zav", "ffpoln2.zav"}, {"233_61a.zav", "233_61b.zav"}},
    {10, {"ffturk1.zav", "ffturk2.zav"}, {"233_64a.zav", "233_64b.zav"}},
    {11, {"ffgrec1.zav", "ffgrec2.zav"}, {"233_63b.zav", "233_63a.zav"}},
    {15, {"ffswis1.zav", "ffswis2.zav"}, {"233_68a.zav", "233_68b.zav"}},
    {18, {"ffport1.zav", "ffport2.zav"}, {"233_58a.zav", "233_58b.zav"}},
};
// Flags whose picture comes with a clip of the scene's own records: the pictures for s = 1 and s = 0, and
// the first of the two command zones.
struct RecordFeedback {
  int flag;
  const char* picture[2];
  int zone;
  bool second_draw;  // the choice is drawn again
};
constexpr RecordFeedback kRecordFeedback[] = {
    {13, {"ff6.zav", "ff5.zav"}, 156, false},
    {14, {"ff4.zav", "ff3.zav"}, 152, true},
    {16, {"ff2.zav", "ff1.zav"}, 150, true},
    {17, {"ff8.zav", "ff7.zav"}, 154, true},
};

}  // namespace

// A record without a name stands for no clip, so callers may pass one that was left empty.
void CreativeScenes::PlayToEnd(Game& g, ClipRecord& record) {
  if (record.name.empty()) return;
  g.PlayZav(g.FirstFreeChannel(), record);
}

// The clamp changes the caller's point, so the caller goes on with the place where the flag was
// really drawn. A later restore or screen update then covers the right rectangle.
void CreativeScenes::DrawFlag(Game& g, plat::Point& position, int flag, std::uint8_t* target, bool blit) {
  Clamp(position);
  const FlagsState& s = g.creative_.flags;
  const plat::Point cell = SheetCell(flag, g.flag_game_mode_);
  // The cell is read by index from a 640 by 480 sheet, so a sheet of any other size, such as one
  // not yet filled, is not read at all; the blit still takes place.
  if (s.sheet.size() == kScreenBytes) {
    for (int row = 0; row < kFlagHeight; ++row) {
      for (int col = 0; col < kFlagWidth; ++col) {
        const std::uint8_t pixel = s.sheet[static_cast<std::size_t>(cell.y + row) * 640 + cell.x + col];
        if (pixel != kSheetTransparent)
          target[static_cast<std::size_t>(position.y + row) * 640 + position.x + col] = pixel;
      }
    }
  }
  if (blit) g.BlitRect(position.x, position.y, kFlagWidth, kFlagHeight, position.x, position.y);
}

// The same clamp as in DrawFlag makes this rectangle match the one drawn. The source decides what
// comes back: `background_` includes the flags lying in their places or on the map, while
// `clean_background_` has none of them drawn into it here.
void CreativeScenes::RestoreFlagRect(Game& g, plat::Point& position, std::uint8_t* target,
                                     const std::uint8_t* source, bool blit) {
  Clamp(position);
  for (int row = 0; row < kFlagHeight; ++row) {
    const std::size_t at = static_cast<std::size_t>(position.y + row) * 640 + position.x;
    std::copy_n(source + at, kFlagWidth, target + at);
  }
  if (blit) g.BlitRect(position.x, position.y, kFlagWidth, kFlagHeight, position.x, position.y);
}

void CreativeScenes::FlagsSetup(Game& g) {
  FlagsState& s = g.creative_.flags;
  g.StopMidi();
  s.sheet.assign(kScreenBytes, kSheetTransparent);
  g.ReadPcx("tsl330\\grid.pcx", s.sheet, false);
  std::array<bool, kFlags> dealt{};
  // Place i gets a random flag not yet dealt. At step i exactly i flags are gone, and i is below
  // 19, so the search for a flag still left always finds one.
  for (int i = 0; i < kFlags; ++i) {
    int f = static_cast<int>(g.RandomNumber(kFlags));
    // A deal that keeps drawing dealt flags takes the first flag still left.
    for (int tries = 0; dealt[static_cast<std::size_t>(f)] && tries < 1000; ++tries)
      f = static_cast<int>(g.RandomNumber(kFlags));
    if (dealt[static_cast<std::size_t>(f)])
      f = static_cast<int>(std::ranges::find(dealt, false) - dealt.begin());
    dealt[static_cast<std::size_t>(f)] = true;
    // A copy is needed because DrawFlag takes the point by reference and may move it.
    plat::Point place = kPlaces[static_cast<std::size_t>(i)];
    DrawFlag(g, place, f, g.background_.data(), false);
    DrawFlag(g, place, f, g.back_buffer_.data(), false);
    // The mask gets the flag's number, not the place's, so FlagsClick learns the flag directly
    // from the zone. With flag 7 dealt to place 0, the zone there is 135. `place` keeps the
    // reverse way, from a flag to where it goes home.
    g.FillMask(place.x + 10, place.y + 10, kFirstPlaceZone + f);
    s.place[static_cast<std::size_t>(f)] = i;
  }
  s.position = {50, 50};
  s.state.fill(0);
  s.carried = -1;
  g.PlayMidi(0);
}

bool CreativeScenes::AllFlagsPlaced(const Game& g) {
  return std::ranges::all_of(g.creative_.flags.state, [](int state) { return state == 2; });
}

void CreativeScenes::FlagDragStep(Game& g) {
  FlagsState& s = g.creative_.flags;
  if (s.carried < 0) {
    const int zone = g.ZoneAtCursor(g.platform_.events().mouse_position());
    g.SetCursorId(zone == kBackToChoice ? kCursorExitRight : zone != kNoZone ? kCursorPointer : kCursorArrow);
    return;
  }
  // The old rectangle is restored from `background_` before the flag is drawn anew, both without a
  // blit, so the screen changes once and never shows the moment without a flag.
  plat::Point previous = s.position;
  RestoreFlagRect(g, previous, g.back_buffer_.data(), g.background_.data(), false);
  const plat::Point pointer = PointerInPicture(g);
  plat::Point next{pointer.x - 24, pointer.y - 20};
  DrawFlag(g, next, s.carried, g.back_buffer_.data(), false);
  // DrawFlag has already clamped `next`, so the bounds use the real place. Moving from (100, 100)
  // to (110, 95) updates left 100, top 95, right 163 and bottom 143: both rectangles and a margin
  // of 5.
  const int left = std::min(previous.x, next.x), top = std::min(previous.y, next.y);
  const int right = std::max(previous.x, next.x) + kFlagWidth + 5;
  const int bottom = std::max(previous.y, next.y) + kFlagHeight + 5;
  g.BlitScreenRect({left, top, right, bottom});
  s.position = next;
}

// Shows one of two pictures for the flag, plays the clip that goes with it, then removes the
// picture. The flag must already be in `background_`, because the picture's area is restored from
// there at the end. Returns 0 when the flag has no entry in either table.
int CreativeScenes::FlagFeedback(Game& g, int flag) {
  ClipRecord& spoken = g.scene_.spare[0];
  // Clearing the record leaves its name empty unless the first table fills it; that empty name
  // later selects the clip from the scene's own records.
  spoken = {};
  const int r = static_cast<int>(g.RandomNumber(2));
  const int choice = r == 1 ? 0 : 1;
  ClipRecord& picture = g.scene_.commands[kPictureRecord];
  int record_zone = 0;
  if (const auto* f =
          std::ranges::find_if(kSpokenFeedback, [&](const Feedback& e) { return e.flag == flag; });
      f != std::end(kSpokenFeedback)) {
    picture.name = f->picture[choice];
    spoken.name = f->spoken[choice];
  } else if (const auto* c = std::ranges::find_if(kRecordFeedback,
                                                  [&](const RecordFeedback& e) { return e.flag == flag; });
             c != std::end(kRecordFeedback)) {
    // The picture and the clip both follow this value, so they stay a pair. For flag 14, 1 gives
    // ff4.zav with zone 153 and 0 gives ff3.zav with zone 152.
    const int s = c->second_draw ? static_cast<int>(g.RandomNumber(2)) : r;
    picture.name = c->picture[s == 1 ? 0 : 1];
    record_zone = c->zone + s;
  } else {
    return 0;
  }
  picture.draw_state = 2;
  g.DrawZavFrame(picture, g.back_buffer_);
  g.SetSkippableClip(true);
  if (!spoken.name.empty())
    PlayToEnd(g, spoken);
  else
    PlayToEnd(g, g.scene_.commands[static_cast<std::size_t>(record_zone - kFirstCommandZone)]);
  g.SetSkippableClip(false);
  // CopyRect takes right and bottom edges, BlitRect a width and a height: both calls cover the
  // same 180 by 235 area.
  CopyRect(g.background_, g.back_buffer_, {100, 100, 280, 335});
  g.BlitRect(100, 100, 180, 235, 100, 100);
  return 1;
}

// Returns 0 only for the zone back to the choice, which lets it go on; every other zone ends here
// with 1. A flag moves from state 0 to 1 when taken, then to 2 on its country or back to 0 when
// another flag is taken instead.
int CreativeScenes::FlagsClick(Game& g, int z) {
  FlagsState& s = g.creative_.flags;
  if (z == kBackToChoice) {
    if (s.carried >= 0) {
      RestoreFlagRect(g, s.position, g.back_buffer_.data(), g.clean_background_.data(), true);
      s.carried = -1;
      g.ShowCursor(true);
    }
    g.StopMidi();
    return 0;
  }
  if (z >= kFirstPlaceZone && z < kFirstPlaceZone + kFlags) {
    const int f = z - kFirstPlaceZone;
    // A flag in hand or already on its country cannot be taken from its old place, though the mask
    // there still answers with its zone.
    if (s.state[static_cast<std::size_t>(f)] != 0) return 1;
    if (s.carried < 0) {
      g.ShowCursor(false);
    } else {
      // The flag in hand goes back to its own place.
      const int other = s.carried;
      plat::Point home = kPlaces[static_cast<std::size_t>(s.place[static_cast<std::size_t>(other)])];
      // The flag must go into `background_` as well, since each drag step restores from there and
      // would otherwise wipe it out when the carried flag passes over.
      DrawFlag(g, home, other, g.background_.data(), false);
      DrawFlag(g, home, other, g.back_buffer_.data(), true);
      s.state[static_cast<std::size_t>(other)] = 0;
    }
    s.carried = f;
    s.state[static_cast<std::size_t>(f)] = 1;
    plat::Point place = kPlaces[static_cast<std::size_t>(s.place[static_cast<std::size_t>(f)])];
    // The place is emptied in both pictures; left in `background_`, the flag would reappear as
    // soon as a drag step restored that area.
    RestoreFlagRect(g, place, g.background_.data(), g.clean_background_.data(), false);
    RestoreFlagRect(g, place, g.back_buffer_.data(), g.clean_background_.data(), true);
    // `position` still holds the last place of whatever was in hand, so this step also removes the
    // flag just sent home from under the pointer.
    FlagDragStep(g);
    if (g.flag_game_mode_ != 4) {
      // The records follow the flag numbers: 38 for flag 0 up to 56 for flag 18, just before
      // kAllDoneRecord. Mode 4 plays no such clip.
      PlayToEnd(g, g.scene_.commands[static_cast<std::size_t>(kFirstNameRecord + f)]);
      g.ShowCursor(false);  // the flag is still in hand
      FlagDragStep(g);
    }
    return 1;
  }
  if (z >= kFirstCountryZone && z <= kLastCountryZone && s.carried >= 0) {
    const int f = s.carried;
    // Country zone 96 + n accepts flag n only, so flag 5 needs zone 101. Zones 115 and 116 match
    // no flag and always count as wrong. After a wrong answer the flag stays in hand.
    if (z != kFirstCountryZone + f) {
      g.WrongClip(static_cast<int>(g.RoundRobin(3, 47)) + 1);
      g.ShowCursor(false);
      FlagDragStep(g);
      return 1;
    }
    // The flag stays exactly where it was let go, not at a fixed point of the country. Drawing it
    // into `background_` makes it outlast later restores, including the one that ends
    // FlagFeedback.
    DrawFlag(g, s.position, f, g.background_.data(), false);
    DrawFlag(g, s.position, f, g.back_buffer_.data(), true);
    s.state[static_cast<std::size_t>(f)] = 2;
    PlayToEnd(g, g.scene_.commands[static_cast<std::size_t>(kFirstPraiseRecord + g.RoundRobin(7, 3))]);
    FlagFeedback(g, f);
    s.carried = -1;
    g.ShowCursor(true);
    // This flag's state was set to 2 above, so the last right answer is counted and the closing
    // clip follows its feedback.
    if (AllFlagsPlaced(g)) PlayToEnd(g, g.scene_.commands[kAllDoneRecord]);
    return 1;
  }
  return 1;
}

}  // namespace vorrit
