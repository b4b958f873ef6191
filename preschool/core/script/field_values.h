// Reading the parts of a field value that a field update expects; a value of another form reads as empty.
#pragma once

#include <string>

#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

inline std::string value_text(const field_value& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : std::string();
}

inline std::int16_t value_number(const field_value& value) {
  const std::int16_t* number = std::get_if<std::int16_t>(&value);
  return number != nullptr ? *number : 0;
}

inline position value_position(const field_value& value) {
  if (const position* p = std::get_if<position>(&value)) return *p;
  if (const hot_spot* spot = std::get_if<hot_spot>(&value)) return {spot->x, spot->y, -1};
  return {};
}

inline hot_spot value_hot_spot(const field_value& value) {
  const hot_spot* spot = std::get_if<hot_spot>(&value);
  return spot != nullptr ? *spot : hot_spot{};
}

// Delays are kept in 125 ms ticks and given in seconds.
inline std::int16_t seconds_to_ticks(std::int16_t seconds) {
  return static_cast<std::int16_t>(seconds * 8);
}
inline std::int16_t ticks_to_seconds(std::int16_t ticks) {
  return static_cast<std::int16_t>(ticks / 8);
}

}  // namespace pebbrin
