// Clothing sets (scene 6): six pieces lie shuffled on a pile and are dragged one by one onto six places on a
// figure; the set is done when every piece is on its own place.
#include <algorithm>
#include <string>

#include "adventure/activities/activity.h"
#include "adventure/activities/activity_games.h"
#include "adventure/game.h"
#include "adventure/media/sprite_blit.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

constexpr plat::Point kFigurePlaces[kClothingPieces] = {{325, 32},  {479, 32},  {326, 165},
                                                        {485, 166}, {324, 315}, {486, 304}};
constexpr plat::Point kPilePlaces[kClothingPieces] = {{13, 60},  {150, 39},  {4, 196},
                                                      {154, 185}, {13, 325}, {148, 307}};
constexpr int kFirstFigureZone = 96;
constexpr int kFirstPileZone = 106;
constexpr int kBackZone = 55;
constexpr int kDoneObject = 19;
constexpr int kLeaveCommand = 72;
constexpr int kDragWidth = 136, kDragHeight = 107;
constexpr std::uint8_t kSpriteKey = 254;

enum PlaceKind { kPile = 0, kFigure = 1 };

struct Place {
  PlaceKind kind;
  int index;
};

// Figure places are zones 96 to 101 and pile places 106 to 111; other zones give no place.
std::optional<Place> PlaceOfZone(int zone) {
  if (zone >= kFirstFigureZone && zone < kFirstFigureZone + kClothingPieces)
    return Place{kFigure, zone - kFirstFigureZone};
  if (zone >= kFirstPileZone && zone < kFirstPileZone + kClothingPieces) return Place{kPile, zone - kFirstPileZone};
  return std::nullopt;
}

std::int8_t& PieceOn(ClothingState& s, Place p) {
  return (p.kind == kFigure ? s.figure : s.pile)[static_cast<std::size_t>(p.index)];
}

// Puts a piece on a place: with `setting_up` only its position; otherwise refused (0) when the place is
// taken, else the piece is drawn there into the back buffer and the background.
int PlacePiece(Activity& a, int piece, Place place, bool setting_up) {
  ClipRecord& record = a.obj(piece);
  const plat::Point at = (place.kind == kFigure ? kFigurePlaces : kPilePlaces)[place.index];
  // Only tests the place: the caller records the piece in the state, after the drag has returned.
  if (!setting_up && PieceOn(a.state().clothing, place) != -1) return 0;
  record.x = static_cast<std::int16_t>(at.x);
  record.y = static_cast<std::int16_t>(at.y);
  // Drawn into the background too, so that later copies from it keep the piece.
  if (!setting_up) a.Draw(record, true);
  return 1;
}

// The drag: the piece follows the pointer until a click on an empty figure or pile place takes it; a close
// request puts it back where it came from and leaves the request to the window.
Place DragPiece(Activity& a, int piece, Place from) {
  ClipRecord& record = a.obj(piece);
  std::vector<std::uint8_t> pixels;
  const auto header = a.game().DecodeZavFrame(record, pixels);
  // The frame is decoded once for the whole drag. Without a header nothing is drawn while
  // dragging, yet the piece can still be dropped.
  const int width = header ? header->width : 0, height = header ? header->height : 0;
  a.ShowCursor(false);
  plat::Rect previous{0, 0, 0, 0};
  Place to = from;
  for (;;) {
    const plat::Point pointer = a.PointerOnScreen();
    // 68 and 54 put the pointer near the middle of the 136 x 107 box, which is then held inside
    // the screen: a pointer at x = 630 gives 562, and 562 + 136 passes 640, so x becomes 504.
    int x = std::max(pointer.x - 68, 0), y = std::max(pointer.y - 54, 0);
    if (x + kDragWidth > kScreenWidth) x = kScreenWidth - kDragWidth;
    if (y + kDragHeight > kScreenHeight) y = kScreenHeight - kDragHeight;
    // Wipes the piece from its last position before it is drawn at the new one; the first pass has
    // an empty rectangle.
    CopyRect(a.background(), a.back(), previous);
    plat::Rect drawn{x, y, x + kDragWidth, y + kDragHeight};
    if (header) BlitKeyed(pixels, a.back(), x, y, width, height, kSpriteKey, BlitMode::Draw);
    bool dropped = false;
    if (const auto press = a.TakeLeftPress()) {
      const auto place = PlaceOfZone(a.ZoneAt(*press));
      // The place the piece came from was emptied by ClothingClick, so it is accepted as well. A
      // press elsewhere is used up and the drag goes on.
      if (place && PieceOn(a.state().clothing, *place) == -1) {
        PlacePiece(a, piece, *place, false);
        // The background now holds the placed piece, and copying all of it removes the dragged
        // image from the back buffer.
        std::ranges::copy(a.background(), a.back().begin());
        to = *place;
        dropped = true;
      }
    } else if (a.CloseWaiting()) {
      // `to` still equals `from`, so the caller records the piece where it was.
      PlacePiece(a, piece, from, false);
      std::ranges::copy(a.background(), a.back().begin());
      dropped = true;
    }
    // While dragging, old and new positions are shown together so no trail stays; a drop rewrote
    // the whole back buffer and needs the whole screen.
    const plat::Rect shown = ClipToScreen(dropped ? plat::Rect{0, 0, kScreenWidth, kScreenHeight}
                                                  : UnionRect(previous, drawn));
    a.Blit(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top);
    previous = drawn;
    if (dropped) break;
    a.game().WaitMilliseconds(10);
  }
  a.ShowCursor(true);
  return to;
}

bool FigureFull(const ClothingState& s) {
  return std::ranges::none_of(s.figure, [](std::int8_t p) { return p == -1; });
}

bool FigureRight(const ClothingState& s) {
  for (int i = 0; i < kClothingPieces; ++i)
    if (s.figure[static_cast<std::size_t>(i)] != i) return false;
  return true;
}

}  // namespace

void ClothingSetup(Activity& a) {
  ClothingState& s = a.state().clothing;
  Story story = a.story();
  s.set = story.visits(6) == 1 && story.item(0) == 0 ? story.rnd(6) : story.rr(6, 17);
  story.set_byte(33, s.set);
  story.rule_state() = 0;
  for (int i = 0; i < kClothingPieces; ++i)
    a.obj(i).name = "set" + std::to_string(s.set) + "_" + std::to_string(i) + ".zav";
  a.SeedFromClock();
  s.figure.fill(-1);
  s.pile.fill(-1);
  for (int place = 0; place < kClothingPieces; ++place) {
    int piece = 0;
    do {
      // Draws again while the piece is already on the pile, so each of the six gets one place.
      // This relies on the pile having been filled with -1 above.
      piece = story.rnd(kClothingPieces);
    } while (std::ranges::find(s.pile, piece) != s.pile.end());
    // Position only, because this step runs before the scene's pictures are drawn.
    PlacePiece(a, piece, {kPile, place}, true);
    s.pile[static_cast<std::size_t>(place)] = static_cast<std::int8_t>(piece);
  }
  story.set_cursor(2);
  story.play_music(0);
}

int ClothingClick(Activity& a, int& zone) {
  ClothingState& s = a.state().clothing;
  Story story = a.story();
  // Stays 2 for ordinary clicks; in this handler only a finished set turns it into 1.
  story.rule_state() = 2;
  if (zone == kBackZone) {
    a.PlayToEnd(a.cmd(kLeaveCommand));
    story.stop_music();
    return 0;
  }
  const auto from = PlaceOfZone(zone);
  if (!from) return 1;
  const int piece = PieceOn(s, *from);
  if (piece == -1) return 1;
  // Erased from the background too, as the drag keeps copying from there and would bring the piece
  // back. The place is emptied before the drag so the piece can return to it.
  a.Erase(a.obj(piece), true);
  PieceOn(s, *from) = -1;
  a.BlitAll();
  const Place to = DragPiece(a, piece, *from);
  PieceOn(s, to) = static_cast<std::int8_t>(piece);

  if (!FigureFull(s)) return 1;
  if (!FigureRight(s)) {
    zone = 199 + static_cast<int>(a.game().RoundRobin(2, 1));
    return 0;
  }
  ClipRecord& done = a.obj(kDoneObject);
  done.name = "psdone" + std::to_string(s.set) + ".zav";
  a.PlayToEnd(done);
  a.game().GuideHint(80, "b1", true);
  story.stop_music();
  // Leaves as the back zone does, but without the leave clip played above.
  zone = kBackZone;
  story.rule_state() = 1;
  return 0;
}

}  // namespace vorrit
