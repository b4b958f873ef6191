#include "platform/process/memory_status.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace plat {

namespace {

// Larger figures cannot be real; refusing them keeps the byte sums and the load percentage from wrapping (a
// total that wrapped to 0 would divide by zero).
constexpr std::uint64_t kLargestKb = UINT64_MAX / (1024 * 400);

// The value in kB of the line "Key:   1234 kB"; nullopt when the key is absent or the number does not parse.
std::optional<std::uint64_t> field_kb(std::string_view text, std::string_view key) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':') continue;
    line.remove_prefix(key.size() + 1);
    const std::size_t digits = line.find_first_not_of(' ');
    if (digits == std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto result = std::from_chars(line.data() + digits, line.data() + line.size(), value);
    if (result.ec != std::errc() || value > kLargestKb) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MemoryFigures> parse_meminfo(std::string_view text) {
  const auto total = field_kb(text, "MemTotal");
  if (!total || *total == 0) return std::nullopt;
  const auto available = field_kb(text, "MemAvailable").value_or(field_kb(text, "MemFree").value_or(0));
  const auto swap_total = field_kb(text, "SwapTotal").value_or(0);
  const auto swap_free = field_kb(text, "SwapFree").value_or(0);
  const auto commit_limit = field_kb(text, "CommitLimit").value_or(*total + swap_total);
  const auto committed = field_kb(text, "Committed_AS").value_or(0);

  MemoryFigures f;
  f.total_physical = *total * 1024;
  f.available_physical = std::min(available, *total) * 1024;
  f.total_page_file = (*total + swap_total) * 1024;
  f.available_page_file = f.available_physical + std::min(swap_free, swap_total) * 1024;
  f.total_virtual = commit_limit * 1024;
  f.available_virtual = commit_limit > committed ? (commit_limit - committed) * 1024 : 0;
  f.load_percent = static_cast<std::uint32_t>(100 - f.available_physical * 100 / f.total_physical);
  return f;
}

std::optional<MemoryFigures> SystemMemoryStatus::query() {
  std::ifstream in("/proc/meminfo");
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return parse_meminfo(text.str());
}

}  // namespace plat
