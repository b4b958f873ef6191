#include "platform/headless/scripted_dialogs.h"

#include "platform/screen/code_page.h"

namespace plat::headless {

Answer first_button(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
      return Answer::Yes;
    case Buttons::RetryCancel:
      return Answer::Retry;
  }
  return Answer::Ok;
}

const char* answer_word(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return "ok";
    case Answer::Cancel:
      return "cancel";
    case Answer::Yes:
      return "yes";
    case Answer::No:
      return "no";
    case Answer::Retry:
      return "retry";
  }
  return "ok";
}

Answer ScriptedDialogs::message_box(const MessageBoxRequest& request) {
  if (let_time_pass_) let_time_pass_();
  Answer answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else if (run_over_ && run_over_()) {
    // Once the run is over, a box that would be retried for ever (a missing disc) must let the program end.
    answer = dismissed_answer(request.buttons);
  } else {
    answer = first_button(request.buttons);
  }
  boxes_.emplace_back(request, answer);
  if (echo_ != nullptr) {
    // In UTF-8, as the terminal reads it; the box's text is Windows-1252.
    std::fprintf(echo_, "headless: message box \"%s\" answered %s:\n",
                 cp1252_to_utf8(request.caption).c_str(), answer_word(answer));
    // Each line of the text indented, so that the box stands apart from the program's other output.
    for (const std::string& line : box_text_lines(request.text))
      std::fprintf(echo_, "  %s\n", cp1252_to_utf8(line).c_str());
    std::fflush(echo_);
  }
  return answer;
}

std::optional<std::string> ScriptedDialogs::text_input(const std::string&, const std::string&,
                                                       const std::string&) {
  if (let_time_pass_) let_time_pass_();
  if (inputs_.empty()) return std::nullopt;
  std::optional<std::string> text = std::move(inputs_.front());
  inputs_.pop_front();
  return text;
}

bool ScriptedDialogs::show_status(const std::string& caption, const std::string& text) {
  status_boxes_.emplace_back(caption, text);
  status_open_ = true;
  return true;
}

}  // namespace plat::headless
