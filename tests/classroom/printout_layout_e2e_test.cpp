// Every printout of the title on the papers a parent's printer takes, A4 and US Letter, in the printout's own
// orientation: its texts and its smaller pictures keep their places on its main picture, which the page
// centres wherever the paper's shape leaves room. (Laid out from the page's corner instead, the report's
// columns run into the activity buttons of its picture on A4.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/certificate_page.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/report/report_print_job.h"
#include "classroom/studio/printing/paint_page_print_job.h"
#include "framework/graphics/canvas.h"
#include "framework/printing/mm_molecule_print_session.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "platform/printer/printer.h"
#include "title_run.h"

namespace {

struct PaperCase {
  const char* name;
  plat::Paper paper;
};
const PaperCase kPapers[] = {
    {"US Letter", plat::kLetterPaper},
    {"A4", plat::Paper{21000, 29700, 423, 423, 423, 423}},
};

// Where a page's parts stand on its main picture, in thousandths of the picture's width and height: the
// points of its texts, then the corners of its other pictures.
struct Placement {
  MMRect picture;
  std::vector<int> parts;
};

int Share(int at, int from, int size) {
  return size > 0 ? static_cast<int>((static_cast<long>(at) - from) * 1000 / size) : -1;
}

// Makes the printout's job on ThePrintConfiguration with the print palette.
using JobMaker = std::function<std::unique_ptr<MMMoleculePrintSession>(const MMPalette*)>;

// Builds the job's first page on the file printer's page of `paper` and reads where its parts landed. The
// main picture is the first scaled picture the job adds.
Placement PlacedOnPaper(TitleRun& run, const plat::Paper& paper, bool landscape, const JobMaker& make) {
  run.platform->file_printer().config().portrait = plat::page_for_paper(paper, false);
  Placement placed;
  if (OpenPrinterConfiguration() == 0) return placed;
  ThePrintConfiguration->SetLandscape(landscape);
  const MMPalette palette = GetPrintPalette();
  const std::unique_ptr<MMMoleculePrintSession> job = make(&palette);
  const MMSize16 size = job->GetPageSize();
  const MMRect page{0, 0, size.x, size.y};
  auto canvas = MMCanvas::Create(page, palette);
  if (!canvas) return placed;
  MMPrintRoot root(canvas.get());
  EXPECT_EQ(job->BuildPage(0, root, page), 1);
  std::vector<ScaledPictureArtist*> pictures;
  std::vector<MMPoint> texts;
  for (MMListIterator it(root.Artists()); it.IsValid(); it.Next()) {
    auto* artist = static_cast<MMArtist*>(root.Artists().At(it));
    if (auto* p = dynamic_cast<ScaledPictureArtist*>(artist)) pictures.push_back(p);
    if (auto* t = dynamic_cast<MMStringArtist*>(artist)) texts.push_back(t->GetPosition());
  }
  if (!pictures.empty()) {
    placed.picture = GetScaledBounds(pictures[0]);
    const MMRect& m = placed.picture;
    const int w = m.right - m.left, h = m.bottom - m.top;
    for (const MMPoint& t : texts)
      placed.parts.insert(placed.parts.end(), {Share(t.x, m.left, w), Share(t.y, m.top, h)});
    for (std::size_t i = 1; i < pictures.size(); ++i) {
      const MMRect b = GetScaledBounds(pictures[i]);
      placed.parts.insert(placed.parts.end(), {Share(b.left, m.left, w), Share(b.top, m.top, h),
                                               Share(b.right, m.left, w), Share(b.bottom, m.top, h)});
    }
  }
  root.DeleteArtists();
  return placed;
}

// The printout on each paper: its picture on the page, and its parts in the same places on the picture.
// `onPicture`: every part lies on the main picture, not beside it.
void ExpectSameLayoutOnEveryPaper(TitleRun& run, bool landscape, bool onPicture, const JobMaker& make) {
  std::vector<Placement> placed;
  for (const PaperCase& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    placed.push_back(PlacedOnPaper(run, paper.paper, landscape, make));
    ASSERT_FALSE(placed.back().parts.empty());
    for (const int share : placed.back().parts) {
      if (!onPicture) break;
      EXPECT_GE(share, 0);
      EXPECT_LE(share, 1000);
    }
  }
  // Truncations on two sizes of page differ by a pixel or so.
  ASSERT_EQ(placed[0].parts.size(), placed[1].parts.size());
  std::string moved;
  for (std::size_t i = 0; i < placed[0].parts.size(); ++i) {
    if (std::abs(placed[0].parts[i] - placed[1].parts[i]) > 2)
      moved += " [" + std::to_string(i) + "] " + std::to_string(placed[0].parts[i]) + " -> " +
               std::to_string(placed[1].parts[i]);
  }
  EXPECT_EQ(moved, "") << "parts that moved on the picture from " << kPapers[0].name << " to "
                       << kPapers[1].name;
}

class PrintoutLayout : public ::testing::Test {
 protected:
  void InTitle(const std::function<void()>& body) {
    auto& app = run.Make("", 5000);
    bool ran = false;
    app.checks.push_back({100, [&] {
                            ran = true;
                            body();
                          }});
    EXPECT_EQ(run.Run(), 1);
    EXPECT_TRUE(ran);
  }
  TitleRun run;
};

TEST_F(PrintoutLayout, TheProgressReportsTableAndNameStayInTheirColumnsOnEveryPaper) {
  InTitle([&] {
    ExpectSameLayoutOnEveryPaper(run, true, true, [](const MMPalette* palette) {
      return std::make_unique<ReportPrintJob>(ThePrintConfiguration, palette, nullptr);
    });
  });
}

TEST_F(PrintoutLayout, TheCertificatesLinesAndMedalStayInItsFrameOnEveryPaper) {
  const CertificateData data{76, "ABCD", 1};
  InTitle([&] {
    ExpectSameLayoutOnEveryPaper(run, false, true, [&data](const MMPalette* palette) {
      return std::make_unique<PrintPage>(ThePrintConfiguration, &data, palette);
    });
  });
}

TEST_F(PrintoutLayout, ThePaintPagesCaptionAndStarStayBesideThePictureOnEveryPaper) {
  InTitle([&] {
    // A screen-sized picture of the disc stands for the child's page; the caption and the star go beside it.
    const std::uint16_t picture =
        GradeMediaRow(MMScriptRecord(ReportPrintJob::kPrintRecord, kKeyedRowWidth), 16);
    ExpectSameLayoutOnEveryPaper(run, true, false, [picture](const MMPalette* palette) {
      return std::make_unique<PaintPagePrintJob>(ThePrintConfiguration, picture, "ABCD", palette);
    });
  });
}

}  // namespace
