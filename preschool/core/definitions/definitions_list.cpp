/*
 * Keeps definitions in one flat vector and answers look-ups by name with a binary search. Entries
 * are appended in load order, and sort_by_name must run before find or shared_names, since both
 * rely on equal names standing side by side. find returns a pointer into the vector, which a later
 * add or sort can invalidate or leave on another entry.
 */
#include "preschool/core/definitions/definitions_list.h"

#include <algorithm>

#include "preschool/core/definitions/game_component.h"

namespace pebbrin {

void definitions_list::add(game_component* definition, const std::string& name, std::uint32_t kind,
                           std::uint16_t position) {
  entries_.push_back(definition_entry{definition, name, kind, position});
}

void definitions_list::sort_by_name() {
  // Stable, so that equal names keep file order and a look-up's answer does not depend on the sort.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const definition_entry& a, const definition_entry& b) { return a.name < b.name; });
}

const definition_entry* definitions_list::find(
    const char* name, std::uint32_t mask, const std::function<bool(const definition_entry&)>& admit) const {
  if (name == nullptr) return nullptr;
  const std::string key(name);
  const auto range =
      std::equal_range(entries_.begin(), entries_.end(), key, [](const auto& a, const auto& b) {
        // equal_range passes the entry on either side, so the argument types decide which one has
        // the name.
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, definition_entry>) {
          return a.name < b;
        } else {
          return a < b.name;
        }
      });
  std::uint32_t accepted = mask;
  // The any-object bit also admits the plain object bit: 0x0800 becomes 0x0801, so an entry of
  // kind 0x0001 matches.
  if ((mask & kBitAnyObject) != 0) accepted |= kBitObject;
  for (auto it = range.first; it != range.second; ++it) {
    if ((it->kind & accepted) != 0 && (!admit || admit(*it))) return &*it;
  }
  return nullptr;
}

std::vector<std::string> definitions_list::shared_names() const {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    // The check of names.back() keeps a third equal entry from repeating the name: A, A, A, B
    // gives one A.
    if (entries_[i].name == entries_[i - 1].name && (names.empty() || names.back() != entries_[i].name)) {
      names.push_back(entries_[i].name);
    }
  }
  return names;
}

}  // namespace pebbrin
