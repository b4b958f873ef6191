// The printed page of a child's painting: the page picture at the record's scale, the caption with the name
// at its percentage place in the picture's frame, the decoration fitted into its box, and the caption text
// with the whole name however long it is.
#include "classroom/studio/printing/paint_page_print_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/scaled_picture_artist.h"
#include "datakit/classroom/classroom_records.h"
#include "framework/graphics/canvas.h"
#include "framework/printing/mm_molecule_print_session.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "tests/classroom/shell_test_support.h"
#include "tests/classroom_studio/page_test_support.h"

namespace {

using namespace paint_test;

class PaintPagePrintJobTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    page = pictures.Make({"rrrr", "rrrr"});                // 4 x 2
    decoration = pictures.Make({"gg", "gg", "gg", "gg"});  // 2 x 4
    // The caption is measured through the title's shared text buffer.
    savedBuffer_ = TitleTextBuffer;
    TitleTextBuffer = textBuffer_;
  }
  void TearDown() override {
    TitleTextBuffer = savedBuffer_;
    ShellTest::TearDown();
  }
  void Load(int scale) {
    datakit::ScriptFileWriter script(1400, 0x0000);
    std::vector<std::string> strings(70, "");
    strings[52] = "Painted by";
    strings[60] = "Painted by Somebody";
    strings[69] = "Times";
    datakit::classroom::title_strings(script.record(0), strings);
    script.record(PaintPagePrintJob::kLayoutRecord)
        .tagged(0, {10, 90})
        .tagged(1, {50, 0, 100, 50})
        .tagged(2, {20})
        .tagged(3)
        .long_at(2, 60)
        .tagged(4)
        .long_at(2, static_cast<std::uint16_t>(decoration.GetId()))
        .tagged(5, {static_cast<std::int16_t>(scale)});
    LoadScript(script);
  }
  // The page's artists by kind, after the job built a 1000 x 600 page.
  struct Built {
    int result = 0;
    std::vector<ScaledPictureArtist*> pictures;
    std::vector<MMStringArtist*> texts;
  };
  Built Build(PaintPagePrintJob& job, MMPrintRoot& root) {
    Built built;
    built.result = job.BuildPage(0, root, {0, 0, 1000, 600});
    for (MMListIterator it(root.Artists()); it.IsValid(); it.Next()) {
      auto* artist = static_cast<MMArtist*>(root.Artists().At(it));
      if (auto* p = dynamic_cast<ScaledPictureArtist*>(artist)) built.pictures.push_back(p);
      if (auto* t = dynamic_cast<MMStringArtist*>(artist)) built.texts.push_back(t);
    }
    return built;
  }

  PictureMaker pictures;
  MMPicture page, decoration;

 private:
  char textBuffer_[kTitleTextBufferSize] = {};
  char* savedBuffer_ = nullptr;
};

// The percentages are of the frame the page picture fills whole: on the 1000 x 600 page the 4 x 2 picture's
// frame is 1000 x 500 from (0, 50), whatever share the picture itself takes.
TEST_F(PaintPagePrintJobTest, ThePageIsLaidOutInPercentagesOfThePicturesFrame) {
  struct Case {
    const char* name;
    int scale;
    MMRect picture;  // where the page picture lands, scaled
  };
  const Case cases[] = {
      {"whole width", 100, {0, 50, 1000, 550}},
      {"half the width, centred", 50, {250, 175, 750, 425}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.scale);
    auto canvas = MMCanvas::Create({0, 0, 1000, 600}, TestPalette());
    ASSERT_NE(canvas, nullptr);
    MMPrintRoot root(canvas.get());
    const char name[] = "Ada";
    PaintPagePrintJob job(nullptr, static_cast<std::uint16_t>(page.GetId()), name, nullptr);
    const Built built = Build(job, root);
    ASSERT_EQ(built.result, 1);
    ASSERT_EQ(built.pictures.size(), 2u);
    EXPECT_EQ(GetScaledBounds(built.pictures[0]), c.picture);
    // The decoration fits the right half of the frame's top half: 500 x 250, so its height limits it.
    EXPECT_EQ(GetScaledBounds(built.pictures[1]), (MMRect{688, 50, 813, 300}));
    ASSERT_EQ(built.texts.size(), 1u);
    EXPECT_STREQ(built.texts[0]->GetText(), "Painted by Ada");
    EXPECT_EQ(built.texts[0]->GetPosition(), (MMPoint{100, 500}));
    root.DeleteArtists();
  }
}

TEST_F(PaintPagePrintJobTest, ACaptionIsTheTitleTextABlankAndTheWholeName) {
  Load(100);
  const std::string longName(300, 'x');
  struct Case {
    const char* name;
    const char* child;
    std::string caption;
  };
  const Case cases[] = {
      {"empty name", "", "Painted by "},
      {"no name", nullptr, "Painted by "},
      {"long name", longName.c_str(), "Painted by " + longName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintPagePrintJob job(nullptr, static_cast<std::uint16_t>(page.GetId()), c.child, nullptr);
    EXPECT_EQ(job.CaptionText(), c.caption);
  }
}

TEST_F(PaintPagePrintJobTest, AMissingPagePictureFailsThePage) {
  Load(100);
  auto canvas = MMCanvas::Create({0, 0, 1000, 600}, TestPalette());
  MMPrintRoot root(canvas.get());
  PaintPagePrintJob job(nullptr, 0x4005, "Ada", nullptr);  // a picture set nobody registered
  const Built built = Build(job, root);
  EXPECT_EQ(built.result, 0);
  EXPECT_TRUE(built.texts.empty());
  root.DeleteArtists();
}

}  // namespace
