// The title's print jobs on the file printer, inside the running title: fitting a picture into a box, a
// category list printed page by page, the label sheet's offset and the sheet whole on papers narrower than
// it or with deeper margins than it leaves, the printer looked up afresh for each print, and jobs with
// nothing to print.
#include <png.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "classroom/shell/printing/picture_print_jobs.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/printing/print_picture_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/studio/lumora_demo_printing.h"
#include "framework/printing/mm_print_session.h"
#include "framework/resources/script_record.h"
#include "tests/classroom/harness/printed_page.h"
#include "title_run.h"

namespace {

namespace dc = datakit::classroom;

constexpr std::uint16_t kBase = 3595, kLayout = 3596, kGrade = 3597, kCategory = 3598, kEmptyCategory = 3599;
constexpr int kPages = 6;
constexpr std::uint8_t kFirstPageIndex = 40;  // grey 40, 41, ... one colour per page

// A chain base -> layout -> grade (the 4th row for grade index 3) -> categories 0 (six pictures) and 1
// (none).
void AddChain(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  dc::long_row(script.record(kBase), 4, kLayout);
  dc::id_list(script.record(kLayout), {});
  for (int grade = 0; grade < 4; ++grade) dc::long_row(script.record(kLayout), 2, kGrade);
  dc::long_row(script.record(kGrade), 3, kCategory);
  dc::long_row(script.record(kGrade), 3, kEmptyCategory);
  dc::short_row(script.record(kEmptyCategory), 0, 0);
  for (int page = 0; page < kPages; ++page) {
    datakit::PictureSpec picture;
    picture.width = 40;
    picture.height = 30;
    picture.pixels.assign(40 * 30, static_cast<std::uint8_t>(kFirstPageIndex + page));
    dc::long_row(script.record(kCategory), 2, 0x4000 | static_cast<int>(pictures.size()));
    pictures.push_back(picture);
  }
}

std::set<std::uint32_t> PngColours(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height * 3);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
    colours.insert(static_cast<std::uint32_t>(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]));
  return colours;
}

// A stretch of one colour other than the paper's white along a line of the page.
struct ColourRun {
  std::uint32_t colour;
  int start;
  int length;
};

// The coloured stretches met going across the page along row `y`, or down it along column `x`.
std::vector<ColourRun> RunsAlong(const PageImage& page, bool across, int line) {
  std::vector<ColourRun> runs;
  const int count = across ? page.width : page.height;
  if (line < 0 || line >= (across ? page.height : page.width)) return runs;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t colour = across ? page.At(i, line) : page.At(line, i);
    if (colour == 0xFFFFFFu) continue;
    if (!runs.empty() && runs.back().colour == colour && runs.back().start + runs.back().length == i) {
      ++runs.back().length;
    } else {
      runs.push_back({colour, i, 1});
    }
  }
  return runs;
}

std::uint32_t Grey(int value) {
  return static_cast<std::uint32_t>(value << 16 | value << 8 | value);
}

class PrintJobs : public ::testing::Test {
 protected:
  // Runs `body` inside the title, once it has started, with the file printer writing into a folder.
  void InTitle(const std::function<void()>& body) {
    ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddChain)) << run.error;
    // Long enough for the prints: the run's closing request would cancel a print still going on.
    auto& app = run.Make("", 20000);
    run.platform->file_printer().config().folder = printed.path().string();
    bool ran = false;
    app.checks.push_back({100, [&] {
                            ran = true;
                            body();
                          }});
    EXPECT_EQ(run.Run(), 1);
    EXPECT_TRUE(ran);
  }
  const std::vector<plat::PrintedDocument>& Documents() { return run.platform->file_printer().documents(); }
  TitleRun run;
  datakit::TempDir printed;
};

TEST_F(PrintJobs, APictureFillsTheBoxsWidthOrHeightAndIsCentred) {
  struct Case {
    const char* name;
    std::uint16_t picture;
    MMRect box;
    float share;
    float scale;
    MMRect bounds;
  };
  const std::uint16_t cover = demo::lumora::picture_id(demo::lumora::kCoverFirst);  // 300 x 200
  const Case cases[] = {
      {"the height limits", cover, {0, 0, 600, 600}, 1.0f, 2.0f, {0, 100, 600, 500}},
      {"half the box", cover, {0, 0, 600, 600}, 0.5f, 1.0f, {150, 200, 450, 400}},
      {"a wide box", cover, {100, 0, 400, 100}, 1.0f, 0.5f, {175, 0, 325, 100}},
      {"no picture", 0xFFFF, {0, 0, 600, 600}, 1.0f, 0.0f, {0, 0, 0, 0}},
  };
  InTitle([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ScaledPictureArtist artist(MMPicture(c.picture), 20);
      EXPECT_EQ(FitPictureInBox(&artist, c.box, c.share, c.share), c.picture != 0xFFFF ? 1 : 0);
      EXPECT_FLOAT_EQ(artist.GetScale(), c.scale);
      EXPECT_EQ(artist.GetBounds(), c.bounds);
    }
  });
}

TEST_F(PrintJobs, ACategoryListPrintsOnePagePerPictureInOrder) {
  int result = -1;
  InTitle([&] {
    result = PrintTitleJob(
        false,
        [](MMPrintConfiguration* configuration, const MMPalette* palette) {
          return std::make_unique<PicturePrintJob>(configuration, kBase, 0, 0, palette);
        },
        "pictures");
  });
  EXPECT_EQ(result, MMPrintSession::kPrinted);
  ASSERT_EQ(Documents().size(), 1u);
  ASSERT_EQ(Documents()[0].pages.size(), static_cast<std::size_t>(kPages));
  for (int page = 0; page < kPages; ++page) {
    const std::set<std::uint32_t> colours =
        PngColours(Documents()[0].pages[static_cast<std::size_t>(page)].file);
    for (int other = 0; other < kPages; ++other)
      EXPECT_EQ(colours.count(Grey(kFirstPageIndex + other)), other == page ? 1u : 0u)
          << page << " " << other;
  }
}

TEST_F(PrintJobs, JobsWithNothingToPrintFailInsteadOfReportingAPrintedPage) {
  int emptyList = -1, missingPicture = -1;
  InTitle([&] {
    emptyList = PrintTitleJob(
        false,
        [](MMPrintConfiguration* configuration, const MMPalette* palette) {
          return std::make_unique<PicturePrintJob>(configuration, kBase, 0, 1, palette);
        },
        "nothing");
    missingPicture = PrintTitleJob(
        false,
        [](MMPrintConfiguration* configuration, const MMPalette* palette) {
          return std::make_unique<PicturePrintJob>(configuration, std::uint16_t{0x4FFF}, palette);
        },
        "missing");
  });
  EXPECT_EQ(emptyList, MMPrintSession::kPageFailed);
  EXPECT_EQ(missingPicture, MMPrintSession::kPageFailed);
  for (const auto& document : Documents()) EXPECT_FALSE(document.ended) << document.name;
}

TEST_F(PrintJobs, ALabelSheetIsPlacedFromTheSheetsCornerPastThePrintersOffset) {
  plat::PageCaps caps;
  caps.offset_x = 50;
  caps.offset_y = 60;
  int result = -1;
  InTitle([&] {
    run.platform->file_printer().config().portrait = caps;
    result = PrintTitleJob(
        false,
        [](MMPrintConfiguration* configuration, const MMPalette* palette) {
          return std::make_unique<OffsetPicturePrintJob>(
              configuration, demo::lumora::picture_id(demo::lumora::kCoverFirst), palette);
        },
        "labels");
  });
  EXPECT_EQ(result, MMPrintSession::kPrinted);
  ASSERT_EQ(Documents().size(), 1u);
  ASSERT_EQ(Documents()[0].pages.size(), 1u);
  const auto& draws = Documents()[0].pages[0].draws;
  ASSERT_GT(draws.size(), 1u);
  // The sheet's first band lands 50 columns left of and 60 rows above the printable area's corner.
  EXPECT_EQ(draws[0].left, -50);
  EXPECT_EQ(draws[0].top, -60);
  EXPECT_EQ(draws[0].right, caps.physical_width - 50);
  EXPECT_EQ(draws[1].top, draws[0].bottom);
  EXPECT_EQ(draws.back().bottom, caps.physical_height - 60);
}

// The demo's first label sheet: a frame 2 pixels wide at 6 pixels inside its 180 x 240 edges (its top and
// bottom lines start 226 rows apart), and two columns
// of five labels (76 x 40, 4 apart) 12 pixels from its corner.
constexpr int kSheetHeight = 240, kFrameAt = 6, kFrameLinesApart = 226;
constexpr std::uint32_t kFrameInk = 24u << 16 | 32u << 8 | 96u, kLabel = 250u << 16 | 190u << 8 | 60u;

struct LabelPaperCase {
  const char* name;
  plat::Paper paper;
  bool fromCorner;  // the paper holds the sheet at its full height: laid from the sheet's corner as before
};

TEST_F(PrintJobs, EveryLabelAndTheFrameOfASheetComeOutWholeOnEveryPaper) {
  const LabelPaperCase cases[] = {
      {"US Letter holds the sheet", plat::kLetterPaper, true},
      {"A4 is narrower than the sheet at its height", plat::Paper{21000, 29700, 635, 635, 635, 635}, false},
      {"A4 with narrow margins", plat::Paper{21000, 29700, 423, 423, 423, 423}, false},
      // A generic PDF printer's Letter: the sheet's frame at full height would lie in the top and bottom
      // margins.
      {"Letter with half-inch top and bottom margins", plat::Paper{21590, 27940, 635, 635, 1270, 1270},
       false},
  };
  std::vector<plat::PageCaps> pages;
  InTitle([&] {
    const std::uint16_t list = PicturePrintJob::FindCategoryList(PrintPictureScene::kBaseRecord, 0,
                                                                 PrintPictureScene::kLabelSheetCategory);
    const std::uint16_t sheet = MediaRow(MMScriptRecord(list, kKeyedRowWidth), 2, 0);
    for (const LabelPaperCase& c : cases) {
      pages.push_back(plat::page_for_paper(c.paper, false));
      run.platform->file_printer().config().portrait = pages.back();
      EXPECT_EQ(PrintTitleJob(
                    false,
                    [sheet](MMPrintConfiguration* configuration, const MMPalette* palette) {
                      return std::make_unique<OffsetPicturePrintJob>(configuration, sheet, palette);
                    },
                    "labels"),
                MMPrintSession::kPrinted)
          << c.name;
    }
  });
  ASSERT_EQ(Documents().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const LabelPaperCase& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Documents()[i].pages.size(), 1u);
    const PageImage page = ReadPage(Documents()[i].pages[0].file);
    ASSERT_GT(page.width, 0);
    // The frame's top and bottom lines, down the middle of the page, give where the sheet lies and its scale.
    const std::vector<ColourRun> middle = RunsAlong(page, false, page.width / 2);
    ASSERT_GE(middle.size(), 2u);
    ASSERT_EQ(middle.front().colour, kFrameInk);
    ASSERT_EQ(middle.back().colour, kFrameInk);
    EXPECT_NEAR(middle.front().length, middle.back().length, 1);
    const double scale = (middle.back().start - middle.front().start) / static_cast<double>(kFrameLinesApart);
    const auto onPage = [&](int sheetY) {
      return middle.front().start + static_cast<int>((sheetY - kFrameAt) * scale);
    };

    // Across the first row of labels: the frame, two whole labels alike, the frame.
    const std::vector<ColourRun> row = RunsAlong(page, true, onPage(32));
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].colour, kFrameInk);
    EXPECT_EQ(row[1].colour, kLabel);
    EXPECT_EQ(row[2].colour, kLabel);
    EXPECT_EQ(row[3].colour, kFrameInk);
    EXPECT_NEAR(row[1].length, row[2].length, 1);
    EXPECT_NEAR(row[0].length, row[3].length, 1);
    EXPECT_NEAR(row[1].length, 76 * scale, 2);
    // Down the right-hand column: the frame, five whole labels, the frame.
    const std::vector<ColourRun> column = RunsAlong(page, false, row[2].start + row[2].length / 2);
    ASSERT_EQ(column.size(), 7u);
    for (std::size_t n = 1; n < 6; ++n) {
      EXPECT_EQ(column[n].colour, kLabel) << n;
      EXPECT_NEAR(column[n].length, 40 * scale, 2) << n;
    }

    const plat::PageCaps& caps = pages[i];
    if (c.fromCorner) {
      // At the sheet's full height from its corner, as the labels of the paper expect.
      EXPECT_NEAR(scale, caps.physical_height / static_cast<double>(kSheetHeight), 0.02);
      EXPECT_NEAR(row[0].start, kFrameAt * scale - caps.offset_x, 1);
    } else {
      // Made smaller to fit the printable area, and centred on it.
      EXPECT_NEAR(row[0].start, page.width - (row[3].start + row[3].length), 2);
      EXPECT_NEAR(middle.front().start, page.height - (middle.back().start + middle.back().length), 2);
      EXPECT_LT(scale, caps.physical_height / static_cast<double>(kSheetHeight));
    }
  }
}

TEST_F(PrintJobs, EveryPrintLooksForTheDefaultPrinterAgain) {
  int first = -1, second = -1;
  InTitle([&] {
    const PrintJobMaker make = [](MMPrintConfiguration* configuration, const MMPalette* palette) {
      return std::make_unique<PicturePrintJob>(configuration,
                                               demo::lumora::picture_id(demo::lumora::kCoverFirst), palette);
    };
    first = PrintTitleJob(false, make, "first");
    run.platform->file_printer().config().name = "Another printer";
    second = PrintTitleJob(true, make, "second");
  });
  EXPECT_EQ(first, MMPrintSession::kPrinted);
  EXPECT_EQ(second, MMPrintSession::kPrinted);
  ASSERT_EQ(Documents().size(), 2u);
  // The second went out in landscape on the printer that was the default by then.
  EXPECT_GT(Documents()[1].pages[0].width, Documents()[1].pages[0].height);
}

}  // namespace

namespace {

// Pages are white in colour 10 whatever colour 10 is on the screen, and printing leaves the screen's colours
// as they are.
TEST_F(PrintJobs, PagesAreWhiteWithoutChangingTheScreensColours) {
  MMPaletteEntry shownAfter{};
  int result = -1;
  InTitle([&] {
    MMPalette shown = run.app->GetCanvasPalette();
    shown.entries[10] = {0, 0, 200, 0};
    run.app->ChangePalette(shown);
    const MMPalette print = GetPrintPalette();
    EXPECT_EQ(print.entries[10], (MMPaletteEntry{255, 255, 255, 0}));
    result = PrintTitleJob(
        false,
        [](MMPrintConfiguration* configuration, const MMPalette* palette) {
          return std::make_unique<PicturePrintJob>(
              configuration, demo::lumora::picture_id(demo::lumora::kCoverFirst), palette);
        },
        "white");
    shownAfter = run.app->GetCanvasPalette().entries[10];
  });
  EXPECT_EQ(result, MMPrintSession::kPrinted);
  EXPECT_EQ(shownAfter, (MMPaletteEntry{0, 0, 200, 0}));
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_EQ(PngColours(Documents()[0].pages[0].file).count(Grey(255)), 1u);
}

}  // namespace
