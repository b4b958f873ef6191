// The demo's own title strings, kept after those already in the script's text record.
#pragma once

#include <cstdint>
#include <string>

#include "datakit/script_file_writer.h"

namespace demo::lumora {

// Adds `text` as the next title string; its number.
inline std::int16_t add_title_string(datakit::ScriptFileWriter& script, const std::string& text) {
  auto& strings = script.record(0);
  const auto n = static_cast<std::int16_t>(strings.row_count());
  strings.tagged(0).text_at(2, text);
  return n;
}

}  // namespace demo::lumora
