/*
 * Chains sounds by commands. Play starts a sound and leaves a command with the waiter thread,
 * which posts it when the semaphore reports the channel silent. Within a list that command is a
 * kPartDone event addressed to the sequence itself, so HandleEvent starts the next item; the last
 * item carries the caller's done command instead.
 */
#include "classroom/shell/sound/sound_sequence.h"

#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_channel_semaphore.h"
#include "framework/sound/sound_handle.h"
#include "framework/sound/sound_mixer.h"
#include "framework/tasks/mm_task_manager.h"

namespace {
// Marks the end inside list_, so 0xFFFF cannot serve as a sound id in a list.
constexpr std::uint16_t kEndOfList = 0xFFFF;
}

SoundWaiter::SoundWaiter(MMSemaphore* semaphore)
    : MMLightweightThread("Wait for sound to end"), semaphore_(semaphore) {
  SetPriority(200);
}

SoundWaiter::~SoundWaiter() {
  if (GetState() != kInactive) Terminate();
  delete pending_;
}

void SoundWaiter::SetPending(MMCommand* command) {
  // Without this test, setting the same command again would delete it and then keep it.
  if (pending_ == command) return;
  delete pending_;
  pending_ = command;
}

int SoundWaiter::Body() {
  switch (GetState()) {
    case kActive:
      WaitFor(semaphore_);
      return 1;
    case kTerminating:
      return 0;
    default:
      break;
  }
  if (semaphore_->State() != 0) {
    if (pending_ != nullptr) pending_->Post();
    // In list mode the thread lives on between items, and the next Play replaces the command.
    if (!listMode) {
      SetPending(nullptr);
      return 0;
    }
  }
  Sleep(0);
  return 1;
}

SoundSequence::SoundSequence()
    : channel_(new MMSoundChannel("Sound Channel")),
      semaphore_(new MMSoundChannelSemaphore("SoundSemaphore", channel_)),
      waiter_(new SoundWaiter(semaphore_)) {}

SoundSequence::~SoundSequence() {
  // The waiter goes first because it uses the semaphore, which in turn was made on the channel.
  delete waiter_;
  if (!channel_->IsSilent()) channel_->Stop();
  delete semaphore_;
  delete channel_;
  delete listDone_;
}

void SoundSequence::Play(const MMSoundHandle& sound, MMCommand* done, int loop) {
  channel_->Stop();
  channel_->Play(sound, loop);
  if (MMTheSoundMixer != nullptr) MMTheSoundMixer->StepChannels();
  waiter_->SetPending(done);
  // A waiter already running, as between list items, is reused with its new command.
  if (done != nullptr && waiter_->GetState() == MMCooperativeThread::kInactive) {
    const std::int16_t first =
        MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority() : static_cast<std::int16_t>(30001);
    // One below the manager's first priority; without a manager, 30001 - 1 = 30000.
    waiter_->SetPriority(static_cast<std::int16_t>(first - 1));
    waiter_->Activate();
  }
}

void SoundSequence::PlayList(const std::uint16_t* ids, int count, MMCommand* done) {
  // A negative count is taken as zero. Ids 5 and 9 are stored as 5, 9, 0xFFFF.
  list_.assign(ids, ids + (count > 0 ? count : 0));
  list_.push_back(kEndOfList);
  if (done != listDone_) {
    delete listDone_;
    listDone_ = done;
  }
  waiter_->listMode = true;
  PlayItem(0);
}

void SoundSequence::PlayItem(int index) {
  // Two ids make three entries: indexes 0 and 1 play, and index 2 ends the list.
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= list_.size()) {
    // An empty list (or a stale item event) ends the list at once.
    waiter_->listMode = false;
    if (listDone_ != nullptr) {
      listDone_->Post();
      delete listDone_;
      listDone_ = nullptr;
    }
    return;
  }
  const MMSoundHandle sound(list_[static_cast<std::size_t>(index)]);
  if (list_[static_cast<std::size_t>(index) + 1] == kEndOfList) {
    waiter_->listMode = false;
    MMCommand* done = listDone_;
    // Play hands the command to the waiter, so it is cleared here to keep a single owner.
    listDone_ = nullptr;
    Play(sound, done, 0);
  } else {
    Play(sound, new EventCommand(this, SceneEvent::kPartDone, static_cast<std::int16_t>(index + 1)), 0);
  }
  if (listener_ != nullptr)
    listener_->HandleEvent(SceneEvent::kItemStarted, static_cast<std::int16_t>(index));
}

void SoundSequence::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code == SceneEvent::kPartDone) PlayItem(value);
}

void SoundSequence::Stop() {
  // The command is dropped before the channel stops, since silence is what makes the waiter post
  // it.
  waiter_->DropPending();
  waiter_->listMode = false;
  channel_->Stop();
}

int SoundSequence::IsPlaying() const {
  return channel_->IsSilent() ? 0 : 1;
}
