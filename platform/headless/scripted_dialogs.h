// Headless message boxes and text prompts: logged, and answered from queued answers.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace plat::headless {

class ScriptedDialogs : public Dialogs {
 public:
  // `let_time_pass` is called once per box or prompt (a person takes a moment to answer); `run_over` tells
  // whether the run's end time has passed, after which unqueued boxes are dismissed instead of accepted.
  ScriptedDialogs(std::function<void()> let_time_pass, std::function<bool()> run_over)
      : let_time_pass_(std::move(let_time_pass)), run_over_(std::move(run_over)) {}

  Answer message_box(const MessageBoxRequest& request) override;
  std::optional<std::string> text_input(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  bool show_status(const std::string& caption, const std::string& text) override;
  void close_status() override { status_open_ = false; }

  void queue_answer(Answer answer) { answers_.push_back(answer); }
  // nullopt queues a cancelled prompt.
  void queue_input(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  const std::vector<std::pair<MessageBoxRequest, Answer>>& boxes() const { return boxes_; }
  // Every status box shown (caption and text), and whether one is up now.
  const std::vector<std::pair<std::string, std::string>>& status_boxes() const { return status_boxes_; }
  bool status_open() const { return status_open_; }

 private:
  std::function<void()> let_time_pass_;
  std::function<bool()> run_over_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::vector<std::pair<MessageBoxRequest, Answer>> boxes_;
  std::vector<std::pair<std::string, std::string>> status_boxes_;
  bool status_open_ = false;
};

// The answer of a box nobody answered: Ok, Yes, or Retry, the first button of the box.
Answer first_button(Buttons buttons);

}  // namespace plat::headless
