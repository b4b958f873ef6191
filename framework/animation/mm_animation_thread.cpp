/*
 * Plays an item's rows as a cooperative thread, one step at a time. A playing step runs PlayFrame
 * from Body until a frame is on time, then sleeps until dueTime_; PlayFrame executes the rows up
 * to the next frame record and lets NextPosition choose between going on and repeating. position_
 * is the shared place in the item, and the row count stands for the end. dueTime_, skew_ and the
 * pause fields keep the schedule. Attach must come first, since it supplies the item and the first
 * position.
 */
#include "framework/animation/mm_animation_thread.h"

#include "framework/animation/mm_animation.h"
#include "framework/pictures/picture.h"
#include "framework/resources/resource_user.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_heap.h"
#include "framework/tasks/mm_application_clock.h"

MMAnimationThread::MMAnimationThread() : MMLightweightThread("some animation thread") {
  SetPriority(kPriority);
}

MMAnimationThread::~MMAnimationThread() {
  if (animation_ != nullptr && (animation_->GetResourceMode() == MMAnimation::kUseWhileAttached ||
                                animation_->GetResourceMode() == MMAnimation::kLoadWhenAttached)) {
    UnlockResources();
  }
}

std::uint8_t MMAnimationThread::RowType(std::int32_t row) const {
  return static_cast<std::uint8_t>(item_ != nullptr ? item_->GetShort(row, 0) & 0xFF : 0);
}

std::int32_t MMAnimationThread::RowCount() const {
  return item_ != nullptr ? item_->RowCount() : 0;
}

std::int32_t MMAnimationThread::FindRowOfType(std::uint8_t type, std::int32_t start) const {
  const std::int32_t count = RowCount();
  for (std::int32_t row = start; row < count; ++row) {
    if (RowType(row) == type) return row;
  }
  return count;
}

void MMAnimationThread::Attach(MMAnimation* animation) {
  animation_ = animation;
  item_ = &animation->Item();
  const std::int32_t count = RowCount();
  const std::int32_t syncRow = FindRowOfType(kClockSyncRow);
  if (syncRow < count) clockSync_ = item_->GetShort(syncRow, 2) != 0 ? 1 : 0;
  const std::int32_t nameRow = FindRowOfType(kNameRow);
  if (nameRow < count) Rename(item_->GetText(nameRow, 2));
  // Header rows before the first frame record are passed over; an item without frame records
  // starts at its end.
  position_ = FindRowOfType(kFrameRecord);
  ClearRepeat();
  if (animation->GetResourceMode() == MMAnimation::kLoadWhenAttached) LockResources(1);
  if (animation->GetResourceMode() == MMAnimation::kUseWhileAttached) LockResources(0);
}

void MMAnimationThread::Goto(std::int16_t label) {
  // The end is the default, so -1 or a label no frame record has makes the next step finish the
  // animation.
  position_ = RowCount();
  if (label != -1) {
    for (std::int32_t row = 0; row < RowCount(); ++row) {
      if (RowType(row) == kFrameRecord && item_->GetShort(row, 2) == label) {
        position_ = row;
        break;
      }
    }
  }
  ClearRepeat();
}

// Moves the layers by the difference, which keeps the part that came from their records: from
// offset (10,0) to (15,5) a layer at (110,50) goes to (115,55).
void MMAnimationThread::SetOffset(MMPoint offset) {
  if (offset == offset_ || animation_ == nullptr) return;
  const int dx = offset.x - offset_.x;
  const int dy = offset.y - offset_.y;
  for (std::int16_t i = 0; i < animation_->GetLayerCount(); ++i) {
    MMPictureArtist* artist = animation_->GetLayer(i);
    const MMPoint at = artist->GetPosition();
    artist->SetPosition({static_cast<std::int16_t>(at.x + dx), static_cast<std::int16_t>(at.y + dy)});
  }
  offset_ = offset;
}

void MMAnimationThread::SetLayerOffset(std::int16_t offset) {
  if (offset == layerOffset_ || animation_ == nullptr) return;
  const std::int16_t old = layerOffset_;
  layerOffset_ = offset;
  for (std::int16_t i = 0; i < animation_->GetLayerCount(); ++i) {
    MMPictureArtist* artist = animation_->GetLayer(i);
    artist->SetLayer(static_cast<std::int16_t>(offset + artist->GetLayer() - old));
  }
}

int MMAnimationThread::LockResources(int load) {
  // A thread that blocks, is stopped and then ends would otherwise give back uses other holders took.
  if (!resourcesHeld_) {
    for (std::int32_t row = 0; row < RowCount(); ++row) {
      const auto id = static_cast<std::uint16_t>(item_->GetLong(row, 2));
      if (RowType(row) == kPictureRecord) MMPicture::AddUseById(id);
      if (RowType(row) == kSoundRecord) MMSoundHeap::AddUseById(id);
    }
    resourcesHeld_ = true;
  }
  // Outside the test above, so a call that finds the uses already taken can still load.
  if (load != 0) return MMResourceUser::LoadAllUsed() ? 1 : 0;
  return 1;
}

void MMAnimationThread::UnlockResources() {
  if (!resourcesHeld_) return;
  resourcesHeld_ = false;
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const auto id = static_cast<std::uint16_t>(item_->GetLong(row, 2));
    if (RowType(row) == kPictureRecord) MMPicture::ReleaseUseById(id);
    if (RowType(row) == kSoundRecord) MMSoundHeap::ReleaseUseById(id);
  }
}

void MMAnimationThread::HideAllAndStopSounds() {
  if (animation_ == nullptr) return;
  for (std::int16_t i = 0; i < animation_->GetLayerCount(); ++i) animation_->HideLayer(i);
  for (std::int16_t i = 0; i < animation_->GetSoundChannelCount(); ++i)
    animation_->GetSoundChannel(i)->Stop();
}

void MMAnimationThread::OnBlock() {
  // Stop ends what plays but keeps what is queued: a sound started by the hold frame itself still starts.
  if (animation_ == nullptr) return;
  for (std::int16_t i = 0; i < animation_->GetSoundChannelCount(); ++i)
    animation_->GetSoundChannel(i)->Stop();
  if (animation_->GetResourceMode() == MMAnimation::kLoadWhilePlaying) UnlockResources();
}

void MMAnimationThread::OnUnblock() {
  StartClock();
  if (animation_ != nullptr && animation_->GetResourceMode() == MMAnimation::kLoadWhilePlaying)
    LockResources(1);
}

int MMAnimationThread::Body() {
  const bool terminating = GetState() == kTerminating;
  if (GetState() == kActive) {
    StartClock();
    ClearRepeat();
    if (animation_ != nullptr && animation_->GetResourceMode() == MMAnimation::kLoadWhilePlaying)
      LockResources(1);
    HideAllAndStopSounds();
  } else if (!terminating && clockPaused_ != 0) {
    // The frame on screen gets its whole duration from now, when it is actually seen.
    ResumeClock();
    SleepUntil(dueTime_);
    return 1;
  }
  if (!terminating && position_ < RowCount()) {
    // Late frames are still executed in full, with their sounds and commands; they just get no
    // time on screen.
    while (PlayFrame() != 0) {
    }
    // The clock is paused after a start, so the thread asks for its next step at once and
    // ResumeClock adds the wait: started at 1000 with duration 100, a next step at 1030 moves the
    // due time from 1100 to 1130.
    if (clockPaused_ != 0) {
      Sleep(0);
    } else {
      SleepUntil(dueTime_);
    }
    return 1;
  }
  HideAllAndStopSounds();
  if (!terminating) OnEnd();
  if (animation_ != nullptr && animation_->GetResourceMode() == MMAnimation::kLoadWhilePlaying)
    UnlockResources();
  return 0;
}

int MMAnimationThread::PlayFrame() {
  if (position_ >= RowCount()) return 0;
  currentLayer_ = -1;
  currentChannel_ = -1;
  loop_ = 0;
  fullFrame_ = 0;
  do {
    ExecuteRecord();
  } while (position_ < RowCount() && RowType(position_) != kFrameRecord);
  position_ = NextPosition(position_);

  const std::int32_t now = MMApplicationTime();
  // dueTime_ without skew_ is the frame's planned start, so ideal is its planned end.
  const std::int32_t ideal = frameDuration_ == kHold ? kHold : dueTime_ - skew_ + frameDuration_;
  if (frameDuration_ == kHold) {
    dueTime_ = kHold;
    skew_ = 0;
    clockPaused_ = 0;
    return 0;
  }
  if (clockSync_ == 0) {
    dueTime_ = now + frameDuration_;
    skew_ = 0;
    return 0;
  }
  if (fullFrame_ != 0) {
    // This frame gets its whole duration from now; the one after it returns to the fixed schedule.
    dueTime_ = now + frameDuration_;
    // With a planned start of 1000, a duration of 100 and now at 1030, the frame ends at 1130 and
    // skew_ is 30; the next frame of 100 is planned from 1100 and so ends at 1200.
    skew_ = dueTime_ - ideal;
    return 0;
  }
  // Late means more than half the duration past the planned start: with 1000 and 100, 1051 is late
  // and 1050 is not.
  const bool late = now > dueTime_ - skew_ + frameDuration_ / 2;
  dueTime_ = ideal;
  skew_ = 0;
  return late ? 1 : 0;
}

void MMAnimationThread::StartClock() {
  dueTime_ = MMApplicationTime();
  skew_ = 0;
  pauseStart_ = dueTime_;
  clockPaused_ = 1;
}

void MMAnimationThread::ResumeClock() {
  dueTime_ += MMApplicationTime() - pauseStart_;
  clockPaused_ = 0;
}

void MMAnimationThread::BeginRepeat(std::int16_t perPass, std::int16_t passes) {
  repeatActive_ = 1;
  repeatStart_ = position_;
  framesPerPass_ = perPass;
  framesPlayed_ = 0;
  passesLeft_ = passes;
}

void MMAnimationThread::ClearRepeat() {
  repeatActive_ = 0;
  repeatStart_ = -1;
  framesPerPass_ = 0;
  framesPlayed_ = 0;
  passesLeft_ = 0;
}

// Counts one played frame, then at the end of a pass decides whether to go back. With two frames
// per pass and three passes, six frames play before the repeat ends. A frame count of 0 or less
// acts as 1.
std::int32_t MMAnimationThread::NextPosition(std::int32_t after) {
  if (repeatActive_ == 0) return after;
  if (++framesPlayed_ < framesPerPass_) return after;
  bool done = false;
  // A positive count is used up pass by pass; a negative one names a channel, -1 for 0 and -2 for
  // 1, and the passes go on until it is silent at the end of one.
  if (passesLeft_ > 0) {
    done = --passesLeft_ == 0;
  } else {
    // A channel the animation does not have counts as silent.
    MMSoundChannel* channel = animation_ != nullptr
                                  ? animation_->GetSoundChannel(static_cast<std::int16_t>(-passesLeft_ - 1))
                                  : nullptr;
    done = channel == nullptr || channel->IsSilent();
  }
  if (done) {
    ClearRepeat();
    return after;
  }
  framesPlayed_ = 0;
  return repeatStart_;
}
