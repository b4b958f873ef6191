// The picture that fills up as the child solves problems: one picture per count from 0 to the grade's target,
// in one of several picture series (kinds), with a step sound for each count below the target.
#pragma once

#include <cstdint>

#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMPictureArtist;
class MMSoundChannel;

class MedalMeter : public MMObject {
 public:
  // Record 18: tag 1 default position, n-th tag 2 picture list for target n, tag 3 step sounds.
  static constexpr std::uint16_t kMeterRecord = 18;
  // Record 21: the g-th tag-0 row is the target for grade index g.
  static constexpr std::uint16_t kTargetRecord = 21;
  // The position that asks for the default one.
  static constexpr MMPoint kDefaultPosition{-100, -100};

  MedalMeter(std::int16_t kind, std::int16_t count, std::int16_t layer, MMPoint position);
  ~MedalMeter() override;
  // A meter whose count equals the target.
  static MedalMeter* MakeFull(std::int16_t kind, std::int16_t layer, MMPoint position);

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // One step: below the target the step sound of the current count plays; the count goes up (also past the
  // target) and the picture follows.
  void Advance();
  void Set(std::int16_t kind, std::int16_t count);
  // The picture for the count (held at the target beyond it) in the kind's series.
  std::uint16_t GetPictureId() const;
  // The picture list record for the target; 0xFFFF when the meter record names none.
  std::uint16_t GetPictureList() const;

  std::int16_t Target() const { return target_; }
  std::int16_t Count() const { return count_; }
  std::int16_t Kind() const { return kind_; }
  MMPictureArtist* Picture() const { return picture_; }
  MMSoundChannel* Channel() const { return channel_; }

 private:
  MMPictureArtist* picture_;
  std::int16_t target_;
  std::int16_t count_;
  std::int16_t kind_;
  MMSoundChannel* channel_;
};

// The medals per set for the current GradeIndex (record 21); 0 when the data has none.
std::int16_t MedalTarget();
