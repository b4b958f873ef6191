/*
 * Keeps one interactor current across the program, with its cursor on display, and posts commands
 * for events that pass the filter and the acceptance test. Event interactors return 0 even after
 * firing, so they do not capture the mouse.
 */
#include "framework/scene/mm_interactor.h"

#include "framework/app/mm_cursor_manager.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/tasks/mm_task.h"

namespace {

MMCursor* DefaultCursor() {
  return MMTheCursorManager != nullptr ? MMTheCursorManager->defaultCursor : nullptr;
}

void ShowCursor(MMCursor* cursor) {
  // A null cursor falls back to the manager's default, and without a manager nothing is shown.
  if (MMTheCursorManager != nullptr)
    MMTheCursorManager->SetCursor(cursor != nullptr ? cursor : DefaultCursor());
}

}  // namespace

MMInteractor::MMInteractor() : cursor_(DefaultCursor()) {}

MMInteractor::MMInteractor(MMCommand* command, MMCursor* cursor) : command_(command), cursor_(cursor) {}

MMInteractor::~MMInteractor() {
  // Otherwise current_ would dangle. Derived parts are already destroyed here, so the base
  // Deactivate runs, not an override.
  if (current_ == this) SetCurrent(nullptr);
  delete command_;
}

void MMInteractor::Activate() {
  ShowCursor(cursor_);
}

void MMInteractor::Fire() {
  if (command_ != nullptr) command_->Post();
}

void MMInteractor::SetCurrent(MMInteractor* interactor) {
  if (interactor == current_) return;
  if (current_ != nullptr) current_->Deactivate();
  current_ = interactor;
  if (current_ != nullptr) {
    current_->Activate();
  } else {
    ShowCursor(nullptr);
  }
}

void MMInteractor::SetCommand(MMCommand* command) {
  // Without this check, passing the same command again would delete it and keep the dead pointer.
  if (command == command_) return;
  delete command_;
  command_ = command;
}

void MMInteractor::SetCursor(MMCursor* cursor) {
  cursor_ = cursor;
  if (current_ == this) ShowCursor(cursor_);
}

int MMEventInteractor::HandleEvent(const MMInputEvent& event) {
  if (Matches(event) != 0 && Accepts({event.x, event.y}) != 0) Fire();
  return 0;
}

int MMHitInteractor::Accepts(MMPoint p) {
  return target_ != nullptr ? target_->HitTestGlobal(p) : 0;
}
