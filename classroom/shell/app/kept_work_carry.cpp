#include "classroom/shell/app/kept_work_carry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/waiting_rows.h"
#include "classroom/shell/progress/kept_progress.h"
#include "classroom/shell/progress/player_progress.h"
#include "platform/files/leftover_writes.h"
#include "platform/files/path_resolver.h"
#include "platform/files/write_place.h"
#include "platform/screen/code_page.h"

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

// 16 hexadecimal digits for `bytes`: the names of the folders kept apart.
std::string HashText(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// A kept progress file is carried in two steps: the kept file is first renamed to its claim, which nothing
// adds to any more (what is kept meanwhile is a round of its own); the save folder's file is then written
// whole with the claimed round's counters added and its name recorded, and the claim goes. A later carry that
// finds a claim finds by the save folder's file whether that write was made, whatever other computers wrote
// into the file since. A file kept before kept files were named is given a name in its claim first.
constexpr std::string_view kClaimSuffix = ".carrying";
std::string ClaimName(std::string_view file) {
  return KeptClaimName(file);
}
// The note a carry of an earlier build kept beside its claim (the counters the save folder's file held before
// that carry wrote it): nothing to go by, it only goes.
std::string NoteName(std::string_view file) {
  return std::string(file) + ".before-carry";
}

// The mark an older version's carry left in the save folder for a kept file it added there but could not
// take away: named by the file and its contents.
std::string CarriedMark(std::string_view file, std::span<const std::uint8_t> bytes) {
  return ".carried-" + std::string(file) + "-" + HashText(bytes);
}

// A class list as read for a carry; nullopt when it is missing, too large or cannot be read (`error` says
// why, when given).
std::optional<RosterReadResult> ReadList(const std::string& path, plat::FileError* error = nullptr,
                                         std::vector<std::uint8_t>* read = nullptr) {
  const auto size = plat::file_size(path);
  if (size && *size > kMaxRosterFileSize) {
    if (error != nullptr) *error = plat::FileError::Other;
    return std::nullopt;
  }
  const auto bytes = size ? plat::read_file(path, error) : std::nullopt;
  if (!bytes) return std::nullopt;
  if (read != nullptr) *read = *bytes;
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
    thereList_ = ReadList(plat::join_path(to_, There(kClassList)), &thereListError_);
    thereListUnread_ = !thereList_ && Taken(plat::join_path(to_, There(kClassList)));
  }

  // Carries the kept progress file `file` and its claim left by a carry cut short.
  void CarryProgressFile(const std::string& file);
  // Carries a kept copy of a damaged progress file.
  void CarryCopy(const std::string& name);
  void CarryClassList(const std::vector<std::string>& names);
  KeptWorkCarry Done();

 private:
  // The save folder's name for `name`: the one it holds in any case, else `name`.
  std::string There(std::string_view name) const {
    return FindEntry(there_, name).value_or(std::string(name));
  }
  bool Wait(const std::string& name, const plat::FileLockAttempt& lock, const std::string& lockPath);
  // Takes the kept file away once its work is in the save folder.
  void TakeAway(const std::string& name);
  // Writes `bytes` whole at `target`; false, with the file and why noted, when that fails.
  bool Write(const std::string& target, std::span<const std::uint8_t> bytes);
  // Adds the claimed kept file of `file` to the save folder's file, or finds that an earlier carry did.
  void CarryClaim(const std::string& file, const std::string& there);
  // Whether the claim of `file`, unnamed and holding `bytes`, is one an older version added already, as it
  // recorded: by its mark, this account's own, in the save folder. Taken away then, with the mark. An
  // earlier build's note of the file's counters is no such record: counters alike are common.
  bool AddedBefore(const std::string& file, const std::vector<std::uint8_t>& bytes);
  // Whether the claim or the kept file of `file` was kept for a child who had her file in the class folder.
  bool KeptForHerFile(const std::string& file) const;
  // Whether the save folder's file `target` was made for her after a round kept for her file was kept.
  bool MadeAfterKept(const std::string& file, const std::string& target) const;
  // Removes what earlier carries of `file` left in the kept folder: an earlier build's note, and the
  // temporary files of writes cut short. The kept file's lock is held.
  void TidyKept(const std::string& file);
  // Whether the kept `bytes` for `file` cannot go into the save folder's file `there` now: this account may
  // not read that file, or it is another child's or not read whole (noted). `theirs`: what it holds.
  bool Blocked(const std::string& file, const std::string& there, const std::vector<std::uint8_t>& bytes,
               std::optional<std::vector<std::uint8_t>>& theirs);
  bool Claim(const std::string& file);
  void CarryListCopy(const std::string& name);
  void CarryList(const std::string& name);

  std::string from_, to_;
  std::vector<plat::DirectoryEntry> there_;
  std::chrono::milliseconds wait_;
  KeptWorkCarry carry_;
  bool added_ = false;
  // The save folder's file that the kept file `file` goes into: the file the save folder's list gives the
  // child the kept list gives `file` to (kept while the list could not be read, or the folder was away),
  // else a free file for a child it does not list whose name another child's file has, else `file`. Empty
  // while the list that says it cannot be read.
  std::string TargetOf(const std::string& file);
  // The save folder's rows, each with her file (listed_rows.h), decided once for the carry.
  const std::vector<RosterEntry>& ThereRows();
  // The name the save folder's list gives the kept child `child`: a child kept while the list could not be
  // read is kept by the letters she typed (JOSE for JOSÉ), which find her there as a sign-in finds her.
  std::string ListedName(const std::string& child) const;

  // Whose each file is, by the kept list and by the save folder's.
  std::optional<RosterReadResult> keptList_, thereList_;
  std::optional<std::vector<RosterEntry>> thereRows_;
  FolderFiles thereFiles_;
  bool thereListUnread_ = false;  // the save folder holds a list that could not be read, and why
  plat::FileError thereListError_ = plat::FileError::None;
  // The files the kept list's children were carried into, by name, for their rows.
  std::vector<std::pair<std::string, std::string>> carriedInto_;
};

std::string Carrier::ListedName(const std::string& child) const {
  if (!thereList_) return child;
  const int listed = FindTypedName(thereList_->entries, child);
  return listed < 0 ? child : thereList_->entries[static_cast<std::size_t>(listed)].name;
}

std::string Carrier::TargetOf(const std::string& file) {
  const std::string keptChild = OwnerOf(keptList_, file);
  if (keptChild.empty()) return There(file);
  if (thereListUnread_) return {};
  const std::string child = ListedName(keptChild);
  // Her row's file, as a sign-in decides it (listed_rows.h); a child the list does not hold keeps her file
  // unless a row holds it, and then gets one of her own.
  std::string target;
  const std::vector<RosterEntry>& rows = ThereRows();
  for (const RosterEntry& row : rows)
    if (row.name == child && IsPlayerFileName(row.file)) target = row.file;
  if (target.empty()) {
    target = file;
    if (RowHoldsFile(rows, file)) target = NewChildFile(rows, child, thereFiles_);
    if (target.empty()) return There(file);
  }
  target = There(target);
  if (!plat::names_equal_ignoring_case(target, file)) carriedInto_.emplace_back(keptChild, target);
  return target;
}

const std::vector<RosterEntry>& Carrier::ThereRows() {
  if (!thereRows_) {
    thereFiles_ = ReadFolderFiles(to_);
    thereRows_ = thereList_ ? DecideListedRows(thereList_->entries, thereFiles_, thereList_->form.layout).rows
                            : std::vector<RosterEntry>{};
  }
  return *thereRows_;
}

bool Carrier::Wait(const std::string& name, const plat::FileLockAttempt& lock, const std::string& lockPath) {
  if (lock.held()) return false;
  carry_.waiting.push_back(name);
  carry_.waitingLock = lockPath;
  carry_.waitingError = lock.error;
  return true;
}

void Carrier::TakeAway(const std::string& name) {
  const plat::FileError error = plat::remove_file(plat::join_path(from_, name));
  if (error == plat::FileError::None || error == plat::FileError::NotFound) return;
  // An old copy that no longer counts: a later carry finds its like in the save folder and takes it away.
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

void Carrier::CarryCopy(const std::string& name) {
  const std::string source = plat::join_path(from_, name);
  if (!plat::is_regular_file(source)) return;
  const auto bytes = plat::read_file(source);
  if (!bytes) return;
  const std::string target = plat::join_path(to_, There(name));
  if (Taken(target)) {
    // The save folder keeps that very copy of a damaged file already.
    const auto theirs = plat::read_file(target);
    if (theirs && *theirs == *bytes) return TakeAway(name);
    carry_.clashes.push_back(There(name));
    return;
  }
  if (!Write(target, *bytes)) return;
  added_ = true;
  TakeAway(name);
}

bool Carrier::Claim(const std::string& file) {
  const std::string kept = plat::join_path(from_, file);
  if (!plat::is_regular_file(kept)) return false;
  const plat::FileError error = plat::rename_file(kept, plat::join_path(from_, ClaimName(file)));
  if (error == plat::FileError::None) return true;
  // Added while it could not be taken away, it would be added again: it waits where it is.
  carry_.stuck.push_back(file);
  carry_.error = error;
  return false;
}

bool Carrier::Blocked(const std::string& file, const std::string& there,
                      const std::vector<std::uint8_t>& bytes,
                      std::optional<std::vector<std::uint8_t>>& theirs) {
  const std::string target = plat::join_path(to_, there);
  if (!Taken(target)) return false;
  plat::FileError readError = plat::FileError::None;
  theirs = plat::read_file(target, &readError);
  if (!theirs) {
    // Not another child's: a file this account may not read (yet).
    carry_.unreadable.push_back(there);
    carry_.unreadableError = readError;
    return true;
  }
  const std::string keptOwner = OwnerOf(keptList_, file);
  std::string thereOwner = OwnerOf(thereList_, there);
  // A file that names its child is that child's, whatever a list says.
  if (const auto named = ProgressFilePlayer(*theirs)) thereOwner = plat::typed_text_to_cp1252(*named);
  if ((!keptOwner.empty() && !thereOwner.empty() && !SameTypedLetters(keptOwner, thereOwner)) ||
      !CountersOf(bytes) || !CountersOf(*theirs)) {
    // Two children's files of one name, or one not read whole: neither is added to the other.
    carry_.clashes.push_back(there);
    return true;
  }
  return false;
}

bool Carrier::KeptForHerFile(const std::string& file) const {
  for (const std::string& name : {ClaimName(file), file}) {
    const auto bytes = plat::read_file(plat::join_path(from_, name));
    if (bytes && IsKeptForHerFile(*bytes)) return true;
  }
  return false;
}

bool Carrier::MadeAfterKept(const std::string& file, const std::string& target) const {
  const auto size = plat::file_size(target);
  if (!size || *size > PlayerProgress::kMaxFileSize) return false;
  const auto theirs = plat::read_file(target);
  if (!theirs) return false;
  const std::vector<std::string> rounds = ProgressFileRounds(*theirs);
  return std::ranges::any_of(KeptRoundsForHerFile(from_, file), [&rounds](const std::string& round) {
    return std::ranges::find(rounds, MadeAfterRoundName(round)) != rounds.end();
  });
}

bool Carrier::AddedBefore(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  const std::string mark = plat::join_path(to_, CarriedMark(file, bytes));
  struct stat status {};
  // Another account's file at a mark's name is none of this account's carries: it never makes a round pass.
  if (::lstat(mark.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
    if (plat::remove_file(plat::join_path(from_, ClaimName(file))) == plat::FileError::None)
      plat::remove_file(mark);
    return true;
  }
  return false;
}

void Carrier::TidyKept(const std::string& file) {
  plat::remove_file(plat::join_path(from_, NoteName(file)));
  const auto entries = plat::list_directory(from_);
  if (!entries) return;
  for (const plat::DirectoryEntry& entry : *entries) {
    const auto target = plat::whole_write_target(entry.name);
    if (entry.is_directory || !target) continue;
    for (const std::string& own : {std::string(file), ClaimName(file), NoteName(file)})
      if (*target == own) plat::remove_file(plat::join_path(from_, entry.name));
  }
}

void Carrier::CarryClaim(const std::string& file, const std::string& there) {
  const std::string claim = plat::join_path(from_, ClaimName(file));
  auto bytes = plat::read_file(claim);
  // What cannot be read is left where it is, as it is.
  if (!bytes) return;
  std::optional<std::vector<std::uint8_t>> theirs;
  if (Blocked(file, there, *bytes, theirs)) return;
  const std::string target = plat::join_path(to_, there);
  const auto keptCounters = CountersOf(*bytes);
  const auto finish = [&] {
    // A file kept at a sign-in that no round followed holds nothing to tell of.
    if (keptCounters && *keptCounters != ProgressCounters{}) {
      added_ = true;
      ++carry_.progressFiles;
    }
    TakeAway(ClaimName(file));
  };
  std::string round = KeptRoundOf(*bytes);
  if (round.empty() && keptCounters) {
    if (AddedBefore(file, *bytes)) return;
    // Named in its claim before it is added, so that the write says it holds it.
    round = NewRoundName();
    const std::string named = KeptChangeText(*keptCounters, round);
    if (const plat::FileError error = plat::write_file_atomic(claim, named); error != plat::FileError::None) {
      carry_.stuck.push_back(file);
      carry_.error = error;
      return;
    }
    bytes = std::vector<std::uint8_t>(named.begin(), named.end());
  }
  std::vector<std::string> rounds = theirs ? ProgressFileRounds(*theirs) : std::vector<std::string>{};
  // Added by an earlier carry that was cut short before it took the claim away.
  if (!round.empty() && std::ranges::find(rounds, round) != rounds.end()) return finish();
  // The kept answers are ones the save folder's file lacks: both count. A kept file not read whole goes
  // where no file is, as it is.
  // The child the file names stays named; a file that names none names the child a list gives it to.
  std::string player = theirs ? ProgressFilePlayer(*theirs).value_or(std::string()) : std::string();
  for (const std::string& owner : {OwnerOf(keptList_, file), OwnerOf(thereList_, there)})
    if (player.empty() && !owner.empty()) player = plat::cp1252_to_utf8(owner);
  const ProgressCounters thereCounters =
      theirs ? CountersOf(*theirs).value_or(ProgressCounters{}) : ProgressCounters{};
  if (!round.empty()) rounds.push_back(round);
  const std::string text = keptCounters
                               ? FormatProgressText(AddCounters(thereCounters, *keptCounters), player, rounds,
                                                    theirs ? ProgressFileRow(*theirs).value_or("") : "")
                               : std::string();
  if (!Write(target, keptCounters ? std::span<const std::uint8_t>(
                                        reinterpret_cast<const std::uint8_t*>(text.data()), text.size())
                                  : std::span<const std::uint8_t>(*bytes)))
    return;
  finish();
}

void Carrier::CarryProgressFile(const std::string& file) {
  // Another run of this account may add to the kept file meanwhile (none can where its lock cannot be made).
  const plat::FileLockAttempt keptLock =
      plat::lock_file(ProgressLockPath(plat::join_path(from_, file)), wait_);
  if (keptLock.error == plat::FileError::Busy) return;
  if (keptLock.held()) TidyKept(file);
  const bool claimed = plat::is_regular_file(plat::join_path(from_, ClaimName(file)));
  const bool kept = plat::is_regular_file(plat::join_path(from_, file));
  if (claimed || kept) {
    const std::string there = TargetOf(file);
    if (there.empty()) {
      if (std::ranges::find(carry_.unreadable, There(kClassList)) == carry_.unreadable.end())
        carry_.unreadable.push_back(There(kClassList));
      carry_.unreadableError = thereListError_;
      return;
    }
    const std::string lockPath = ProgressLockPath(plat::join_path(to_, there));
    const plat::FileLockAttempt lock = plat::lock_file(lockPath, wait_);
    if (Wait(claimed ? ClaimName(file) : file, lock, lockPath)) return;
    // Another account's link at the file's name is never written through nor replaced, nor is a folder, a
    // pipe, a socket or a device: the kept file waits, as for a lock kept from this run. (A file this account
    // may not read may be the child's own: it waits until it can be read.)
    const std::string target = plat::join_path(to_, there);
    const auto holder = plat::name_holder_in_way(target);
    if (plat::link_in_write_way(target) || (holder && !S_ISREG(holder->mode))) {
      carry_.waiting.push_back(claimed ? ClaimName(file) : file);
      carry_.waitingLock = target;
      carry_.waitingError =
          plat::link_in_write_way(target) ? plat::FileError::LinkInWay : plat::FileError::InWay;
      return;
    }
    // A round of a child who had her file when it was kept makes no new child where she is not, nor goes
    // into a file made for her after it was kept.
    if (KeptForHerFile(file) &&
        ((!Taken(target) && OwnerOf(thereList_, there).empty()) || MadeAfterKept(file, target))) {
      carry_.notThere.push_back(file);
      return;
    }
    // A claim an earlier carry left first, then the rounds kept since.
    if (claimed) CarryClaim(file, there);
    if (!kept || plat::exists(plat::join_path(from_, ClaimName(file)))) return;
    // Work that cannot be added now is left as it was kept.
    const auto bytes = plat::read_file(plat::join_path(from_, file));
    std::optional<std::vector<std::uint8_t>> theirs;
    if (bytes && !Blocked(file, there, *bytes, theirs) && Claim(file)) CarryClaim(file, there);
  }
}

void Carrier::CarryListCopy(const std::string& name) {
  const std::string source = plat::join_path(from_, name);
  const auto bytes = plat::read_file(source);
  if (!bytes) return;
  std::string target = plat::join_path(to_, There(name));
  if (Taken(target)) {
    const auto theirs = plat::read_file(target);
    if (theirs && *theirs == *bytes) return TakeAway(name);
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
  TakeAway(name);
}

void Carrier::CarryList(const std::string& name) {
  const std::string source = plat::join_path(from_, name);
  const auto bytes = plat::read_file(source);
  if (!bytes) return;
  const std::string target = plat::join_path(to_, There(kClassList));
  if (!Taken(target)) {
    if (!Write(target, *bytes)) return;
    added_ = true;
    carry_.classList = true;
    return TakeAway(name);
  }
  // The list as the folder holds it now, other computers' new children with it: the kept rows are added.
  std::vector<std::uint8_t> listBytes;
  auto list = ReadList(target, nullptr, &listBytes);
  // A list that needs putting right is put right by a sign-in, which tells what it did: the rows wait; so do
  // they for a list this account cannot read.
  if (!list && thereListUnread_) {
    if (std::ranges::find(carry_.unreadable, There(kClassList)) == carry_.unreadable.end())
      carry_.unreadable.push_back(There(kClassList));
    carry_.unreadableError = thereListError_;
    return;
  }
  if (!list || list->Damaged()) {
    carry_.clashes.push_back(There(kClassList));
    return;
  }
  const RosterReadResult kept = ParseRosterText(*bytes);
  std::vector<RosterEntry> rows = std::move(list->entries);
  // Rows alike are each a child's: a kept row for a child listed with another file goes on a row of its own.
  std::vector<RosterEntry> repeated;
  std::vector<WaitingRow> adding;
  for (RosterEntry row : kept.entries) {
    // A child whose kept answers wait for a folder that holds her file is no new child here.
    if (std::ranges::any_of(carry_.notThere, [&row](const std::string& file) {
          return plat::names_equal_ignoring_case(file, row.file);
        }))
      continue;
    // A child whose kept answers went into another file is listed with that one.
    for (const auto& [child, file] : carriedInto_)
      if (row.name == child) row.file = file;
    // Her row is the one the list holds for the letters she typed.
    row.name = ListedName(row.name);
    if (IsPlayerFileName(row.file)) adding.push_back({row, {}});
  }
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
    const std::string text = WriteBackRosterText(listBytes, rows, unread, list->form);
    if (!Write(target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) return;
    added_ = true;
    carry_.classList = true;
  }
  // A kept file that clashed or waits keeps its row beside it. Rows added twice are added once: a list left
  // behind needs no mark.
  if (!carry_.clashes.empty() || !carry_.unreadable.empty() || !carry_.stuck.empty() ||
      !carry_.notThere.empty())
    return;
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
  else if (!carry_.unreadable.empty())
    carry_.outcome = Outcome::kUnreadable;
  else if (!carry_.stuck.empty())
    carry_.outcome = Outcome::kStuck;
  else if (!carry_.notThere.empty())
    carry_.outcome = Outcome::kNotThere;
  else if (!carry_.waiting.empty())
    carry_.outcome = Outcome::kWaiting;
  else if (!carry_.leftBehind.empty())
    carry_.outcome = Outcome::kCopied;
  else
    carry_.outcome = added_ ? Outcome::kCarried : Outcome::kNothing;
  return carry_;
}

}  // namespace

std::string KeptWorkFolderFor(const std::string& settings, const std::string& saveFolder,
                              const std::string& classId) {
  // Named by the folder's path (a stick mounted again or a network folder keeps its path, not its file
  // numbers) and by the name the class folder holds, which tells two classes' folders at one path apart.
  const std::string key = classId.empty() ? saveFolder : saveFolder + "\n" + classId;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(key.data());
  return plat::join_path(settings, "Kept-" + HashText({bytes, key.size()}));
}

KeptWorkCarry CarryKeptWork(const std::string& from, const std::string& to, std::chrono::milliseconds wait) {
  const auto kept = plat::list_directory(from);
  auto there = plat::list_directory(to);
  if (!kept || !there) return {};
  Carrier carrier(from, to, std::move(*there), wait);
  std::vector<std::string> lists;
  std::vector<std::string> files;  // the progress files kept or claimed, each once
  std::vector<std::string> copies;
  for (const plat::DirectoryEntry& entry : *kept) {
    if (entry.is_directory) continue;
    std::string_view name = entry.name;
    if (name.ends_with(kClaimSuffix)) name.remove_suffix(kClaimSuffix.size());
    if (IsRosterFileName(entry.name)) {
      lists.push_back(entry.name);
    } else if (const std::string_view file = ProgressFileOf(name); file.empty()) {
      continue;
    } else if (file.size() < name.size()) {
      copies.push_back(entry.name);
    } else {
      if (std::ranges::none_of(
              files, [file](const std::string& f) { return plat::names_equal_ignoring_case(f, file); }))
        files.emplace_back(file);
    }
  }
  for (const std::string& file : files) carrier.CarryProgressFile(file);
  for (const std::string& copy : copies) carrier.CarryCopy(copy);
  // The copies of damaged lists first, the list last.
  std::ranges::sort(lists, [](const std::string& a, const std::string& b) {
    return !plat::names_equal_ignoring_case(a, kClassList) && plat::names_equal_ignoring_case(b, kClassList);
  });
  carrier.CarryClassList(lists);
  return carrier.Done();
}
