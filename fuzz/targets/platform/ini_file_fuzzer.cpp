// The INI reader and writer on any file: reads never fail, cut reads are prefixes of whole ones, and a write
// changes the one key it names while every other value reads as before.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "datakit/temp_dir.h"
#include "fuzz/fuzz_check.h"
#include "platform/files/path_resolver.h"
#include "platform/files/settings.h"

namespace {

// No value read from a file can hold a line break, so this fallback tells a missing key apart.
constexpr std::string_view kMissing = "\n";

// Section names to ask for: a few fixed ones, plus what the file's lines have between '[' and ']'.
std::set<std::string> sections_to_query(std::string_view text) {
  std::set<std::string> names{"Settings", "settings", "", "Missing"};
  std::size_t start = 0;
  while (start < text.size() && names.size() < 40) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const auto open = line.find('[');
    if (open != line.npos) {
      const auto close = line.find(']', open);
      std::string_view name = line.substr(open + 1, close == line.npos ? line.npos : close - open - 1);
      while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
        name.remove_suffix(1);
      names.emplace(name);
    }
    start = end + 1;
  }
  return names;
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

Values read_all(const plat::IniFile& ini, const std::set<std::string>& sections) {
  Values values;
  for (const std::string& section : sections) {
    for (const std::string& key : ini.section_keys(section)) {
      const std::string whole = ini.read_string(section, key, kMissing);
      FUZZ_CHECK(whole != kMissing);  // a listed key is there
      for (const std::size_t buffer : {0, 1, 4}) {
        const std::string cut = ini.read_string(section, key, "", buffer);
        FUZZ_CHECK(cut.size() + 1 <= (buffer == 0 ? 1 : buffer));
        FUZZ_CHECK(whole.compare(0, cut.size(), cut) == 0);
      }
      ini.read_int(section, key, -7);
      values.emplace(std::make_pair(section, key), whole);
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const datakit::TempDir folder;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto path = folder.write("fuzz.ini", text);
  plat::IniFile ini(path.string());

  const auto sections = sections_to_query(text);
  const Values before = read_all(ini, sections);

  constexpr std::string_view kSection = "Fuzz Section";
  constexpr std::string_view kKey = "FuzzKey";
  const bool was_there = ini.read_string(kSection, kKey, kMissing) != kMissing;
  if (ini.write_string(kSection, kKey, "fuzz value") != plat::FileError::None) return 0;
  FUZZ_CHECK(ini.read_string(kSection, kKey, "") == "fuzz value");
  for (const auto& [where, value] : before) {
    const bool written = plat::names_equal_ignoring_case(where.first, kSection) &&
                         plat::names_equal_ignoring_case(where.second, kKey);
    if (!written) FUZZ_CHECK(ini.read_string(where.first, where.second, kMissing) == value);
  }

  // Deleting a key that the write added leaves the key missing again.
  if (ini.delete_key(kSection, kKey) != plat::FileError::None || was_there) return 0;
  FUZZ_CHECK(ini.read_string(kSection, kKey, kMissing) == kMissing);
  return 0;
}
