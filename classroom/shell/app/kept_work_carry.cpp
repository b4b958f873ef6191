#include "classroom/shell/app/kept_work_carry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "classroom/shell/progress/kept_progress.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/roster_file.h"
#include "classroom/shell/scenes/sign_in/waiting_rows.h"
#include "platform/files/path_resolver.h"
#include "platform/files/write_place.h"

namespace {

constexpr std::string_view kCopySuffix = ".bak";
constexpr const char* kClassList = "roster.txt";

// The progress file a kept file is, or is the kept copy of; empty for any other file.
std::string_view ProgressFileOf(std::string_view name) {
  if (name.size() > kCopySuffix.size() &&
      plat::names_equal_ignoring_case(name.substr(name.size() - kCopySuffix.size()), kCopySuffix))
    name.remove_suffix(kCopySuffix.size());
  return IsPlayerFileName(name) ? name : std::string_view{};
}

// Whether anything stands at `path`: a link that cannot be followed too (another account's, to where this
// account cannot see), which is never written over.
bool Taken(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// The entry of `folder` named `name` in any case.
std::optional<std::string> FindEntry(const std::vector<plat::DirectoryEntry>& folder, std::string_view name) {
  for (const plat::DirectoryEntry& entry : folder)
    if (plat::names_equal_ignoring_case(entry.name, name)) return entry.name;
  return std::nullopt;
}

// The mark a carry leaves in the save folder for a file it added there but could not take away from where it
// was kept: named by the file and its contents, so that a later carry knows that very file for work the save
// folder holds, and adds it only once.
std::string HashText(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string CarriedMark(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  return ".carried-" + std::string(name) + "-" + HashText(bytes);
}

// A class list as read for a carry; nullopt when it is missing, too large or cannot be read.
std::optional<RosterReadResult> ReadList(const std::string& path) {
  const auto size = plat::file_size(path);
  if (!size || *size > kMaxRosterFileSize) return std::nullopt;
  const auto bytes = plat::read_file(path);
  if (!bytes) return std::nullopt;
  return ParseRosterText(*bytes);
}

// The child a list gives the file `file` to; empty when it names none.
std::string OwnerOf(const std::optional<RosterReadResult>& list, std::string_view file) {
  if (!list) return {};
  for (const RosterEntry& row : list->entries)
    if (plat::names_equal_ignoring_case(row.file, file)) return row.name;
  return {};
}

// A progress file's counters: an empty file (a new child's) counts nothing; nullopt for one not read whole.
std::optional<ProgressCounters> CountersOf(const std::vector<std::uint8_t>& bytes) {
  ProgressCounters counters{};
  if (bytes.empty()) return counters;
  if (ParseProgressText(bytes, counters) != ProgressReadResult::kComplete) return std::nullopt;
  return counters;
}

class Carrier {
 public:
  Carrier(std::string from, std::string to, std::vector<plat::DirectoryEntry> there,
          std::chrono::milliseconds wait)
      : from_(std::move(from)), to_(std::move(to)), there_(std::move(there)), wait_(wait) {
    keptList_ = ReadList(plat::join_path(from_, kClassList));
    thereList_ = ReadList(plat::join_path(to_, There(kClassList)));
  }

  void CarryProgressFile(const std::string& name);
  void CarryClassList(const std::vector<std::string>& names);
  KeptWorkCarry Done();

 private:
  // The save folder's name for `name`: the one it holds in any case, else `name`.
  std::string There(std::string_view name) const {
    return FindEntry(there_, name).value_or(std::string(name));
  }
  bool Wait(const std::string& name, const plat::FileLockAttempt& lock, const std::string& lockPath);
  // Takes the kept file away once its work is in the save folder.
  void TakeAway(const std::string& name, const std::vector<std::uint8_t>& bytes);
  // Writes `bytes` whole at `target`; false, with the file and why noted, when that fails.
  bool Write(const std::string& target, std::span<const std::uint8_t> bytes);
  // Whether the kept file `name` holding `bytes` was added before but not taken away then: it only goes now.
  bool CarriedBefore(const std::string& name, const std::vector<std::uint8_t>& bytes);
  void CarryListCopy(const std::string& name);
  void CarryList(const std::string& name);

  std::string from_, to_;
  std::vector<plat::DirectoryEntry> there_;
  std::chrono::milliseconds wait_;
  KeptWorkCarry carry_;
  bool added_ = false;
  // Whose each file is, by the kept list and by the save folder's.
  std::optional<RosterReadResult> keptList_, thereList_;
};

bool Carrier::Wait(const std::string& name, const plat::FileLockAttempt& lock, const std::string& lockPath) {
  if (lock.held()) return false;
  carry_.waiting.push_back(name);
  carry_.waitingLock = lockPath;
  carry_.waitingError = lock.error;
  return true;
}

void Carrier::TakeAway(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const plat::FileError error = plat::remove_file(plat::join_path(from_, name));
  if (error == plat::FileError::None) return;
  // Left there as an old copy, marked in the save folder so that a later carry takes it away quietly.
  plat::write_file_atomic(plat::join_path(to_, CarriedMark(name, bytes)), std::span<const std::uint8_t>());
  carry_.leftBehind.push_back(name);
  carry_.error = error;
}

bool Carrier::Write(const std::string& target, std::span<const std::uint8_t> bytes) {
  const plat::FileError error = plat::write_file_atomic(target, bytes);
  if (error == plat::FileError::None) return true;
  carry_.failedFile = target;
  carry_.error = error;
  return false;
}

bool Carrier::CarriedBefore(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string mark = plat::join_path(to_, CarriedMark(name, bytes));
  if (!plat::exists(mark)) return false;
  if (plat::remove_file(plat::join_path(from_, name)) == plat::FileError::None) plat::remove_file(mark);
  return true;
}

void Carrier::CarryProgressFile(const std::string& name) {
  const std::string file(ProgressFileOf(name));
  const bool copy = !plat::names_equal_ignoring_case(file, name);
  // Another run of this account may add to the kept file meanwhile (none can where its lock cannot be made).
  const plat::FileLockAttempt keptLock =
      plat::lock_file(ProgressLockPath(plat::join_path(from_, file)), wait_);
  if (keptLock.error == plat::FileError::Busy) return;
  const std::string source = plat::join_path(from_, name);
  if (!plat::is_regular_file(source)) return;
  const auto bytes = plat::read_file(source);
  // What cannot be read is left where it is, as it is.
  if (!bytes) return;
  const std::string lockPath = ProgressLockPath(plat::join_path(to_, There(file)));
  const plat::FileLockAttempt lock = plat::lock_file(lockPath, wait_);
  if (Wait(name, lock, lockPath)) return;
  if (CarriedBefore(name, *bytes)) return;
  const std::string target = plat::join_path(to_, There(name));
  // Another account's link at the file's name is never written through nor replaced: the kept file waits,
  // as for a lock kept from this run.
  if (plat::link_in_write_way(target)) {
    carry_.waiting.push_back(name);
    carry_.waitingLock = target;
    carry_.waitingError = plat::FileError::LinkInWay;
    return;
  }
  std::optional<std::vector<std::uint8_t>> written;
  if (!Taken(target)) {
    written = *bytes;
  } else {
    const auto theirs = plat::read_file(target);
    if (copy) {
      // The save folder keeps that very copy of a damaged file already.
      if (theirs && *theirs == *bytes) return TakeAway(name, *bytes);
    } else if (const std::string keptOwner = OwnerOf(keptList_, file), thereOwner = OwnerOf(thereList_, file);
               !keptOwner.empty() && !thereOwner.empty() && keptOwner != thereOwner) {
      // Two children's files of one name: neither is added to the other.
    } else if (const auto keptCounters = CountersOf(*bytes),
               thereCounters = theirs ? CountersOf(*theirs) : std::nullopt;
               keptCounters && thereCounters) {
      // The kept answers are ones the save folder's file lacks: both count.
      const std::string text = FormatProgressText(AddCounters(*thereCounters, *keptCounters));
      written = std::vector<std::uint8_t>(text.begin(), text.end());
    }
    if (!written) {
      carry_.clashes.push_back(There(name));
      return;
    }
  }
  if (!Write(target, *written)) return;
  added_ = true;
  if (!copy) ++carry_.progressFiles;
  TakeAway(name, *bytes);
}

void Carrier::CarryListCopy(const std::string& name) {
  const std::string source = plat::join_path(from_, name);
  const auto bytes = plat::read_file(source);
  if (!bytes) return;
  std::string target = plat::join_path(to_, There(name));
  if (Taken(target)) {
    const auto theirs = plat::read_file(target);
    if (theirs && *theirs == *bytes) return TakeAway(name, *bytes);
    // Another copy of that name: this one is kept beside it, never over it.
    const std::string free = MakeRosterCopyName(
        [this](const std::string& candidate) { return Taken(plat::join_path(to_, There(candidate))); });
    if (free.empty()) {
      carry_.clashes.push_back(There(name));
      return;
    }
    target = plat::join_path(to_, free);
  }
  if (!Write(target, *bytes)) return;
  added_ = true;
  TakeAway(name, *bytes);
}

void Carrier::CarryList(const std::string& name) {
  const std::string source = plat::join_path(from_, name);
  const auto bytes = plat::read_file(source);
  if (!bytes) return;
  if (CarriedBefore(name, *bytes)) return;
  const std::string target = plat::join_path(to_, There(kClassList));
  if (!Taken(target)) {
    if (!Write(target, *bytes)) return;
    added_ = true;
    carry_.classList = true;
    return TakeAway(name, *bytes);
  }
  // The list as the folder holds it now, other computers' new children with it: the kept rows are added.
  auto list = ReadList(target);
  // A list that needs putting right is put right by a sign-in, which tells what it did: the rows wait.
  if (!list || list->Damaged()) {
    carry_.clashes.push_back(There(kClassList));
    return;
  }
  const RosterReadResult kept = ParseRosterText(*bytes);
  std::vector<RosterEntry> rows = std::move(list->entries);
  std::vector<RosterEntry> repeated = TakeRepeatedNames(rows);
  std::vector<WaitingRow> adding;
  for (const RosterEntry& row : kept.entries)
    if (IsPlayerFileName(row.file)) adding.push_back({row, {}});
  const auto fileThere = [this](const std::string& file) {
    return plat::exists(plat::join_path(to_, There(file)));
  };
  bool changed = AddWaitingRows(rows, repeated, adding, fileThere);
  std::vector<std::string> unread = std::move(list->unreadLines);
  for (const std::string& line : kept.unreadLines) {
    if (std::ranges::find(unread, line) != unread.end()) continue;
    unread.push_back(line);
    changed = true;
  }
  if (changed) {
    rows.insert(rows.end(), repeated.begin(), repeated.end());
    const std::string text = FormatRosterText(rows, unread, list->form);
    if (!Write(target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) return;
    added_ = true;
    carry_.classList = true;
  }
  // A kept file that clashed keeps its row beside it. Rows added twice are added once: a list left behind
  // needs no mark.
  if (!carry_.clashes.empty()) return;
  const plat::FileError removed = plat::remove_file(source);
  if (removed != plat::FileError::None) {
    carry_.leftBehind.push_back(name);
    carry_.error = removed;
  }
}

void Carrier::CarryClassList(const std::vector<std::string>& names) {
  if (names.empty()) return;
  const plat::FileLockAttempt keptLock = plat::lock_file(plat::join_path(from_, kClassListLockFile), wait_);
  if (keptLock.error == plat::FileError::Busy) return;
  const std::string lockPath = plat::join_path(to_, kClassListLockFile);
  const plat::FileLockAttempt lock = plat::lock_file(lockPath, wait_);
  for (const std::string& name : names) {
    if (Wait(name, lock, lockPath) || !plat::is_regular_file(plat::join_path(from_, name))) continue;
    if (plat::names_equal_ignoring_case(name, kClassList))
      CarryList(name);
    else
      CarryListCopy(name);
  }
}

KeptWorkCarry Carrier::Done() {
  using Outcome = KeptWorkCarry::Outcome;
  if (!carry_.failedFile.empty())
    carry_.outcome = Outcome::kFailed;
  else if (!carry_.clashes.empty())
    carry_.outcome = Outcome::kClash;
  else if (!carry_.waiting.empty())
    carry_.outcome = Outcome::kWaiting;
  else if (!carry_.leftBehind.empty())
    carry_.outcome = Outcome::kCopied;
  else
    carry_.outcome = added_ ? Outcome::kCarried : Outcome::kNothing;
  return carry_;
}

}  // namespace

std::string KeptWorkFolderFor(const std::string& settings, const std::string& saveFolder) {
  // Named by the folder's path: the same path is the same class's folder from run to run (a stick mounted
  // again or a network folder keeps its path, not its file numbers).
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(saveFolder.data());
  return plat::join_path(settings, "Kept-" + HashText({bytes, saveFolder.size()}));
}

KeptWorkCarry CarryKeptWork(const std::string& from, const std::string& to, std::chrono::milliseconds wait) {
  const auto kept = plat::list_directory(from);
  auto there = plat::list_directory(to);
  if (!kept || !there) return {};
  Carrier carrier(from, to, std::move(*there), wait);
  std::vector<std::string> lists;
  for (const plat::DirectoryEntry& entry : *kept) {
    if (entry.is_directory) continue;
    if (IsRosterFileName(entry.name))
      lists.push_back(entry.name);
    else if (!ProgressFileOf(entry.name).empty())
      carrier.CarryProgressFile(entry.name);
  }
  // The copies of damaged lists first, the list last.
  std::ranges::sort(lists, [](const std::string& a, const std::string& b) {
    return !plat::names_equal_ignoring_case(a, kClassList) && plat::names_equal_ignoring_case(b, kClassList);
  });
  carrier.CarryClassList(lists);
  return carrier.Done();
}
