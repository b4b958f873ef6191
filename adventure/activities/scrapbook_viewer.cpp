// The scrapbook itself (scene 35): two pages side by side at a third of their size, leafed through two at a
// time; a click on a page opens it on the decorating table.
#include <algorithm>
#include <filesystem>

#include "adventure/activities/creative_scenes.h"
#include "adventure/activities/scrapbook_pages.h"
#include "adventure/game.h"
#include "adventure/pictures/bmp_reader.h"
#include "adventure/pictures/page_bmp_writer.h"
#include "adventure/pictures/picture_texts.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/texts.h"
#include "platform/files/files.h"

namespace vorrit {

namespace {

constexpr int kLeaveZone = 31;
constexpr int kNextSpread = 96;
constexpr int kPreviousSpread = 97;
constexpr int kRightPage = 98;
constexpr int kLeftPage = 99;
constexpr int kDecoratingScene = 32;

struct PageArea {
  int mask_value;
  int top, bottom;  // rows, inclusive
  int left, right;  // columns, inclusive
};
constexpr PageArea kLeftArea{kLeftPage, 158, 272, 130, 329};
constexpr PageArea kRightArea{kRightPage, 148, 262, 324, 523};

// Draws page file `name` at a third of its size into the back buffer where the mask holds the area's value.
// A pixel next to a black one goes black, so that thin outlines survive the shrinking.
void DrawSmallPage(std::vector<std::uint8_t>& back, const std::vector<std::uint8_t>& mask,
                   const std::vector<std::uint8_t>& page, const PageArea& area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int col = area.left; col <= area.right; ++col) {
      const std::size_t at = static_cast<std::size_t>(row) * 640 + col;
      if (mask[at] != area.mask_value) continue;
      const std::size_t from =
          static_cast<std::size_t>(3 * (row - area.top)) * kPageWidth + 3 * (col - area.left);
      if (from + 2 >= page.size()) continue;
      const bool dark = page[from] == 0 || page[from + 1] == 0 || page[from + 2] == 0;
      back[at] = dark ? 0 : page[from];
    }
  }
}

// Empties the area's place where the mask holds its value: a page that cannot be shown leaves its place as
// the book's picture has it, not showing the page that was there before the leaf was turned.
void ClearSmallPage(std::vector<std::uint8_t>& back, const std::vector<std::uint8_t>& background,
                    const std::vector<std::uint8_t>& mask, const PageArea& area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int col = area.left; col <= area.right; ++col) {
      const std::size_t at = static_cast<std::size_t>(row) * 640 + col;
      if (mask[at] == area.mask_value) back[at] = background[at];
    }
  }
}

}  // namespace

void CreativeScenes::DrawSpread(Game& g) {
  int page = g.progress_.Byte(kScrapbookPageOffset);
  if (page < 0 || page > 9) {
    g.ShowError(kPageOutOfRange);
    page = 0;
    g.progress_.SetByte(kScrapbookPageOffset, 0);
  }
  const int spread = page / 2;
  constexpr std::size_t kRestoreFrom = 265 * 640 + 128;
  constexpr std::size_t kRestoreBytes = 64000;
  std::copy_n(g.background_.begin() + kRestoreFrom, kRestoreBytes, g.back_buffer_.begin() + kRestoreFrom);

  std::vector<std::uint8_t> pixels(std::size_t{kPageWidth} * kPageHeight);
  for (const auto& [area, shown] :
       {std::pair{kLeftArea, LeftPageOfSpread(spread)}, std::pair{kRightArea, RightPageOfSpread(spread)}}) {
    std::ranges::fill(pixels, 0);
    if (ReadPagePicture(g, shown, pixels))
      DrawSmallPage(g.back_buffer_, g.mask_, pixels, area);
    else
      ClearSmallPage(g.back_buffer_, g.background_, g.mask_, area);
  }
  ClipRecord& frame = g.scene_.spare[1];
  frame = {};
  frame.name = "page" + std::to_string(spread) + ".zav";
  frame.x = 128;
  frame.y = 265;
  frame.still_frame = 0;
  frame.draw_state = 2;
  g.DrawZavFrame(frame, g.back_buffer_);
  g.BlitRect(120, 140, 480, 300, 120, 140);
}

std::optional<int> CreativeScenes::ReadPagePicture(Game& g, int page, std::span<std::uint8_t> pixels) {
  const int file = kPageFileOfPage[static_cast<std::size_t>(page)];
  const std::string name = PageFileName(page);
  const std::string path = plat::join_path(g.pages_dir_, name);
  UnwrittenPages& pages = g.unwritten_pages_;
  // Told once for every page the same fault took, not again each time one of them is shown.
  if (pages.Untold(file)) g.ShowError(pages.Tell(BmpCannotOpen(name), g.pages_dir_));
  // Until the page file holds the page the start or a load meant for it, that page stands for the file,
  // whatever the file still holds (an earlier painting, another child's page), so that the book, the table
  // and the next save show the page the game has.
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string source = path;
  if (pages.StandsIn(file)) {
    if (!pages.Meant(file).empty()) bytes = pages.Meant(file);
    if (!pages.Source(file).empty()) source = pages.Source(file);
  } else {
    bytes = plat::read_file(path);
    if (bytes) source = pages.CameFrom(file, *bytes, path);
  }
  // A picture that cannot be shown is named once by where it came from: the disc's blank page, the loaded
  // save, or the page file.
  if (bytes) {
    const PictureLoad load = DecodeBmp(*bytes, pixels);
    if (load.ok && load.width == kPageWidth) return load.height;
    if (pages.TellDamaged(file))
      g.ShowError(std::string(load.ok ? kBmpWrongSize : load.message) + "\n" + ShownPath(source));
  } else if (pages.TellDamaged(file)) {
    const std::string words = BmpCannotOpen(ShownPath(std::filesystem::path(source).filename().string()));
    // A page file missing because its whole folder went (a stick taken out) is told as that.
    if (source == path && !plat::is_directory(g.pages_dir_))
      g.ShowError(WithFileProblem(words, source, PageWriteCause(plat::FileError::NotFound)));
    else
      g.ShowError(words + "\n" + ShownPath(source));
  }
  return std::nullopt;
}

int CreativeScenes::ViewerCommand(Game& g, int& z) {
  g.FlushInput();
  int page = g.progress_.Byte(kScrapbookPageOffset);
  if (page % 2 == 1) page -= 1;
  g.progress_.SetByte(kScrapbookPageOffset, page);
  switch (z) {
    case kLeaveZone:
      g.StopMidi();
      return 0;
    case kLeftPage:
    case kRightPage:
      if (z == kLeftPage) g.progress_.SetByte(kScrapbookPageOffset, page + 1);
      g.StopMidi();
      z = kDecoratingScene;
      return 0;
    case kNextSpread:
    case kPreviousSpread:
      page += z == kNextSpread ? 2 : -2;
      if (page < 0) page = 8;
      if (page > 8) page = 0;
      g.progress_.SetByte(kScrapbookPageOffset, page);
      DrawSpread(g);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrit
