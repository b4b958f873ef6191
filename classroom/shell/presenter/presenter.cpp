/*
 * Switches a scene's host between a still, clickable figure and a talking animation with speech.
 * PlayAnimation hides the figure and starts the animation, and the Talk methods add sound on
 * sequence_. Both parts report back to HandleEvent as kPartDone, with value 0 for the animation
 * and 1 for the sound, and the matching done command is then posted. SetUp must run before there
 * is a figure to show or hide; the show and hide methods do nothing without one.
 */
#include "classroom/shell/presenter/presenter.h"

#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/animation/mm_animation.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"
#include "framework/sound/sound_handle.h"

namespace {
constexpr std::uint16_t kNoSound = 0xFFFF;
}  // namespace

Presenter::Presenter(MMMolecule* scene) : scene_(scene) {}

// RemoveFigure calls the scene, so while a figure exists the scene must outlive the presenter. The
// done commands still waiting are deleted without being posted.
Presenter::~Presenter() {
  RemoveFigure();
  delete animationDone_;
  delete soundDone_;
}

// The presenter owns the command in each slot. A null command leaves the slot unchanged rather
// than emptying it, and passing the command already held must not delete it.
void Presenter::ReplaceCommand(MMCommand*& slot, MMCommand* command) {
  if (command == nullptr || command == slot) return;
  delete slot;
  slot = command;
}

void Presenter::SetUp(std::uint16_t presenterRecord, MMCommand* clickCommand) {
  const MMScriptRecord record(presenterRecord, kKeyedRowWidth);
  const std::int32_t layerRow = FindTaggedRow(record, 2);
  // Without a tag-2 row the earlier offset stays, which is 100 on a new presenter.
  if (layerRow >= 0) layerOffset_ = record.GetShort(layerRow, 2);
  RemoveFigure();
  figure_ = MakeClickSprite(presenterRecord, clickCommand);
  scene_->Add(figure_);
}

void Presenter::DropAnimation() {
  if (animation_ == nullptr) return;
  // The animation leaves the scene before it is deleted, so the scene is not left holding a dead
  // pointer.
  scene_->Remove(animation_);
  delete animation_;
  animation_ = nullptr;
}

void Presenter::PlayAnimation(std::uint16_t animationId, MMCommand* done, int usePosition) {
  HideFigure();
  if (sequence_.IsPlaying()) sequence_.Stop();
  DropAnimation();
  animation_ = new MMAnimation(animationId, MMAnimation::kLoadWhenAttached);
  animation_->SetEndCommand(new EventCommand(this, SceneEvent::kPartDone, 0));
  // The offset is the distance from the default place (291, 193). A position of (301, 200) shifts
  // the animation by (10, 7); without usePosition it is not shifted.
  const MMPoint offset = usePosition != 0
                             ? MMPoint{static_cast<std::int16_t>(position_.x - kDefaultPosition.x),
                                       static_cast<std::int16_t>(position_.y - kDefaultPosition.y)}
                             : MMPoint{0, 0};
  animation_->SetOffset(offset);
  animation_->SetLayerOffset(layerOffset_);
  ReplaceCommand(animationDone_, done);
  scene_->Add(animation_);
  // The animation was created to load when attached, so it is added to the scene before it is sent
  // to its first frame.
  animation_->Goto(1);
}

void Presenter::Talk(std::uint16_t soundId, std::uint16_t animationId, MMCommand* done, int usePosition) {
  // This comes before the sound, because PlayAnimation stops a playing sequence and would cut off
  // speech that had just begun. The caller's command waits for the sound, so the animation gets
  // none.
  PlayAnimation(animationId, nullptr, usePosition);
  sequence_.Play(MMSoundHandle(soundId), new EventCommand(this, SceneEvent::kPartDone, 1), 0);
  ReplaceCommand(soundDone_, done);
}

void Presenter::TalkOne(std::uint16_t soundId, MMCommand* done, int usePosition) {
  Talk(soundId, PickTalkAnimation(&soundId, 1), done, usePosition);
}

void Presenter::TalkList(const std::uint16_t* soundIds, int count, MMCommand* done, int usePosition,
                         EventTarget* listener) {
  PlayAnimation(PickTalkAnimation(soundIds, count), nullptr, usePosition);
  sequence_.SetListener(listener);
  sequence_.PlayList(soundIds, count, new EventCommand(this, SceneEvent::kPartDone, 1));
  ReplaceCommand(soundDone_, done);
}

// Uses the same sequence as speech but hands the command straight to it, so neither the figure nor
// the done commands are touched.
void Presenter::PlaySound(std::uint16_t soundId, MMCommand* command) {
  sequence_.Play(MMSoundHandle(soundId), command, 0);
}

void Presenter::Stop() {
  DropAnimation();
  sequence_.Stop();
  // With both slots emptied, a part-done event that still arrives has nothing to post and merely
  // shows the figure.
  delete animationDone_;
  animationDone_ = nullptr;
  delete soundDone_;
  soundDone_ = nullptr;
  ShowFigure();
}

int Presenter::IsBusy() const {
  return sequence_.IsPlaying() != 0 || (animation_ != nullptr && animation_->IsRunning() != 0) ? 1 : 0;
}

void Presenter::FreezeAnimation() {
  if (animation_ != nullptr && animation_->IsRunning() != 0) animation_->Sleep();
}

void Presenter::RemoveFigure() {
  if (figure_ == nullptr) return;
  scene_->Remove(figure_);
  delete figure_;
  figure_ = nullptr;
}

void Presenter::ShowFigure() {
  if (figure_ != nullptr && figure_->GetArtist() != nullptr) figure_->GetArtist()->SetHidden(0);
}

void Presenter::HideFigure() {
  if (figure_ != nullptr && figure_->GetArtist() != nullptr) figure_->GetArtist()->SetHidden(1);
}

// Sums the durations, skipping 0xFFFF entries, and looks for the band holding the sum. A band
// includes its lower limit (tag 3) but not its upper one (tag 2). With bands 0 to 2000 and 2000 to
// 5000, sounds of 1200 and 800 give 2000 and take the second.
std::uint16_t Presenter::PickTalkAnimation(const std::uint16_t* soundIds, int count) {
  std::int32_t sum = 0;
  for (int i = 0; i < count; ++i) {
    if (soundIds[i] != kNoSound) sum += MMSoundHandle(soundIds[i]).GetDuration();
  }
  const MMScriptRecord record(kTalkBandsRecord, kKeyedRowWidth);
  const std::int32_t bands = CountTaggedRows(record, 2);
  for (std::int32_t i = 0; i < bands; ++i) {
    const std::int32_t lowerRow = FindTaggedRow(record, 3, i);
    const std::int32_t upperRow = FindTaggedRow(record, 2, i);
    const std::int32_t animationRow = FindTaggedRow(record, 1, i);
    // An incomplete band ends the search, and the default from tag 0 is used, or 0xFFFF when that
    // is absent too.
    if (lowerRow < 0 || animationRow < 0) break;
    if (record.GetLong(lowerRow, 2) <= sum && sum < record.GetLong(upperRow, 2))
      return static_cast<std::uint16_t>(record.GetLong(animationRow, 2));
  }
  const std::int32_t defaultRow = FindTaggedRow(record, 0);
  return defaultRow >= 0 ? static_cast<std::uint16_t>(record.GetLong(defaultRow, 2)) : 0xFFFF;
}

void Presenter::HandleEvent(std::uint8_t code, std::int16_t value) {
  if (code != SceneEvent::kPartDone) return;
  // Either part ending brings the figure back, even if the other has not reported yet.
  ShowFigure();
  if (value == 0) {
    if (animationDone_ != nullptr) {
      animationDone_->Post();
      delete animationDone_;
      animationDone_ = nullptr;
    }
  } else {
    // The speech sets the length of the talk, so its end also stops an animation still running.
    // The stopped object is kept until the next PlayAnimation or Stop drops it.
    if (animation_ != nullptr && animation_->IsRunning() != 0) animation_->Stop();
    if (soundDone_ != nullptr) {
      soundDone_->Post();
      delete soundDone_;
      soundDone_ = nullptr;
    }
  }
}
