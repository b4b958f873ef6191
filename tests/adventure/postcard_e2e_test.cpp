// The postcard desk on the demo disc: lines typed to their lengths, Backspace and Enter at the ends, stamps
// printed and stuck, and the card printed.
#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/printing/print_texts.h"
#include "creative_scene.h"
#include "story_scene.h"

namespace {

namespace dv = demo::vorrit;
using vorrit_test::BackgroundAt;
using vorrit_test::OpenLog;
using vorrit_test::TitleRun;

void ToPostcard(TitleRun& run) {
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kPostOfficeScene, 3000);
  run.RunUntil(run.now() + 2000);
  vorrit_test::GoTo(run, dv::kPostcardScene, run.now());
  run.RunUntil(run.now() + 2000);
  ASSERT_EQ(run.game().current_scene(), dv::kPostcardScene);
}

void Type(TitleRun& run, const std::string& text) {
  std::uint32_t t = run.now() + 50;
  for (char c : text) vorrit_test::CharLater(run, static_cast<std::uint8_t>(c), t += 60);
  run.RunUntil(t + 1000);
}

int ToolClips(const OpenLog& log) {
  return static_cast<int>(std::ranges::count(log.names, std::string("tsl400\\stmp1.zav")));
}

TEST(Postcard, EachLineTakesItsOwnLength) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  ToPostcard(run);
  const auto& card = run.game().creative().postcard;
  const int capacity[] = {9, 9, 14, 14, 14};
  for (int line = 0; line < 5; ++line) {
    const int before_choice = ToolClips(log);
    run.Click(dv::kCardLinePoints[static_cast<std::size_t>(line)]);
    ASSERT_EQ(card.line, line);
    EXPECT_EQ(ToolClips(log), before_choice) << "leaving a full line is no mistake";
    const int refusals = ToolClips(log);
    Type(run, "abcdefghijklmnopq");
    EXPECT_EQ(card.text[static_cast<std::size_t>(line)],
              std::string("abcdefghijklmnopq").substr(0, capacity[line]))
        << "line " << line;
    EXPECT_GE(ToolClips(log) - refusals, 1) << "a letter that does not fit is refused";
  }
  const int before_enter = ToolClips(log);
  Type(run, "\r");
  EXPECT_EQ(ToolClips(log), before_enter) << "Enter on a full line only redraws it";
  // The text is on the card: the line's glyphs are drawn in black.
  int ink = 0;
  for (int y = 264; y < 290; ++y)
    for (int x = 320; x < 560; ++x) ink += vorrit_test::BackAt(run, {x, y}) == 0 ? 1 : 0;
  EXPECT_GT(ink, 0);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST(Postcard, BackspaceAndEnterStopAtTheEnds) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  ToPostcard(run);
  const auto& card = run.game().creative().postcard;
  const struct {
    std::string keys;
    int line;
    std::vector<std::string> text;
  } steps[] = {
      {"\b\b", 0, {"", "", "", "", ""}},
      {"Hi!\b", 0, {"Hi", "", "", "", ""}},
      {"\r\r\r\r\r\r", 4, {"Hi", "", "", "", ""}},
      {"ok.", 4, {"Hi", "", "", "", "ok."}},
      {"\b\b\b\b", 3, {"Hi", "", "", "", ""}},
      {"\b\b\b\b", 0, {"H", "", "", "", ""}},
      {"#~", 0, {"H", "", "", "", ""}},
  };
  for (const auto& step : steps) {
    Type(run, step.keys);
    EXPECT_EQ(card.line, step.line) << step.keys;
    EXPECT_EQ(std::vector<std::string>(card.text.begin(), card.text.end()), step.text) << step.keys;
  }
  EXPECT_EQ(ToolClips(log), 0) << "nothing was refused: no line was full";
}

// Keys typed faster than the refusal of a character that does not fit: only the characters that do not fit
// are refused, with one sound for the run of them, and every key after them (Backspace, Enter, the next line)
// is taken.
TEST(Postcard, FastTypingPastAFullLineKeepsTheKeysAfterIt) {
  const struct {
    int line;
    std::string keys;
    std::vector<std::string> text;
    int line_after;
    int refusals;
  } cases[] = {
      {0, "abcdefghiXY\rZed", {"abcdefghi", "Zed", "", "", ""}, 1, 1},
      {0, "abcdefghiX\bY", {"abcdefghY", "", "", "", ""}, 0, 1},
      {2, "abcdefghijklmnop\rqr", {"", "", "abcdefghijklmn", "qr", ""}, 3, 1},
  };
  for (const auto& c : cases) {
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    ToPostcard(run);
    const auto& card = run.game().creative().postcard;
    run.Click(dv::kCardLinePoints[static_cast<std::size_t>(c.line)]);
    // Every key is waiting before the first is handled, a millisecond apart.
    std::uint32_t t = run.now() + 50;
    for (char key : c.keys) vorrit_test::CharLater(run, static_cast<std::uint8_t>(key), ++t);
    run.RunUntil(t + 3000);
    EXPECT_EQ(std::vector<std::string>(card.text.begin(), card.text.end()), c.text) << c.keys;
    EXPECT_EQ(card.line, c.line_after) << c.keys;
    EXPECT_EQ(ToolClips(log), c.refusals) << c.keys;
  }
}

// A run of keys past a full line, held or typed fast, is refused as it comes: the refusal sounds once for the
// run, and the keys after it show on the card within a second of being typed. A refusal after a pause, or
// after a key that was taken, sounds again. In `keys`, '|' is a pause of two seconds.
TEST(Postcard, ARunOfRefusedKeysSoundsOnceAndLeavesTheCardListening) {
  const std::string held(75, 'x');
  const struct {
    const char* what;
    int line;
    std::string keys;
    std::uint32_t apart_ms;
    std::vector<std::string> text;
    int refusals;
  } cases[] = {
      {"a key held past a full line, then Enter and a word",
       0,
       "abcdefghi" + held + "\rZed",
       40,
       {"abcdefghi", "Zed", "", "", ""},
       1},
      {"the alphabet typed fast, then Backspace and a letter",
       2,
       "abcdefghijklmnopqrstuvwxyz\b!",
       90,
       {"", "", "abcdefghijklm!", "", ""},
       1},
      {"a refusal, a pause, another refusal", 0, "abcdefghiXY|Z\rW", 60, {"abcdefghi", "W", "", "", ""}, 2},
      {"a refusal, a key taken, another refusal", 0, "abcdefghiX\bYZ", 60, {"abcdefghY", "", "", "", ""}, 2},
  };
  for (const auto& c : cases) {
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    ToPostcard(run);
    const auto& card = run.game().creative().postcard;
    run.Click(dv::kCardLinePoints[static_cast<std::size_t>(c.line)]);
    std::uint32_t t = run.now() + 50;
    for (char key : c.keys) {
      if (key == '|')
        t += 2000;
      else
        vorrit_test::CharLater(run, static_cast<std::uint8_t>(key), t += c.apart_ms);
    }
    run.RunUntil(t + 1000);
    EXPECT_EQ(std::vector<std::string>(card.text.begin(), card.text.end()), c.text) << c.what;
    EXPECT_EQ(ToolClips(log), c.refusals) << c.what;
  }
}

// NEW CARD starts the writing again at the first line, wherever the last card's writing stopped.
TEST(Postcard, AFreshCardStartsAtItsFirstLine) {
  TitleRun run;
  ToPostcard(run);
  const auto& card = run.game().creative().postcard;
  for (const std::string& before : {std::string("Hi\rBob"), std::string("\r\r\r\rEnd")}) {
    Type(run, before);
    ASSERT_GT(card.line, 0) << before;
    run.Click(dv::kFreshCardPoint);
    EXPECT_EQ(card.line, 0) << before;
    const std::vector<std::uint8_t> fresh = run.game().back_buffer();
    Type(run, "Yo");
    EXPECT_EQ(std::vector<std::string>(card.text.begin(), card.text.end()),
              (std::vector<std::string>{"Yo", "", "", "", ""}))
        << before;
    // "Yo" (and the text cursor after it) is drawn on the card's first line, and nothing changes lower down.
    int first_line_changes = 0, lower_changes = 0;
    for (int y = 39; y < 329; ++y)
      for (int x = 31; x < 579; ++x)
        if (vorrit_test::BackAt(run, {x, y}) != fresh[static_cast<std::size_t>(y) * 640 + x])
          ++(y < 105 ? first_line_changes : lower_changes);
    EXPECT_GT(first_line_changes, 0) << before;
    EXPECT_EQ(lower_changes, 0) << before;
    run.Click(dv::kFreshCardPoint);
  }
}

TEST(Postcard, StampsPrintAndTheLargeOneSticksInItsCorner) {
  TitleRun run;
  ToPostcard(run);
  const auto& card = run.game().creative().postcard;
  run.Click(dv::kFirstStampPoint);
  EXPECT_EQ(card.carried, 96);
  // Printed twice, where it is held: 24 and 18 pixels up and left of the pointer.
  for (const plat::Point p : {plat::Point{150, 200}, plat::Point{220, 120}}) {
    run.MoveTo(p, run.now() + 100);
    run.Click(p);
    EXPECT_EQ(BackgroundAt(run, {p.x - 24 + 2, p.y - 18 + 2}), 100) << "the stamp's colour on the card";
    EXPECT_EQ(card.carried, 96) << "the stamp stays in hand";
  }
  run.Click(dv::kLargeStampPoint);
  EXPECT_EQ(card.carried, 111);
  const std::vector<std::uint8_t> before = run.game().background();
  run.Click(dv::kCardPoint);
  EXPECT_EQ(card.carried, 111) << "the large stamp is not printed on the card";
  run.Click(dv::kStampCornerPoint);
  EXPECT_EQ(card.carried, 0);
  EXPECT_TRUE(card.large_stamp);
  EXPECT_EQ(BackgroundAt(run, {483 + 5, 41 + 5}), 120) << "the large stamp in the corner";
  run.Click(dv::kLargeStampPoint);
  EXPECT_EQ(card.carried, 0) << "once stuck it cannot be taken again";

  // A fresh card clears the text, the printed stamps and the stuck one, and frees the large stamp.
  Type(run, "abc");
  run.Click(dv::kFreshCardPoint);
  EXPECT_FALSE(card.large_stamp);
  EXPECT_EQ(card.text[0], "");
  int stamped = 0, ink = 0;
  for (int y = 39; y < 329; ++y)
    for (int x = 31; x < 579; ++x) {
      const int v = vorrit_test::BackAt(run, {x, y});
      stamped += v >= 100 && v < 150 ? 1 : 0;  // the stamps' colours
      ink += v == 0 ? 1 : 0;
    }
  EXPECT_EQ(stamped, 0) << "no stamp is left on the card";
  EXPECT_LT(ink, 40) << "no text is left, at most the blinking cursor";
  run.Click(dv::kLargeStampPoint);
  EXPECT_EQ(card.carried, 111);
  // Taking a small stamp puts the large one back.
  run.Click(dv::kFirstStampPoint);
  EXPECT_EQ(card.carried, 96);
  EXPECT_FALSE(card.large_stamp);
  EXPECT_TRUE(run.BoxTexts().empty());
}

// A rubber stamp printed where it overhangs the card's edge leaves its mark on the card only: the desk around
// the card stays as it was, in the picture and on the screen, and after a fresh card too.
TEST(Postcard, AStampAtTheCardsEdgeMarksOnlyTheCard) {
  constexpr plat::Rect kCard{31, 39, 579, 329};
  TitleRun run;
  ToPostcard(run);
  const std::vector<std::uint8_t> before = run.game().background();
  // The pixels around the card that differ from the desk as it was.
  const auto desk_changes = [&before](const std::vector<std::uint8_t>& pixels) {
    int changed = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const auto at = static_cast<std::size_t>(y) * 640 + x;
        const bool on_card = x >= kCard.left && x < kCard.right && y >= kCard.top && y < kCard.bottom;
        changed += !on_card && pixels[at] != before[at] ? 1 : 0;
      }
    return changed;
  };
  const auto& card = run.game().creative().postcard;
  const struct {
    const char* edge;
    plat::Point at;  // the pointer; the stamp's corner is 24 and 18 up and left of it
  } cases[] = {{"lower", {300, 317}}, {"left", {40, 200}}, {"upper", {150, 45}}, {"lower right", {570, 320}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    run.Click(dv::kFirstStampPoint);
    ASSERT_EQ(card.carried, 96);
    run.MoveTo(c.at, run.now() + 100);
    run.Click(c.at);
    const plat::Point inside{std::max(c.at.x - 24, kCard.left) + 2, std::max(c.at.y - 18, kCard.top) + 2};
    EXPECT_EQ(BackgroundAt(run, inside), 100) << "the stamp's mark on the card";
    EXPECT_EQ(desk_changes(run.game().background()), 0) << "nothing printed on the desk";
    run.Click(dv::kFreshCardPoint);
    EXPECT_EQ(card.carried, 0);
    EXPECT_EQ(desk_changes(run.game().background()), 0) << "a fresh card leaves the desk as it was";
    EXPECT_EQ(desk_changes(run.display().screen()), 0) << "and shows it so";
  }
  EXPECT_TRUE(run.BoxTexts().empty());
}

// The lower lines reach to the card's right edge: typing there redraws them without rubbing out the border.
TEST(Postcard, TypingOnEveryLineKeepsTheCardsBorder) {
  TitleRun run;
  ToPostcard(run);
  const auto border = [&run] {
    std::vector<std::uint8_t> column;
    for (int y = 39; y < 329; ++y)
      for (int x = 570; x < 579; ++x) column.push_back(vorrit_test::BackAt(run, {x, y}));
    return column;
  };
  const auto before = border();
  for (const plat::Point line : dv::kCardLinePoints) {
    run.Click(line);
    Type(run, "abcdefghijklmn\b");
  }
  EXPECT_EQ(border(), before);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST(Postcard, TheCardPrintsWithItsStampAndNotWhileTheLargeStampIsHeld) {
  TitleRun run;
  ToPostcard(run);
  const auto& documents = run.headless().file_printer().documents();
  run.Click(dv::kLargeStampPoint);
  run.Click(dv::kPrintCardPoint);
  EXPECT_TRUE(documents.empty()) << "nothing prints while the large stamp is held";
  run.Click(dv::kStampCornerPoint);
  run.Click(dv::kPrintCardPoint);
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{vorrit::kPrintQuestion});
  ASSERT_EQ(documents.size(), 1u);
  ASSERT_EQ(documents[0].pages.size(), 1u);
  ASSERT_EQ(documents[0].pages[0].draws.size(), 1u);
  const plat::Rect r = documents[0].pages[0].draws[0];
  // A 548 x 290 picture across the page's 2400 dots keeps its proportions.
  EXPECT_EQ(r.width(), 2400);
  EXPECT_EQ(r.height(), 2400 * 290 / 548);
  EXPECT_TRUE(documents[0].ended);
}

}  // namespace

namespace {

// The first line's band of the back buffer, where its text and the blinking text cursor are drawn.
std::vector<std::uint8_t> FirstLineBand(const std::vector<std::uint8_t>& back) {
  std::vector<std::uint8_t> band;
  for (int y = 60; y < 105; ++y)
    for (int x = 310; x < 485; ++x) band.push_back(back[static_cast<std::size_t>(y) * 640 + x]);
  return band;
}

int Ink(const std::vector<std::uint8_t>& band) {
  return static_cast<int>(std::ranges::count(band, std::uint8_t{0}));
}

// The card is printed as it was written: the text cursor blinking after the last letter stays off the paper.
TEST(Postcard, TheCardPrintsWithoutTheTextCursor) {
  TitleRun run;
  ToPostcard(run);
  Type(run, "WWW");
  // Watch the cursor blink over a few seconds, a tick at a time: the band with it and the band without it.
  std::vector<std::uint8_t> with_cursor, without_cursor;
  for (int step = 0; step < 20; ++step) {
    run.RunUntil(run.now() + 130);
    const std::vector<std::uint8_t> band = FirstLineBand(run.game().back_buffer());
    if (without_cursor.empty() || Ink(band) < Ink(without_cursor)) without_cursor = band;
    if (with_cursor.empty() || Ink(band) > Ink(with_cursor)) with_cursor = band;
  }
  ASSERT_GT(Ink(with_cursor), Ink(without_cursor)) << "the cursor blinks";
  // Print while the cursor shows.
  while (FirstLineBand(run.game().back_buffer()) != with_cursor) run.RunUntil(run.now() + 130);
  std::vector<std::uint8_t> printed_band;
  run.dialogs().on_box = [&](const plat::MessageBoxRequest& box) {
    // The picture to print was taken from the back buffer just before the question.
    if (box.text == vorrit::kPrintQuestion) printed_band = FirstLineBand(run.game().back_buffer());
  };
  run.Click(dv::kPrintCardPoint);
  ASSERT_EQ(run.headless().file_printer().documents().size(), 1u);
  ASSERT_FALSE(printed_band.empty()) << "the question was asked";
  EXPECT_TRUE(printed_band == without_cursor) << "the printed card shows the text cursor";
  EXPECT_EQ(run.game().creative().postcard.text[0], "WWW");
}

}  // namespace
