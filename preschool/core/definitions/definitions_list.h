// The scene's index of definitions by name: filled while the script loads, sorted by name (bytes, case
// counts) once it is read, searched by name and kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pebbrin {

class game_component;

struct definition_entry {
  game_component* definition = nullptr;
  std::string name;
  std::uint32_t kind = 0;      // kind bit
  std::uint16_t position = 0;  // 1-based place in its kind's array; 0 for the one-of-a-kind definitions
};

class definitions_list {
 public:
  void reserve(std::size_t capacity) { entries_.reserve(capacity); }
  void add(game_component* definition, const std::string& name, std::uint32_t kind, std::uint16_t position);
  void sort_by_name();
  // Among the entries of that exact name, the first whose kind is in `mask` (the bit 0x800 admits objects)
  // and that `admit`, when given, accepts.
  const definition_entry* find(const char* name, std::uint32_t mask,
                               const std::function<bool(const definition_entry&)>& admit = {}) const;
  // Names that two or more entries share (after sorting), each once.
  std::vector<std::string> shared_names() const;
  std::size_t count() const { return entries_.size(); }

 private:
  std::vector<definition_entry> entries_;
};

}  // namespace pebbrin
