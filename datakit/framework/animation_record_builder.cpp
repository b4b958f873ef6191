#include "datakit/framework/animation_record_builder.h"

namespace datakit {

AnimationRecordBuilder& AnimationRecordBuilder::row(std::int16_t type, std::int16_t a, std::int16_t b,
                                                    std::int16_t c, std::int16_t d) {
  record_.tagged(type, {a, b, c, d});
  return *this;
}

AnimationRecordBuilder& AnimationRecordBuilder::id_row(std::int16_t type, std::uint16_t id) {
  // The id is the low half of the 32-bit operand; the high half is 0.
  record_.tagged(type).long_at(2, id);
  return *this;
}

AnimationRecordBuilder& AnimationRecordBuilder::name(std::string_view text) {
  record_.tagged(14).text_at(2, text);
  return *this;
}

}  // namespace datakit
