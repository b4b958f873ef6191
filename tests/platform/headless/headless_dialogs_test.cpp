#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/scripted_dialogs.h"

namespace plat::headless {
namespace {

MessageBoxRequest box(const char* caption, const char* text, Buttons buttons) {
  MessageBoxRequest r;
  r.caption = caption;
  r.text = text;
  r.buttons = buttons;
  r.icon = BoxIcon::Error;
  return r;
}

struct DefaultCase {
  const char* name;
  Buttons buttons;
  bool run_over;
  Answer expected;
};

class UnansweredBox : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(UnansweredBox, GetsTheFirstButtonUntilTheRunIsOver) {
  const DefaultCase& c = GetParam();
  ScriptedDialogs dialogs(nullptr, [&] { return c.run_over; });
  EXPECT_EQ(dialogs.message_box(box("c", "t", c.buttons)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnansweredBox,
    ::testing::Values(DefaultCase{"ok", Buttons::Ok, false, Answer::Ok},
                      DefaultCase{"ok_cancel", Buttons::OkCancel, false, Answer::Ok},
                      DefaultCase{"yes_no", Buttons::YesNo, false, Answer::Yes},
                      DefaultCase{"retry_cancel", Buttons::RetryCancel, false, Answer::Retry},
                      DefaultCase{"over_ok", Buttons::Ok, true, Answer::Ok},
                      DefaultCase{"over_ok_cancel", Buttons::OkCancel, true, Answer::Cancel},
                      DefaultCase{"over_yes_no", Buttons::YesNo, true, Answer::No},
                      DefaultCase{"over_retry_cancel", Buttons::RetryCancel, true, Answer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedDialogs, QueuedAnswersComeInOrderAndEveryBoxIsLogged) {
  int moments = 0;
  ScriptedDialogs dialogs([&] { ++moments; }, [] { return false; });
  dialogs.queue_answer(Answer::Cancel);
  dialogs.queue_answer(Answer::No);
  EXPECT_EQ(dialogs.message_box(box("Disc", "Insert the disc", Buttons::RetryCancel)), Answer::Cancel);
  EXPECT_EQ(dialogs.message_box(box("Quit", "Really?", Buttons::YesNo)), Answer::No);
  EXPECT_EQ(dialogs.message_box(box("Note", "Done", Buttons::Ok)), Answer::Ok);  // queue empty again
  ASSERT_EQ(dialogs.boxes().size(), 3u);
  EXPECT_EQ(dialogs.boxes()[0].first.caption, "Disc");
  EXPECT_EQ(dialogs.boxes()[0].first.text, "Insert the disc");
  EXPECT_EQ(dialogs.boxes()[0].first.buttons, Buttons::RetryCancel);
  EXPECT_EQ(dialogs.boxes()[0].first.icon, BoxIcon::Error);
  EXPECT_EQ(dialogs.boxes()[0].second, Answer::Cancel);
  EXPECT_EQ(dialogs.boxes()[1].first.caption, "Quit");
  EXPECT_EQ(dialogs.boxes()[1].second, Answer::No);
  EXPECT_EQ(dialogs.boxes()[2].second, Answer::Ok);
  EXPECT_EQ(moments, 3);
}

TEST(ScriptedDialogs, TextInputTakesQueuedAnswersElseCancels) {
  ScriptedDialogs dialogs(nullptr, nullptr);
  dialogs.queue_input("Mia");
  dialogs.queue_input(std::nullopt);
  EXPECT_EQ(dialogs.text_input("Name", "Your name?", ""), std::optional<std::string>("Mia"));
  EXPECT_EQ(dialogs.text_input("Name", "Your name?", "x"), std::nullopt);
  EXPECT_EQ(dialogs.text_input("Name", "Your name?", "x"), std::nullopt);
}

}  // namespace
}  // namespace plat::headless
