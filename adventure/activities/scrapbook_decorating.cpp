// The scrapbook's decorating table (scene 32): a page at full size, painted with a brush, a colour fill and a
// white fill in colours mixed in six pots; printed, or written back to its page file on the way out.
#include <algorithm>
#include <array>

#include "adventure/activities/brush.h"
#include "adventure/activities/colour_mixer.h"
#include "adventure/activities/creative_scenes.h"
#include "adventure/activities/scrapbook_pages.h"
#include "adventure/game.h"
#include "adventure/pictures/page_bmp_writer.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/scrapbook_store.h"
#include "adventure/story/flood_fill.h"
#include "adventure/world/zones.h"
#include "platform/files/files.h"

namespace vorrit {

namespace {

// The three tool zones double as the values kept in the scrapbook state's tool, so a click on one
// is stored as it is, and ToolCursor switches on the same numbers.
constexpr int kBrush = 96;
constexpr int kWhiteFill = 97;
constexpr int kColourFill = 98;
constexpr int kPage = 112;
constexpr int kPrint = 113;
constexpr int kToViewer = 35;
// Pots and base colours are found by subtracting the first zone of their run, so zones 99 to 104
// must match kPotSpots in number and order, as 105 to 111 must match kBaseColours.
constexpr int kFirstPot = 99;
constexpr int kLastPot = 104;
constexpr int kFirstBaseColour = 105;
constexpr int kLastBaseColour = 111;
constexpr int kStartColour = 147;
constexpr std::uint8_t kWhite = 158;

// This must stay the top left corner of kPageRect: the page is copied in by this point on entering
// and copied out by the rectangle on leaving.
constexpr plat::Point kPageOrigin{18, 12};
// The page's pixels on the screen; the brush paints only here.
constexpr plat::Rect kPageRect{18, 12, 18 + kPageWidth, 12 + kPageHeight};
// Seed points for FloodFill, not corners: each has to lie inside the outlined shape that is to
// take the colour.
constexpr std::array<plat::Point, 3> kColourSpots = {{{486, 386}, {52, 404}, {85, 435}}};
constexpr std::array<plat::Point, 6> kPotSpots = {
    {{162, 408}, {206, 408}, {246, 408}, {166, 450}, {215, 450}, {250, 450}}};
// Palette indices in zone order: zone 106 is entry 1, colour 135.
constexpr std::array<int, 7> kBaseColours = {147, 135, 163, 180, 138, 158, 117};
constexpr plat::Rect kPrintedArea{20, 13, 616, 362};  // 596 x 349
constexpr plat::Point kDecoratingWaitClip{275, 370};

int ToolCursor(int tool) {
  switch (tool) {
    case kBrush:
      return kCursorBrush;
    case kWhiteFill:
      return kCursorWhiteFill;
    case kColourFill:
      return kCursorColourFill;
    default:
      return 0;
  }
}

// A fill of the page alone: black outlines stop it, and so does the page's edge.
bool FillPage(std::vector<std::uint8_t>& picture, int x, int y, std::uint8_t value) {
  if (!kPageRect.contains({x, y})) return false;
  std::vector<std::uint8_t> page(picture.size(), 0);
  for (int row = kPageRect.top; row < kPageRect.bottom; ++row) {
    const auto at = static_cast<std::ptrdiff_t>(row) * 640;
    std::copy(picture.begin() + at + kPageRect.left, picture.begin() + at + kPageRect.right,
              page.begin() + at + kPageRect.left);
  }
  if (!FloodFill(page, x, y, value)) return false;
  for (int row = kPageRect.top; row < kPageRect.bottom; ++row) {
    const auto at = static_cast<std::ptrdiff_t>(row) * 640;
    std::copy(page.begin() + at + kPageRect.left, page.begin() + at + kPageRect.right,
              picture.begin() + at + kPageRect.left);
  }
  return true;
}

}  // namespace

// Gives a page from 0 to 9, so callers can index kPageFileOfPage with it. A bad value is replaced
// by 0 in the progress record whether or not it is reported.
int CreativeScenes::CurrentPage(Game& g, bool report) {
  const int page = g.progress_.Byte(kScrapbookPageOffset);
  if (page >= 0 && page <= 9) return page;
  // A page the scrapbook does not have (a damaged save) is reported and taken as the first page.
  if (report) g.ShowError(kPageOutOfRange);
  g.progress_.SetByte(kScrapbookPageOffset, 0);
  return 0;
}

// The result can be negative or past the picture's edge when the pointer is beside the picture, so
// callers check it before using it as a pixel position.
plat::Point CreativeScenes::PointerInPicture(Game& g) {
  const plat::Point p = g.platform_.events().mouse_position();
  return {p.x - g.screen_offset_.x, p.y - g.screen_offset_.y};
}

void CreativeScenes::DiscardPending(Game& g) {
  // A request to close stays: it is the person's, not the painting's.
  std::optional<plat::Event> close;
  while (auto e = g.platform_.events().take(plat::kAllEvents)) {
    if (e->type == plat::EventType::Close) close = e;
  }
  // Posted only after the queue is empty: posted inside the loop, it would be taken again without
  // end. Several close requests become one.
  if (close) g.platform_.events().post(*close);
}

// Replaces the whole back buffer with the background, so anything drawn in the back buffer alone
// is lost.
void CreativeScenes::FillAndShow(Game& g, int x, int y, int colour) {
  FloodFill(g.background_, x, y, static_cast<std::uint8_t>(colour));
  g.back_buffer_ = g.background_;
  g.BlitAll();
}

void CreativeScenes::FillColourSpots(Game& g) {
  ScrapbookState& s = g.creative_.scrapbook;
  // The last spot is left to FillAndShow, so the three fills reach the screen together in one
  // update.
  for (std::size_t i = 0; i + 1 < kColourSpots.size(); ++i)
    FloodFill(g.background_, kColourSpots[i].x, kColourSpots[i].y, static_cast<std::uint8_t>(s.colour));
  FillAndShow(g, kColourSpots.back().x, kColourSpots.back().y, s.colour);
}

void CreativeScenes::SetToolCursor(Game& g) {
  if (const int cursor = ToolCursor(g.creative_.scrapbook.tool); cursor != 0) g.SetCursorId(cursor);
}

void CreativeScenes::EnterDecorating(Game& g) {
  ScrapbookState& s = g.creative_.scrapbook;
  // Starts each visit afresh: pot colours mixed for an earlier page do not carry over.
  s = {};
  s.fresh_colour = true;
  s.tool = kBrush;
  g.SetCursorId(kCursorBrush);

  const int page = CurrentPage(g, true);
  std::vector<std::uint8_t> pixels(std::size_t{kPageWidth} * kPageHeight);
  if (const std::optional<int> height = ReadPagePicture(g, page, pixels)) {
    // A picture with fewer rows than the page fills only its top, and the rest keeps the scene's
    // background. Row 0 goes to 12 * 640 + 18 = 7698.
    for (int row = 0; row < std::min(*height, kPageHeight); ++row) {
      std::copy_n(
          pixels.begin() + static_cast<std::ptrdiff_t>(row) * kPageWidth, kPageWidth,
          g.background_.begin() + (static_cast<std::ptrdiff_t>(row) + kPageOrigin.y) * 640 + kPageOrigin.x);
    }
  }
  // The page goes into the background first because fills and strokes are made there and then
  // copied to the back buffer.
  g.back_buffer_ = g.background_;

  s.colour = kStartColour;
  FillColourSpots(g);
  g.BlitAll();
  // Four tracks are shared by ten pages: page 6 plays track 2.
  g.PlayMidi(page % 4);
}

void CreativeScenes::BrushLoop(Game& g, plat::Point start) {
  ScrapbookState& s = g.creative_.scrapbook;
  plat::Events& events = g.platform_.events();
  plat::Point previous = start;
  plat::Point current = start;
  const auto inside = [](plat::Point p) {
    return p.x > kPageRect.left && p.x < kPageRect.right && p.y > kPageRect.top && p.y < kPageRect.bottom;
  };
  for (bool last = false; !last;) {
    // Both ends must be inside, so a stroke that leaves the page and comes back is not joined by a
    // line across the gap. On the first pass both ends are the starting point, so a mere click
    // leaves a mark.
    if (inside(current) && inside(previous)) {
      const plat::Rect changed = BrushLine(g.background_, current.x, current.y, previous.x, previous.y, 4, 4,
                                           static_cast<std::uint8_t>(s.colour), kPageRect);
      CopyRect(g.background_, g.back_buffer_, changed);
      g.BlitScreenRect(changed);
    }
    previous = current;
    current = PointerInPicture(g);
    while (auto e = events.take(plat::kMouseEvents | plat::kMusicEvents | plat::kWindowEvents)) {
      if (e->type == plat::EventType::MouseUp && e->button == plat::MouseButton::Left) last = true;
      // This loop holds control for the whole stroke, so it restarts the finished track itself.
      if (e->type == plat::EventType::MusicDone && g.music_playing_) g.PlayMidi(g.music_track_);
      // After the request is posted back, the event loop has to break, or the next take would
      // return the same event. DiscardPending later keeps it too.
      if (e->type == plat::EventType::Close) {
        // The painting stops; the close request is answered once the stroke is over.
        events.post(*e);
        last = true;
        break;
      }
    }
    // The button may have come up while another window had the mouse.
    if ((events.mouse_buttons() & plat::kLeftHeld) == 0) last = true;
    if (!last) g.WaitMilliseconds(1);
  }
}

void CreativeScenes::PrintArea(Game& g, plat::Rect area, plat::Point wait_clip) {
  // Copied before the wait clip is drawn into the back buffer, so the clip is not on the printed
  // page. Rows are packed at the area's own width: 596 * 349 = 208004 bytes for the decorating
  // table.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(area.width()) * area.height());
  for (int row = 0; row < area.height(); ++row) {
    std::copy_n(g.back_buffer_.begin() + (static_cast<std::ptrdiff_t>(area.top) + row) * 640 + area.left,
                area.width(), pixels.begin() + static_cast<std::ptrdiff_t>(row) * area.width());
  }
  ClipRecord& wait = g.scene_.spare[1];
  wait = {};
  wait.name = "tsl400\\printwt.zav";
  wait.x = static_cast<std::int16_t>(wait_clip.x);
  wait.y = static_cast<std::int16_t>(wait_clip.y);
  // The wait clip says the printer is at work: it shows once the player has said yes and the page goes to the
  // printer, not over the scene while a box is up.
  PrintWait shown_while_printing;
  shown_while_printing.show = [&g, &wait] {
    wait.draw_state = 2;
    g.UseFullClipPath();
    g.DrawZavFrame(wait, g.back_buffer_);
    g.BlitAll();
  };
  shown_while_printing.hide = [&g, &wait] {
    g.UseFullClipPath();
    g.EraseZavSprite(wait, g.back_buffer_);
    g.BlitAll();
  };
  g.PrintPicture(pixels, area.width(), area.height(), shown_while_printing);
  g.BlitAll();
  // Drops clicks made during printing, which would otherwise act on the scene afterwards.
  g.FlushInput();
  wait.draw_state = 0;
  g.BlitAll();
}

// Returns 0 when the player goes to the viewer, once the page has been written, and 1 to stay at
// the table.
int CreativeScenes::DecoratingCommand(Game& g, int z) {
  ScrapbookState& s = g.creative_.scrapbook;
  if (z == kToViewer) {
    g.SetCursorId(kCursorArrow);
    g.StopMidi();
    std::vector<std::uint8_t> page(std::size_t{kPageWidth} * kPageHeight);
    for (int row = 0; row < kPageHeight; ++row) {
      std::copy_n(
          g.back_buffer_.begin() + (static_cast<std::ptrdiff_t>(row) + kPageRect.top) * 640 + kPageRect.left,
          kPageWidth, page.begin() + static_cast<std::ptrdiff_t>(row) * kPageWidth);
    }
    const int current = CurrentPage(g, false);
    // A failed write is told at once, so the page file counts as told of.
    const plat::FileError written = g.WritePageBmp(PageFileName(current), page);
    // The record is kept by page file number, not page number: page 2 is file 5.
    g.unwritten_pages_.Record(kPageFileOfPage[static_cast<std::size_t>(current)], written,
                              written != plat::FileError::None);
    return 0;
  }
  if (z == kBrush || z == kWhiteFill || z == kColourFill) {
    g.SetCursorId(ToolCursor(z));
    g.ToolClip(z == kBrush ? 3 : 2);
    s.tool = z;
    SetToolCursor(g);
    return 1;
  }
  if (z == kPage) {
    if (s.tool == 0) return 1;
    SetToolCursor(g);
    const plat::Point p = PointerInPicture(g);
    if (p.x < 0 || p.x > 639 || p.y < 0 || p.y > 479) return 1;
    if (s.tool == kColourFill || s.tool == kWhiteFill) {
      g.ToolClip(2);
      // Once a colour has been used on the page, the next click on a filled pot picks up that
      // pot's colour instead of mixing into it.
      s.fresh_colour = false;
      if (FillPage(g.background_, p.x, p.y,
                   static_cast<std::uint8_t>(s.tool == kWhiteFill ? kWhite : s.colour))) {
        g.back_buffer_ = g.background_;
        g.BlitAll();
      }
    } else {
      g.ToolClip(3);
      BrushLoop(g, p);
      s.fresh_colour = false;
    }
    DiscardPending(g);
    return 1;
  }
  if (z >= kFirstPot && z <= kLastPot) {
    g.ToolClip(1);
    const auto pot = static_cast<std::size_t>(z - kFirstPot);
    // A pot holding 0 is empty. A used colour is swapped for a filled pot's; otherwise the colour
    // is poured into an empty pot or mixed with a filled one. With 147 in the first pot and 135
    // just chosen, a click there puts their mixture in both the pot and the current colour; after
    // a brush stroke, another click just picks it up.
    if (!s.fresh_colour && s.pots[pot] != 0) {
      s.fresh_colour = true;
      s.colour = s.pots[pot];
    } else {
      if (s.pots[pot] != 0) s.colour = MixPaletteColours(g.working_palette_, s.pots[pot], s.colour);
      s.pots[pot] = s.colour;
      FillAndShow(g, kPotSpots[pot].x, kPotSpots[pot].y, s.colour);
    }
    FillColourSpots(g);
    // With the white fill in hand the pot is emptied, but only after its colour has been taken or
    // mixed above, so the current colour still has it.
    if (s.tool == kWhiteFill) {
      FillAndShow(g, kPotSpots[pot].x, kPotSpots[pot].y, kWhite);
      s.pots[pot] = 0;
    }
    return 1;
  }
  if (z >= kFirstBaseColour && z <= kLastBaseColour) {
    // A newly chosen base colour counts as unused, so the next pot clicked receives it.
    s.fresh_colour = true;
    s.colour = kBaseColours[static_cast<std::size_t>(z - kFirstBaseColour)];
    g.ToolClip(1);
    FillColourSpots(g);
    return 1;
  }
  if (z == kPrint) {
    PrintArea(g, kPrintedArea, kDecoratingWaitClip);
    return 1;
  }
  DiscardPending(g);
  return 1;
}

}  // namespace vorrit
