// The preschool title's keyed text files ("cary.txt", "memsize.dta") on any text: every entry found has an
// upper-case name of bounded length, and so has its branch.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "preschool/runtime/carylist.h"

namespace {

void check_name(const std::string& name) {
  FUZZ_CHECK(name.size() <= pebbrin::carylist::kMaxName);
  for (const char c : name) FUZZ_CHECK(std::islower(static_cast<unsigned char>(c)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pebbrin::carylist_table table;
  table.read_text(text);

  // Look up the first word of every line, as the title looks up its keys, plus the keys it always asks for.
  std::size_t looked_up = 0;
  auto look_up = [&](std::string_view key) {
    const pebbrin::carylist* entry = table.carylist_find(key);
    if (entry == nullptr) return;
    check_name(entry->name);
    if (entry->branch) check_name(entry->branch->name);
    std::int32_t first = 0;
    std::int32_t second = 0;
    FUZZ_CHECK(table.carylist_numbers(key, &first, &second));
    FUZZ_CHECK(first == entry->first && second == entry->second);
    ++looked_up;
  };
  look_up("MEMSIZE");
  look_up("dispsize");
  std::size_t start = 0;
  while (start < text.size() && looked_up < 64) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const auto word_start = line.find_first_not_of(" ,");
    if (word_start != line.npos) {
      const auto word_end = line.find_first_of(" ,\r", word_start);
      look_up(line.substr(word_start, word_end == line.npos ? line.npos : word_end - word_start));
    }
    start = end + 1;
  }
  return 0;
}
