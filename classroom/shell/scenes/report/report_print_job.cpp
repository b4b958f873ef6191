/*
 * Lays the progress report out as a printed page and owns the two fonts its texts use. BuildPage
 * adds the background and the grade's picture, fits the picture to the page, then adds the table
 * and the name. Later positions are taken from the fitted picture, so the fit has to come first.
 * page_, root_ and picture_ are set in BuildPage and read by the private helpers, which therefore
 * depend on it having started.
 */
#include "classroom/shell/scenes/report/report_print_job.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/certificate_page.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/scenes/report/report_cells.h"
#include "classroom/shell/text/name_lines.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_muldiv.h"

namespace {
constexpr std::uint16_t kWhite = 10;
constexpr std::uint16_t kTextColour = 11;
constexpr std::int16_t kLayer = 100;

enum PrintTag {
  kNameTag = 0,
  kNameShareTag = 1,
  kOriginTag = 2,
  kStepTag = 3,
  kLineTag = 4,
  kSampleTag = 5,
  kTableShareTag = 6,
  kDocumentTag = 7,
  kNoAnswersTag = 8,
  kOneGameTag = 9,
  kGamesTag = 10,
  kPercentTag = 11,
  kOneMedalTag = 12,
  kMedalsTag = 13,
  kFaceTag = 14,
  kPictureTag = 16
};
}  // namespace

std::string ReportPrintJob::DocumentName() {
  const MMScriptRecord record(kPrintRecord, kKeyedRowWidth);
  char text[kTitleTextBufferSize];
  return GetTitleString(text, sizeof text, static_cast<int>(LongRow(record, kDocumentTag, -1)));
}

// progress may be null: the page then shows zero counts and is laid out with an empty name. The
// object is not owned here.
ReportPrintJob::ReportPrintJob(MMPrintConfiguration* configuration, const MMPalette* palette,
                               const PlayerProgress* progress)
    : MMMoleculePrintSession(configuration, kBandLimit, palette), progress_(progress) {}

ReportPrintJob::~ReportPrintJob() {
  // The page's artists point at the fonts: they go first.
  if (GetPrintRoot() != nullptr) GetPrintRoot()->DeleteArtists();
  delete tableFont_;
  delete nameFont_;
}

std::string ReportPrintJob::TitleText(int tag) const {
  const MMScriptRecord record(kPrintRecord, kKeyedRowWidth);
  char text[kTitleTextBufferSize];
  return GetTitleString(text, sizeof text, static_cast<int>(LongRow(record, tag, -1)));
}

// Returns 1 for a finished page and 0 for a failed one. The page index is ignored, so the same
// report is built whichever index is asked for.
int ReportPrintJob::BuildPage(int, MMPrintRoot& root, const MMRect& page) {
  page_ = page;
  root_ = &root;
  root.AddArtist(new MMRectArtist(page, kWhite, 0));
  const MMScriptRecord record(kPrintRecord, kKeyedRowWidth);
  picture_ = new ScaledPictureArtist(MMPicture(GradeMediaRow(record, kPictureTag)), kLayer);
  root.AddArtist(picture_);
  // A report without its picture has no size to lay the table out in: the page fails.
  if (FitPictureInBox(picture_, page, 1.0f, 1.0f) == 0) return 0;
  AddTable();
  AddPlayerName();
  return 1;
}

// Without a picture the scale is 0 and so is the size. A picture 801 wide at scale 0.5 measures
// 400.
MMPoint ReportPrintJob::GetPictureSize() const {
  const MMRect bounds = GetPictureBounds(picture_);
  const float scale = picture_ != nullptr ? picture_->GetScale() : 0.0f;
  return {static_cast<std::int16_t>(static_cast<float>(bounds.Width()) * scale),
          static_cast<std::int16_t>(static_cast<float>(bounds.Height()) * scale)};
}

// The position is in page coordinates, with the corner of the picture's frame already added by the
// caller. The font stays with the job.
void ReportPrintJob::AddText(const std::string& text, MMPoint at, MMFont* font) {
  auto* artist = new MMStringArtist(text.c_str(), kLayer);
  artist->SetFontAndStyle(font, kTextColour, 2, 0);
  artist->MoveTo(at);
  root_->AddArtist(artist);
}

void ReportPrintJob::AddTable() {
  const MMScriptRecord record(kPrintRecord, kKeyedRowWidth);
  const MMPoint size = GetPictureSize();
  // The share row counts thousandths, so a value of 150 reaches FitFontSize as 0.15.
  const int fontSize =
      FitFontSize(size.x, root_, static_cast<float>(ShortRow(record, kTableShareTag)) * 0.001f,
                  static_cast<int>(LongRow(record, kSampleTag, -1)));
  delete tableFont_;
  tableFont_ = new MMFont(TitleText(kFaceTag).c_str(), fontSize, 400);
  const MMPoint origin = PointRow(record, kOriginTag);
  const MMPoint step = PointRow(record, kStepTag);
  const MMRect frame = FittedFrame(picture_, page_);
  for (int activity = 0; activity < kProgressGroups; ++activity) {
    for (int level = 0; level < kProgressLevels; ++level) {
      // Worked in thousandths of the picture: width 2000, origin 300 and step 200 put level 2 at
      // 2000 * 700 * 0.001 = 1400 from the frame's left edge.
      const auto x = static_cast<std::int16_t>(size.x * (origin.x + level * step.x) * 0.001);
      const auto y = static_cast<std::int16_t>(size.y * (origin.y + activity * step.y) * 0.001);
      // Without progress each counter reads 0, so the table is still printed in full, with the
      // no-answers text for the percentages.
      const auto get = [&](int counter) {
        if (progress_ == nullptr) return 0;
        switch (counter) {
          case PlayerProgress::kRight:
            return static_cast<int>(progress_->GetRight(activity, level));
          case PlayerProgress::kWrong:
            return static_cast<int>(progress_->GetWrong(activity, level));
          case PlayerProgress::kMedals:
            return static_cast<int>(progress_->GetMedals(activity, level));
          default:
            return static_cast<int>(progress_->GetPlayed(activity, level));
        }
      };
      AddCell(get(PlayerProgress::kRight), get(PlayerProgress::kWrong), get(PlayerProgress::kMedals),
              get(PlayerProgress::kPlayed),
              {static_cast<std::int16_t>(frame.left + x), static_cast<std::int16_t>(frame.top + y)});
    }
  }
}

// Stacks three lines at equal distance: from y = 500 with a line of 40 they stand at 500, 540 and
// 580. Medals are printed as a number and not held to the five pictures of the screen, so 7 medals
// read as 7.
void ReportPrintJob::AddCell(int right, int wrong, int medals, int played, MMPoint at) {
  const MMScriptRecord record(kPrintRecord, kKeyedRowWidth);
  const auto line = static_cast<std::int16_t>(GetPictureSize().y * ShortRow(record, kLineTag) * 0.001);
  AddText(CountWithWord(played, TitleText(kOneGameTag), TitleText(kGamesTag)), at, tableFont_);
  // The same rounding as on the screen, so that paper and screen agree.
  const std::optional<int> percent = ReportPercent(right, wrong);
  AddText(percent ? std::to_string(*percent) + TitleText(kPercentTag) : TitleText(kNoAnswersTag),
          {at.x, static_cast<std::int16_t>(at.y + line)}, tableFont_);
  AddText(CountWithWord(medals, TitleText(kOneMedalTag), TitleText(kMedalsTag)),
          {at.x, static_cast<std::int16_t>(at.y + 2 * line)}, tableFont_);
}

void ReportPrintJob::AddPlayerName() {
  const MMScriptRecord record(kPrintRecord, kKeyedRowWidth);
  const MMPoint size = GetPictureSize();
  const int fontSize =
      FitFontSize(size.x, root_, static_cast<float>(ShortRow(record, kNameShareTag)) * 0.001f,
                  static_cast<int>(LongRow(record, kSampleTag, -1)));
  delete nameFont_;
  nameFont_ = nullptr;
  const MMPoint name = PointRow(record, kNameTag);
  const MMRect frame = FittedFrame(picture_, page_);
  // Her whole name on the report's picture: in a smaller size or in lines above its place, the table below
  // kept clear.
  const auto margin = static_cast<std::int16_t>(size.x / 100);
  NamePlace place;
  // MulDiv rounds to the nearest where the table cuts: a width of 1999 and a name position of 250
  // give 499.75, hence 500.
  place.at = {static_cast<std::int16_t>(frame.left + MulDiv(size.x, name.x, 1000)),
              static_cast<std::int16_t>(frame.top + MulDiv(size.y, name.y, 1000))};
  // A hundredth of the picture's width stays free at the top and the right, 20 for a width of
  // 2000; on the left and at the bottom the room reaches the frame's edge.
  place.room = {frame.left, static_cast<std::int16_t>(frame.top + margin),
                static_cast<std::int16_t>(frame.left + size.x - margin),
                static_cast<std::int16_t>(frame.top + size.y)};
  place.growsUp = true;
  NameLines laid = LayNameLines(progress_ != nullptr ? progress_->ShownName() : "",
                                progress_ != nullptr ? progress_->PlayerName() : "",
                                TitleText(kFaceTag).c_str(), 700, fontSize, place, root_->GetCanvas());
  // Taken out of the layout result, which ends with this method, because the artists need the font
  // until the destructor has deleted them.
  nameFont_ = laid.font.release();
  for (std::size_t i = 0; i < laid.lines.size(); ++i) AddText(laid.lines[i], laid.places[i], nameFont_);
}
