/*
 * Extends the resource file with a table of flag bytes, kept in memory between reading and writing
 * the header. The setters change only that table; WriteHeader puts it into the file. Durations and
 * mixer formats are derived from the flags.
 */
#include "framework/sound/sound_file.h"

#include "framework/util/mm_diagnostics.h"

bool MMSoundFile::AllocateTables() {
  if (!MMResourceFile::AllocateTables()) return false;
  flags_.assign(static_cast<std::size_t>(ItemCount()), 0);
  return true;
}

bool MMSoundFile::ReadHeader() {
  if (!MMResourceFile::ReadHeader()) return false;
  // Reads as many bytes as AllocateTables gave the table, so the table must have its size by now.
  Stream().Read(flags_.data(), static_cast<std::uint32_t>(flags_.size()));
  if (Stream().Error() != 0) {
    MMDiagnostic("Invalid sound file");
    return false;
  }
  return true;
}

bool MMSoundFile::WriteHeader() {
  if (!MMResourceFile::WriteHeader()) return false;
  Stream().Write(flags_.data(), static_cast<std::uint32_t>(flags_.size()));
  return Stream().Error() == 0;
}

bool MMSoundFile::Close(bool delete_file, bool mark_failed) {
  // With the table empty, every index is outside the file and its flags read as 0.
  flags_.clear();
  return MMResourceFile::Close(delete_file, mark_failed);
}

std::uint8_t MMSoundFile::GetFlags(std::int16_t sound) const {
  return IsSound(sound) ? flags_[static_cast<std::size_t>(sound)] : 0;
}

std::int32_t MMSoundFile::GetDuration(std::int16_t sound) const {
  return DurationFor(GetItemSize(sound), GetFlags(sound));
}

int MMSoundFile::SetRateCode(std::int16_t sound, int code) {
  if (!IsSound(sound)) return 0;
  std::uint8_t& flags = flags_[static_cast<std::size_t>(sound)];
  flags = static_cast<std::uint8_t>((flags & ~kRateMask) | (code & kRateMask));
  return Good() ? 1 : 0;
}

int MMSoundFile::SetBit(std::int16_t sound, std::uint8_t bit, int on) {
  if (!IsSound(sound)) return 0;
  std::uint8_t& flags = flags_[static_cast<std::size_t>(sound)];
  flags = static_cast<std::uint8_t>(on != 0 ? flags | bit : flags & ~bit);
  return Good() ? 1 : 0;
}

std::int32_t MMSoundFile::SampleRate(int rate_code) {
  switch (rate_code & kRateMask) {
    case 1:
      return 22050;
    case 2:
      return 44100;
    // Code 3 also lands here; MMMixerFormatOf likewise gives it the lowest rate.
    default:
      return 11025;
  }
}

std::int32_t MMSoundFile::DurationFor(std::int32_t length, std::uint8_t flags) {
  std::int32_t n = length;
  if ((flags & kFlag16Bit) != 0) n /= 2;
  if ((flags & kFlagStereo) != 0) n /= 2;
  // Samples below 2^31 / 40 are the whole range of a file; the product is taken in 64 bits all the same.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(n) * 40 / (SampleRate(flags) / 25));
}

std::uint8_t MMMixerFormatOf(std::uint8_t flags) {
  std::uint8_t format = 1;
  if ((flags & MMSoundFile::kRateMask) == 1) format = 2;
  if ((flags & MMSoundFile::kRateMask) == 2) format = 4;
  if ((flags & MMSoundFile::kFlag16Bit) != 0) format |= 8;
  if ((flags & MMSoundFile::kFlagStereo) != 0) format |= 0x10;
  return format;
}

std::int32_t MMStreamBufferSize(std::uint8_t format) {
  // Format 0x1C (44100 Hz, 16-bit, stereo) gives 4 * 2 * 2 = 16, hence 264600 bytes, rounded up to
  // 266240.
  const std::int32_t bytes = (format & 7) * ((format & 0x10) != 0 ? 2 : 1) * ((format & 8) != 0 ? 2 : 1);
  return (bytes * 16537500 / 1000 + 4095) & ~4095;
}
