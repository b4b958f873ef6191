/*
 * Turns a count of solved problems into a picture and a step sound, both looked up in script
 * records. The target is read once, at construction, and fixes which picture list is used and how
 * it is divided into series. Advance and Set change the count or kind, then look the picture up
 * again, so the artist shown in the enclosure follows.
 */
#include "classroom/shell/activity/medal_meter.h"

#include <algorithm>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

namespace {}  // namespace

std::int16_t MedalTarget() {
  const MMScriptRecord record(MedalMeter::kTargetRecord, kKeyedRowWidth);
  return std::max<std::int16_t>(ShortRow(record, 0, GradeIndex), 0);
}

MedalMeter::MedalMeter(std::int16_t kind, std::int16_t count, std::int16_t layer, MMPoint position)
    : target_(MedalTarget()), count_(count), kind_(kind) {
  if (position == kDefaultPosition) {
    const MMScriptRecord record(kMeterRecord, kKeyedRowWidth);
    position = PointRow(record, 1);
  }
  // The lookup reads target, count and kind, so the initialisers must have set them by now.
  picture_ = new MMPictureArtist(MMPicture(GetPictureId()), position, layer);
  channel_ = new MMSoundChannel("Medal Sound Channel");
}

MedalMeter::~MedalMeter() {
  delete picture_;
  if (!channel_->IsSilent()) channel_->Stop();
  delete channel_;
}

MedalMeter* MedalMeter::MakeFull(std::int16_t kind, std::int16_t layer, MMPoint position) {
  return new MedalMeter(kind, MedalTarget(), layer, position);
}

void MedalMeter::AttachToEnclosure(MMEnclosure* enclosure) {
  enclosure->AddArtist(picture_);
}

void MedalMeter::DetachFromEnclosure(MMEnclosure* enclosure) {
  enclosure->RemoveArtist(picture_);
}

void MedalMeter::Advance() {
  if (count_ < target_) {
    if (!channel_->IsSilent()) channel_->Stop();
    const MMScriptRecord meter(kMeterRecord, kKeyedRowWidth);
    if (FindTaggedRow(meter, 3) >= 0) {
      const MMScriptRecord sounds(IdRow(meter, 3), kKeyedRowWidth);
      // The count has not gone up yet: the step from 2 to 3 plays row 2.
      if (FindTaggedRow(sounds, 0, count_) >= 0)
        channel_->Play(MMSoundHandle(MediaRow(sounds, 0, count_)), 0);
    }
  }
  // Stopping at the 16-bit maximum keeps the count from turning negative, which would leave no
  // picture.
  if (count_ < 32767) ++count_;
  picture_->SetPicture(MMPicture(GetPictureId()));
}

void MedalMeter::Set(std::int16_t kind, std::int16_t count) {
  kind_ = kind;
  count_ = count;
  picture_->SetPicture(MMPicture(GetPictureId()));
}

std::uint16_t MedalMeter::GetPictureList() const {
  const MMScriptRecord meter(kMeterRecord, kKeyedRowWidth);
  return IdRow(meter, 2, target_);
}

std::uint16_t MedalMeter::GetPictureId() const {
  const std::uint16_t list = GetPictureList();
  if (list == 0xFFFF || count_ < 0 || kind_ < 0) return 0xFFFF;
  const MMScriptRecord record(list, kKeyedRowWidth);
  // Each series takes target + 1 rows, for counts 0 to target. With target 3, count 5 and kind 1,
  // this gives 3 + 4 * 1 = 7, the second series' last picture.
  const int n = std::min(count_, target_) + (target_ + 1) * kind_;
  return MediaRow(record, 0, n);
}
