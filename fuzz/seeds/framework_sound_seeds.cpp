// Seeds of the sound file target: sounds of every format in both byte orders, a streamed sound longer than
// its buffer, a sound of no bytes, and broken headers.
#include "datakit/framework/sound_file_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

datakit::SoundFileLayout sound_layout(datakit::ByteOrder order) {
  datakit::SoundFileLayout layout;
  layout.order = order;
  layout.file_id = 0x4000;
  datakit::SoundSpec streamed = datakit::ramp_sound(44100, 0, 3);
  streamed.streamed = true;
  datakit::SoundSpec rate_code_3 = datakit::ramp_sound(300);
  rate_code_3.rate_code = 3;
  datakit::SoundSpec odd16 = datakit::stereo16_sound(5);
  odd16.samples16.pop_back();  // an odd number of 16-bit samples
  layout.sounds = {datakit::square_sound(2205, 20, 0x40, 0xC0),
                   datakit::stereo16_sound(100),
                   streamed,
                   datakit::SoundSpec{},
                   rate_code_3,
                   odd16};
  return layout;
}

}  // namespace

Seeds framework_sound_file_seeds() {
  using datakit::ByteOrder;
  Seeds seeds{
      {"little.snd", datakit::write_sound_file(sound_layout(ByteOrder::Little))},
      {"big.snd", datakit::write_sound_file(sound_layout(ByteOrder::Big))},
  };
  add_truncations(seeds, seeds[1]);
  auto damaged = [&](std::string name, auto change) {
    auto layout = sound_layout(ByteOrder::Little);
    change(layout);
    seeds.push_back({std::move(name), datakit::write_sound_file(layout)});
  };
  damaged("count_too_high.snd", [](auto& l) { l.damage.count = 9; });
  damaged("offset_past_end.snd", [](auto& l) { l.damage.offsets[3] = 1 << 20; });
  damaged("every_flag.snd", [](auto& l) {
    for (auto& sound : l.sounds) sound.flag_byte = 0xFF;
  });
  return seeds;
}

}  // namespace fuzz_seeds
