// Splitting a caption in two, measured with the title font in the running title's canvas root.
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/text_button.h"
#include "classroom/shell/text/split_text.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_canvas_root.h"
#include "tests/classroom/harness/harness_scenes.h"
#include "title_run.h"

namespace {

TEST(ShellText, SplitTextInTwoCutsAtTheBlankThatFitsBest) {
  TitleRun run;
  auto& app = run.Make("", 500, true);
  bool ran = false;
  app.checks = {
      {100, [&] {
         ran = true;
         MMEnclosure* root = app.GetCanvasRoot();
         ASSERT_NE(TitleFont, nullptr);
         std::string first, second;
         struct Case {
           const char* text;
           int limit;
           const char* first;
           const char* second;
         };
         const Case cases[] = {
             {"short", 600, "short", ""},
             {"ABCDEFGHIJKL", 30, "ABCDEF", "GHIJKL"},              // no blank: cut in the middle
             {"one two three four", 90, "one two", " three four"},  // the blank before the middle fits better
             {"aaaaaaaaaaaaaa b c", 100, "aaaaaaaaaaaaaa", " b c"},
             {"", 10, "", ""},
         };
         for (const Case& c : cases) {
           SCOPED_TRACE(c.text);
           SplitTextInTwo(c.text, first, second, root, TitleFont, c.limit);
           EXPECT_EQ(first, c.first);
           EXPECT_EQ(second, c.second);
         }
         // Without a container nothing can be measured: the text stays on one line.
         SplitTextInTwo("one two three four", first, second, nullptr, TitleFont, 10);
         EXPECT_EQ(first, "one two three four");
       }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

// A text laid to a width: each line fits, a path breaks after a '/', a word too wide alone is cut, and the
// lines run together give the text back.
TEST(ShellText, SplitTextToWidthFitsEveryLine) {
  TitleRun run;
  auto& app = run.Make("", 500, true);
  bool ran = false;
  app.checks = {
      {100, [&] {
         ran = true;
         MMEnclosure* root = app.GetCanvasRoot();
         ASSERT_NE(TitleFont, nullptr);
         const auto width = [&](const std::string& line) { return MeasureTextWidth(line, root, TitleFont); };
         const int limit = width("/home/somebody/");
         struct Case {
           std::string text;
           std::size_t lines;
         };
         const Case cases[] = {
             {"short", 1},
             {"/home/somebody/Documents/Printed pages", 3},
             {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL", 3},
             {"", 0},
         };
         for (const Case& c : cases) {
           SCOPED_TRACE(c.text);
           const std::vector<std::string> lines = SplitTextToWidth(c.text, root, TitleFont, limit + 1);
           std::string joined;
           for (const std::string& line : lines) {
             EXPECT_LE(width(line), limit);
             joined += line;
           }
           EXPECT_EQ(joined, c.text);
           EXPECT_GE(lines.size(), c.lines);
         }
         EXPECT_EQ(SplitTextToWidth("/home/somebody/Documents", root, TitleFont, limit + 1).front(),
                   "/home/somebody/");
         // Without a container nothing can be measured: the text stays on one line.
         EXPECT_EQ(SplitTextToWidth("one two three four", nullptr, TitleFont, 10),
                   std::vector<std::string>{"one two three four"});
       }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

TEST(ShellText, ATextButtonWithAPictureHasItsLabelCentredBelowIt) {
  TitleRun run;
  auto& app = run.Make("", 500, true);
  bool ran = false;
  app.checks = {{100, [&] {
                   ran = true;
                   // The home button record serves: its picture is 64 x 64.
                   auto* button = new TextButton(7, nullptr, {100, 100}, 0);
                   TheDemoFirstScene->Add(button);
                   EXPECT_EQ(button->FrameBox()->GetBounds(), (MMRect{100, 164, 164, 182}));
                   const MMRect label = button->Label()->MeasuredBox();
                   const int width = label.right - label.left;
                   EXPECT_EQ(button->Label()->GetPosition().x, 100 + (64 - width) / 2);
                   // The label hangs from the strip's top, its line (the baseline) inside the strip.
                   EXPECT_EQ(button->Label()->GetBounds().top, 164);
                   EXPECT_LT(button->Label()->GetPosition().y, 182);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

}  // namespace
