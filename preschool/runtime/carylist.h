// Keyed text files ("cary.txt", "memsize.dta"): one entry a line, a key with up to two numbers and a branch
// name. Tokens are separated by blanks and commas; a line whose key begins with ';' is a comment; the first
// empty line ends the file. A later line of the same key wins, and keys match in any case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pebbrin {

struct carylist {
  static constexpr std::size_t kMaxName = 119;

  std::string name;  // upper case, at most kMaxName characters
  std::int32_t first = -1;
  std::int32_t second = -1;
  std::unique_ptr<carylist> branch;  // an entry holding only a name
};

// The branch name of an entry, or null.
const char* carylist_branch(const carylist* entry);

// The entries read so far; a look-up finds the last line of its key.
class carylist_table {
 public:
  // Reads a file and appends its entries; false (nothing read) when it cannot be opened.
  bool carylist_read(const std::filesystem::path& file);
  // Appends the entries of a file's text.
  void read_text(std::string_view text);

  // The entry of `key` (any case), or null. The key itself is left as given.
  const carylist* carylist_find(std::string_view key) const;
  // True when the key exists; the numbers go only to the outputs given.
  bool carylist_numbers(std::string_view key, std::int32_t* first, std::int32_t* second) const;
  const char* carylist_first_branch(std::string_view key) const;
  void carylist_free() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<carylist> entries_;  // in file order
};

// Reads "cary.txt" from the run directory.
bool read_carry_table(carylist_table& table, const std::filesystem::path& run_directory);

// What keeps the carry table from serving the host, for a box.
struct CarryTableTrouble {
  // "the file is missing", "FILE cannot be read (WHY)" (then with what a parent can do), or "cary.txt doesn't
  // have actstand, ..." when keys the host's moves fall back on are absent; followed by what the game does
  // without its host when that is what it does.
  std::string text;
  // The file and what keeps it from being read, when it is there ("FILE cannot be read (WHY)"); else empty.
  std::string file_trouble;
  bool without_host = false;  // the game goes on without its host
};

// What keeps the carry table `file` (read, or not, into `table`) from serving the host; nullopt when it
// serves.
std::optional<CarryTableTrouble> carry_table_trouble(const carylist_table& table, bool read,
                                                     const std::filesystem::path& file);

}  // namespace pebbrin
