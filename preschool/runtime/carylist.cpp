#include "preschool/runtime/carylist.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/files/files.h"
#include "preschool/core/file_trouble.h"
#include "preschool/core/text.h"
#include "preschool/runtime/run_files.h"

namespace pebbrin {

namespace {

constexpr std::string_view kDelimiters = " ,";

std::string upper_name(std::string_view text) {
  return upper_case(text.substr(0, carylist::kMaxName));
}

// Splits off the next token of `line` starting at `at`; empty when there is none.
std::string_view next_token(std::string_view line, std::size_t& at) {
  const std::size_t start = line.find_first_not_of(kDelimiters, at);
  if (start == std::string_view::npos) {
    at = line.size();
    return {};
  }
  std::size_t end = line.find_first_of(kDelimiters, start);
  if (end == std::string_view::npos) end = line.size();
  at = end;
  return line.substr(start, end - start);
}

bool is_number(std::string_view token) {
  return token[0] == '-' || std::isdigit(static_cast<unsigned char>(token[0])) != 0;
}

// A decimal integer from the token's leading sign and digits, as the C library reads it; clamped to 32 bits.
std::int32_t read_number(std::string_view token) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(leading_decimal(token),
                                                            std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::unique_ptr<carylist> make_branch(std::string_view token) {
  auto branch = std::make_unique<carylist>();
  branch->name = upper_name(token);
  branch->first = 0;
  branch->second = 0;
  return branch;
}

}  // namespace

const char* carylist_branch(const carylist* entry) {
  return entry != nullptr && entry->branch != nullptr ? entry->branch->name.c_str() : nullptr;
}

void carylist_table::read_text(std::string_view text) {
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = text.size();
    std::string_view line = text.substr(line_start, line_end - line_start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line_start = line_end + 1;

    std::size_t at = 0;
    const std::string_view key = next_token(line, at);
    if (key.empty()) return;  // an empty line, or delimiters only, ends the file
    if (key[0] == ';') continue;

    carylist entry;
    entry.name = upper_name(key);
    // The second and third words are numbers when they look like one; any other word is the branch name.
    std::int32_t* const numbers[] = {&entry.first, &entry.second};
    for (int slot = 0; slot < 3; ++slot) {
      const std::string_view token = next_token(line, at);
      if (token.empty()) break;
      if (slot < 2 && is_number(token)) {
        *numbers[slot] = read_number(token);
      } else {
        entry.branch = make_branch(token);
      }
    }
    entries_.push_back(std::move(entry));
  }
}

bool carylist_table::carylist_read(const std::filesystem::path& file) {
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
  if (!bytes) return false;
  read_text(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return true;
}

const carylist* carylist_table::carylist_find(std::string_view key) const {
  const std::string wanted = upper_name(key);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->name == wanted) return &*it;
  }
  return nullptr;
}

bool carylist_table::carylist_numbers(std::string_view key, std::int32_t* first, std::int32_t* second) const {
  const carylist* entry = carylist_find(key);
  if (entry == nullptr) return false;
  if (first != nullptr) *first = entry->first;
  if (second != nullptr) *second = entry->second;
  return true;
}

const char* carylist_table::carylist_first_branch(std::string_view key) const {
  return carylist_branch(carylist_find(key));
}

bool read_carry_table(carylist_table& table, const std::filesystem::path& run_directory) {
  return table.carylist_read(run_file(run_directory, "cary.txt"));
}

std::optional<CarryTableTrouble> carry_table_trouble(const carylist_table& table, bool read,
                                                     const std::filesystem::path& file) {
  // The child can still play with the scene's things; the box says that the host will not come.
  constexpr const char* kWithoutHost = ". The game goes on without its host.";
  if (!read) {
    const std::optional<std::string> trouble = unopenable_file(file.string());
    if (!trouble) return CarryTableTrouble{std::string("the file is missing") + kWithoutHost, {}, true};
    const std::optional<std::string_view> advice = advice_for(*trouble);
    return CarryTableTrouble{*trouble + kWithoutHost + (advice ? " " + std::string(*advice) : ""), *trouble,
                             true};
  }
  // The bases every stand, walk, fetch, carry and put-down falls back on: without one the host is not seen or
  // stops halfway.
  static constexpr const char* kHostBases[] = {"actstand", "actwlklf", "actwlkrt", "actpickup",
                                               "actcrylf", "actcryrt", "actcryst", "actdroph"};
  std::string absent;
  for (const char* key : kHostBases) {
    if (carylist_branch(table.carylist_find(key)) != nullptr) continue;
    absent += absent.empty() ? key : std::string(", ") + key;
  }
  if (absent.empty()) return std::nullopt;
  // Without a stand the host is never seen.
  const bool no_stand = carylist_branch(table.carylist_find("actstand")) == nullptr;
  return CarryTableTrouble{"cary.txt doesn't have " + absent + (no_stand ? kWithoutHost : ""), {}, no_stand};
}

}  // namespace pebbrin
