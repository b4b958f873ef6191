/*
 * Builds the layers, sound channels and data slots a script item declares, and passes playback
 * control to the thread that runs the item's frame records. The constructor reads the counts and
 * hands the item to the thread; Goto then picks a row and starts or wakes that thread, whose
 * records call back into ShowLayer, HideLayer and the channel and command getters. A hidden layer
 * remembers in pending the enclosure it is to enter; before the first attach it has none. A press
 * on a shown layer reaches the click command through one interactor shared by the layers.
 */
#include "framework/animation/mm_animation.h"

#include "framework/animation/mm_animation_thread.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/tasks/mm_task.h"

MMAnimation::MMAnimation(std::uint16_t itemId, std::uint8_t resourceMode, MMAnimationThread* thread)
    : item_(std::make_unique<MMScriptRecord>(itemId, kRowWidth)),
      itemId_(itemId),
      resourceMode_(resourceMode) {
  ReadItem();
  thread_ = thread != nullptr ? thread : new (MMDefaultHeap) MMAnimationThread;
  // Attach reads the item and the resource mode and may load at once, so both are set in the
  // initializer list.
  thread_->Attach(this);
}

MMAnimation::~MMAnimation() {
  // A thread still listed would be stepped after it is gone: it is taken off the list first.
  Stop();
  // The thread's destructor reads the resource mode and the item through this animation when it
  // gives back its uses, so it runs while both still exist.
  delete thread_;
  for (Layer& layer : layers_) layer.artist->SetInteractor(nullptr);
  for (MMCommand* command : dataSlots_) delete command;
  delete endCommand_;
  delete clickInteractor_;
  for (MMSoundChannel* channel : channels_) {
    channel->Stop();
    delete channel;
  }
  for (Layer& layer : layers_) {
    if (MMEnclosure* enclosure = layer.artist->GetEnclosure()) enclosure->RemoveArtist(layer.artist);
    delete layer.artist;
  }
}

void MMAnimation::ReadItem() {
  const std::int32_t rows = item_->RowCount();
  // The first row of the type gives the count; a missing row or a negative count gives 0, so -2
  // makes no layers.
  auto countOf = [&](std::int16_t type) -> std::int16_t {
    for (std::int32_t row = 0; row < rows; ++row) {
      if ((item_->GetShort(row, 0) & 0xFF) == type) return std::max<std::int16_t>(0, item_->GetShort(row, 2));
    }
    return 0;
  };
  const std::int16_t layerCount = countOf(MMAnimationThread::kLayerCountRow);
  for (std::int16_t i = 0; i < layerCount; ++i) {
    auto* artist = new (MMDefaultHeap) MMPictureArtist(MMPoint{0, 0}, static_cast<std::int16_t>(i + 1));
    layers_.push_back(Layer{artist, nullptr});
  }
  const std::int16_t channelCount = countOf(MMAnimationThread::kChannelCountRow);
  for (std::int16_t i = 0; i < channelCount; ++i)
    channels_.push_back(new MMSoundChannel("animation sound channel"));
  dataSlots_.assign(static_cast<std::size_t>(countOf(MMAnimationThread::kDataSlotCountRow)), nullptr);
}

void MMAnimation::AttachToEnclosure(MMEnclosure* enclosure) {
  for (Layer& layer : layers_) layer.pending = enclosure;
}

void MMAnimation::DetachFromEnclosure(MMEnclosure* enclosure) {
  Stop();
  for (Layer& layer : layers_) {
    if (layer.artist->GetEnclosure() != nullptr && enclosure != nullptr)
      enclosure->RemoveArtist(layer.artist);
    // Cleared last, since hiding a layer stores the enclosure here; a later ShowLayer then adds
    // nothing until the next attach.
    layer.pending = nullptr;
  }
}

MMPictureArtist* MMAnimation::GetLayer(std::int16_t index) const {
  return IsLayer(index) ? layers_[static_cast<std::size_t>(index)].artist : nullptr;
}

MMSoundChannel* MMAnimation::GetSoundChannel(std::int16_t index) const {
  return index >= 0 && index < GetSoundChannelCount() ? channels_[static_cast<std::size_t>(index)] : nullptr;
}

void MMAnimation::SetOffset(MMPoint offset) {
  thread_->SetOffset(offset);
}
MMPoint MMAnimation::GetOffset() const {
  return thread_->Offset();
}
void MMAnimation::SetLayerOffset(std::int16_t offset) {
  thread_->SetLayerOffset(offset);
}
std::int16_t MMAnimation::GetLayerOffset() const {
  return thread_->LayerOffset();
}

void MMAnimation::SetDataCommand(std::int16_t slot, MMCommand* command) {
  if (slot < 0 || slot >= GetDataSlotCount()) {
    delete command;
    return;
  }
  MMCommand*& held = dataSlots_[static_cast<std::size_t>(slot)];
  // Setting the command already held must not delete it, as the slot would then keep a dead
  // pointer.
  if (held != command) delete held;
  held = command;
}

MMCommand* MMAnimation::GetDataCommand(std::int16_t slot) const {
  return slot >= 0 && slot < GetDataSlotCount() ? dataSlots_[static_cast<std::size_t>(slot)] : nullptr;
}

void MMAnimation::SetEndCommand(MMCommand* command) {
  if (endCommand_ != command) delete endCommand_;
  endCommand_ = command;
}

void MMAnimation::SetClickCommand(MMCommand* command) {
  if (command == nullptr) {
    if (clickInteractor_ != nullptr) {
      // The artists let go of the shared interactor before it is deleted, or they would keep a
      // dangling pointer.
      SetLayerInteractors(nullptr);
      delete clickInteractor_;
      clickInteractor_ = nullptr;
    }
    return;
  }
  if (clickInteractor_ == nullptr) {
    clickInteractor_ = new (MMDefaultHeap) MMAnimationInteractor(this);
    clickInteractor_->SetCommand(command);
    SetLayerInteractors(clickInteractor_);
  } else {
    clickInteractor_->SetCommand(command);
  }
}

// Has no effect until SetClickCommand has made the interactor, and the cursor setting goes with it
// when the click command is cleared.
void MMAnimation::SetClickCursor(MMCursor* cursor) {
  if (clickInteractor_ != nullptr) clickInteractor_->SetCursor(cursor);
}

void MMAnimation::SetLayerInteractors(MMInteractor* interactor) {
  for (Layer& layer : layers_) layer.artist->SetInteractor(interactor);
}

// Body leaves position_ alone when it starts, so the row chosen here is the next one played,
// whether the thread is started or merely woken from its wait.
void MMAnimation::Goto(std::int16_t label) {
  thread_->Goto(label);
  if (thread_->GetState() == MMCooperativeThread::kInactive) {
    thread_->Activate();
  } else {
    thread_->Sleep(0);
  }
}

void MMAnimation::InterruptAndGoto(std::int16_t label) {
  if (IsRunning() != 0) thread_->Terminate();
  Goto(label);
}

void MMAnimation::Stop() {
  if (IsRunning() != 0) thread_->Terminate();
}

void MMAnimation::Sleep() {
  thread_->SleepUntil(MMCooperativeThread::kNever);
}

void MMAnimation::WakeUp() {
  thread_->Sleep(0);
}

int MMAnimation::IsRunning() const {
  return thread_->GetState() != MMCooperativeThread::kInactive ? 1 : 0;
}

int MMAnimation::IsSleeping() const {
  return thread_->WakeTime() == MMCooperativeThread::kNever && thread_->WaitObject() == nullptr ? 1 : 0;
}

const char* MMAnimation::GetName() const {
  return thread_->Name();
}

// A layer already out of its enclosure is left alone, so hiding twice keeps the enclosure
// remembered by the first call.
void MMAnimation::HideLayer(std::int16_t index) {
  if (!IsLayer(index)) return;
  Layer& layer = layers_[static_cast<std::size_t>(index)];
  MMEnclosure* enclosure = layer.artist->GetEnclosure();
  if (enclosure == nullptr) return;
  enclosure->RemoveArtist(layer.artist);
  layer.pending = enclosure;
}

void MMAnimation::ShowLayer(std::int16_t index) {
  if (!IsLayer(index)) return;
  Layer& layer = layers_[static_cast<std::size_t>(index)];
  if (layer.pending == nullptr) return;
  layer.pending->AddArtist(layer.artist);
  layer.pending = nullptr;
}

int MMAnimation::IsLayerHidden(std::int16_t index) const {
  return IsLayer(index) && layers_[static_cast<std::size_t>(index)].pending != nullptr ? 1 : 0;
}

int MMAnimation::IsLayerShown(std::int16_t index) const {
  return IsLayer(index) && layers_[static_cast<std::size_t>(index)].artist->GetEnclosure() != nullptr ? 1 : 0;
}

int MMAnimationInteractor::HandleEvent(const MMInputEvent& event) {
  if ((event.flags & kMMPressedNow) == 0) return 0;
  const MMPoint point{event.x, event.y};
  // The signed index starts at -1 when there are no layers, so the loop is skipped; with three
  // layers it tries 2, 1, 0. The index decides, not the artist's own layer number.
  for (std::int16_t i = static_cast<std::int16_t>(animation_->GetLayerCount() - 1); i >= 0; --i) {
    if (animation_->IsLayerShown(i) == 0) continue;
    if (animation_->GetLayer(i)->HitTestGlobal(point) != 0) {
      Fire();
      break;
    }
  }
  return 0;
}
