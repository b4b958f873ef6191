/*
 * Checks parse_script from both sides: what a good script turns into, and what message a bad one
 * leaves in the error string. Good scripts go through the parse helper, which reports the parser's
 * message on failure, and the tests then look at the four separate lists of the result: timed
 * events, answers, inputs and screenshots. Bad scripts go straight to parse_script and are matched
 * on a piece of the message, line number included. The two tables of cases are run as
 * parameterized tests, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace plat::headless {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed parse
// therefore still comes back as an empty optional, and a caller must check it before reading
// through it.
std::optional<Script> parse(const std::string& text) {
  std::string error;
  auto script = parse_script(text, error);
  EXPECT_TRUE(script) << error;
  return script;
}

// One script line may give several events or none. A click becomes a down and an up at the same
// time, a key likewise, and a text gives one Char event per character, while answer, input and
// screenshot lines go to lists of their own. The text line reaches the parser as "h\"\xE9" and so
// gives three events: h, a quote and the byte 0xE9.
TEST(Script, ReadsEveryVerb) {
  const auto script = parse(
      "# a comment line\n"
      "\n"
      "10 move 5 -6\n"
      "20 press right 7 8   # trailing comment\n"
      "30 release 9 10\n"
      "40 click 11 12\n"
      "50 key f5 shift alt\n"
      "60 char a\n"
      "60 char 13\n"
      "61 text \"h\\\"\\xE9\"\n"
      "70 activate\n"
      "71 deactivate\n"
      "72 close\n"
      "0 answer retry\n"
      "0 answer NO\n"
      "0 input \"Mia\"\n"
      "0 input cancel\n"
      "80 screenshot title-screen\n");
  ASSERT_TRUE(script);
  struct Expected {
    std::uint32_t time;
    EventType type;
  };
  const std::vector<Expected> expected = {
      {10, EventType::MouseMove}, {20, EventType::MouseDown},  {30, EventType::MouseUp},
      {40, EventType::MouseDown}, {40, EventType::MouseUp},    {50, EventType::KeyDown},
      {50, EventType::KeyUp},     {60, EventType::Char},       {60, EventType::Char},
      {61, EventType::Char},      {61, EventType::Char},       {61, EventType::Char},
      {70, EventType::Activate},  {71, EventType::Deactivate}, {72, EventType::Close},
  };
  // Stops here on a wrong count, since the loop and the fixed indexes below would otherwise read
  // past the end.
  ASSERT_EQ(script->events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script->events[i].time_ms, expected[i].time) << i;
    EXPECT_EQ(script->events[i].event.type, expected[i].type) << i;
  }
  const auto& ev = script->events;
  EXPECT_EQ(ev[0].event.pos, (Point{5, -6}));
  EXPECT_EQ(ev[1].event.button, MouseButton::Right);
  EXPECT_EQ(ev[1].event.pos, (Point{7, 8}));
  // The release line names no button, so this checks that left is the default.
  EXPECT_EQ(ev[2].event.button, MouseButton::Left);
  EXPECT_EQ(ev[4].event.pos, (Point{11, 12}));
  EXPECT_EQ(ev[4].event.button, MouseButton::Left);
  EXPECT_EQ(ev[5].event.key, Key::F5);
  EXPECT_EQ(ev[5].event.mods, kShift | kAlt);
  EXPECT_EQ(ev[6].event.key, Key::F5);
  // A single character stands for itself, while the 13 of the next line is taken as a character
  // code.
  EXPECT_EQ(ev[7].event.ch, 'a');
  EXPECT_EQ(ev[8].event.ch, 13);
  EXPECT_EQ(ev[9].event.ch, 'h');
  EXPECT_EQ(ev[10].event.ch, '"');
  EXPECT_EQ(ev[11].event.ch, 0xE9);
  // Answers keep their script order, and the upper-case NO shows that their case does not matter.
  EXPECT_EQ(script->answers, (std::vector<Answer>{Answer::Retry, Answer::No}));
  ASSERT_EQ(script->inputs.size(), 2u);
  EXPECT_EQ(script->inputs[0], std::optional<std::string>("Mia"));
  // A cancelled input is stored as nullopt, which keeps it apart from a text that was typed in.
  EXPECT_EQ(script->inputs[1], std::nullopt);
  ASSERT_EQ(script->shots.size(), 1u);
  EXPECT_EQ(script->shots[0].time_ms, 80u);
  EXPECT_EQ(script->shots[0].name, "title-screen");
}

struct KeyCase {
  const char* name;
  Key key;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

// Each name is parsed as a key line at time 0 with no modifiers, and must give a down and an up
// event.
TEST_P(KeyNames, MapToTheirCodes) {
  const auto script = parse(std::string("0 key ") + GetParam().name);
  ASSERT_TRUE(script);
  ASSERT_EQ(script->events.size(), 2u);
  EXPECT_EQ(script->events[0].event.key, GetParam().key);
  EXPECT_EQ(script->events[0].event.mods, 0);
}

// Letters map to their upper-case code whichever case the script uses, so "a" gives 'A', and "F12"
// is accepted as well as "f1". The names also become part of the test names, where googletest
// allows only letters, digits and underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyNames,
    ::testing::Values(KeyCase{"a", static_cast<Key>('A')}, KeyCase{"Z", static_cast<Key>('Z')},
                      KeyCase{"0", static_cast<Key>('0')}, KeyCase{"9", static_cast<Key>('9')},
                      KeyCase{"return", Key::Return}, KeyCase{"escape", Key::Escape},
                      KeyCase{"tab", Key::Tab}, KeyCase{"backspace", Key::Backspace},
                      KeyCase{"delete", Key::Delete}, KeyCase{"insert", Key::Insert},
                      KeyCase{"home", Key::Home}, KeyCase{"end", Key::End}, KeyCase{"pageup", Key::PageUp},
                      KeyCase{"pagedown", Key::PageDown}, KeyCase{"left", Key::Left},
                      KeyCase{"right", Key::Right}, KeyCase{"up", Key::Up}, KeyCase{"down", Key::Down},
                      KeyCase{"f1", Key::F1}, KeyCase{"F12", Key::F12}, KeyCase{"space", Key::Space}),
    [](const auto& info) { return std::string("key_") + info.param.name; });

struct ErrorCase {
  const char* name;
  const char* text;
  // Only a part of the message, so that its remaining words may change without breaking the test.
  const char* expected_in_error;
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, NameTheLine) {
  std::string error;
  EXPECT_FALSE(parse_script(GetParam().text, error));
  EXPECT_NE(error.find(GetParam().expected_in_error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(
        ErrorCase{"no_time", "move 1 2\n", "line 1: expected a time"},
        ErrorCase{"negative_time", "-5 close\n", "line 1: expected a time"},
        ErrorCase{"time_too_big", "4294967296 close\n", "line 1: expected a time"},
        ErrorCase{"no_verb", "# c\n10\n", "line 2: expected a verb"},
        ErrorCase{"unknown_verb", "10 jump\n", "line 1: unknown verb 'jump'"},
        ErrorCase{"time_backwards", "10 close\n5 close\n", "line 2: time 5 is before"},
        ErrorCase{"move_missing_y", "1 move 3\n", "line 1: expected X Y"},
        ErrorCase{"move_extra", "1 move 3 4 5\n", "line 1: expected X Y"},
        ErrorCase{"move_not_number", "1 move 3 x\n", "line 1: bad coordinates"},
        ErrorCase{"coordinate_too_big", "1 move 40000 0\n", "line 1: bad coordinates"},
        ErrorCase{"bad_button", "1 press middle 3 4\n", "line 1: expected X Y"},
        ErrorCase{"key_unknown", "1 key f13\n", "line 1: unknown key 'f13'"},
        ErrorCase{"key_missing", "1 key\n", "line 1: expected a key name"},
        ErrorCase{"key_bad_modifier", "1 key a super\n", "line 1: unknown modifier 'super'"},
        ErrorCase{"char_code_too_big", "1 char 256\n", "line 1: bad character"},
        ErrorCase{"char_two_letters", "1 char ab\n", "line 1: bad character"},
        ErrorCase{"char_missing", "1 char\n", "line 1: expected one character"},
        ErrorCase{"text_unquoted", "1 text hello\n", "line 1: expected a quoted text"},
        ErrorCase{"text_unclosed", "1 text \"hello\n", "line 1: missing closing quote"},
        ErrorCase{"text_bad_escape", "1 text \"a\\q\"\n", "line 1: unknown escape"},
        ErrorCase{"text_short_hex", "1 text \"\\x4\"\n", "line 1: unknown escape"},
        ErrorCase{"close_with_argument", "1 close now\n", "line 1: unexpected 'now'"},
        ErrorCase{"answer_unknown", "1 answer maybe\n", "line 1: expected ok, cancel"},
        ErrorCase{"input_unquoted", "1 input Mia\n", "line 1: expected a quoted text or cancel"},
        ErrorCase{"screenshot_path", "1 screenshot ../escape\n", "line 1: expected a file name"},
        ErrorCase{"screenshot_dotdot", "1 screenshot ..\n", "line 1: expected a file name"},
        ErrorCase{"screenshot_missing", "1 screenshot\n", "line 1: expected a file name"},
        ErrorCase{"error_on_third_line", "1 close\n2 close\n3 bogus\n", "line 3:"}),
    [](const auto& info) { return std::string(info.param.name); });

// As 131 is odd, any 256 bytes in a row hold each byte value once, zero and newline included. The
// formula is fixed, so a failure can be repeated.
TEST(Script, BinaryGarbageIsAnErrorNotACrash) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  std::string error;
  EXPECT_FALSE(parse_script(garbage, error));
  EXPECT_FALSE(error.empty());
}

// Times 0 and 5 after 100 would be an error on event lines. The last line also shows that an event
// may have the same time as the one before it.
TEST(Script, AnswerAndInputLinesIgnoreTimeOrder) {
  EXPECT_TRUE(parse("100 close\n0 answer ok\n5 input cancel\n100 activate\n"));
}

}  // namespace
}  // namespace plat::headless
