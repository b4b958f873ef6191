// The postcard desk (scene 14): five lines typed on the card, rubber stamps printed on it any number of
// times, one large stamp stuck into the stamp corner, and the card printed.
#include <algorithm>
#include <array>
#include <cctype>

#include "adventure/activities/creative_scenes.h"
#include "adventure/game.h"
#include "adventure/text/glyph_sheet.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr int kFirstStamp = 96;
constexpr int kLargeStamp = 111;
constexpr int kCard = 112;
constexpr int kFreshCard = 113;
constexpr int kPrint = 114;
constexpr int kStampCorner = 115;
constexpr int kFirstLine = 116;
constexpr int kLastLine = 120;
constexpr int kCardFaceObject = 25;
constexpr int kLargeStampRecord = 8;
constexpr int kBlinkTick = 666;
constexpr int kPostcardStoryByte = 38;

constexpr plat::Point kSmallStampSize{48, 37};
constexpr plat::Point kLargeStampSize{88, 121};
constexpr plat::Point kLargeStampOnSheet{293, 4};
constexpr plat::Point kStampCornerPlace{483, 41};
constexpr std::array<int, kPostcardLines> kLineCapacity = {9, 9, 14, 14, 14};
constexpr std::array<int, kPostcardLines> kLineY = {60, 110, 160, 210, 264};
constexpr std::array<int, kPostcardLines> kLineRestoreWidth = {170, 160, 270, 270, 270};
constexpr int kTextX = 320;
constexpr int kLineHeight = 45;
// The card on the desk, 548 x 290: what a print copies, and all a rubber stamp may mark.
constexpr plat::Rect kCardOnDesk{31, 39, 579, 329};
constexpr plat::Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
constexpr plat::Point kPostcardWaitClip{25, 370};
// Refused keys less than this apart are one run, refused with one sound: a held key repeats well inside it.
constexpr std::uint32_t kRefusalRunMs = 1000;

plat::Point StampSize(int stamp) {
  return stamp == kLargeStamp ? kLargeStampSize : kSmallStampSize;
}

// The fifteen small stamps lie five to a row, in cells 52 by 38 apart. Stamp 103 is number 7, in
// column 2 of row 1, so its cell starts at (105, 39).
plat::Point StampOnSheet(int stamp) {
  if (stamp == kLargeStamp) return kLargeStampOnSheet;
  const int n = stamp - kFirstStamp;
  return {1 + 52 * (n % 5), 1 + 38 * (n / 5)};
}

// 0 passes because it asks PostcardKey for a redraw without adding a character.
bool Typeable(int c) {
  return c == 0 || c == '!' || c == '?' || c == ' ' || c == '.' || c == ',' ||
         (c < 128 && std::isalnum(static_cast<unsigned char>(c)) != 0);
}

}  // namespace

// Depends on both the carried stamp and its last position, so it has to be read before either
// changes.
plat::Rect CreativeScenes::StampRect(const Game& g) {
  const PostcardState& s = g.creative_.postcard;
  const plat::Point size = StampSize(s.carried);
  return {s.position.x, s.position.y, s.position.x + size.x, s.position.y + size.y};
}

// Sheet pixels of 0 are transparent. `within` is cut to the screen first, so a stamp partly
// outside it never writes beyond the picture.
void CreativeScenes::DrawStamp(Game& g, plat::Point position, std::uint8_t* target, plat::Rect within) {
  const PostcardState& s = g.creative_.postcard;
  if (s.carried == 0 || s.sheet.size() != kScreenBytes) return;
  const plat::Point size = StampSize(s.carried);
  const plat::Point cell = StampOnSheet(s.carried);
  within = ClipToScreen(within);
  for (int row = 0; row < size.y; ++row) {
    const int y = position.y + row;
    if (y < within.top || y >= within.bottom) continue;
    for (int col = 0; col < size.x; ++col) {
      const int x = position.x + col;
      if (x < within.left || x >= within.right) continue;
      const std::uint8_t pixel = s.sheet[static_cast<std::size_t>(cell.y + row) * 640 + cell.x + col];
      if (pixel != 0) target[static_cast<std::size_t>(y) * 640 + x] = pixel;
    }
  }
}

// Restoring from `background_` keeps the typed text and the printed stamps under the carried one.
// Callers clear `carried` only afterwards, as the size comes from it and 0 makes this do nothing.
void CreativeScenes::RestoreStampRect(Game& g, bool blit) {
  if (g.creative_.postcard.carried == 0) return;
  const plat::Rect r = StampRect(g);
  CopyRect(g.background_, g.back_buffer_, r);
  if (blit) g.BlitScreenRect(r);
}

void CreativeScenes::PostcardSetup(Game& g) {
  PostcardState& s = g.creative_.postcard;
  s = {};
  g.LoadGlyphSheet();
  s.sheet.assign(kScreenBytes, 0);
  g.ReadPcx("tsl140\\tempplat.pcx", s.sheet, false);
  g.SetCursorId(kCursorArrow);
  g.progress_.SetByte(kPostcardStoryByte, 1);
  g.PlayMidi(1);
  s.open = true;
}

// With `open` false, the blink ticks that may still come while the scene is current are ignored by
// PostcardKey.
void CreativeScenes::FreePostcard(Game& g) {
  PostcardState& s = g.creative_.postcard;
  s.text = {};
  s.sheet.clear();
  s.open = false;
}

void CreativeScenes::PostcardStampStep(Game& g) {
  PostcardState& s = g.creative_.postcard;
  if (s.carried == 0) return;
  const bool large = s.carried == kLargeStamp;
  const plat::Point pointer = PointerInPicture(g);
  // Half the stamp's size is taken off, so the pointer holds it by its middle.
  plat::Point next{pointer.x - (large ? 44 : 24), pointer.y - (large ? 60 : 18)};
  const plat::Rect before = StampRect(g);
  RestoreStampRect(g, false);
  next.x = std::max(next.x, 0);
  next.y = std::max(next.y, 0);
  const plat::Point size = StampSize(s.carried);
  // The furthest left edge is 591 for a small stamp and 551 for the large one, one short of
  // touching the screen's edge.
  if (next.x + size.x >= kScreenWidth) next.x = kScreenWidth - size.x - 1;
  if (next.y + size.y >= kScreenHeight) next.y = kScreenHeight - size.y - 1;
  DrawStamp(g, next, g.back_buffer_.data(), kWholeScreen);
  s.position = next;
  g.BlitScreenRect(UnionRect(before, StampRect(g)));
}

// Wipes the current line with `clean_background_`, into which no text is drawn, and writes it
// anew. Both pictures are changed, because putting back the area under a carried stamp copies from
// `background_` and would bring old text back.
void CreativeScenes::RedrawLine(Game& g) {
  PostcardState& s = g.creative_.postcard;
  const auto line = static_cast<std::size_t>(s.line);
  const int y = kLineY[line];
  const int back_x = line == 0 ? 310 : kTextX;
  for (int row = y; row < std::min(y + kLineHeight, kScreenHeight); ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * 640;
    std::copy_n(g.clean_background_.begin() + static_cast<std::ptrdiff_t>(at + back_x),
                kLineRestoreWidth[line], g.back_buffer_.begin() + static_cast<std::ptrdiff_t>(at + back_x));
    std::copy_n(g.clean_background_.begin() + static_cast<std::ptrdiff_t>(at + 310), kLineRestoreWidth[line],
                g.background_.begin() + static_cast<std::ptrdiff_t>(at + 310));
  }
  g.DrawText(s.text[line], kTextX, y, 0, kScreenWidth, g.back_buffer_);
  g.DrawText(s.text[line], kTextX, y, 0, kScreenWidth, g.background_);
  // Callers set the flag just before a redraw; resetting it here limits the request to that one
  // redraw.
  g.text_cursor_flag_ = 0;
  g.BlitRect(310, y, line < 2 ? 175 : 260, kLineHeight, 310, y);
}

// Keys count only while the desk is open, no stamp is in hand and the card face is shown. Callers
// that need a redraw must therefore put the stamp down first.
void CreativeScenes::PostcardKey(Game& g, int c) {
  PostcardState& s = g.creative_.postcard;
  if (!s.open || s.carried != 0 || g.scene_.objects[kCardFaceObject].draw_state == 0) return;
  std::string& text = s.text[static_cast<std::size_t>(s.line)];
  if (c == 8) {
    s.refused_at.reset();
    if (!text.empty()) {
      text.pop_back();
    } else {
      // The line being left is redrawn without its text cursor before the line number changes; the
      // redraw at the end then works on the line above. Return does the same downwards and stays
      // on the last line.
      g.text_cursor_flag_ = -1;
      RedrawLine(g);
      if (s.line > 0) --s.line;
    }
  } else if (c == 13) {
    s.refused_at.reset();
    g.text_cursor_flag_ = -1;
    RedrawLine(g);
    if (s.line < kPostcardLines - 1) ++s.line;
  } else if (c == kBlinkTick) {
    // In each round of five ticks, count 0 shows the text cursor and count 3 hides it. The other
    // ticks return early and redraw nothing.
    const auto count = g.RoundRobin(5, 47);
    if (count == 0)
      g.text_cursor_flag_ = 1;
    else if (count == 3)
      g.text_cursor_flag_ = -1;
    else
      return;
  } else {
    if (!Typeable(c)) return;
    const bool full = static_cast<int>(text.size()) >= kLineCapacity[static_cast<std::size_t>(s.line)];
    if (full && c != 0) {
      // Only a character that does not fit is refused; a redraw of a full line is no mistake. A run of them
      // (a held key, fast typing) sounds the refusal once and is refused as it comes, so that the keys after
      // it (a Return, the next line) are taken at once and none is lost.
      g.text_cursor_flag_ = -1;
      plat::Clock& clock = g.platform_.clock();
      if (!s.refused_at || clock.now_ms() - *s.refused_at >= kRefusalRunMs) g.ToolClip(1);
      // The time is renewed by every refusal, not just the one that sounds. After a first refusal
      // at 0 ms, those at 500 and 1400 are silent, and one at 2400 sounds again.
      s.refused_at = clock.now_ms();
    } else if (!full && c != 0) {
      s.refused_at.reset();
      text.push_back(static_cast<char>(c));
    }
  }
  RedrawLine(g);
}

int CreativeScenes::PostcardClick(Game& g, int z) {
  PostcardState& s = g.creative_.postcard;
  ClipRecord& large_rest = g.scene_.commands[kLargeStampRecord];
  ClipRecord& card_face = g.scene_.objects[kCardFaceObject];
  if (z == kBackZone) {
    if (s.carried != 0) {
      g.ShowCursor(true);
      RestoreStampRect(g, true);
    }
    g.StopMidi();
    FreePostcard(g);
    return 0;
  }
  // The large stamp exists once: while in hand or stuck on the card it cannot be taken again.
  if (z == kLargeStamp && s.large_stamp) return 1;
  if (z >= kFirstStamp && z <= kLargeStamp) {
    if (s.carried == 0) g.ShowCursor(false);
    if (s.carried == kLargeStamp) {
      // Taking another stamp puts the large one back at rest. It goes into `background_` before
      // RestoreStampRect copies from there, so it survives where the two areas overlap.
      g.DrawZavFrame(large_rest, g.background_);
      g.DrawZavFrame(large_rest, g.back_buffer_);
      s.large_stamp = false;
    }
    g.ToolClip(2);
    g.ShowCursor(false);
    RestoreStampRect(g, true);
    s.carried = z;
    if (z == kLargeStamp) {
      // Held near the bottom, the large stamp starts where the whole of it fits.
      if (479 - s.position.y <= kLargeStampSize.y - 1) s.position.y = kScreenHeight - kLargeStampSize.y - 1;
      large_rest.draw_state = 2;
      g.EraseZavSprite(large_rest, g.back_buffer_);
      g.EraseZavSprite(large_rest, g.background_);
      g.BlitAll();
      s.large_stamp = true;
    }
    PostcardStampStep(g);
    return 1;
  }
  if (z == kCard) {
    if (s.carried == 0 || s.carried == kLargeStamp) return 1;
    // Held over the card's edge, the stamp marks the card only, never the desk, which a fresh card keeps.
    DrawStamp(g, s.position, g.background_.data(), kCardOnDesk);
    DrawStamp(g, s.position, g.back_buffer_.data(), kCardOnDesk);
    g.BlitAll();
    g.ToolClip(2);
    g.ShowCursor(false);
    return 1;
  }
  if (z == kStampCorner) {
    if (s.carried != kLargeStamp) return 1;
    // DrawStamp finds the picture through `carried`, so the stamp is stuck before that is cleared.
    // The restore that follows copies from `background_`, which already holds the stuck stamp, and
    // only the carried image disappears.
    DrawStamp(g, kStampCornerPlace, g.background_.data(), kCardOnDesk);
    DrawStamp(g, kStampCornerPlace, g.back_buffer_.data(), kCardOnDesk);
    RestoreStampRect(g, true);
    s.carried = 0;
    g.ShowCursor(true);
    g.BlitAll();
    s.large_stamp = true;
    g.ToolClip(2);
    return 1;
  }
  if (z == kFreshCard) {
    if (s.carried != 0) {
      RestoreStampRect(g, false);
      g.ShowCursor(true);
    }
    s.carried = 0;
    card_face.draw_state = 1;
    // Wherever the large stamp was, in hand or on the old card, it is drawn at rest again, and
    // clearing `large_stamp` below makes it available.
    g.DrawZavFrame(large_rest, g.back_buffer_);
    g.DrawZavFrame(large_rest, g.background_);
    card_face.draw_state = 2;
    g.DrawZavFrame(card_face, g.back_buffer_);
    g.DrawZavFrame(card_face, g.background_);
    // RedrawLine wipes lines with `clean_background_`, so the card face must be there too;
    // otherwise typing would uncover the desk.
    g.DrawZavFrame(card_face, g.clean_background_);
    s.text = {};
    s.line = 0;  // a new card is written from its first line
    g.BlitAll();
    s.large_stamp = false;
    return 1;
  }
  if (z == kPrint) {
    if (s.carried == kLargeStamp) return 1;
    g.StopMidi();
    // A small stamp in hand is removed so that it is not printed, and also because PostcardKey
    // would refuse the redraw below while one is carried.
    if (s.carried != 0) {
      RestoreStampRect(g, false);
      g.ShowCursor(true);
      s.carried = 0;
    }
    // The card is printed as written, without the blinking text cursor.
    if (card_face.draw_state != 0) {
      g.text_cursor_flag_ = -1;
      PostcardKey(g, 0);
    }
    PrintArea(g, kCardOnDesk, kPostcardWaitClip);
    g.FlushInput();
    g.PlayMidi(1);
    return 1;
  }
  if (z >= kFirstLine && z <= kLastLine) {
    if (s.carried == kLargeStamp) return 1;
    if (card_face.draw_state != 0) {
      if (s.carried != 0) {
        RestoreStampRect(g, true);
        g.ShowCursor(true);
        s.carried = 0;
      }
      g.text_cursor_flag_ = -1;
      PostcardKey(g, 0);
      s.line = z - kFirstLine;
      g.BlitAll();
    }
    return 1;
  }
  return z >= kFirstCommandZone && z <= 136 ? 0 : 1;
}

}  // namespace vorrit
