// The text tool on a page: the entry's keys (the 200th and 201st character of a line, Return, Backspace
// across lines, codes below 32 and the negative codes of the on-screen keyboard), a block typed, picked up,
// carried and dropped, pressed into the page by a press elsewhere or a tool change, undo, a new size while
// typing, the on-screen keyboard's keys, and the youngest grades' colour and keyboard.
#include "classroom/studio/tools/text_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/keyboard/on_screen_keyboard.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/studio/tools/paint_text_entry.h"
#include "classroom/studio/tools/painting_tools.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "tests/classroom_studio/studio_tools_support.h"

namespace {

using namespace studio_test;

enum TextRecord : std::uint16_t {
  kTextTool = 110,
  kMovePointer = 111,
  kSizes = 112,
  kTextPointer = 113,
  kTextSizePanel = 114,
  kSmallButton = 115,
  kLargeButton = 116,
  kKeyRow = 117,
  kKeyboard = TextTool::kYoungKeyboardRecord,
};
constexpr std::uint16_t kPlaceSound = 0x7021;
constexpr std::uint16_t kPickUpSound = 0x7022;
constexpr std::int16_t kSmallHeight = 12;
constexpr std::int16_t kLargeHeight = 24;
constexpr std::uint8_t kRed = 25;

std::vector<std::string> LineTexts(PaintTextEntry& entry) {
  std::vector<std::string> texts;
  for (int i = 0; i < entry.LineCount(); ++i) texts.emplace_back(entry.Line(i).Text());
  return texts;
}

int Count(const Rows& rows, char letter) {
  int n = 0;
  for (const std::string& row : rows)
    for (char c : row) n += c == letter ? 1 : 0;
  return n;
}

// The colour panel as the text tool sees it: a colour, and whether it is shown.
class FakeColourPanel : public ColourPanelBase {
 public:
  using ColourPanelBase::ColourPanelBase;
  std::uint8_t GetColourIndex() override { return kRed; }
  void SetHidden(int flag) override { hidden = flag; }
  int hidden = -1;
};

class TextToolTest : public StudioToolsTest {
 protected:
  void AddRecords(datakit::ScriptFileWriter& script) override {
    movePointer = pictures.Make({"a"});
    textPointer = pictures.Make({"b"});
    keyCap = pictures.Make({"cc", "cc"});
    auto& text = script.record(kTextTool);
    text.tagged(0, {kMovePointer}).tagged(1, {kSizes}).tagged(3).long_at(2, 700);
    text.tagged(5).long_at(2, kPlaceSound).tagged(6).long_at(2, kPickUpSound);
    for (int grade = 0; grade < 4; ++grade) text.tagged(7, {kTextPointer});
    script.record(kMovePointer).tagged(0).long_at(2, Id(movePointer)).tagged(1, {1, 1});
    script.record(kTextPointer).tagged(0).long_at(2, Id(textPointer)).tagged(1, {0, 0});
    script.record(kSizes).tagged(0, {kTextSizePanel}).tagged(1, {kSmallHeight}).tagged(1, {kLargeHeight});
    std::vector<std::int32_t> buttons;
    for (const TextRecord button : {kSmallButton, kLargeButton}) {
      datakit::classroom::ButtonSpec sizeButton;
      sizeButton.position = {static_cast<std::int16_t>(4 * button), 440};
      datakit::classroom::button_record(script.record(button), sizeButton);
      buttons.push_back(button);
    }
    datakit::classroom::id_list(script.record(kTextSizePanel), buttons);
    // The youngest grades' keyboard: one row of three keys, A to C.
    script.record(kKeyboard).tagged(0).long_at(2, 700).tagged(2, {10}).tagged(4, {kKeyRow});
    script.record(kKeyRow)
        .tagged(0)
        .long_at(2, Id(keyCap))
        .tagged(1, {20, 300})
        .tagged(2, {65})
        .tagged(3, {4, 0})
        .tagged(4, {60})
        .tagged(5, {3});
  }

  void SetUp() override {
    StudioToolsTest::SetUp();
    MakePalette();
    // A page large enough for letters: 240 x 120, white.
    palette->Page()->StartWithColour({100, 100}, {340, 220}, Letters().at('w'), {-1, -1});
    palette->Page()->View().Commit();
    panel = new FakeColourPanel(palette.get(), &scene);
    palette->SetColourPanel(panel);
    palette->SetTool(new BrushTool(palette.get(), &scene, kBrush), 0);
  }
  void TearDown() override {
    ResetTitleGlobals();
    StudioToolsTest::TearDown();
  }

  TextTool& SelectText() {
    tool = new TextTool(palette.get(), &scene, kTextTool);
    palette->SetTool(tool, 3);
    palette->SelectTool(3);
    return *tool;
  }

  static constexpr std::uint16_t kPress = kMMButtonDown | kMMPressedNow;
  void Press(MMPoint p) {
    tool->Interactor().HandleEvent({p.x, p.y, kPress});
    tool->Interactor().HandleEvent({p.x, p.y, kMMReleasedNow});
  }
  void Move(MMPoint p) { tool->Interactor().HandleEvent({p.x, p.y, 0}); }
  void Type(const std::string& text) {
    for (char c : text) tool->HandleChar(static_cast<std::uint8_t>(c));
  }
  // A point inside the typed block.
  MMPoint InBlock() {
    const MMRect r = tool->Entry()->GetBounds();
    return {static_cast<std::int16_t>(r.left + 3), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  Rows Shown() { return PixelRows(*palette->Page()->View().Shown()); }

  MMPicture movePointer, textPointer, keyCap;
  FakeColourPanel* panel = nullptr;
  TextTool* tool = nullptr;
};

TEST_F(TextToolTest, EntryKeys) {
  // A page wide enough for a line of 200 characters.
  palette->Page()->StartWithColour({100, 100}, {1600, 220}, Letters().at('w'), {-1, -1});
  SelectText();
  Press({110, 110});
  PaintTextEntry& entry = *tool->Entry();
  const int down = PaintTextEntry::kDelete;
  const int ret = PaintTextEntry::kReturn;
  struct Step {
    const char* name;
    // A character (as the 16-bit code the scene hands on), or a key command when `command` is set.
    int code;
    bool command;
    int taken;
    std::vector<std::string> lines;
  };
  const std::string full(TextTool::kMaximumLine - 1, 'x');
  std::vector<Step> steps = {
      {"Backspace on the only, empty line", down, true, 1, {""}},
      {"a letter", 'a', false, 1, {"a"}},
      {"a code below 32 is not taken", 31, false, 0, {"a"}},
      {"the blank is the first code taken", 32, false, 1, {"a "}},
      {"an on-screen key from 128 up arrives negative and types nothing",
       static_cast<std::uint16_t>(static_cast<std::int16_t>(-23)),
       false,
       0,
       {"a "}},
      {"the lowest negative code",
       static_cast<std::uint16_t>(static_cast<std::int16_t>(-128)),
       false,
       0,
       {"a "}},
      {"a character of the upper half from the real keyboard", 0xE9, false, 1, {"a \xE9"}},
      {"Return starts a new line", ret, true, 1, {"a \xE9", ""}},
      {"Backspace at the start of the second line goes back to the end of the first",
       down,
       true,
       1,
       {"a \xE9"}},
      {"and takes the first line's last character next", down, true, 1, {"a "}},
      {"Enter starts a new line too", PaintTextEntry::kEnter, true, 1, {"a ", ""}},
      {"another key command is not taken", 1013, true, 0, {"a ", ""}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int taken = step.command ? tool->HandleKeyCommand(step.code)
                                   : tool->HandleChar(static_cast<std::uint16_t>(step.code));
    EXPECT_EQ(taken, step.taken);
    EXPECT_EQ(LineTexts(entry), step.lines);
  }
  // The second line: the 200th character is typed, the 201st dropped (but taken).
  Type(full);
  EXPECT_EQ(tool->HandleChar('y'), 1);
  EXPECT_EQ(entry.Line(1).Length(), 200);
  EXPECT_EQ(tool->HandleChar('z'), 1);
  EXPECT_EQ(entry.Line(1).Length(), 200);
  EXPECT_EQ(entry.Line(1).Text()[199], 'y');
  // Each new line goes one line height below the one above.
  EXPECT_EQ(entry.Line(1).GetPosition().y - entry.Line(0).GetPosition().y, entry.LineHeight());
  EXPECT_GT(entry.LineHeight(), kSmallHeight / 2);
}

TEST_F(TextToolTest, ABlockIsTypedCarriedDroppedAndPressedInByAPressElsewhere) {
  SelectText();
  EXPECT_EQ(tool->HandleChar('a'), 0);  // no text yet: not taken
  sounds.clear();
  Press({110, 110});
  EXPECT_EQ(sounds, (std::vector<std::string>{"once " + std::to_string(kPlaceSound)}));
  ASSERT_NE(tool->Entry(), nullptr);
  EXPECT_EQ(MMTheFocus().GetFocus(), tool->Entry());
  EXPECT_EQ(tool->Typing(), 1);
  EXPECT_EQ(tool->Entry()->Line(0).GetPosition(), (MMPoint{110, 110}));
  Type("Hi");
  // In the panel's colour, above the drawing: nothing on the page yet.
  EXPECT_EQ(tool->Entry()->Line(0).Style().colour, kRed);
  EXPECT_EQ(Count(Shown(), 'r'), 0);

  sounds.clear();
  const MMPoint grab = InBlock();
  Move(grab);
  EXPECT_EQ(palette->PointerArtist()->GetPicture().GetId(), movePointer.GetId());
  Press(grab);
  EXPECT_EQ(tool->Interactor().GetMode(), TextInteractor::kCarrying);
  EXPECT_EQ(tool->Typing(), 0);
  EXPECT_NE(tool->Entry()->Caret().IsHidden(), 0);
  EXPECT_EQ(sounds, (std::vector<std::string>{"once " + std::to_string(kPickUpSound)}));
  EXPECT_EQ(tool->HandleChar('x'), 1);  // taken and dropped while carried
  EXPECT_EQ(LineTexts(*tool->Entry()), (std::vector<std::string>{"Hi"}));
  // The block follows the pointer, held where it was taken.
  Move({static_cast<std::int16_t>(grab.x + 30), static_cast<std::int16_t>(grab.y + 40)});
  EXPECT_EQ(tool->Entry()->Line(0).GetPosition(), (MMPoint{140, 150}));
  Press({static_cast<std::int16_t>(grab.x + 30), static_cast<std::int16_t>(grab.y + 40)});
  EXPECT_EQ(tool->Entry()->Line(0).GetPosition(), (MMPoint{140, 150}));
  EXPECT_EQ(tool->Interactor().GetMode(), TextInteractor::kTyping);
  EXPECT_EQ(tool->Typing(), 1);
  Type("!");
  EXPECT_EQ(LineTexts(*tool->Entry()), (std::vector<std::string>{"Hi!"}));

  // A press away from the block: the text goes into the page, a new entry starts at the press.
  palette->ClearPageChanged();
  Press({110, 200});
  const Rows pressed = Shown();
  EXPECT_GT(Count(pressed, 'r'), 5);
  // Only where the block was dropped (page rows from 40 down), none where it was typed first.
  for (int y = 0; y < 35; ++y)
    EXPECT_EQ(pressed[static_cast<std::size_t>(y)].find('r'), std::string::npos) << y;
  EXPECT_EQ(palette->PageChanged(), 1);
  EXPECT_EQ(tool->Entry()->Line(0).GetPosition(), (MMPoint{110, 200}));
  EXPECT_EQ(LineTexts(*tool->Entry()), (std::vector<std::string>{""}));
  // Pressed in without an undo copy: the undo point is still the blank page.
  Type("x");
  palette->Undo();  // hides the new text
  palette->SelectTool(0);
  palette->Undo();
  EXPECT_EQ(Count(Shown(), 'r'), 0);
}

TEST_F(TextToolTest, UndoHidesAndShowsTheTextAndPutsACarriedBlockBack) {
  SelectText();
  Press({110, 110});
  Type("ab");
  EXPECT_EQ(tool->Undo(), 1);
  EXPECT_EQ(tool->Visible(), 0);
  EXPECT_EQ(tool->Typing(), 0);
  EXPECT_NE(tool->Entry()->Line(0).IsHidden(), 0);
  EXPECT_EQ(tool->Undo(), 1);
  EXPECT_EQ(tool->Visible(), 1);
  EXPECT_EQ(tool->Typing(), 1);
  EXPECT_EQ(tool->Entry()->Line(0).IsHidden(), 0);
  const MMPoint grab = InBlock();
  Press(grab);
  Move({static_cast<std::int16_t>(grab.x + 50), static_cast<std::int16_t>(grab.y + 50)});
  EXPECT_EQ(tool->Undo(), 1);
  EXPECT_EQ(tool->Interactor().GetMode(), TextInteractor::kTyping);
  EXPECT_EQ(tool->Typing(), 1);
  EXPECT_EQ(tool->Interactor().Anchor(), (MMPoint{110, 110}));
  EXPECT_EQ(tool->Entry()->Line(0).GetPosition(), (MMPoint{110, 110}));
  // With no text shown the page undoes.
  tool->Commit(1);
  EXPECT_EQ(tool->Undo(), 0);
}

TEST_F(TextToolTest, AToolChangePressesTheTextInWithAnUndoPoint) {
  SelectText();
  Press({110, 110});
  Type("Hello");
  Type("\r");  // a control code from the keyboard types nothing
  tool->HandleKeyCommand(PaintTextEntry::kReturn);
  Type("you");
  palette->ClearPageChanged();
  palette->SelectTool(0);
  const Rows pressed = Shown();
  EXPECT_GT(Count(pressed, 'r'), 10);
  EXPECT_EQ(palette->PageChanged(), 1);
  EXPECT_NE(tool->Entry()->Line(0).IsHidden(), 0);
  EXPECT_EQ(tool->Typing(), 0);
  // Not taken by a tool that no longer types.
  EXPECT_EQ(tool->HandleChar('q'), 1);
  palette->Undo();
  EXPECT_EQ(Count(Shown(), 'r'), 0);
}

TEST_F(TextToolTest, ANewSizeWhileTypingChangesEveryLineAndRespacesThem) {
  SelectText();
  Press({110, 110});
  Type("a");
  tool->HandleKeyCommand(PaintTextEntry::kReturn);
  Type("b");
  PaintTextEntry& entry = *tool->Entry();
  const std::int16_t smallStep = entry.LineHeight();
  MMFont* const small = tool->Font();
  tool->HandleEvent(TextTool::kSelectSize, 1);
  EXPECT_NE(tool->Font(), small);
  EXPECT_EQ(entry.Line(0).Style().font, tool->Font());
  EXPECT_EQ(entry.Line(1).Style().font, tool->Font());
  EXPECT_GT(entry.LineHeight(), smallStep);
  EXPECT_EQ(entry.Line(0).GetPosition(), (MMPoint{110, 110}));
  EXPECT_EQ(entry.Line(1).GetPosition().y, 110 + entry.LineHeight());
  // A size the record has no height for is refused.
  MMFont* const large = tool->Font();
  tool->HandleEvent(TextTool::kSelectSize, 2);
  EXPECT_EQ(tool->Font(), large);
}

// Text typed near the page's edges, and where it is then: the block is kept on the page.
struct EdgeCase {
  const char* name;
  int size;
  MMPoint press;
  // '\n' is Return.
  std::string typed;
  // The lines expected; not looked at when empty.
  std::vector<std::string> lines;
  // Where the block is carried to and dropped; nowhere when x is 0.
  MMPoint carriedTo{0, 0};
};

class TextAtThePageEdges : public TextToolTest, public testing::WithParamInterface<EdgeCase> {};

// Every pixel the lines show is a pixel of the page, and pressing them in keeps every one.
TEST_P(TextAtThePageEdges, WhatTheTextShowsIsWhatThePageKeeps) {
  const EdgeCase& c = GetParam();
  const MMRect page = palette->Page()->View().GetBounds();
  SelectText();
  tool->HandleEvent(TextTool::kSelectSize, c.size);
  Press(c.press);
  for (char ch : c.typed) {
    if (ch == '\n')
      EXPECT_EQ(tool->HandleKeyCommand(PaintTextEntry::kReturn), 1);
    else
      EXPECT_EQ(tool->HandleChar(static_cast<std::uint8_t>(ch)), 1);
  }
  PaintTextEntry& entry = *tool->Entry();
  if (c.carriedTo.x != 0) {
    Press(InBlock());
    Move(c.carriedTo);
    Press(c.carriedTo);
  }
  if (!c.lines.empty()) EXPECT_EQ(LineTexts(entry), c.lines);
  const MMRect ink = entry.InkBounds();
  EXPECT_GE(ink.left, page.left);
  EXPECT_GE(ink.top, page.top);
  EXPECT_LE(ink.right, page.right);
  EXPECT_LE(ink.bottom, page.bottom);
  // The lines as the screen shows them, drawn on a sheet larger than the screen.
  auto sheet = MMCanvas::Create({0, 0, 700, 500}, paint_test::TestPalette());
  ASSERT_NE(sheet, nullptr);
  sheet->FillRect(sheet->GetBounds(), Letters().at('w'));
  for (int i = 0; i < entry.LineCount(); ++i) entry.Line(i).Draw(*sheet);
  const Rows shown = PixelRows(*sheet);
  int onPage = 0;
  for (int y = page.top; y < page.bottom; ++y)
    for (int x = page.left; x < page.right; ++x)
      onPage += shown[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'r' ? 1 : 0;
  EXPECT_GT(onPage, 10);
  EXPECT_EQ(Count(shown, 'r'), onPage) << "text shown off the page";
  palette->SelectTool(0);
  EXPECT_EQ(Count(Shown(), 'r'), onPage) << "text shown on the page that the page does not keep";
}

INSTANTIATE_TEST_SUITE_P(
    TextTool, TextAtThePageEdges,
    testing::Values(
        EdgeCase{"TwoLargeLinesAtTheBottomEdge", 1, {200, 215}, "Cat\nDog", {"Cat", "Dog"}},
        EdgeCase{"ASmallLineOnTheBottomRow", 0, {130, 219}, "Big", {"Big"}},
        EdgeCase{"ALineTypedPastTheRightEdge", 0, {330, 150}, "Hello there", {"Hello there"}},
        EdgeCase{"AClickOnTheTopRow", 1, {150, 100}, "Top", {"Top"}},
        EdgeCase{"MoreLinesThanThePageHasRoomFor", 1, {110, 105}, "a\nb\nc\nd\ne\nf\ng", {}},
        EdgeCase{"ALineWiderThanThePage", 1, {110, 150}, std::string(60, 'W'), {}},
        EdgeCase{"ABlockCarriedToTheBottomRightCorner", 1, {110, 110}, "Hi\nyou", {"Hi", "you"}, {339, 219}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// A new size in which the text shown would not fit on the page is refused, on the panel too.
TEST_F(TextToolTest, ASizeTheTextWouldNotFitThePageInIsRefused) {
  SelectText();
  Press({110, 105});
  for (char c : std::string("abcde")) {
    tool->HandleChar(static_cast<std::uint8_t>(c));
    tool->HandleKeyCommand(PaintTextEntry::kReturn);
  }
  ASSERT_EQ(tool->Entry()->LineCount(), 6);
  MMFont* const small = tool->Font();
  tool->SizePanel()->Select(1);
  EXPECT_EQ(tool->Font(), small);
  EXPECT_EQ(tool->SizePanel()->Selection(), 0);
  EXPECT_EQ(tool->Entry()->Line(0).Style().font, small);
  // Once the text is pressed in, the size is free again.
  palette->SelectTool(0);
  palette->SelectTool(3);
  tool->SizePanel()->Select(1);
  EXPECT_NE(tool->Font(), small);
  EXPECT_EQ(tool->SizePanel()->Selection(), 1);
}

TEST_F(TextToolTest, OnScreenKeysTypeOnlyWhileTyping) {
  SelectText();
  tool->TypeKey('A');  // nothing to type into yet
  Press({110, 110});
  for (const std::int16_t key :
       {std::int16_t{'A'}, std::int16_t{'B'}, TextTool::kNewLineKey, std::int16_t{'C'}, std::int16_t{-23},
        TextTool::kBackKey, TextTool::kBackKey})
    tool->HandleEvent(TextTool::kKey, key);
  EXPECT_EQ(LineTexts(*tool->Entry()), (std::vector<std::string>{"AB"}));
  Press(InBlock());  // carried: keys do nothing
  tool->HandleEvent(TextTool::kKey, 'D');
  EXPECT_EQ(LineTexts(*tool->Entry()), (std::vector<std::string>{"AB"}));
}

TEST_F(TextToolTest, OlderGradesTypeInThePanelsColourWithoutAKeyboard) {
  SelectText();
  EXPECT_EQ(tool->Keyboard(), nullptr);
  EXPECT_EQ(panel->hidden, 0);
  EXPECT_TRUE(palette->InScene(tool->SizePanel()));
  Press({110, 110});
  EXPECT_EQ(tool->Entry()->Line(0).Style().colour, kRed);
  // A colour chosen while typing recolours the text.
  palette->SetColour(Letters().at('g'));
  EXPECT_EQ(tool->Entry()->Line(0).Style().colour, Letters().at('g'));
  palette->SelectTool(0);
  EXPECT_FALSE(palette->InScene(tool->SizePanel()));
}

TEST_F(TextToolTest, APickUpAndDropWithoutAMoveLeavesTheBlockWhereItWas) {
  SelectText();
  Press({110, 110});
  Type("Hi");
  tool->HandleKeyCommand(PaintTextEntry::kReturn);
  Type("you");
  for (int round = 0; round < 3; ++round) {
    const MMPoint grab = InBlock();
    Press(grab);
    ASSERT_EQ(tool->Interactor().GetMode(), TextInteractor::kCarrying);
    Press(grab);
  }
  EXPECT_EQ(tool->Entry()->Line(0).GetPosition(), (MMPoint{110, 110}));
  EXPECT_EQ(tool->Entry()->Line(1).GetPosition(),
            (MMPoint{110, static_cast<std::int16_t>(110 + tool->Entry()->LineHeight())}));
}

TEST_F(TextToolTest, TheYoungestGradesTypeInTheTextColourOnTheScreensKeyboard) {
  for (const std::uint8_t grade : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(grade);
    GradeIndex = grade;
    palette->SelectTool(0);
    SelectText();
    ASSERT_NE(tool->Keyboard(), nullptr);
    EXPECT_EQ(tool->Keyboard()->KeyCount(0), 3);
    EXPECT_TRUE(palette->InScene(tool->Keyboard()));
    EXPECT_EQ(panel->hidden, 1);
    Press({110, 110});
    EXPECT_EQ(tool->Entry()->Line(0).Style().colour, 11);
    palette->SelectTool(0);
    EXPECT_FALSE(palette->InScene(tool->Keyboard()));
  }
}

}  // namespace
