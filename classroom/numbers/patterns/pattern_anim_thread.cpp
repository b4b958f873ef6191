/*
 * Shows queued item animations one at a time in the scene. Queue adds one and opens the semaphore;
 * Body takes the front animation, attaches it and waits until Queue or the animation's end command
 * opens the semaphore. HandleEvent receives the animation's data commands and either moves the
 * item or wakes Body. With the queue empty, Body reports kAllCarried and waits for more.
 */
#include "classroom/numbers/patterns/pattern_anim_thread.h"

#include "classroom/numbers/patterns/pattern_item.h"
#include "classroom/numbers/patterns/pattern_scene.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/tasks/mm_semaphore.h"

PatternAnimThread::PatternAnimThread(PatternScene* scene)
    : MMStackThread("Pattern Item Anim Thread"),
      scene_(scene),
      semaphore_(new MMManualSemaphore("S E M A P H O R E")) {
  stackWords = 1024;
}

PatternAnimThread::~PatternAnimThread() {
  // The thread must end before Empty deletes the animations and the semaphore goes, since Body
  // uses both.
  if (GetState() != kInactive) Terminate();
  Empty();
  delete semaphore_;
}

void PatternAnimThread::Queue(PatternItemAnimation* animation) {
  queue_.push_back(animation);
  busy_ = true;
  semaphore_->Unblock();
}

void PatternAnimThread::DropRunning() {
  if (running_ == nullptr) return;
  // Taken off the scene before deletion, so the scene is not left with a dangling pointer.
  scene_->Remove(running_);
  delete running_;
  running_ = nullptr;
}

void PatternAnimThread::Empty() {
  for (PatternItemAnimation* animation : queue_) delete animation;
  queue_.clear();
  DropRunning();
  busy_ = false;
}

void PatternAnimThread::Skip() {
  if (running_ != nullptr && running_->IsRunning() != 0) running_->InterruptAndGoto(running_->slotLabel);
  for (PatternItemAnimation* animation : queue_) animation->fromTheStart = false;
}

void PatternAnimThread::Body() {
  for (;;) {
    if (!queue_.empty()) {
      running_ = queue_.front();
      queue_.pop_front();
      scene_->Add(running_);
      // Both commands carry slotLabel as their value, which HandleEvent compares with the running
      // animation to ignore stale ones.
      running_->SetDataCommand(running_->slotLabel, new EventCommand(this, kAnchorItem, running_->slotLabel));
      running_->SetDataCommand(PatternItemAnimation::kEndSlot,
                               new EventCommand(this, kTrackItem, running_->slotLabel));
      running_->Goto(running_->fromTheStart ? 1 : running_->slotLabel);
    } else {
      busy_ = false;
      scene_->HandleEvent(PatternScene::kAllCarried, -1);
    }
    // Closes the semaphore again unless it is already closed, so the wait below really waits.
    if (semaphore_->BlockCount() == 0) semaphore_->Block();
    if (WaitFor(semaphore_) == 0) return;
    DropRunning();
  }
}

void PatternAnimThread::HandleEvent(std::uint8_t code, std::int16_t value) {
  // A command of an animation that is no longer running (dropped or skipped past) does nothing.
  if (running_ == nullptr || value != running_->slotLabel) return;
  if (code == kAnchorItem) {
    if (MMPictureArtist* carried = running_->GetLayer(PatternItemAnimation::kCarriedLayer))
      running_->item->MoveTo(carried->GetPosition());
  } else if (code == kTrackItem) {
    running_->SetDataCommand(PatternItemAnimation::kEndSlot, nullptr);
    semaphore_->Unblock();
  }
}
