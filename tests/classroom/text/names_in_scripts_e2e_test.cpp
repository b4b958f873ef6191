// A class list of names in several scripts, headless: the sign-in list shows each name as written (not the
// letters of her file's name), and each name's ink, marks above included, stays inside its row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/shell/scenes/sign_in/roster_list_box.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "framework/graphics/font.h"
#include "platform/screen/box_text_drawing.h"
#include "platform/screen/code_page.h"
#include "platform/screen/fonts.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;
using L = demo::lumora::OpeningLayout;

const char* const kNames[] = {"فاطمة الزهراء", "נועה כהן", "प्रिया शर्मा", "Nguye\xCC\x82\xCC\x83n",
                              "HO\xCC\x82\xCC\x80NG"};

struct ShownRow {
  std::string text;
  int inkTop = 0;
  int inkBottom = 0;
};

// Where the row's name has ink: from its baseline (below the text box's top by the font's ascent, or by its
// letters' ink where that reaches higher), as high and as low as its letters reach.
ShownRow Shown(RosterRow& row) {
  const MMRect box = row.MMStringArtist::GetBounds();
  MMFont* font = row.GetStyle().font;
  const int baseline = box.top + font->GetTextAscent(row.GetText());
  plat::FontRequest request;
  request.face = font->GetFaceName();
  request.pixel_height = 18;
  const auto face = plat::Font::open(request);
  return {row.GetText(), baseline - plat::box_text_ink_above(*face, row.GetText()),
          baseline + plat::box_text_ink_below(*face, row.GetText())};
}

TEST(NamesInScripts, SignInListShowsEachNameAsWrittenInsideItsRow) {
  TitleRun run;
  std::string list;
  for (const char* name : kNames) list += std::string(name) + "\n";
  run.WriteData("Data/roster.txt", list);
  std::vector<ShownRow> rows;
  auto& app = run.Make(Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240), 7500);
  app.checks = {{7000, [&rows] {
                   if (TheSignInScene == nullptr) return;
                   if (RosterListBox* box = TheSignInScene->RosterList())
                     for (int i = 0; i < box->ShownRows(); ++i) rows.push_back(Shown(*box->Row(i)));
                 }}};
  EXPECT_EQ(run.Run(), 1);
  std::vector<std::string> shown, listed;
  for (const ShownRow& row : rows) shown.push_back(row.text);
  for (const char* name : kNames) listed.push_back(plat::utf8_to_box_text(name));
  std::sort(shown.begin(), shown.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(shown, listed);

  const int height = (L::kRosterBottom - L::kRosterTop) / L::kRosterRows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int top = L::kRosterTop + static_cast<int>(i) * height;
    EXPECT_GE(rows[i].inkTop, top) << plat::cp1252_to_utf8(rows[i].text);
    EXPECT_LE(rows[i].inkBottom, top + height) << plat::cp1252_to_utf8(rows[i].text);
  }
}

}  // namespace
