// The on-screen keyboard built from its records: keys per row with wrapping codes, blank labels for what is
// not printable, places from the first key and the step, an optional background, and the event a key press
// sends.
#include "classroom/shell/keyboard/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include "datakit/classroom/classroom_records.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "shell_test_support.h"

namespace {

namespace dc = datakit::classroom;

// Codes and values are parallel: entry i of both vectors comes from the same event.
class Receiver : public EventTarget {
 public:
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    codes.push_back(code);
    values.push_back(value);
  }
  std::vector<int> codes, values;
};

class OnScreenKeyboardTest : public ShellTest {
 protected:
  // Keyboard record 10 with key rows 11.. as given: (first code, count, origin, step).
  struct Row {
    std::int16_t code, count;
    dc::Point origin, step;
  };
  // Builds the script in memory and loads it, so a test must call this before it constructs the
  // keyboard from record 10. Key rows take records 11 + i and the background takes record 30, so a
  // twentieth row (i = 19) would collide with the background.
  void Write(const std::vector<Row>& rows, bool background) {
    datakit::ScriptFileWriter script(40, 0x0000);
    dc::title_strings(script.record(0), {"Times"});
    auto& keyboard = script.record(10);
    dc::long_row(keyboard, 0, 0);
    dc::short_row(keyboard, 2, 16);
    if (background) {
      dc::long_row(keyboard, 3, 30);
      dc::script_item(script.record(30), 0xFFFF, {0, 0}, 5);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int id = 11 + static_cast<int>(i);
      auto& row = script.record(id);
      dc::long_row(row, 0, 0xFFFF);
      dc::point_row(row, 1, rows[i].origin);
      dc::short_row(row, 2, rows[i].code);
      dc::point_row(row, 3, rows[i].step);
      dc::short_row(row, 4, 70);
      dc::short_row(row, 5, rows[i].count);
      // Adds one entry per key row in the order given, so the row indices used in the tests match
      // positions in the vector.
      dc::long_row(keyboard, 4, id);
    }
    LoadScript(script);
  }
  // As a fixture member it outlives the keyboard local to each test, which is given its address.
  Receiver receiver;
};

TEST_F(OnScreenKeyboardTest, CodesWrapWithinOneByteAndLabelsShowOnlyPrintableCharacters) {
  Write({{250, 10, {10, 20}, {30, 0}}, {8, 1, {400, 300}, {0, 0}}, {'A', 3, {5, 100}, {0, 40}}}, false);
  OnScreenKeyboard keyboard(10, &receiver);
  EXPECT_EQ(keyboard.Background(), nullptr);
  ASSERT_EQ(keyboard.RowCount(), 3);
  ASSERT_EQ(keyboard.KeyCount(0), 10);
  // Ten codes from 250: the sixth is 255, and the next, 256, wraps to 0, so the last, 259, becomes
  // 3.
  const int wrapped[] = {250, 251, 252, 253, 254, 255, 0, 1, 2, 3};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(keyboard.Key(0, i)->Code(), wrapped[i]) << i;
    EXPECT_EQ(keyboard.Key(0, i)->KeyCap()->GetPosition().x, 10 + 30 * i);
    EXPECT_EQ(keyboard.Key(0, i)->KeyCap()->GetPosition().y, 20);
    EXPECT_STREQ(keyboard.Key(0, i)->Label()->GetText(), " ");
  }
  EXPECT_STREQ(keyboard.Key(1, 0)->Label()->GetText(), " ");  // the backspace key
  // The third key lies two steps below the origin: 100 + 2 * 40 = 180.
  EXPECT_EQ(keyboard.Key(2, 2)->KeyCap()->GetPosition().y, 180);
  EXPECT_STREQ(keyboard.Key(2, 2)->Label()->GetText(), "C");
  // One past the last key, then one past the last row: both must give null.
  EXPECT_EQ(keyboard.Key(2, 3), nullptr);
  EXPECT_EQ(keyboard.Key(3, 0), nullptr);
}

TEST_F(OnScreenKeyboardTest, EmptyRowsAndABackground) {
  // A row with a count of zero still counts as a row; it just has no keys.
  Write({{'A', 0, {0, 0}, {10, 0}}}, true);
  OnScreenKeyboard keyboard(10, &receiver);
  EXPECT_NE(keyboard.Background(), nullptr);
  EXPECT_EQ(keyboard.RowCount(), 1);
  EXPECT_EQ(keyboard.KeyCount(0), 0);
}

TEST_F(OnScreenKeyboardTest, LabelsAndEventValues) {
  struct Case {
    std::uint8_t code;
    char label;
    std::int16_t value;
  };
  // The cases sit on both edges of the printable range, 32 to 126. Event values read the code as a
  // signed byte: 128 becomes 128 - 256 = -128, and 255 becomes -1.
  for (const Case c : {Case{'A', 'A', 65}, Case{' ', ' ', 32}, Case{8, ' ', 8}, Case{14, ' ', 14},
                       Case{'~', '~', 126}, Case{127, ' ', 127}, Case{128, ' ', -128}, Case{255, ' ', -1}}) {
    // Widened to int so that a failure prints the number, not a raw character.
    EXPECT_EQ(OnScreenKey::LabelCharacter(c.code), c.label) << int{c.code};
    EXPECT_EQ(OnScreenKeyboard::EventValue(c.code), c.value) << int{c.code};
  }
}

}  // namespace
