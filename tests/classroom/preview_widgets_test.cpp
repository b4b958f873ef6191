// The preview tools' widgets: which label of a radio group is highlighted after presses, and what a digit
// field takes.
#include "classroom/studio/preview/preview_widgets.h"

#include <string>
#include <vector>

#include "classroom/shell/controls/labels.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "shell_test_support.h"

namespace {

class PreviewWidgetsTest : public ShellTest {};

// The label colours, one letter each: "S" selected (70), "-" normal (11), "?" anything else.
std::string Looks(const RadioGroup& group) {
  // Builds one letter per label in group order, so a group of three with the last one selected
  // reads "--S", and a label left in some third colour shows up as "?".
  std::string looks;
  for (int i = 0; i < group.Count(); ++i) {
    const std::uint16_t colour = group.Item(i)->Label()->GetStyle().colour;
    looks += colour == RadioGroup::kSelectedColour ? "S" : colour == RadioGroup::kNormalColour ? "-" : "?";
  }
  return looks;
}

RadioGroup* MakeGroup(int n) {
  // Labels are 25 high and start 30 apart, so they never overlap: item 1 spans 30 to 55. The
  // caller deletes the returned group.
  std::vector<FramedLabel*> items;
  for (int i = 0; i < n; ++i)
    items.push_back(
        new FramedLabel({0, static_cast<std::int16_t>(30 * i), 100, static_cast<std::int16_t>(30 * i + 25)},
                        "item", 26, RadioGroup::kNormalColour, 10, nullptr, nullptr, 0));
  return new RadioGroup(std::move(items));
}

TEST_F(PreviewWidgetsTest, RadioGroupPressesMoveTheHighlightOneAtATime) {
  struct Case {
    const char* what;
    std::vector<int> flags;  // pressed labels before one SelectFlagged
    int calls;               // SelectFlagged calls
    const char* looks;
    int selection;
  };
  // With {2, 1} flagged, label order decides, not press order: the first call selects 1 and leaves
  // flag 2 set, so a second call moves on to 2.
  const std::vector<Case> cases = {
      {"another label", {2}, 1, "--S", 2},
      {"the selected label again changes nothing", {0}, 1, "S--", 0},
      {"two pressed: the first in order wins", {2, 1}, 1, "-S-", 1},
      {"the second press stays for the next call", {2, 1}, 2, "--S", 2},
      {"a label outside the group is ignored", {3, -1}, 1, "S--", 0},
  };
  for (const Case& c : cases) {
    RadioGroup* group = MakeGroup(3);
    // Every case starts from label 0, so "S--" with selection 0 means the presses changed nothing.
    group->Select(0);
    for (int i : c.flags) group->SetFlag(i);
    for (int i = 0; i < c.calls; ++i) group->SelectFlagged();
    EXPECT_EQ(Looks(*group), c.looks) << c.what;
    EXPECT_EQ(group->Selection(), c.selection) << c.what;
    delete group;
  }
  RadioGroup* group = MakeGroup(2);
  EXPECT_EQ(Looks(*group), "--");  // nothing highlighted until attached or selected
  // Index 5 is outside a group of two, so the selection stays at -1.
  group->Select(5);
  EXPECT_EQ(group->Selection(), -1);
  delete group;
}

TEST_F(PreviewWidgetsTest, ADigitFieldTakesDigitsUpToItsLengthAndNothingElse) {
  DigitField field(2, {470, 40}, 20, 2, 11, nullptr, 11);
  field.SetText("");
  struct Key {
    std::uint16_t code;
    int taken;
    const char* text;
  };
  // The rows share one field, so order matters. '/' and ':' sit just either side of the digits in
  // ASCII. Once "70" fills both places, '9' is still reported as taken but not added. The low byte
  // of 0x139 is '9', so a code cut to eight bits would return 1 here.
  const std::vector<Key> keys = {{'7', 1, "7"},  {'a', 0, "7"},  {'/', 0, "7"}, {':', 0, "7"},
                                 {'0', 1, "70"}, {'9', 1, "70"}, {13, 0, "70"}, {0x139, 0, "70"}};
  for (const Key& k : keys) {
    EXPECT_EQ(field.HandleChar(k.code), k.taken) << k.code;
    EXPECT_STREQ(field.GetText(), k.text) << k.code;
  }
}

}  // namespace
