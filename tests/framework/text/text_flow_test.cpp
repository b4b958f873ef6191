// Line breaking and box filling of the text flow, and the text block's line artists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/text/mm_text_block.h"
#include "platform/screen/fonts.h"
#include "tests/framework/scene/scene_test_support.h"

namespace {

struct Line {
  int box;
  std::string text;
  MMPoint baseline;
};

// Stands in for a real text flow: Layout() calls EmitLine() for each finished line, and this class
// records the lines instead of drawing them.
class RecordingFlow : public MMTextFlow {
 public:
  using MMTextFlow::MMTextFlow;
  void EmitLine(int box, const char* text, int length, MMPoint baseline) override {
    // The text comes with a length, so exactly that many characters are copied and nothing relies
    // on a terminating zero.
    lines.push_back({box, std::string(text, static_cast<std::size_t>(length)), baseline});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Line& l : lines) out.push_back(l.text);
    return out;
  }
  std::vector<Line> lines;
};

class TextFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the canvas gets its font, and undone in TearDown so that the setting does not
    // leak into other tests.
    plat::set_bundled_fonts_only(true);
    canvas = MMCanvas::Create(R(0, 0, 640, 480), MMPalette{});
    canvas->SetFont(&font);
  }
  void TearDown() override {
    canvas->ReleaseFont();
    plat::set_bundled_fonts_only(false);
  }
  // Tests size their boxes with the same measurement that the canvas offers the layout, so
  // expected breaks need no pixel numbers.
  int Width(const std::string& text) { return canvas->MeasureText(text.c_str(), static_cast<int>(text.size())); }
  int LineHeight() { return canvas->GetFontLineHeight(); }

  MMFont font{"Times", 16};
  // Declared after `font`, so it is destroyed first.
  std::unique_ptr<MMCanvas> canvas;
};

struct FlowCase {
  const char* what;
  const char* text;
  std::string widthOf;  // the box is as wide as this text (plus `extra`)
  int extra;
  int lines;  // box height in lines
  std::vector<std::string> expected;
  // True only when a word was cut in the middle; breaks at blanks or at "\n" leave it false.
  bool wordBroken;
};

// In the row with a cut word, the box holds ten letters. The twelve-letter word gives
// "aaaaaaaaaa", and the remaining "aa" shares the next line with "bb". In the last row the box has
// width 0, so each of its three lines is emitted empty and the layout still ends.
TEST_F(TextFlow, LineBreakingTable) {
  const std::vector<FlowCase> cases = {
      {"two words fill the box exactly", "aa bb cc", "aa bb", 0, 5, {"aa bb", "cc"}, false},
      {"a line break ends a line", "aa\nbb", "aa bb cc", 0, 5, {"aa", "bb"}, false},
      {"blanks at a line end are dropped", "aa    bb", "aa b", 0, 5, {"aa", "bb"}, false},
      {"an over-long word is cut where it fits", "aaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaa", 0, 5,
       {"aaaaaaaaaa", "aaaaaaaaaa"}, true},
      {"a cut word is followed by the next word", "aaaaaaaaaaaa bb", "aaaaaaaaaa", 0, 5,
       {"aaaaaaaaaa", "aa bb"}, true},
      {"nothing fits: empty lines until the box ends", "abc", "", 0, 3, {"", "", ""}, false},
  };
  for (const FlowCase& c : cases) {
    // A new flow for each row, so that lines and `wordBroken` do not carry over.
    RecordingFlow flow(1);
    const int top = 10;
    flow.SetBox(0, R(20, top, 20 + Width(c.widthOf) + c.extra, top + c.lines * LineHeight()));
    flow.Layout(*canvas, c.text);
    EXPECT_EQ(flow.Texts(), c.expected) << c.what;
    EXPECT_EQ(flow.wordBroken, c.wordBroken) << c.what;
    // The expectations above do not stop the test, so an empty result must not be indexed here.
    if (!flow.lines.empty()) {
      EXPECT_EQ(flow.lines[0].baseline, P(20, top + canvas->GetFontAscent())) << c.what;
    }
  }
}

// Each box holds one line of five characters: "aa bb" goes to box 0 and "cc dd" to box 1. "ee ff"
// is left over, so `fits` is false.
TEST_F(TextFlow, TextLongerThanAllBoxesDoesNotFit) {
  RecordingFlow flow(2);
  const int w = Width("aa bb");
  flow.SetBox(0, R(0, 0, w, LineHeight()));
  flow.SetBox(1, R(300, 0, 300 + w, LineHeight()));
  flow.Layout(*canvas, "aa bb cc dd ee ff");
  EXPECT_FALSE(flow.fits);
  EXPECT_EQ(flow.used, 2);
  ASSERT_EQ(flow.lines.size(), 2u);
  EXPECT_EQ(flow.lines[1].box, 1);
  EXPECT_EQ(flow.lines[1].text, "cc dd");
  EXPECT_EQ(flow.lines[1].baseline.x, 300);

  // Here all the text fits into box 0, so box 1 is never given a rectangle and `used` stays at 1.
  RecordingFlow roomy(2);
  roomy.SetBox(0, R(0, 0, 400, 4 * LineHeight()));
  roomy.Layout(*canvas, "aa bb cc dd ee ff");
  EXPECT_TRUE(roomy.fits);
  EXPECT_EQ(roomy.used, 1);
}

TEST_F(TextFlow, WithoutAFontNothingIsLaidOutAndTheLayoutEnds) {
  canvas->ReleaseFont();
  RecordingFlow flow(1);
  flow.SetBox(0, R(0, 0, 100, 100));
  flow.Layout(*canvas, "aa bb");
  EXPECT_TRUE(flow.lines.empty());
  // Puts the font back, since TearDown releases it.
  canvas->SetFont(&font);
}

class TextBlock : public SceneTest {
 protected:
  void SetUp() override {
    plat::set_bundled_fonts_only(true);
    SceneTest::SetUp();
  }
  void TearDown() override { plat::set_bundled_fonts_only(false); }
  std::vector<std::string> LineTexts(const MMTextBlock& block) {
    std::vector<std::string> out;
    for (MMListIterator it(block.Lines()); it.IsValid(); it.Next()) {
      // The list does not know the type of its items; the cast relies on a text block's lines
      // being string artists.
      out.push_back(static_cast<MMStringArtist*>(block.Lines().At(it))->GetText());
    }
    return out;
  }
  MMFont font{"Times", 16};
};

TEST_F(TextBlock, LinesBecomeStringArtistsAndADisabledBoxShowsNone) {
  // The font is put on the canvas only to measure the boxes and is released again before the block
  // is attached.
  root->GetCanvas()->SetFont(&font);
  const int w = root->GetCanvas()->MeasureText("aa bb", 5);
  const int h = root->GetCanvas()->GetFontLineHeight();
  root->GetCanvas()->ReleaseFont();
  MMTextBlock block(2, 7, &font, 3, "aa bb cc dd ee");
  block.SetBox(0, R(10, 10, 10 + w, 10 + h));
  // Box 0 has one line and box 1 has two, so the text divides into "aa bb" and then "cc dd" and
  // "ee".
  block.SetBox(1, R(10, 100, 10 + w, 100 + 2 * h));
  block.AttachToEnclosure(root.get());
  EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"aa bb", "cc dd", "ee"}));
  EXPECT_EQ(root->GetArtistCount(), 3);
  auto* first = static_cast<MMStringArtist*>(block.Lines().First());
  EXPECT_EQ(first->GetLayer(), 3);
  EXPECT_EQ(first->GetStyle().colour, 7);

  // The first box keeps its share of the text but shows nothing; the second box keeps its lines.
  block.SetBoxEnabled(0, false);
  EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"cc dd", "ee"}));
  EXPECT_EQ(root->GetArtistCount(), 2);
  block.SetColour(9);
  // The colour change reaches the lines already laid out, with no new SetText needed.
  EXPECT_EQ(static_cast<MMStringArtist*>(block.Lines().First())->GetStyle().colour, 9);

  // Held updates lay out once, at the end.
  block.BeginUpdate();
  block.SetBoxEnabled(0, true);
  block.SetText("xx");
  // Neither change shows yet: the lines are still those from before BeginUpdate().
  EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"cc dd", "ee"}));
  block.EndUpdate();
  // "xx" lands in box 0, so seeing it shows that both the new text and the re-enabled box took
  // effect.
  EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"xx"}));

  // Detaching takes the block's line artists out of the enclosure, which brings its count back to
  // 0.
  block.DetachFromEnclosure(root.get());
  EXPECT_EQ(root->GetArtistCount(), 0);
}

}  // namespace
