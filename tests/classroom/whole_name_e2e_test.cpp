// A child's whole name wherever the title shows or prints it, written as her row writes it (her marks and
// hyphens): on the report screen within the window and clear of the table, on the printed report within its
// picture and clear of the table, in the paint page's caption within the page and clear of the decoration,
// and on the medal certificate within its frame. Names of 10, 22 and 61 letters, signed in from the class
// list.
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/printing/certificate_page.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/report/progress_report_scene.h"
#include "classroom/shell/scenes/report/report_print_job.h"
#include "classroom/studio/printing/paint_page_print_job.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "framework/graphics/canvas.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_list.h"
#include "platform/screen/code_page.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using demo::lumora::door_x;
using demo::lumora::door_y;
using L = demo::lumora::OpeningLayout;
using title_script::Click;

using title_script::kSkipSplash;
constexpr int kReportDoorX = door_x(22) + L::kDoorWidth / 2, kReportDoorY = door_y(22) + L::kDoorHeight / 2;

struct NameCase {
  const char* name;
  const char* listed;  // as the class list writes it (UTF-8)
  const char* typed;   // what she types to sign in
};
const NameCase kNames[] = {
    {"a hyphen and small letters", "Lea-Sophie", "lea sophie"},
    {"22 letters", "NGUYEN THI THANH HUONG", "nguyen thi t"},
    {"61 letters with marks",
     "T\xC3\x94N TH\xE1\xBA\xA4T NGUY\xE1\xBB\x84N PH\xC6\xAF\xE1\xBB\x9A\x43 H\xE1\xBB\x92 B\xE1\xBA\xA2O "
     "NG\xE1\xBB\x8C\x43 MINH CH\xC3\x82U H\xC6\xAF\xC6\xA0NG TH\xE1\xBB\x8A KIM Y\xE1\xBA\xBEN",
     "ton that ngu"},
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.name;
}

// The letters of a text, blanks left out: a name broken into lines keeps every one of them, in order.
std::string Letters(const std::string& text) {
  std::string letters;
  for (const char c : text)
    if (c != ' ') letters += c;
  return letters;
}

bool Inside(const MMRect& inner, const MMRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const MMRect& a, const MMRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const MMRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// A page a print job built, its artists by kind in the order they were added.
struct BuiltPage {
  MMRect page;
  std::vector<ScaledPictureArtist*> pictures;
  std::vector<MMStringArtist*> texts;
};

// Builds the job's first page on the file printer's Letter page, landscape or not, and hands it to `check`.
template <typename Job, typename Check>
void OnPrintedPage(bool landscape, Job make, Check check) {
  ASSERT_NE(OpenPrinterConfiguration(), 0);
  ThePrintConfiguration->SetLandscape(landscape);
  const MMPalette palette = GetPrintPalette();
  const auto job = make(&palette);
  const MMSize16 size = job->GetPageSize();
  BuiltPage built;
  built.page = {0, 0, size.x, size.y};
  auto canvas = MMCanvas::Create(built.page, palette);
  ASSERT_NE(canvas, nullptr);
  MMPrintRoot root(canvas.get());
  ASSERT_EQ(job->BuildPage(0, root, built.page), 1);
  for (MMListIterator it(root.Artists()); it.IsValid(); it.Next()) {
    auto* artist = static_cast<MMArtist*>(root.Artists().At(it));
    if (auto* p = dynamic_cast<ScaledPictureArtist*>(artist)) built.pictures.push_back(p);
    if (auto* t = dynamic_cast<MMStringArtist*>(artist)) built.texts.push_back(t);
  }
  check(built);
  root.DeleteArtists();
}

// The printed report's table texts: counts, shares and their words.
bool IsTableText(const std::string& text) {
  return text == "-" || text.find("game") != std::string::npos || text.find("medal") != std::string::npos ||
         (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) != 0);
}

class NamesWhole : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamesWhole, HerWholeNameAsHerRowWritesItFitsEveryScreenAndPage) {
  const NameCase& c = GetParam();
  const std::string shown = plat::utf8_to_box_text(c.listed);
  TitleRun run;
  run.WriteData("Data/roster.txt", std::string("1\n") + c.listed + ",CHILD.DAT,0\n");
  const datakit::classroom::ProgressCells cells{};
  run.WriteData("Data/CHILD.DAT", datakit::classroom::progress_file(cells));
  auto& app = run.Make(kSkipSplash + "6000 text \"" + c.typed + "\"\n6300 key return\n" +
                           Click(11000, kReportDoorX, kReportDoorY),
                       14000);
  app.checks = {
      {12800, [&] {
         ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
         ASSERT_NE(CurrentProgress, nullptr);
         // The report screen: the name's lines are its texts that are no table cell.
         const auto& cells = TheProgressReportScene->CellTexts();
         std::string onScreen;
         std::vector<MMRect> nameBoxes, cellBoxes;
         for (MMListIterator it(TheProgressReportScene->Members()); it.IsValid(); it.Next()) {
           auto* item =
               dynamic_cast<TextItem*>(static_cast<MMObject*>(TheProgressReportScene->Members().At(it)));
           if (item == nullptr) continue;
           const MMRect box = item->Artist()->GetBounds();
           if (std::find(cells.begin(), cells.end(), item) != cells.end()) {
             cellBoxes.push_back(box);
             continue;
           }
           onScreen += std::string(item->Artist()->GetText()) + " ";
           nameBoxes.push_back(box);
         }
         EXPECT_EQ(Letters(onScreen), Letters(shown)) << "on the screen";
         for (const MMRect& box : nameBoxes) {
           EXPECT_TRUE(Inside(box, {0, 0, 640, 480})) << "beyond the window: " << Describe(box);
           for (const MMRect& cell : cellBoxes)
             EXPECT_FALSE(Overlap(box, cell)) << "on the table: " << Describe(box);
         }

         // The printed report: the name's lines lie on its picture, clear of the table.
         OnPrintedPage(
             true,
             [](const MMPalette* palette) {
               return std::make_unique<ReportPrintJob>(ThePrintConfiguration, palette, CurrentProgress);
             },
             [&](const BuiltPage& page) {
               ASSERT_FALSE(page.pictures.empty());
               const MMRect picture = GetScaledBounds(page.pictures[0]);
               std::string printed;
               std::vector<MMRect> table;
               for (MMStringArtist* text : page.texts)
                 if (IsTableText(text->GetText())) table.push_back(text->GetBounds());
               for (MMStringArtist* text : page.texts) {
                 if (IsTableText(text->GetText())) continue;
                 printed += std::string(text->GetText()) + " ";
                 const MMRect box = text->GetBounds();
                 EXPECT_TRUE(Inside(box, picture))
                     << "off the report's picture " << Describe(picture) << ": " << Describe(box);
                 for (const MMRect& cell : table)
                   EXPECT_FALSE(Overlap(box, cell)) << "on the table: " << Describe(box);
               }
               EXPECT_EQ(Letters(printed), Letters(shown)) << "on the printed report";
             });

         // The paint page: the caption within the page, clear of the decoration. A screen-sized
         // picture of the disc stands for her page.
         const std::uint16_t pagePicture =
             GradeMediaRow(MMScriptRecord(ReportPrintJob::kPrintRecord, kKeyedRowWidth), 16);
         OnPrintedPage(
             true,
             [&](const MMPalette* palette) {
               auto job = std::make_unique<PaintPagePrintJob>(ThePrintConfiguration, pagePicture,
                                                              shown.c_str(), palette);
               job->SetScaleFactor(1.0f);
               return job;
             },
             [&](const BuiltPage& page) {
               ASSERT_EQ(page.pictures.size(), 2u);
               const MMRect decoration = GetScaledBounds(page.pictures[1]);
               std::string caption;
               for (MMStringArtist* text : page.texts) {
                 caption += std::string(text->GetText()) + " ";
                 const MMRect box = text->GetBounds();
                 EXPECT_TRUE(Inside(box, page.page)) << "off the page: " << Describe(box);
                 EXPECT_FALSE(Overlap(box, decoration))
                     << "under the decoration " << Describe(decoration) << ": " << Describe(box);
               }
               EXPECT_EQ(Letters(caption), Letters("Painted by " + shown)) << "in the caption";
             });

         // The certificate: the name within its frame.
         CertificateData data{76, shown, 1};
         OnPrintedPage(
             false,
             [&](const MMPalette* palette) {
               return std::make_unique<PrintPage>(ThePrintConfiguration, &data, palette);
             },
             [&](const BuiltPage& page) {
               ASSERT_FALSE(page.pictures.empty());
               const MMRect frame = GetScaledBounds(page.pictures[0]);
               ASSERT_GT(page.texts.size(), 3u);
               std::string name;
               for (std::size_t i = 3; i < page.texts.size(); ++i) {
                 name += std::string(page.texts[i]->GetText()) + " ";
                 const MMRect box = page.texts[i]->GetBounds();
                 EXPECT_TRUE(Inside(box, frame))
                     << "off the frame " << Describe(frame) << ": " << Describe(box);
               }
               EXPECT_EQ(Letters(name), Letters(shown)) << "on the certificate";
             });
       }}};
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(ListedNames, NamesWhole, ::testing::ValuesIn(kNames), [](const auto& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

}  // namespace
