// The roster reader on any bytes: it never reads outside the input, every entry it keeps has a name a class
// list may give (whole, no blank after it), a level of 0 to 2 and a file name that stays in the save folder
// and no other entry names, what it keeps (the lines it cannot read with it) is written back in the list's
// own form and read again unchanged (its separator, count line, heading row and columns with it), a list of
// the teacher's own is written back as she wrote it byte for byte with a new child's row after it, and a
// child on several rows is shown once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/row_texts.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RosterReadResult result = ParseRosterText({data, size});
  for (const RosterEntry& entry : result.entries) {
    FUZZ_CHECK(!entry.name.empty() && entry.name.size() <= RosterEntry::kMaxListedName);
    FUZZ_CHECK(entry.name.back() != ' ');
    for (std::size_t i = 0; i < entry.name.size(); ++i)
      FUZZ_CHECK(IsListedNameCharacter(static_cast<unsigned char>(entry.name[i]), static_cast<int>(i)));
    FUZZ_CHECK(entry.level <= 2);
    FUZZ_CHECK(entry.file.empty() || IsPlayerFileName(entry.file));
  }
  FUZZ_CHECK(result.unreadLines.size() == result.unreadNames.size());
  const std::string text = FormatRosterText(result.entries, result.unreadLines, result.form);
  const RosterReadResult again =
      ParseRosterText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // A UTF-16 or UTF-32 list is written back in its own encoding and line ends (with its mark where its first
  // letters would not tell its byte order without it).
  if (result.form.text.encoding != plat::TextEncoding::kUtf8 &&
      result.form.text.encoding != plat::TextEncoding::kCp1252 &&
      result.form.text.encoding != plat::TextEncoding::kCodePage) {
    FUZZ_CHECK(again.form.text.encoding == result.form.text.encoding);
    FUZZ_CHECK(again.form.text.line_end == result.form.text.line_end);
  }
  // What is no text gives nothing to write back.
  if (result.notText) FUZZ_CHECK(result.entries.empty() && result.unreadLines.empty());
  // Code page letters may happen to read as UTF-8 once the count line is written right, or the lines written
  // whole (rows put right, kept lines after them) tell another code page where no letters tell one; any
  // other list reads back as it was written. (A list whose names stand after the teacher's other columns, or
  // in two of them, is only ever written back as she wrote it, below.)
  const bool nameFirst = result.form.layout.nameColumn == 0 && result.form.layout.nameColumns == 1;
  if (again.form.text.encoding == result.form.text.encoding &&
      again.form.text.code_page == result.form.text.code_page && nameFirst) {
    FUZZ_CHECK(again.form.layout.header == result.form.layout.header);
    FUZZ_CHECK(again.form.layout.fileColumn == result.form.layout.fileColumn || result.entries.empty());
    FUZZ_CHECK(again.entries.size() == result.entries.size());
    for (std::size_t i = 0; i < again.entries.size(); ++i) {
      FUZZ_CHECK(again.entries[i].name == result.entries[i].name);
      FUZZ_CHECK(again.entries[i].level == result.entries[i].level);
      FUZZ_CHECK(again.entries[i].file == result.entries[i].file);
      FUZZ_CHECK(again.entries[i].listedName == result.entries[i].listedName);
      FUZZ_CHECK(again.entries[i].rest == result.entries[i].rest);
    }
    FUZZ_CHECK(again.unreadLines == result.unreadLines);
  }
  // A list that is not in the program's own form is written back as its bytes, byte for byte (but for zero
  // bytes at its end), with a new child's row after them; read again, it gives the same children, then the
  // new one.
  if (!result.notText && !result.form.layout.ownForm &&
      !EndsInsideACharacter({data, size}, result.form.text) && FindTypedName(result.entries, "DORA") < 0 &&
      result.entries.size() < 1000) {
    std::vector<RosterEntry> rows = result.entries;
    RosterEntry added;
    added.name = "DORA";
    added.file = MakePlayerFileName("DORA", [&rows](const std::string& file) {
      return std::ranges::any_of(rows, [&file](const RosterEntry& row) { return row.file == file; });
    });
    added.level = 1;
    rows.push_back(added);
    const std::string written = WriteBackRosterText({data, size}, rows, result.unreadLines, result.form);
    // Zero bytes at its end are no text: the new row follows its last line.
    std::size_t kept = size;
    if (!plat::is_wide(result.form.text.encoding))
      while (kept > 0 && data[kept - 1] == 0) --kept;
    FUZZ_CHECK(written.size() > kept);
    FUZZ_CHECK(written.compare(0, kept, reinterpret_cast<const char*>(data), kept) == 0);
    const RosterReadResult back =
        ParseRosterText({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
    FUZZ_CHECK(back.form.layout == result.form.layout);
    FUZZ_CHECK(back.unreadLines == result.unreadLines);
    FUZZ_CHECK(back.entries.size() == result.entries.size() + 1);
    for (std::size_t i = 0; i < result.entries.size() && i < back.entries.size(); ++i) {
      FUZZ_CHECK(back.entries[i].name == result.entries[i].name);
      FUZZ_CHECK(back.entries[i].listedName == result.entries[i].listedName);
      FUZZ_CHECK(back.entries[i].listedLine == result.entries[i].listedLine);
      FUZZ_CHECK(back.entries[i].file == result.entries[i].file);
    }
    if (back.entries.size() == result.entries.size() + 1) {
      FUZZ_CHECK(back.entries.back().name == "DORA");
      FUZZ_CHECK(!result.form.layout.fileColumn || back.entries.back().file == added.file);
    }
  }
  // Every row is a child with a file of her own, her filled cell kept; no two rows are shown alike.
  FolderFiles none;
  none.there = [](const std::string&) { return false; };
  const ListedRows listed = DecideListedRows(result.entries, none, result.form.layout);
  FUZZ_CHECK(listed.rows.size() == result.entries.size());
  std::set<std::string> files;
  for (std::size_t i = 0; i < listed.rows.size(); ++i) {
    FUZZ_CHECK(listed.rows[i].listedFile == result.entries[i].file);
    FUZZ_CHECK(listed.rows[i].file.empty() || files.insert(listed.rows[i].file).second);
  }
  const std::vector<std::string> names = RowNames(listed.rows);
  FUZZ_CHECK(std::set<std::string>(names.begin(), names.end()).size() == names.size());
  return 0;
}
