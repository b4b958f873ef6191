#include "classroom/shell/scenes/sign_in/kept_player.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "classroom/shell/class_list/waiting_rows.h"
#include "classroom/shell/progress/kept_progress.h"
#include "platform/files/path_resolver.h"

namespace {

// The rows of the kept list; none when it is missing or cannot be read.
std::vector<RosterEntry> KeptRows(const std::string& folder) {
  const std::string path = plat::join_path(folder, "roster.txt");
  const auto size = plat::file_size(path);
  if (!size || *size > kMaxRosterFileSize) return {};
  const auto bytes = plat::read_file(path);
  if (!bytes) return {};
  return ParseRosterText(*bytes).entries;
}

}  // namespace

std::string KeepPlayerApart(const std::string& keptFolder, RosterEntry row, plat::FileError& error,
                            bool hadFile) {
  const std::vector<RosterEntry> rows = KeptRows(keptFolder);
  const auto keptFor = [&rows](const std::string& file) {
    return std::ranges::find_if(
        rows, [&file](const RosterEntry& kept) { return plat::names_equal_ignoring_case(kept.file, file); });
  };
  // Answers a save kept for the class folder's file of that name (it could not reach the folder) are that
  // file's, the one she is kept for: hers join them, and no other file is made up for her.
  const auto keptForThatFile = [&keptFolder](const std::string& file) {
    const auto bytes = plat::read_file(plat::join_path(keptFolder, file));
    return bytes && IsKeptForHerFile(*bytes);
  };
  const auto listed =
      std::ranges::find_if(rows, [&row](const RosterEntry& kept) { return kept.name == row.name; });
  if (listed != rows.end() && IsPlayerFileName(listed->file)) {
    row.file = listed->file;
  } else if (!IsPlayerFileName(row.file) || keptFor(row.file) != rows.end() ||
             (plat::exists(plat::join_path(keptFolder, row.file)) && !keptForThatFile(row.file))) {
    // Another child's kept answers, or a whole file kept there, are never mixed with hers.
    row.file = MakePlayerFileName(row.name, [&](const std::string& candidate) {
      return keptFor(candidate) != rows.end() || plat::exists(plat::join_path(keptFolder, candidate));
    });
  }
  if (row.file.empty()) {
    error = plat::FileError::Exists;
    return {};
  }
  error = KeepRowInKeptList(keptFolder, row);
  if (error == plat::FileError::None)
    error = KeepProgressChange(keptFolder, row.file, ProgressCounters{}, hadFile);
  return error == plat::FileError::None ? row.file : std::string();
}
