/*
 * Lays out one printed page on top of the base job's page picture. BuildPage first lets the base
 * class place the picture, then derives a full-size frame from it, and turns the layout record's
 * percentages into page positions for the decoration and the caption. The decoration is placed
 * before the caption, because its final bounds can narrow the room the text has. The caption font
 * belongs to the job and has to outlive the string artists that use it.
 */
#include "classroom/studio/printing/paint_page_print_job.h"

#include <algorithm>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/certificate_page.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/text/name_lines.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_muldiv.h"

namespace {
enum LayoutTag : int {
  kCaptionPosition = 0,
  kDecorationBox = 1,
  kCaptionShare = 2,
  kCaptionSample = 3,
  kDecoration = 4,
  kPictureScale = 5
};
constexpr int kCaptionString = 52;
constexpr int kFaceString = 69;
constexpr std::uint16_t kTextColour = 11;
constexpr std::int16_t kLayer = 100;
}  // namespace

PaintPagePrintJob::PaintPagePrintJob(MMPrintConfiguration* configuration, std::uint16_t picture,
                                     const char* name, const MMPalette* palette, const char* plainName)
    : PicturePrintJob(configuration, picture, palette), name_(name), plainName_(plainName) {}

PaintPagePrintJob::~PaintPagePrintJob() {
  // A job may have no print root to clear; the font is then all there is to delete, and it may be
  // null too.
  if (GetPrintRoot() != nullptr) GetPrintRoot()->DeleteArtists();
  delete captionFont_;
}

std::string PaintPagePrintJob::CaptionText() const {
  return CaptionWith(name_ != nullptr ? name_ : "");
}

// The name as written and its plain spelling both go through here, so the two candidate captions
// differ in nothing but the name.
std::string PaintPagePrintJob::CaptionWith(std::string_view name) {
  char title[kTitleTextBufferSize];
  std::string caption = GetTitleString(title, sizeof title, kCaptionString);
  caption += ' ';
  caption += name;
  return caption;
}

// Works from the page picture as the base class placed it, so it is called after the base
// BuildPage. The picture's width times its scale is the printed width: 600 at a scale of 1.5 gives
// 900, and a share of 40 is passed on as 0.4. Without a picture the width is 0.
int PaintPagePrintJob::GetCaptionHeight(MMPrintRoot& root) {
  const MMScriptRecord record(kLayoutRecord, kKeyedRowWidth);
  const MMRect bounds = GetPictureBounds(pictureArtist);
  const float scale = pictureArtist != nullptr ? pictureArtist->GetScale() : 0.0f;
  const auto width = static_cast<int>(static_cast<float>(bounds.Width()) * scale);
  return FitFontSize(width, &root, static_cast<float>(ShortRow(record, kCaptionShare)) * 0.01f,
                     static_cast<int>(LongRow(record, kCaptionSample, -1)));
}

int PaintPagePrintJob::BuildPage(int index, MMPrintRoot& root, const MMRect& page) {
  const MMScriptRecord record(kLayoutRecord, kKeyedRowWidth);
  // The scale is set before the base class builds the page, since that is where the page picture
  // is placed.
  SetScaleFactor(static_cast<float>(ShortRow(record, kPictureScale)) * 0.01f);
  if (PicturePrintJob::BuildPage(index, root, page) == 0) return 0;

  char face[kTitleTextBufferSize];
  GetTitleString(face, sizeof face, kFaceString);

  // The page picture may take only a share of the page: the layout's percentages are of the frame it would
  // fill whole, which keeps the caption and the decoration beside it on any paper.
  const MMRect frame = FittedFrame(pictureArtist, page);
  const std::int32_t width = static_cast<std::int16_t>(frame.right - frame.left);
  const std::int32_t height = static_cast<std::int16_t>(frame.bottom - frame.top);
  // A percentage becomes an offset from the frame's edge: with the left edge at 100 and a width of
  // 800, 25 gives 100 + 200 = 300. The down helper does the same with top and height.
  const auto across = [&](int percent) {
    return static_cast<std::int16_t>(frame.left + MulDiv(percent, width, 100));
  };
  const auto down = [&](int percent) {
    return static_cast<std::int16_t>(frame.top + MulDiv(percent, height, 100));
  };
  auto* decoration = new ScaledPictureArtist(MMPicture(MediaRow(record, kDecoration)), kLayer);
  root.AddArtist(decoration);
  const MMRect box = RectRow(record, kDecorationBox);
  FitPictureInBox(decoration, {across(box.left), down(box.top), across(box.right), down(box.bottom)}, 1.0f,
                  1.0f);

  // The caption holds the child's whole name: in a smaller size or in lines below its place, within the
  // frame and clear of the decoration where it stands beside the caption.
  const MMPoint at = PointRow(record, kCaptionPosition);
  // One hundredth of the frame's width, rounded down: 8 for a width of 800, and 0 below 100.
  const auto margin = static_cast<std::int16_t>(width / 100);
  NamePlace place;
  place.at = {across(at.x), down(at.y)};
  place.room = {frame.left, frame.top, static_cast<std::int16_t>(frame.right - margin),
                static_cast<std::int16_t>(frame.bottom - margin)};
  const MMRect beside = GetScaledBounds(decoration);
  // The room shrinks only for a decoration that has an area, begins to the right of the caption's
  // start and ends below its top. With the decoration at 500 and a margin of 8, the text must end
  // at 492, unless the frame's own limit is nearer.
  if (beside.right > beside.left && beside.left > place.at.x && beside.bottom > place.at.y)
    place.room.right =
        std::min<std::int16_t>(place.room.right, static_cast<std::int16_t>(beside.left - margin));
  const std::string shown = name_ != nullptr ? name_ : "";
  const std::string plain = plainName_ != nullptr ? plainName_ : shown;
  NameLines laid = LayNameLines(CaptionWith(shown), CaptionWith(plain), face, 400, GetCaptionHeight(root),
                                place, root.GetCanvas());
  delete captionFont_;
  // The job takes over the font from the layout result, which would otherwise delete it on return
  // while the captions still use it.
  captionFont_ = laid.font.release();
  // Lines and places run in parallel: each line becomes an artist of its own, all sharing the one
  // font.
  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    auto* caption = new MMStringArtist(laid.lines[i].c_str(), kLayer);
    caption->SetFontAndStyle(captionFont_, kTextColour, 2, 0);
    caption->MoveTo(laid.places[i]);
    root.AddArtist(caption);
  }
  return 1;
}
