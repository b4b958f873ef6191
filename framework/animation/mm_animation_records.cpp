// The frame records of an animation item and what each does when its frame plays. Records that name a layer,
// a channel or a data slot the item does not have are ignored, so a damaged item cannot reach outside the
// animation's tables.
#include "framework/animation/mm_animation.h"
#include "framework/animation/mm_animation_thread.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/tasks/mm_task.h"

// Reads the row both as four shorts and as a long whose low 16 bits are a resource id, and each
// record type uses the reading that suits it. Normally position_ moves on one row; a jump returns
// early because Goto has already set it.
void MMAnimationThread::ExecuteRecord() {
  const std::int32_t row = position_;
  const std::int16_t a = item_->GetShort(row, 2);
  const std::int16_t b = item_->GetShort(row, 4);
  const std::int16_t c = item_->GetShort(row, 6);
  const std::int16_t d = item_->GetShort(row, 8);
  const auto id = static_cast<std::uint16_t>(item_->GetLong(row, 2));
  switch (RowType(row)) {
    case kFrameRecord:
      OnFrameRecord(a, b, c, d);
      break;
    case kLayerRecord:
      OnLayerRecord(a, b, c, d);
      break;
    case kPictureRecord:
      OnPictureRecord(id);
      break;
    case kChannelRecord:
      OnSelectChannel(a, b, c);
      break;
    case kSoundRecord:
      OnSoundRecord(id);
      break;
    case kDataCommandRecord:
      OnPostDataCommand(a);
      break;
    case kJumpRecord:
      Goto(a);
      return;
    case kJumpIfSilentRecord:
      if (OnJumpIfSilent(a, b) != 0) return;
      break;
    case kFullFrameRecord:
      OnFullFrameRecord(a);
      break;
    case kUserRecord:
      if (OnUserRecord(a, b, c, d) != 0) return;
      break;
    default:
      break;  // header rows and unknown types are stepped over
  }
  ++position_;
}

void MMAnimationThread::OnFrameRecord(std::int16_t, std::int16_t duration, std::int16_t perPass,
                                      std::int16_t passes) {
  if (duration > 0) {
    frameDuration_ = duration;
  } else {
    frameDuration_ = kHold;
    fullFrame_ = 1;
  }
  // Each pass of a repeat comes back to this same record, so a repeat in progress is not begun
  // anew, which would restore its pass count for ever. position_ still stands on this row, and
  // BeginRepeat takes it as the start.
  if (passes != 0 && repeatActive_ == 0) BeginRepeat(perPass, passes);
}

// A number of -1 hides the layer, 0 and up shows it, and anything lower leaves its visibility
// alone; in each case the position is set. With a layer offset of 10, number 3 puts the artist on
// layer 13.
void MMAnimationThread::OnLayerRecord(std::int16_t layer, std::int16_t number, std::int16_t x,
                                      std::int16_t y) {
  MMPictureArtist* artist = animation_->GetLayer(layer);
  if (artist == nullptr) return;
  if (number == -1) {
    if (animation_->IsLayerShown(layer) != 0) animation_->HideLayer(layer);
  } else if (number >= 0) {
    if (animation_->IsLayerHidden(layer) != 0) animation_->ShowLayer(layer);
    const auto wanted = static_cast<std::int16_t>(number + layerOffset_);
    if (artist->GetLayer() != wanted) artist->SetLayer(wanted);
  }
  const MMPoint at{static_cast<std::int16_t>(x + offset_.x), static_cast<std::int16_t>(y + offset_.y)};
  if (!(artist->GetPosition() == at)) artist->SetPosition(at);
  currentLayer_ = layer;
}

// Works on the layer that the frame's last valid layer record chose; PlayFrame resets the choice,
// so a picture before any layer record does nothing.
void MMAnimationThread::OnPictureRecord(std::uint16_t pictureId) {
  MMPictureArtist* artist = animation_->GetLayer(currentLayer_);
  if (artist == nullptr) return;
  // The artist leaves the same picture as it is (no redraw).
  artist->SetPicture(MMPicture(pictureId));
}

void MMAnimationThread::OnSelectChannel(std::int16_t channel, std::int16_t, std::int16_t loop) {
  MMSoundChannel* target = animation_->GetSoundChannel(channel);
  if (target == nullptr) return;
  target->Stop();
  currentChannel_ = channel;
  loop_ = loop != 0 ? 1 : 0;
}

void MMAnimationThread::OnSoundRecord(std::uint16_t soundId) {
  MMSoundChannel* channel = animation_->GetSoundChannel(currentChannel_);
  if (channel == nullptr) return;
  channel->Play(MMSoundHandle(soundId), loop_ != 0 ? 0x7FFF : 0);
  // Frame times then count from when the sound starts.
  if (clockSync_ != 0 && currentChannel_ == 0) StartClock();
}

// A valid slot without a command posts nothing but still gives the frame its full duration, so the
// timing does not depend on whether the slot was filled.
void MMAnimationThread::OnPostDataCommand(std::int16_t slot) {
  if (slot < 0 || slot >= animation_->GetDataSlotCount()) return;
  if (MMCommand* command = animation_->GetDataCommand(slot)) command->Post();
  fullFrame_ = 1;
}

void MMAnimationThread::OnEnd() {
  if (animation_ != nullptr && animation_->GetEndCommand() != nullptr) animation_->GetEndCommand()->Post();
}

// Can raise the flag but not clear it: a 0 does not undo what a hold or a data command set earlier
// in the frame.
void MMAnimationThread::OnFullFrameRecord(std::int16_t value) {
  if (fullFrame_ == 0) fullFrame_ = value != 0 ? 1 : 0;
}

// A channel the item does not have never jumps, whereas a repeat in NextPosition takes it as
// silent.
int MMAnimationThread::OnJumpIfSilent(std::int16_t channel, std::int16_t label) {
  MMSoundChannel* target = animation_->GetSoundChannel(channel);
  if (target == nullptr || !target->IsSilent()) return 0;
  Goto(label);
  return 1;
}

int MMAnimationThread::OnUserRecord(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  return 0;
}
