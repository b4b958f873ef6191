// The text entry: its keys, its caret, and a running title where a click gives it the focus, typed text
// shows on the screen, Back removes it and the caret blinks every 200 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/font.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"
#include "framework/text/mm_text_entry.h"
#include "tests/framework/application/app_test_support.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

// The steps share one entry and run in order, so each row starts from the text the row before it
// left. The maximum is 3 characters.
TEST(TextEntryKeys, CharactersUpToTheMaximumBackAndRefusedCodes) {
  MMTextEntry entry(3, {10, 10}, 100, 0, 11, nullptr, 11);
  struct Step {
    const char* what;
    bool isChar;
    int code;
    // 1 when the entry used up the key, even if the text did not change; 0 when the key is left to
    // the caller.
    int taken;
    const char* text;
  };
  const std::vector<Step> steps = {
      {"Back on an empty entry", false, MMTextEntry::kBackCommand, 1, ""},
      {"a", true, 'a', 1, "a"},
      {"b", true, 'b', 1, "ab"},
      {"c", true, 'c', 1, "abc"},
      {"d past the maximum is swallowed", true, 'd', 1, "abc"},
      {"a control code is left to the caller", true, 13, 0, "abc"},
      {"code 31", true, 31, 0, "abc"},
      {"another key command", false, 1001, 0, "abc"},
      {"Back", false, MMTextEntry::kBackCommand, 1, "ab"},
      {"a Windows-1252 letter", true, 0xE9, 1, "ab\xE9"},
  };
  for (const Step& s : steps) {
    // Characters and key commands reach the entry through separate handlers, so the same number
    // can mean different things in each.
    const int taken = s.isChar ? entry.HandleChar(static_cast<std::uint16_t>(s.code)) : entry.HandleKeyCommand(s.code);
    EXPECT_EQ(taken, s.taken) << s.what;
    EXPECT_STREQ(entry.GetText(), s.text) << s.what;
    // Length counts bytes: the Windows-1252 letter 0xE9 is one byte, so "ab\xE9" has length 3.
    EXPECT_EQ(entry.GetLength(), static_cast<std::int16_t>(std::string(s.text).size())) << s.what;
  }
  // SetText keeps to the same maximum as typing and cuts the text to its first 3 characters.
  entry.SetText("longer than three");
  EXPECT_STREQ(entry.GetText(), "lon");
  EXPECT_EQ(entry.GetLayer(), 2);
  EXPECT_EQ(entry.GetCaret()->GetLayer(), 3);
  // The entry never had the focus, so its caret has not been shown.
  EXPECT_TRUE(entry.GetCaret()->IsHidden());
}

// A scene with one text entry at canvas (100, 100).
class EntryScene : public MMMolecule {
 public:
  // The entry exists only once the scene has been entered; until then `entry` is null.
  void Enter() override {
    Add(new MMApplicator(new MMRectArtist(R(0, 0, 640, 480), 0, 0)));  // the scene's background
    entry = new MMTextEntry(10, {100, 100}, 120, 0, 11, &font, 12);
    Add(entry);
  }
  // The entry is given a pointer to this font, so the font is a member and lasts as long as the
  // scene.
  MMFont font{"Times", 20};
  MMTextEntry* entry = nullptr;
};

class TextCheck : public RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    app->SetNextScene(&scene, nullptr);
    // The switch to the new scene happens while frames run, so `scene.entry` may be read only
    // after these.
    Frames(2);
    ASSERT_NE(scene.entry, nullptr);
  }
  void TearDown() override {
    // `scene` is a member of this fixture, so the app is moved to another scene before the fixture
    // goes away.
    app->SetNextScene(app->sceneA.get(), nullptr);
    Frames(1);
    RunningAppTest::TearDown();
  }
  // Screen pixels of an index inside a canvas rectangle (the canvas sits at 80, 60 on the screen).
  int CountOnScreen(const MMRect& r, std::uint8_t index) {
    int n = 0;
    const auto& screen = platform->display().screen();
    for (int y = r.top; y < r.bottom; ++y) {
      // The screen is 800 pixels wide, so canvas point (100, 100) is read at (100 + 60) * 800 +
      // 100 + 80 = 128180. The right and bottom edges are not counted.
      for (int x = r.left; x < r.right; ++x) n += screen[static_cast<std::size_t>(y + 60) * 800 + x + 80] == index;
    }
    return n;
  }
  // This only queues the events; the text changes once frames have run. The cast keeps letters
  // above 127 from turning into negative codes.
  void Type(const std::string& text) {
    for (const char c : text) Queue(CharEvent(static_cast<std::uint8_t>(c)));
  }
  EntryScene scene;
};

TEST_F(TextCheck, AClickFocusesTypedTextShowsAndBackRemovesIt) {
  const MMRect field = scene.entry->GetTextArtist()->GetBounds();
  ASSERT_GT(field.bottom, field.top);
  // Text is drawn in colour 11 and the caret in 12. With no 11 in the field at the start, later
  // counts measure typed text alone.
  EXPECT_EQ(CountOnScreen(field, 11), 0);
  Type("x");  // before the focus nobody takes it
  Frames(3);
  EXPECT_STREQ(scene.entry->GetText(), "");

  // x = 110 lies 10 pixels inside the entry, and y is the middle of its text.
  AtCanvas(plat::EventType::MouseDown, 110, (field.top + field.bottom) / 2, plat::MouseButton::Left);
  AtCanvas(plat::EventType::MouseUp, 110, (field.top + field.bottom) / 2, plat::MouseButton::Left);
  Frames(4);
  EXPECT_EQ(MMTheFocus().GetFocus(), scene.entry);

  Type("Mia");
  Frames(6);
  EXPECT_STREQ(scene.entry->GetText(), "Mia");
  const int inked = CountOnScreen(field, 11);
  EXPECT_GT(inked, 0);
  Queue(KeyEvent(plat::Key::Backspace));
  Frames(3);
  EXPECT_STREQ(scene.entry->GetText(), "Mi");
  const int fewer = CountOnScreen(field, 11);
  EXPECT_GT(fewer, 0);
  // How many pixels a letter covers depends on the font, so the counts are only compared: "Mi"
  // must leave some ink, but less than "Mia".
  EXPECT_LT(fewer, inked);
  // The caret follows the text's end.
  EXPECT_EQ(scene.entry->GetCaret()->GetPosition().x, scene.entry->GetTextArtist()->GetCaretPoint().x);
}

TEST_F(TextCheck, TheCaretBlinksEvery200MsWhileFocusedAndHidesWhenTheFocusGoes) {
  const MMRect field = scene.entry->GetTextArtist()->GetBounds();
  AtCanvas(plat::EventType::MouseDown, 110, (field.top + field.bottom) / 2, plat::MouseButton::Left);
  AtCanvas(plat::EventType::MouseUp, 110, (field.top + field.bottom) / 2, plat::MouseButton::Left);
  Frames(4);
  ASSERT_EQ(MMTheFocus().GetFocus(), scene.entry);
  std::vector<std::uint32_t> changes;
  std::vector<int> caretPixels;
  int hidden = scene.entry->GetCaret()->IsHidden();
  const std::uint32_t start = Now();
  // 1300 ms has room for about six changes 200 ms apart; the test asks for at least five.
  while (Now() - start < 1300) {
    Frames(1);
    if (scene.entry->GetCaret()->IsHidden() != hidden) {
      hidden = scene.entry->GetCaret()->IsHidden();
      changes.push_back(Now());
      // Pushed together with the time, so `caretPixels[i]` is what the screen showed at
      // `changes[i]`.
      caretPixels.push_back(CountOnScreen(scene.entry->GetCaret()->GetBounds(), 12));
    }
  }
  ASSERT_GE(changes.size(), 5u);
  // Starts at 1 because only the gaps between changes are known to be 200 ms; the first change
  // depends on when the focus came. Changes are noticed at the end of a frame, hence the
  // tolerance.
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(changes[i] - changes[i - 1]), 200.0, 10.0) << i;
    // What the screen shows follows the flag: the caret's colour while shown, none while hidden.
    EXPECT_EQ(caretPixels[i] > 0, caretPixels[i - 1] == 0) << i;
  }

  MMTheFocus().SetFocus(nullptr);
  // Losing the focus hides the caret at once, without a frame in between.
  EXPECT_TRUE(scene.entry->GetCaret()->IsHidden());
  const std::size_t seen = changes.size();
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    // A caret that shows again in these 100 frames would add an entry, so an unchanged size means
    // it stayed hidden.
    if (scene.entry->GetCaret()->IsHidden() == 0) changes.push_back(Now());
  }
  EXPECT_EQ(changes.size(), seen);
}

}  // namespace
