/*
 * Routes characters and key commands to a single borrowed holder. A change of focus asks the old
 * holder first, while a focusable that detaches is dropped without being asked, so no pointer to
 * it stays behind.
 */
#include "framework/scene/mm_focus.h"

#include "framework/tasks/mm_task.h"

namespace {

class SetFocusCommand : public MMCommand {
 public:
  SetFocusCommand(MMFocus* holder, MMFocusable* focusable)
      : MMCommand("set focus"), holder_(holder), focusable_(focusable) {}
  MMCommand* Clone() const override { return new (MMDefaultHeap) SetFocusCommand(*this); }
  void Perform() override { holder_->SetFocus(focusable_); }

 private:
  MMFocus* holder_;
  MMFocusable* focusable_;
};

}  // namespace

void MMFocusable::DetachFromEnclosure(MMEnclosure*) {
  MMTheFocus().Drop(this);
}

int MMFocus::SetFocus(MMFocusable* focusable) {
  // Setting the present holder again also goes through FocusLost and FocusGained.
  if (holder_ != nullptr && holder_->FocusLost() == 0) return 0;
  holder_ = focusable;
  if (holder_ != nullptr) holder_->FocusGained();
  return 1;
}

void MMFocus::Drop(MMFocusable* focusable) {
  if (holder_ != focusable || holder_ == nullptr) return;
  // The flag is cleared directly because FocusLost could refuse.
  holder_->focused = 0;
  holder_ = nullptr;
}

int MMFocus::HandleChar(std::uint16_t code) {
  return holder_ != nullptr && holder_->HandleChar(code) != 0 ? 1 : 0;
}

int MMFocus::HandleKeyCommand(int id) {
  return holder_ != nullptr && holder_->HandleKeyCommand(id) != 0 ? 1 : 0;
}

MMFocus& MMTheFocus() {
  static MMFocus focus;
  return focus;
}

MMCommand* MMMakeSetFocusCommand(MMFocus* holder, MMFocusable* focusable) {
  auto* command = new (MMDefaultHeap) SetFocusCommand(holder, focusable);
  command->priority = MMCommand::kBelowRunning;
  return command;
}
