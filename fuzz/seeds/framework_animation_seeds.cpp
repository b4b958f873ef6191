// Seeds of the animation target: script files of animation items made by the datakit builder, a full item,
// repeat blocks and jumps, and items whose operands name what the item does not have.
#include "datakit/framework/animation_record_builder.h"
#include "datakit/script_file_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

datakit::ScriptFileWriter animation_file(datakit::ByteOrder order) {
  datakit::ScriptFileWriter file(4, 0x0000, order);
  datakit::AnimationRecordBuilder(file.record(0))
      .name("seed")
      .layers(2)
      .channels(1)
      .data_slots(1)
      .clock_sync(true)
      .frame(1, 100)
      .layer(0, 0, 10, 10)
      .picture(0x4000)
      .channel(0, false)
      .sound(0x8001)
      .frame(2, 50, 2, 3)
      .layer(1, 1, 20, 20)
      .data_command(0)
      .frame(3, 50)
      .jump_if_silent(0, 4)
      .jump(2)
      .frame(4, 0)
      .full_frame(1)
      .user(1, 2, 3, 4);
  datakit::AnimationRecordBuilder(file.record(1))
      .layers(1)
      .channels(1)
      .frame(1, 10, 1, -1)
      .layer(0, -1, 0, 0)
      .frame(2, 10)
      .jump(1);
  datakit::AnimationRecordBuilder(file.record(2))
      .layers(1)
      .frame(1, 1)
      .layer(7, 0, 0, 0)
      .picture(0x7FFF)
      .channel(-4, true)
      .sound(0xFFFF)
      .data_command(300)
      .jump_if_silent(9, 1)
      .frame(2, -5, 0, -200)
      .row(0x0504, 0, 3, 3, 3);
  return file;
}

}  // namespace

Seeds framework_animation_seeds() {
  using datakit::ByteOrder;
  Seeds seeds{
      {"little.mms", animation_file(ByteOrder::Little).bytes()},
      {"big.mms", animation_file(ByteOrder::Big).bytes()},
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
