/*
 * Turns a list of sound descriptions into the parts that write_resource_file assembles: a callback
 * that writes the flag bytes, and one item of sample bytes per sound in the same order. The small
 * builders at the end produce ready-made SoundSpec values for it. Flags and samples are taken from
 * the spec separately, so an overridden flag byte leaves the sample data as it was.
 */
#include "datakit/framework/sound_file_writer.h"

namespace datakit {

std::uint8_t sound_flag_byte(const SoundSpec& sound) {
  if (sound.flag_byte) return *sound.flag_byte;
  // Only the low two bits of the rate code survive, so 5 is written as 1. The spec from
  // stereo16_sound gives 2 | 4 | 8 = 0x0E.
  std::uint8_t flags = static_cast<std::uint8_t>(sound.rate_code & 3);
  if (sound.sixteen_bit) flags |= 0x04;
  if (sound.stereo) flags |= 0x08;
  if (sound.streamed) flags |= 0x10;
  if (sound.spare_flag) flags |= 0x20;
  return flags;
}

std::vector<std::uint8_t> write_sound_file(const SoundFileLayout& layout) {
  ResourceFileLayout file;
  file.kind_name = "ZUDU Sounds";
  file.version = 3;
  file.file_id = layout.file_id;
  file.timestamp = layout.timestamp;
  file.order = layout.order;
  file.damage = layout.damage;
  file.columns = [&layout](ByteWriter& out) {
    for (const SoundSpec& sound : layout.sounds) out.u8(sound_flag_byte(sound));
  };
  for (const SoundSpec& sound : layout.sounds) {
    ResourceItem item;
    ByteWriter data(layout.order);
    // sixteen_bit alone picks the vector; the other one is ignored even when filled.
    if (sound.sixteen_bit) {
      for (std::int16_t sample : sound.samples16) data.i16(sample);
    } else {
      data.raw(sound.samples8);
    }
    item.data = data.take();
    file.items.push_back(std::move(item));
  }
  return write_resource_file(file);
}

SoundSpec constant_sound(std::size_t count, std::uint8_t value) {
  SoundSpec sound;
  sound.samples8.assign(count, value);
  return sound;
}

SoundSpec square_sound(std::size_t count, std::size_t half_period, std::uint8_t low, std::uint8_t high) {
  SoundSpec sound;
  sound.samples8.resize(count);
  // half_period is a divisor and must not be 0. The wave starts high: a half period of 2 gives
  // high, high, low, low.
  for (std::size_t i = 0; i < count; ++i) sound.samples8[i] = (i / half_period) % 2 == 0 ? high : low;
  return sound;
}

SoundSpec ramp_sound(std::size_t count, std::uint8_t start, std::uint8_t step) {
  SoundSpec sound;
  sound.samples8.resize(count);
  for (std::size_t i = 0; i < count; ++i) sound.samples8[i] = static_cast<std::uint8_t>(start + i * step);
  return sound;
}

SoundSpec stereo16_sound(std::size_t frames) {
  SoundSpec sound;
  sound.rate_code = 2;
  sound.sixteen_bit = true;
  sound.stereo = true;
  for (std::size_t i = 0; i < frames; ++i) {
    sound.samples16.push_back(static_cast<std::int16_t>(i));
    sound.samples16.push_back(static_cast<std::int16_t>(-static_cast<int>(i)));
  }
  return sound;
}

}  // namespace datakit
