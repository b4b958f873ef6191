// Button panels: which button looks selected, what the listener hears, and when the click sound is on.
#include "classroom/shell/panels/button_panel.h"

#include <string>
#include <vector>

#include "classroom/shell/controls/click_handlers.h"
#include "datakit/classroom/classroom_records.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "shell_test_support.h"

namespace {

namespace dc = datakit::classroom;

// Stands in for the panel's owner and keeps what it is sent, in order of arrival, as "code:value",
// so code 1 with value 2 is held as "1:2".
class Listener : public EventTarget {
 public:
  void HandleEvent(std::uint8_t code, std::int16_t value) override {
    heard.push_back(std::to_string(code) + ":" + std::to_string(value));
  }
  std::vector<std::string> heard;
};

// Gives each test a loaded script with one three-button panel: record 4 lists the ids 10, 11 and
// 12, and those records hold the buttons. Record 19 is left unfilled, which the empty panel test
// relies on.
class ButtonPanelTest : public ShellTest {
 protected:
  static constexpr int kPanel = 4;
  void SetUp() override {
    ShellTest::SetUp();
    datakit::ScriptFileWriter script(20, 0x0000);
    std::vector<std::int32_t> buttons;
    for (int i = 0; i < 3; ++i) {
      dc::ButtonSpec button;
      button.off = static_cast<std::uint16_t>(0x4000 + i);
      button.on = static_cast<std::uint16_t>(0x4010 + i);
      // Gives x positions 10, 70 and 130 in one row; the second is checked as (70, 10) below.
      button.position = {static_cast<std::int16_t>(10 + 60 * i), 10};
      button.layer = 5;
      button.sound = 0x8005;
      dc::button_record(script.record(10 + i), button);
      buttons.push_back(10 + i);
    }
    dc::id_list(script.record(kPanel), buttons);
    LoadScript(script);
  }

  // Button by button, "S" where the click sound is off, which a panel without reselect does exactly for its
  // selected button, and "-" elsewhere.
  static std::string Looks(ButtonPanelBase& panel) {
    std::string looks;
    for (int i = 0; i < panel.Count(); ++i) {
      auto* button = static_cast<PanelButton*>(panel.Button(i));
      // A panel made with reselect leaves the selected button's sound on, so its looks read "---"
      // even while something is selected.
      looks += button->Handler()->SoundEnabled() != 0 ? "-" : "S";
    }
    return looks;
  }

  // Held by the fixture, so it outlives the panels that the test bodies make and point at it.
  Listener listener;
};

TEST_F(ButtonPanelTest, ChoicesSelectionsAndClearing) {
  struct Step {
    std::uint8_t code;  // the event the panel receives: 19 choose, 20 set, 21 clear
    std::int16_t value;
    const char* looks;  // afterwards
    // Only what this step sent, since the loop empties the listener after each step.
    std::vector<std::string> heard;
  };
  struct Case {
    const char* name;
    int initial;
    int reselect;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"the initial selection is shown and not told", 1, 0, {{19, 2, "--S", {"1:2"}}}},
      {"choosing the selected button again is silent", 0, 0, {{19, 0, "S--", {}}}},
      {"with reselect it is told again, with its click sound", 0, 1, {{19, 0, "---", {"1:0"}}}},
      {"setting the selection tells nothing", 0, 0, {{20, 2, "--S", {}}, {19, 1, "-S-", {"1:1"}}}},
      {"after clearing every choice is told", 2, 0, {{21, -1, "---", {}}, {19, 2, "--S", {"1:2"}}}},
      {"indexes outside the panel change nothing",
       1,
       0,
       {{19, 3, "-S-", {}}, {19, -1, "-S-", {}}, {20, 99, "-S-", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new panel for each case keeps selections from carrying over; within a case the steps share
    // it, so setting 2 and then choosing 1 moves the look from "--S" to "-S-". The 1 passed here
    // is the code the listener hears.
    ButtonPanel panel(&listener, kPanel, 1, c.initial, c.reselect);
    ASSERT_EQ(panel.Count(), 3);
    listener.heard.clear();
    for (const Step& step : c.steps) {
      panel.HandleEvent(step.code, step.value);
      EXPECT_EQ(Looks(panel), step.looks);
      EXPECT_EQ(listener.heard, step.heard);
      listener.heard.clear();
    }
  }
}

TEST_F(ButtonPanelTest, ButtonsPostTheirIndexToThePanel) {
  // Code 7 here, so a choice of the second button is heard as "7:1".
  ButtonPanel panel(&listener, kPanel, 7, 0, 0);
  auto* second = static_cast<PanelButton*>(panel.Button(1));
  EXPECT_EQ(second->Artist()->GetPosition(), (MMPoint{70, 10}));
  EXPECT_EQ(second->Handler()->ClickSound(), 0x8005);
  // The press reaches the panel through a posted event, in the next task pass.
  auto* command = static_cast<EventCommand*>(second->Handler()->GetCommand());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->code, SceneEvent::kPanelChoice);
  EXPECT_EQ(command->value, 1);
  command->Post();
  // Posting alone delivers nothing; the choice arrives once the slice below has run.
  EXPECT_TRUE(listener.heard.empty());
  SliceAt(MMApplicationTime() + 10);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"7:1"}));
  EXPECT_EQ(panel.Selection(), 1);
}

TEST_F(ButtonPanelTest, APanelRecordWithoutButtonsIsEmpty) {
  ButtonPanel panel(&listener, 19, 1, 0, 0);
  EXPECT_EQ(panel.Count(), 0);
  // The initial index 0 has no button to select, so the selection is -1, and choosing 0 afterwards
  // is outside the panel and tells nothing.
  EXPECT_EQ(panel.Selection(), -1);
  panel.HandleEvent(19, 0);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
