/*
 * Copies a class folder's list byte for byte into a record folder, and later answers questions
 * about children and folders from that copy. Both queries depend on an earlier RememberClassList
 * for the same record and answer false without its copy.
 */
#include "classroom/shell/progress/known_class_list.h"

#include <optional>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/files.h"

namespace {

constexpr const char* kClassList = "roster.txt";

// The bytes of the list at `path`; nullopt when it is missing, too large or cannot be read.
std::optional<std::vector<std::uint8_t>> ListBytes(const std::string& path) {
  const auto size = plat::file_size(path);
  if (!size || *size > kMaxRosterFileSize || !plat::is_regular_file(path)) return std::nullopt;
  return plat::read_file(path);
}

}  // namespace

void RememberClassList(const std::string& record, const std::string& classFolder) {
  const auto list = ListBytes(plat::join_path(classFolder, kClassList));
  // An unreadable list leaves the earlier copy standing, and the record folder must already exist.
  if (!list || !plat::is_directory(record)) return;
  const std::string kept = plat::join_path(record, kKnownClassListFile);
  // A missing copy reads as nullopt, which never equals the list held here, so the first call
  // writes.
  if (ListBytes(kept) == list) return;
  plat::write_file_atomic(kept, *list);
}

bool KnownClassListHolds(const std::string& record, const std::string& typed) {
  const auto list = ListBytes(plat::join_path(record, kKnownClassListFile));
  return list && FindTypedName(ParseRosterText(*list).entries, typed) >= 0;
}

bool KnownClassListGone(const std::string& record, const std::string& classFolder) {
  const auto known = ListBytes(plat::join_path(record, kKnownClassListFile));
  if (!known) return false;
  const auto there = ListBytes(plat::join_path(classFolder, kClassList));
  // Without a readable list there, only the children's files can still vouch for the folder.
  const std::vector<RosterEntry> listed =
      there ? ParseRosterText(*there).entries : std::vector<RosterEntry>{};
  bool anyFile = false;
  for (const RosterEntry& row : ParseRosterText(*known).entries) {
    if (!IsPlayerFileName(row.file)) continue;
    anyFile = true;
    // One match settles it: with three children known, a single file found gives false.
    if (FindTypedName(listed, row.name) >= 0 || plat::exists(plat::join_path(classFolder, row.file)))
      return false;
  }
  // Still false when no known row names a player file, since nothing could be compared.
  return anyFile;
}
