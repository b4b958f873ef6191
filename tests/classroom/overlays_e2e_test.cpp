// The message and medal screens on the title's first scene: what a certificate print ends in for each printer
// answer, what a press of two buttons in one pass does, and the quit question's lines.
#include <memory>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/overlays/medal_earned_overlay.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/title_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/shell/lumora_demo_activity.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_list.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;

using demo::lumora::ActivityLayout;

class Recorder : public EventTarget {
 public:
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    heard.push_back(std::to_string(code) + ":" + std::to_string(value));
  }
  std::vector<std::string> heard;
};

template <typename T>
std::vector<T*> MembersOf(const MMMolecule& molecule) {
  std::vector<T*> found;
  const MMList& list = molecule.Members();
  for (MMListIterator it(list); void* item = list.At(it); it.Next())
    if (T* member = dynamic_cast<T*>(static_cast<MMObject*>(item))) found.push_back(member);
  return found;
}

std::vector<std::string> TextsOf(const MMMolecule& molecule) {
  std::vector<std::string> texts;
  for (TextItem* item : MembersOf<TextItem>(molecule)) texts.emplace_back(item->Artist()->GetText());
  return texts;
}

const std::string kPrintClick = Click(600, ActivityLayout::kPrintX + 60, ActivityLayout::kMedalButtonY + 25);
const std::string kOkClick = Click(1500, ActivityLayout::kOkX + 60, ActivityLayout::kOkY + 25);

TEST(PrintResults, TextNumbersOfTheResults) {
  const int expected[][2] = {{0, 0}, {1, 0}, {2, 37}, {3, 38}, {4, 39}, {5, 40}};
  for (const auto& [result, text] : expected) EXPECT_EQ(PrintResultTextNumber(result), text) << result;
}

// The medal screen's print button under each printer answer: a failure lays message 1016 with the text of its
// result over the screen, which stays until the message's button closes both; a print or a refused dialog
// closes the screen at once. The close command goes out once either way.
TEST(MedalScreen, EveryPrinterAnswerEndsAsTheChildIsTold) {
  struct Case {
    const char* name;
    bool offline;
    plat::PrintStep failAt;
    bool refuseDialog;
    int documents;
    const char* message;  // null: none, the screen closes
  };
  const Case cases[] = {
      {"printed", false, plat::PrintStep::None, false, 1, nullptr},
      {"print dialog cancelled", false, plat::PrintStep::None, true, 0, nullptr},
      {"no printer", true, plat::PrintStep::None, false, 0, "There is no printer to print on."},
      {"the printer cannot be opened", false, plat::PrintStep::Open, false, 0,
       "The printer could not print this."},
      {"a page does not start", false, plat::PrintStep::StartPage, false, 1,
       "The printer could not print this."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    auto& app = run.Make(kPrintClick + kOkClick, 2500, true);
    run.platform->file_printer().config().offline = c.offline;
    run.platform->file_printer().config().fail_at = c.failAt;
    if (c.refuseDialog) run.platform->queue_answer(plat::Answer::Cancel);
    Recorder closed;
    MedalEarnedOverlay* overlay = nullptr;
    std::weak_ptr<char> alive;
    app.checks = {
        {100,
         [&] {
           CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD");
           overlay = new MedalEarnedOverlay(SceneTable[kHubSlot], MedalEarnedOverlay::kMedalRecord, 2, 1,
                                            new EventCommand(&closed, 77, 5));
           alive = overlay->Liveness();
           SceneTable[kHubSlot]->Add(overlay);
         }},
        {1000,
         [&] {
           ASSERT_EQ(alive.expired(), c.message == nullptr);
           if (c.message == nullptr) {
             EXPECT_EQ(closed.heard, std::vector<std::string>{"77:5"});
             return;
           }
           EXPECT_TRUE(overlay->Printed());
           EXPECT_TRUE(closed.heard.empty());
           const auto messages = MembersOf<MessageOverlay>(*overlay);
           ASSERT_EQ(messages.size(), 1u);
           // The text is split over the message's two lines.
           std::string shown;
           for (const std::string& line : TextsOf(*messages[0])) shown += line;
           EXPECT_EQ(shown, c.message);
         }},
        {2000,
         [&] {
           EXPECT_TRUE(alive.expired());
           EXPECT_EQ(closed.heard, std::vector<std::string>{"77:5"});
         }},
    };
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(static_cast<int>(run.platform->file_printer().documents().size()), c.documents);
  }
}

// The medal screen's heading is the disc's medal message, not a print job's name.
TEST(MedalScreen, ItsHeadingSaysAMedalWasEarned) {
  TitleRun run;
  auto& app = run.Make("", 1000, true);
  MedalEarnedOverlay* medal = nullptr;
  app.checks = {{100,
                 [&] {
                   medal = new MedalEarnedOverlay(SceneTable[kHubSlot], MedalEarnedOverlay::kMedalRecord, 0,
                                                  0, nullptr);
                   SceneTable[kHubSlot]->Add(medal);
                 }},
                {500, [&] {
                   const std::vector<std::string> texts = TextsOf(*medal);
                   ASSERT_FALSE(texts.empty());
                   EXPECT_EQ(texts.front(), "You earned a medal!");
                 }}};
  EXPECT_EQ(run.Run(), 1);
}

// Two presses before the next task pass (a double click, two buttons): the screen goes once and only the
// first press counts.
TEST(Overlays, TwoPressesInOnePassCloseOnceAndTheFirstCounts) {
  struct Case {
    const char* name;
    bool medal;
    std::vector<std::pair<std::uint8_t, std::int16_t>> presses;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"a message pressed twice", false, {{60, 1}, {60, 1}}, {"60:1"}},
      {"two buttons of a message", false, {{60, 1}, {255, -1}}, {"60:1"}},
      {"a medal screen closed twice", true, {{51, -1}, {51, -1}}, {"77:5"}},
      {"a medal screen closed by both buttons", true, {{9, 0}, {51, -1}}, {"77:5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    auto& app = run.Make("", 1000);
    Recorder target;
    std::weak_ptr<char> alive;
    EventTarget* overlay = nullptr;
    app.checks = {
        {100,
         [&] {
           TitleScene* scene = SceneTable[kHubSlot];
           if (c.medal) {
             auto* medal = new MedalEarnedOverlay(scene, MedalEarnedOverlay::kMedalRecord, 0, 0,
                                                  new EventCommand(&target, 77, 5));
             scene->Add(medal);
             overlay = medal;
           } else {
             auto* message = new MessageOverlay(&target, MessageOverlay::kQuitRecord, scene, 36, 31000);
             scene->Add(message);
             overlay = message;
           }
           alive = overlay->Liveness();
         }},
        {200,
         [&] {
           for (const auto& [code, value] : c.presses) overlay->HandleEvent(code, value);
         }},
        {400,
         [&] {
           EXPECT_TRUE(alive.expired());
           EXPECT_EQ(target.heard, c.heard);
         }},
    };
    EXPECT_EQ(run.Run(), 1);
  }
}

// The quit question: its text in one line hanging from a quarter of the text area, centred on its middle, and
// a button press that reaches the target only after the message is gone.
TEST(Overlays, TheQuitQuestionShowsItsLineAndHandsOnTheButtonAfterClosing) {
  TitleRun run;
  auto& app = run.Make(Click(600, ActivityLayout::kYesX + 60, ActivityLayout::kYesNoY + 25), 1500, true);
  struct Target : EventTarget {
    std::weak_ptr<char> overlay;
    std::vector<std::string> heard;
    void HandleEvent(std::uint8_t code, std::int16_t value) override {
      heard.push_back(std::to_string(code) + ":" + std::to_string(value) +
                      (overlay.expired() ? " after" : " before"));
    }
  } target;
  MessageOverlay* message = nullptr;
  app.checks = {
      {100,
       [&] {
         message = new MessageOverlay(&target, MessageOverlay::kQuitRecord, SceneTable[kHubSlot], 36, 31000);
         target.overlay = message->Liveness();
         SceneTable[kHubSlot]->Add(message);
       }},
      {300,
       [&] {
         const auto items = MembersOf<TextItem>(*message);
         ASSERT_EQ(items.size(), 1u);
         EXPECT_STREQ(items[0]->Artist()->GetText(), "Do you want to stop now?");
         const MMPoint at = items[0]->Artist()->GetPosition();
         constexpr int left = ActivityLayout::kMessageX + 20, right = ActivityLayout::kMessageX + 380;
         constexpr int top = ActivityLayout::kMessageY + 20, bottom = ActivityLayout::kMessageY + 110;
         EXPECT_EQ(at.x, (left + right) / 2);
         EXPECT_EQ(at.y, top + (bottom - top) / 4);
         EXPECT_NE(message->Channel(), nullptr);  // the record has a spoken line
       }},
      {1000, [&] { EXPECT_EQ(target.heard, std::vector<std::string>{"60:1 after"}); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace

namespace {

// A message of the test's own: no spoken line, one button whose code does not fit in a byte, and a text too
// long for one line.
constexpr std::uint16_t kOwnMessage = 3580, kOwnButton = 3581;
constexpr int kOwnButtonX = 200, kOwnButtonY = 380;

void AddOwnMessage(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  datakit::PictureSpec board;
  board.width = 500;
  board.height = 300;
  board.pixels.assign(500 * 300, demo::lumora::kBoardIndex);
  const int boardIndex = static_cast<int>(pictures.size());
  pictures.push_back(board);
  datakit::PictureSpec button;
  button.width = 100;
  button.height = 40;
  button.pixels.assign(100 * 40, 26);
  const int buttonIndex = static_cast<int>(pictures.size());
  pictures.push_back(button);
  auto& message = script.record(kOwnMessage);
  datakit::classroom::long_row(message, 0, 0x4000 | boardIndex);
  datakit::classroom::point_row(message, 1, {70, 90});
  datakit::classroom::rect_row(message, 3, 220, 200, 420, 300);
  datakit::classroom::long_row(message, 4, kOwnButton);
  datakit::classroom::ButtonSpec look;
  look.off = static_cast<std::uint16_t>(0x4000 | buttonIndex);
  look.on = look.off;
  look.position = {kOwnButtonX, kOwnButtonY};
  look.layer = 20;
  datakit::classroom::button_record(script.record(kOwnButton), look);
  datakit::classroom::long_row(script.record(kOwnButton), 9, 300);
  datakit::classroom::short_row(script.record(kOwnButton), 10, 7);
}

TEST(Overlays, AMessageOfTwoLinesAndAButtonCodeOfItsLowByte) {
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddOwnMessage)) << run.error;
  auto& app = run.Make(Click(600, kOwnButtonX + 50, kOwnButtonY + 20), 1500, true);
  Recorder target;
  MessageOverlay* message = nullptr;
  app.checks = {
      {100,
       [&] {
         // Print failure text 5, "A page could not be printed.", is wider than the rectangle.
         message = new MessageOverlay(&target, kOwnMessage, SceneTable[kHubSlot], 40, 10000);
         SceneTable[kHubSlot]->Add(message);
       }},
      {300,
       [&] {
         EXPECT_EQ(message->Channel(), nullptr);  // no spoken line
         const auto items = MembersOf<TextItem>(*message);
         ASSERT_EQ(items.size(), 2u);
         // The lines hang from the top and the middle of (220, 200, 420, 300), centred on x 320.
         EXPECT_EQ(items[0]->Artist()->GetPosition(), (MMPoint{320, 200}));
         EXPECT_EQ(items[1]->Artist()->GetPosition(), (MMPoint{320, 250}));
         EXPECT_EQ(std::string(items[0]->Artist()->GetText()) + items[1]->Artist()->GetText(),
                   "A page could not be printed.");
       }},
      {1000, [&] { EXPECT_EQ(target.heard, std::vector<std::string>{"44:7"}); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
