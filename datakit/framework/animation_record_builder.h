// Builds animation items: script records of 10-byte rows, each a 16-bit row type (the low byte is the code)
// and four 16-bit operands a, b, c, d, or one 32-bit operand at byte 2 (picture and sound ids, text offsets).
// Header rows: 0 layer count, 1 data-slot count, 2 sound-channel count, 3 clock-sync flag, 14 name. Frame
// records: 4 frame {label, ms, frames per pass, passes or -(channel + 1)}, 5 layer {index, number, x, y},
// 6 picture {id}, 7 channel {index, -, loop, -}, 8 sound {id}, 9 data command {slot}, 10 jump {label},
// 11 jump if silent {channel, label}, 12 full frame {value}, 13 user {a, b, c, d}.
// Written from the format's description, independently of the framework's reader.
#pragma once

#include <cstdint>
#include <string_view>

#include "datakit/script_file_writer.h"

namespace datakit {

class AnimationRecordBuilder {
 public:
  // Rows are added to `record`, which must have rows of 10 bytes.
  explicit AnimationRecordBuilder(ScriptRecordBuilder& record) : record_(record) {}

  AnimationRecordBuilder& layers(std::int16_t count) { return row(0, count); }
  AnimationRecordBuilder& data_slots(std::int16_t count) { return row(1, count); }
  AnimationRecordBuilder& channels(std::int16_t count) { return row(2, count); }
  AnimationRecordBuilder& clock_sync(bool on) { return row(3, on ? 1 : 0); }
  AnimationRecordBuilder& name(std::string_view text);

  // `passes` > 0: the next `per_pass` frames from this one play that many times; < 0: until channel
  // (-passes - 1) is silent.
  AnimationRecordBuilder& frame(std::int16_t label, std::int16_t ms, std::int16_t per_pass = 0,
                                std::int16_t passes = 0) {
    return row(4, label, ms, per_pass, passes);
  }
  // `number` -1 hides the layer, >= 0 shows it with that layer number, < -1 leaves both as they are.
  AnimationRecordBuilder& layer(std::int16_t index, std::int16_t number, std::int16_t x, std::int16_t y) {
    return row(5, index, number, x, y);
  }
  AnimationRecordBuilder& picture(std::uint16_t id) { return id_row(6, id); }
  AnimationRecordBuilder& channel(std::int16_t index, bool loop) { return row(7, index, 0, loop ? 1 : 0); }
  AnimationRecordBuilder& sound(std::uint16_t id) { return id_row(8, id); }
  AnimationRecordBuilder& data_command(std::int16_t slot) { return row(9, slot); }
  AnimationRecordBuilder& jump(std::int16_t label) { return row(10, label); }
  AnimationRecordBuilder& jump_if_silent(std::int16_t channel, std::int16_t label) {
    return row(11, channel, label);
  }
  AnimationRecordBuilder& full_frame(std::int16_t value) { return row(12, value); }
  AnimationRecordBuilder& user(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    return row(13, a, b, c, d);
  }
  // Any row, for types the format does not define and for the high byte of the type cell.
  AnimationRecordBuilder& row(std::int16_t type, std::int16_t a = 0, std::int16_t b = 0, std::int16_t c = 0,
                              std::int16_t d = 0);

 private:
  AnimationRecordBuilder& id_row(std::int16_t type, std::uint16_t id);

  ScriptRecordBuilder& record_;
};

}  // namespace datakit
