/*
 * Keeps script variables and named lists as plain text and fills variable values into script text.
 * Every value written passes through stored_value, so "NULL" and the empty text are one state,
 * which readers get back as a null pointer. Scene cleanup goes from global_data to its variables
 * and its lists, each of which keeps only "G_" names.
 */
#include "preschool/core/variables.h"

#include <algorithm>

#include "preschool/core/random.h"

namespace pebbrin {

std::string stored_value(std::string_view value) {
  return value == "NULL" ? std::string() : std::string(value);
}

bool is_game_wide_name(std::string_view name) {
  return name.starts_with("G_");
}

const std::string* variable_list::get_value(std::string_view name) const {
  for (const var& v : items_) {
    // The first match ends the search even when its value is empty; a later duplicate made by
    // add() is not consulted. The pointer leads into items_, so adding or removing items can
    // invalidate it.
    if (v.name && *v.name == name) return v.value.empty() ? nullptr : &v.value;
  }
  return nullptr;
}

void variable_list::set_value(std::string_view name, std::string_view value) {
  for (var& v : items_) {
    if (v.name && *v.name == name) {
      v.value = stored_value(value);
      return;
    }
  }
  add(name, value);
}

void variable_list::add(std::optional<std::string_view> name, std::string_view value) {
  var v;
  if (name) v.name = std::string(*name);
  v.value = stored_value(value);
  items_.push_back(std::move(v));
}

void variable_list::insert_random(Random& random, std::string_view value) {
  // There is one more insertion point than items: with 2 items, 0 and 1 insert before an item and
  // 2 appends.
  const int at = random.number(count() + 1);
  items_.insert(items_.begin() + at, var{std::nullopt, stored_value(value)});
}

const std::string* variable_list::item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  const std::string& value = items_[static_cast<std::size_t>(index)].value;
  return value.empty() ? nullptr : &value;
}

void variable_list::remove(int index) {
  if (index >= 0 && index < count()) items_.erase(items_.begin() + index);
}

void variable_list::replace(int index, std::string_view value) {
  if (index >= 0 && index < count()) items_[static_cast<std::size_t>(index)].value = stored_value(value);
}

bool variable_list::contains(std::string_view text) const {
  // Normalised like the stored values, so looking for "NULL" finds an empty item.
  const std::string wanted = stored_value(text);
  return std::any_of(items_.begin(), items_.end(), [&](const var& v) { return v.value == wanted; });
}

void variable_list::drop_scene_variables() {
  std::erase_if(items_, [](const var& v) { return !v.name || !is_game_wide_name(*v.name); });
}

variable_list* list_set::find(std::string_view name) const {
  for (const auto& list : lists_) {
    if (list->name() && *list->name() == name) return list.get();
  }
  return nullptr;
}

variable_list& list_set::get_or_create(std::string_view name) {
  if (variable_list* existing = find(name)) {
    existing->clear();
    return *existing;
  }
  // Each list has its own allocation, so references handed out earlier survive growth of the
  // vector.
  lists_.push_back(std::make_unique<variable_list>(std::string(name)));
  return *lists_.back();
}

void list_set::drop_scene_lists() {
  std::erase_if(lists_, [](const auto& list) { return !list->name() || !is_game_wide_name(*list->name()); });
}

std::string expand(const variable_list& variables, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, open - at));
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) break;  // an unclosed macro drops the rest
    // For "Hi <G_a>!" the brackets are at 3 and 7, the name is "G_a" and scanning resumes at 8. An
    // inserted value is not scanned again, so a '<' inside it stays literal.
    if (const std::string* value = variables.get_value(text.substr(open + 1, close - open - 1)))
      out.append(*value);
    at = close + 1;
  }
  return out;
}

const std::string& global_data::get_script_name() {
  // The default is stored, not just returned, so the reference has a member to refer to.
  if (!script_name_) script_name_ = kDefaultScriptName;
  return *script_name_;
}

void global_data::request_scene_change(std::string_view name) {
  scene_change_pending_ = true;
  script_name_ = std::string(name);
}

void global_data::drop_scene_variables() {
  variables.drop_scene_variables();
  lists.drop_scene_lists();
}

}  // namespace pebbrin
