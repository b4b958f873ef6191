#include "classroom/shell/printing/picture_print_jobs.h"

#include <memory>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/graphics/canvas.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"

namespace {
constexpr std::uint16_t kWhite = 10;

// The record named by the n-th row with `tag`; 0xFFFF when there is none.
std::uint16_t LinkedRecord(std::uint16_t recordId, int tag, int n) {
  if (recordId == 0xFFFF) return 0xFFFF;
  return IdRow(MMScriptRecord(recordId, kKeyedRowWidth), tag, n);
}

// The part of the picture that prints as more than blank paper: the smallest box holding every pixel that is
// not the page's white (its transparent pixels leave the page white); empty when there is none.
MMRect InkBounds(const MMPicture& picture) {
  const MMPoint size = picture.GetSize();
  const std::unique_ptr<MMCanvas> canvas = MMCanvas::Create({0, 0, size.x, size.y}, MMPalette{});
  if (!canvas) return {};
  canvas->FillRect({0, 0, size.x, size.y}, kWhite);
  canvas->DrawPicture(picture, {0, 0});
  MMPixelBuffer pixels;
  canvas->LockPixels(pixels);
  MMRect ink{pixels.width, pixels.height, 0, 0};
  for (std::int16_t y = 0; y < pixels.height; ++y) {
    const std::uint8_t* row = pixels.PixelAddress({0, y});
    for (std::int16_t x = 0; x < pixels.width; ++x) {
      if (row[x] == kWhite) continue;
      if (x < ink.left) ink.left = x;
      if (y < ink.top) ink.top = y;
      if (x >= ink.right) ink.right = static_cast<std::int16_t>(x + 1);
      if (y >= ink.bottom) ink.bottom = static_cast<std::int16_t>(y + 1);
    }
  }
  canvas->UnlockPixels();
  return ink.IsEmpty() ? MMRect{} : ink;
}

// Whether what the artist's picture prints, where the artist now puts it, lies inside `area`. A stretched
// pixel's edges are rounded outward.
bool InkLiesInside(ScaledPictureArtist* artist, const MMRect& area) {
  const MMRect ink = InkBounds(artist->GetPicture());
  if (ink.IsEmpty()) return true;
  const MMRect picture = GetPictureBounds(artist);
  const MMRect scaled = GetScaledBounds(artist);
  const auto across = [&](int x, bool outward) {
    const long stretched = static_cast<long>(x) * scaled.Width();
    return scaled.left +
           static_cast<int>((stretched + (outward ? picture.Width() - 1 : 0)) / picture.Width());
  };
  const auto down = [&](int y, bool outward) {
    const long stretched = static_cast<long>(y) * scaled.Height();
    return scaled.top +
           static_cast<int>((stretched + (outward ? picture.Height() - 1 : 0)) / picture.Height());
  };
  return across(ink.left, false) >= area.left && down(ink.top, false) >= area.top &&
         across(ink.right, true) <= area.right && down(ink.bottom, true) <= area.bottom;
}
}  // namespace

PicturePrintJob::PicturePrintJob(MMPrintConfiguration* configuration, std::uint16_t baseRecord,
                                 std::int16_t layout, std::int16_t category, const MMPalette* palette)
    : MMMoleculePrintSession(configuration, kBandLimit, palette),
      baseRecord(baseRecord),
      useLists(1),
      layout(layout),
      category(category) {
  const std::uint16_t list = FindCategoryList(baseRecord, layout, category);
  if (list != 0xFFFF) {
    const MMScriptRecord record(list, kKeyedRowWidth);
    pageCount = static_cast<std::int16_t>(CountTaggedRows(record, 2));
  }
}

PicturePrintJob::PicturePrintJob(MMPrintConfiguration* configuration, std::uint16_t picture,
                                 const MMPalette* palette)
    : MMMoleculePrintSession(configuration, kBandLimit, palette), picture(picture), pageCount(1) {}

std::uint16_t PicturePrintJob::FindCategoryList(std::uint16_t baseRecord, int layout, int category) {
  const std::uint16_t layoutRecord = LinkedRecord(baseRecord, 4, layout);
  const std::uint16_t gradeRecord = LinkedRecord(layoutRecord, 2, GradeIndex);
  return LinkedRecord(gradeRecord, 3, category);
}

std::uint16_t PicturePrintJob::PictureForPage(int index) const {
  if (useLists == 0) return picture;
  const std::uint16_t list = FindCategoryList(baseRecord, layout, category);
  if (list == 0xFFFF) return 0xFFFF;
  return MediaRow(MMScriptRecord(list, kKeyedRowWidth), 2, index);
}

int PicturePrintJob::Print(const char* documentName) {
  if (GetPageCount() <= 0) return kPageFailed;
  return MMMoleculePrintSession::Print(documentName);
}

int PicturePrintJob::BuildWhitePageAndPicture(int index, MMPrintRoot& root, const MMRect& page) {
  root.AddArtist(new MMRectArtist(page, kWhite, 0));
  pictureArtist = new ScaledPictureArtist(MMPicture(PictureForPage(index)), 20);
  return pictureArtist->GetPicture().IsEmpty() ? 0 : 1;
}

int PicturePrintJob::BuildPage(int index, MMPrintRoot& root, const MMRect& page) {
  const int found = BuildWhitePageAndPicture(index, root, page);
  FitPictureInBox(pictureArtist, page, scaleFactor, scaleFactor);
  root.AddArtist(pictureArtist);
  return found;
}

OffsetPicturePrintJob::OffsetPicturePrintJob(MMPrintConfiguration* configuration, std::uint16_t picture,
                                             const MMPalette* palette)
    : PicturePrintJob(configuration, picture, palette) {}

MMSize16 OffsetPicturePrintJob::GetPageSize() {
  return GetPhysicalSize();
}

int OffsetPicturePrintJob::OutputBand(int, MMCanvas& canvas, const MMRect& band) {
  const MMRect moved{static_cast<std::int16_t>(band.left - physicalOffset.x),
                     static_cast<std::int16_t>(band.top - physicalOffset.y),
                     static_cast<std::int16_t>(band.right - physicalOffset.x),
                     static_cast<std::int16_t>(band.bottom - physicalOffset.y)};
  return OutputArtist(canvas, moved);
}

int OffsetPicturePrintJob::BuildPage(int index, MMPrintRoot& root, const MMRect& page) {
  physicalOffset = GetPhysicalOffset();
  const int found = BuildWhitePageAndPicture(index, root, page);
  const MMRect bounds = GetPictureBounds(pictureArtist);
  const int height = bounds.bottom - bounds.top;
  // A missing picture has no height to scale by: it stays at scale 0 and the page fails.
  pictureArtist->SetScale(height > 0 ? static_cast<float>(page.bottom - page.top) /
                                           static_cast<float>(height) * scaleFactor
                                     : 0.0f);
  pictureArtist->SetPosition({0, 0});
  // The printer prints nothing outside its printable area: a sheet whose lines or labels would reach past it,
  // across or down (paper narrower than the sheet at the paper's height, or deeper margins than the sheet
  // leaves), is made smaller to fit the printable area instead, as every other printout is, and comes out
  // whole.
  const MMSize16 printable = GetPrintableSize();
  const MMRect printableArea{physicalOffset.x, physicalOffset.y,
                             static_cast<std::int16_t>(physicalOffset.x + printable.x),
                             static_cast<std::int16_t>(physicalOffset.y + printable.y)};
  if (!InkLiesInside(pictureArtist, printableArea))
    FitPictureInBox(pictureArtist, printableArea, scaleFactor, scaleFactor);
  root.AddArtist(pictureArtist);
  return found;
}
