#include "classroom/shell/class_list/waiting_rows.h"

#include <algorithm>

#include "classroom/shell/class_list/progress_file_place.h"
#include "platform/files/file_lock.h"
#include "platform/files/path_resolver.h"

namespace {

constexpr std::string_view kRecordSuffix = ".row";
// One row and its count line lie well within this; a larger file is no record of ours.
constexpr std::size_t kMaxRecordSize = 256;

bool NamesFile(const std::vector<RosterEntry>& rows, const std::string& file) {
  return std::ranges::any_of(rows, [&file](const RosterEntry& row) {
    return plat::names_equal_ignoring_case(row.file, file) ||
           plat::names_equal_ignoring_case(row.listedFile, file);
  });
}

}  // namespace

std::string WaitingRowRecordName(std::string_view progressFile) {
  return std::string(progressFile) + std::string(kRecordSuffix);
}

std::string_view WaitingRowProgressFile(std::string_view name) {
  if (!name.ends_with(kRecordSuffix)) return {};
  name.remove_suffix(kRecordSuffix.size());
  return IsPlayerFileName(name) ? name : std::string_view{};
}

plat::FileError KeepWaitingRow(const std::string& folder, const RosterEntry& row) {
  if (!IsPlayerFileName(row.file)) return plat::FileError::InvalidName;
  // Under the child's file's lock, as the file's own writes: a start elsewhere leaves its temporary file be.
  const plat::FileLockAttempt lock = plat::lock_file(ProgressLockPath(plat::join_path(folder, row.file)));
  if (!lock.held()) return lock.error;
  // In UTF-8: a name's code page bytes could read as UTF-8 of other letters (Ó then Ž), its UTF-8 cannot.
  return plat::write_file_atomic(plat::join_path(folder, WaitingRowRecordName(row.file)),
                                 FormatRosterText({row}, {}, plat::TextForm{plat::TextEncoding::kUtf8}));
}

plat::FileError KeepRowInKeptList(const std::string& folder, const RosterEntry& row) {
  if (!IsPlayerFileName(row.file)) return plat::FileError::InvalidName;
  if (const plat::FileError made = MakeKeptFolder(folder); made != plat::FileError::None) return made;
  const plat::FileLockAttempt lock = plat::lock_file(plat::join_path(folder, kClassListLockFile));
  if (!lock.held()) return lock.error;
  const std::string path = plat::join_path(folder, "roster.txt");
  std::vector<RosterEntry> rows;
  std::vector<RosterEntry> repeated;
  std::vector<std::string> unread;
  if (plat::exists(path)) {
    const auto size = plat::file_size(path);
    if (!size || *size > kMaxRosterFileSize) return plat::FileError::Other;
    plat::FileError error = plat::FileError::Other;
    const auto bytes = plat::read_file(path, &error);
    if (!bytes) return error;
    RosterReadResult read = ParseRosterText(*bytes);
    rows = std::move(read.entries);
    unread = std::move(read.unreadLines);
  }
  // The child's level as this sign-in chose it.
  for (RosterEntry& kept : rows)
    if (kept.name == row.name && plat::names_equal_ignoring_case(kept.file, row.file)) kept.level = row.level;
  AddWaitingRows(rows, repeated, {WaitingRow{row, {}}}, [](const std::string&) { return true; });
  rows.insert(rows.end(), repeated.begin(), repeated.end());
  return plat::write_file_atomic(path,
                                 FormatRosterText(rows, unread, plat::TextForm{plat::TextEncoding::kUtf8}));
}

std::vector<WaitingRow> ReadWaitingRows(const std::string& folder) {
  std::vector<WaitingRow> waiting;
  const auto entries = plat::list_directory(folder);
  if (!entries) return waiting;
  for (const plat::DirectoryEntry& entry : *entries) {
    const std::string_view file = WaitingRowProgressFile(entry.name);
    if (entry.is_directory || file.empty()) continue;
    const std::string path = plat::join_path(folder, entry.name);
    const auto size = plat::file_size(path);
    if (!size || *size > kMaxRecordSize) continue;
    const auto bytes = plat::read_file(path);
    if (!bytes) continue;
    RosterReadResult read = ParseRosterText(*bytes);
    if (read.Damaged() || read.entries.size() != 1 || !read.unreadLines.empty() ||
        read.entries[0].file != file)
      continue;
    waiting.push_back({std::move(read.entries[0]), entry.name});
  }
  // The same rows in the same order wherever the folder is listed.
  std::ranges::sort(waiting, [](const WaitingRow& a, const WaitingRow& b) { return a.record < b.record; });
  return waiting;
}

bool AddWaitingRows(std::vector<RosterEntry>& rows, std::vector<RosterEntry>& repeated,
                    const std::vector<WaitingRow>& waiting,
                    const std::function<bool(const std::string&)>& fileThere) {
  bool changed = false;
  for (const WaitingRow& wait : waiting) {
    const RosterEntry& row = wait.row;
    if (NamesFile(rows, row.file) || NamesFile(repeated, row.file)) continue;
    changed = true;
    const auto listed =
        std::ranges::find_if(rows, [&row](const RosterEntry& r) { return r.name == row.name; });
    if (listed == rows.end()) {
      rows.push_back(row);
      rows.back().listedLine.clear();  // a row the list does not hold yet
    } else if (listed->listedFile.empty() && (listed->file.empty() || !fileThere(listed->file))) {
      // A child listed without a file (a list of names only) is that child: her row names the file now. A
      // file cell the teacher filled stays as she filled it.
      listed->file = row.file;
    } else {
      repeated.push_back(row);
    }
  }
  return changed;
}

void RemoveWaitingRows(const std::string& folder, const std::vector<WaitingRow>& written) {
  for (const WaitingRow& wait : written) plat::remove_file(plat::join_path(folder, wait.record));
}
