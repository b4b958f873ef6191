// The INI reader and writer on any file: reads never fail, cut reads are prefixes of whole ones, and a write
// changes the one key it names while every other value reads as before, keeping the file's encoding and line
// ends.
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
#include "platform/files/hand_written_text.h"
#include "platform/files/path_resolver.h"
#include "platform/files/settings.h"

namespace {

// No value read from a file can hold a line break, so this fallback tells a missing key apart.
constexpr std::string_view kMissing = "\n";

// Section names to ask for: a few fixed ones, plus what the file's lines have between '[' and ']'.
std::set<std::string> sections_to_query(const std::vector<std::string>& lines) {
  std::set<std::string> names{"Settings", "settings", "", "Missing"};
  for (const std::string_view line : lines) {
    if (names.size() >= 40) break;
    const auto open = line.find('[');
    if (open == line.npos) continue;
    const auto close = line.find(']', open);
    std::string_view name = line.substr(open + 1, close == line.npos ? line.npos : close - open - 1);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    names.emplace(name);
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

  const plat::HandWrittenText lines = plat::read_hand_written_text(text);
  const auto sections = sections_to_query(lines.lines);
  const Values before = read_all(ini, sections);

  constexpr std::string_view kSection = "Fuzz Section";
  constexpr std::string_view kKey = "FuzzKey";
  const bool was_there = ini.read_string(kSection, kKey, kMissing) != kMissing;
  if (ini.write_string(kSection, kKey, "fuzz value") != plat::FileError::None) return 0;
  FUZZ_CHECK(ini.read_string(kSection, kKey, "") == "fuzz value");
  // Written back with the line ends the file had, and a UTF-16 or UTF-32 file in the same encoding, byte
  // order and mark or none (the letters of a UTF-8 or code page file may have been in the line written over).
  const auto written = plat::read_file(path.string());
  FUZZ_CHECK(written.has_value());
  const plat::TextForm form =
      plat::read_hand_written_text({reinterpret_cast<const char*>(written->data()), written->size()}).form;
  FUZZ_CHECK(form.line_end == lines.form.line_end);
  if (lines.form.encoding != plat::TextEncoding::kUtf8 &&
      lines.form.encoding != plat::TextEncoding::kCp1252) {
    FUZZ_CHECK(form.encoding == lines.form.encoding);
    FUZZ_CHECK(form.without_mark == lines.form.without_mark);
  }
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
