// What the class list suites share: a list's text as the bytes the reader takes, and the children it read as
// the list shows them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/screen/code_page.h"

namespace class_list_test {

inline std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A child as the list shows her: in the teacher's letters (UTF-8).
inline std::vector<std::string> Shown(const std::vector<RosterEntry>& entries) {
  std::vector<std::string> shown;
  for (const RosterEntry& entry : entries)
    shown.push_back(entry.listedName.empty() ? plat::cp1252_to_utf8(entry.name) : entry.listedName);
  return shown;
}

}  // namespace class_list_test
