// The sound file: the common resource header, then one flag byte per sound saying its sample rate, sample
// size, channels and whether it is streamed. A sound's item bytes are its samples: unsigned 8-bit, or 16-bit
// in the file's byte order, left and right interleaved when stereo.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/resources/resource_file.h"

class MMSoundFile : public MMResourceFile {
 public:
  // Flag bits.
  static constexpr std::uint8_t kRateMask = 3;
  static constexpr std::uint8_t kFlag16Bit = 4;
  static constexpr std::uint8_t kFlagStereo = 8;
  static constexpr std::uint8_t kFlagStreamed = 0x10;
  static constexpr std::uint8_t kFlag5 = 0x20;

  MMSoundFile* AsSoundFile() override { return this; }
  const char* TimestampKind() const override { return "SND"; }
  const char* KindName() const override { return "ZUDU Sounds"; }
  std::int16_t Version() const override { return 3; }
  bool Close(bool delete_file, bool mark_failed) override;

  // Per sound; 0 for an index outside the file.
  std::uint8_t GetFlags(std::int16_t sound) const;
  int GetRateCode(std::int16_t sound) const { return GetFlags(sound) & kRateMask; }
  int Is16Bit(std::int16_t sound) const { return (GetFlags(sound) & kFlag16Bit) != 0 ? 1 : 0; }
  int IsStereo(std::int16_t sound) const { return (GetFlags(sound) & kFlagStereo) != 0 ? 1 : 0; }
  int IsStreamed(std::int16_t sound) const { return (GetFlags(sound) & kFlagStreamed) != 0 ? 1 : 0; }
  int GetFlag5(std::int16_t sound) const { return (GetFlags(sound) & kFlag5) != 0 ? 1 : 0; }
  // Milliseconds the sound lasts.
  std::int32_t GetDuration(std::int16_t sound) const;

  // Each changes only its own bits; 1 while the file is sound, else 0.
  int SetRateCode(std::int16_t sound, int code);
  int Set16Bit(std::int16_t sound, int on) { return SetBit(sound, kFlag16Bit, on); }
  int SetStereo(std::int16_t sound, int on) { return SetBit(sound, kFlagStereo, on); }
  int SetStreamed(std::int16_t sound, int on) { return SetBit(sound, kFlagStreamed, on); }
  int SetFlag5(std::int16_t sound, int on) { return SetBit(sound, kFlag5, on); }

  // 11025, 22050 or 44100.
  static std::int32_t SampleRate(int rate_code);
  // Milliseconds that `length` bytes of a sound with these flags last (divisions round toward zero).
  static std::int32_t DurationFor(std::int32_t length, std::uint8_t flags);

 protected:
  bool ReadHeader() override;
  bool WriteHeader() override;
  bool AllocateTables() override;
  std::int64_t DataStart() const override { return 32 + 41 * static_cast<std::int64_t>(ItemCount()); }

 private:
  bool IsSound(std::int16_t sound) const {
    return sound >= 0 && static_cast<std::size_t>(sound) < flags_.size();
  }
  int SetBit(std::int16_t sound, std::uint8_t bit, int on);

  std::vector<std::uint8_t> flags_;
};

// The mixer's format code of a sound: 1, 2 or 4 for 11025, 22050 or 44100 Hz, plus 8 for 16-bit and 0x10 for
// stereo (the rate is the low three bits times 11025).
std::uint8_t MMMixerFormatOf(std::uint8_t flags);
// The bytes of 1.5 seconds of a mixer format, rounded up to whole 4 KB: what a streamed sound keeps in
// memory.
std::int32_t MMStreamBufferSize(std::uint8_t format);
