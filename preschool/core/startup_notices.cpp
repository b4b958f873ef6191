/*
 * Decides whether a start-up box is shown at once, kept for later, or folded into the text of an
 * ending. While the engine's start_notices are holding, tell_at_start may queue a notice; then
 * either tell_held_notices shows the queue or held_troubles_for_end turns it into sentences. Both
 * empty the queue and end the holding, so whichever runs first gets the notices.
 */
#include "preschool/core/startup_notices.h"

#include <algorithm>
#include <optional>

#include "preschool/core/engine.h"
#include "preschool/core/file_trouble.h"
#include "preschool/core/messages.h"

namespace pebbrin {

namespace {

void show_now(Engine& engine, const StartupNotice& notice) {
  if (notice.caption == kMessageCaption)
    show_message(engine, notice.text, true);
  else
    show_box(engine, notice.caption, notice.text, plat::BoxIcon::None);
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

void tell_at_start(Engine& engine, StartupNotice notice, bool promises_play) {
  if (engine.start_notices.holding() && (promises_play || advice_for(notice.trouble))) {
    engine.start_notices.hold(std::move(notice));
    return;
  }
  show_now(engine, notice);
}

void tell_held_notices(Engine& engine) {
  if (!engine.start_notices.holding()) return;
  // Holding has already ended when the first box appears, so a notice raised meanwhile is shown
  // and not queued.
  for (const StartupNotice& notice : engine.start_notices.stop_holding()) show_now(engine, notice);
}

std::string held_troubles_for_end(Engine& engine, std::string_view end_text, std::string_view advice_given) {
  std::vector<std::string> unreadable;
  std::string others;
  // These views are used after the notices are destroyed, so advice_for must return text that
  // outlives them.
  std::vector<std::string_view> advice;
  for (const StartupNotice& notice : engine.start_notices.stop_holding()) {
    const std::optional<std::string_view> its_advice = advice_for(notice.trouble);
    if (!its_advice || end_text.find(notice.trouble) != std::string_view::npos) continue;
    if (const std::optional<std::string> subject = read_rights_subject(notice.trouble)) {
      // Each subject is listed once, however many notices name it.
      if (std::find(unreadable.begin(), unreadable.end(), *subject) == unreadable.end())
        unreadable.push_back(*subject);
    } else {
      others += " " + notice.trouble + ".";
    }
    if (*its_advice != advice_given && std::find(advice.begin(), advice.end(), *its_advice) == advice.end())
      advice.push_back(*its_advice);
  }
  std::string text;
  if (!unreadable.empty()) {
    // After an end of the same cause, these are more of it.
    const bool same_cause = advice_given == kReadRightsAdvice;
    // With A and B held after an end of the same cause, this gives " This account may not read A
    // and B either."
    text += " This account may not read " + listed(unreadable) + (same_cause ? " either." : ".");
  }
  text += others;
  for (std::string_view line : advice) text += " " + std::string(line);
  return text;
}

}  // namespace pebbrin
