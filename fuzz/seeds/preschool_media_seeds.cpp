// Seeds for the preschool title's wave and stream readers, from the datakit writers.
#include <vector>

#include "datakit/preschool/preschool_bmp.h"
#include "datakit/preschool/stream_file.h"
#include "datakit/preschool/wave_file.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

// Produces wave files and chunked stream files for two readers. Both functions make their sample
// sound or pictures once and reuse them, so the variants differ in header fields, chunk order or
// stated lengths and not in content. Each then adds cut copies of its first, well-formed seed.
Seeds preschool_wave_seeds() {
  using datakit::preschool::write_wave;
  // At least 33 samples are needed, since odd_chunk.wav copies the first 33; RIFF pads a chunk of
  // odd length to an even one.
  const auto samples = datakit::preschool::square_wave(300, 20, 40);
  Seeds seeds{
      {"tone.wav", write_wave(samples)},
      {"odd_chunk.wav",
       write_wave(std::vector<std::uint8_t>(samples.begin(), samples.begin() + 33), {.extra_chunk = true})},
      {"stereo.wav", write_wave(samples, {.channels = 2})},
      {"data_first.wav", write_wave(samples, {.data_first = true})},
      {"overlong.wav", write_wave(samples, {.data_length = 100000})},
      {"extensible.wav", write_wave(samples, {.extra_chunk = true, .extensible = true, .fact_chunk = true})},
      {"extensible_float.wav", write_wave(samples, {.extensible = true, .sub_format = 3})},
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

Seeds preschool_stream_seeds() {
  using datakit::preschool::WfWriter;
  const auto picture = datakit::preschool::write_picture(datakit::preschool::filled_picture(12, 9, 40));
  const auto rle =
      datakit::preschool::write_picture(datakit::preschool::filled_picture(12, 9, 41), {.rle8 = true});
  const auto sound = datakit::preschool::square_wave(400, 10, 30);
  // The good stream is built up over several statements and must be complete before bytes() is
  // called below. The broken streams start from new writers, so they hold only the chunks they
  // name. Tags have four characters, hence the space in "BMP " and "PAL ".
  WfWriter good;
  good.sound(0, sound).picture("BMPN", 0, 0, 5, 6, picture).picture("BMP ", 0, 100, 0, 0, rle, "CX 3 CY 4");
  good.reference(200, "AB.01").raw_chunk("PAL ", 250, std::vector<std::uint8_t>(16, 1));
  good.picture("BMPN", 0, 300, 0, 0, picture, "AR NEXT.WF");
  Seeds seeds{
      {"good.wf", good.bytes()},
      {"short_chunk.wf", WfWriter().sound(0, sound).short_chunk("BMPN", 12).bytes()},
      {"overstated.wf", WfWriter().overstated_sound(0, sound).bytes()},
      {"unterminated.wf", WfWriter().unterminated_reference(0, "AB.01").bytes()},
      {"past_end.wf", WfWriter().chunk_past_end("SSMP", 0x7FFFFFF0).bytes()},
      {"other_version.wf", WfWriter(512).sound(0, sound).picture("BMPN", 0, 10, 0, 0, picture).bytes()},
      {"bad_tag.wf", datakit::preschool::wf_with_tag("STHX")},
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
