#include "classroom/shell/progress/player_progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "classroom/shell/progress/class_folder_identity.h"
#include "classroom/shell/progress/kept_progress.h"
#include "framework/streams/drives.h"
#include "framework/streams/held_folder.h"
#include "framework/streams/paths.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/write_place.h"
#include "platform/screen/code_page.h"

namespace {

// Whether this account may not write in the host folder `folder` at all (the teacher took write away from the
// class folder, or the stick is locked): what a child did waits in the kept-work folder until it can be.
bool FolderRefusesWrites(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

// Why nothing is written at a name for what stands there: a folder, as a whole write tells it, or anything
// else the run may not use.
plat::FileError InWayError(const plat::NameHolder& holder) {
  return S_ISDIR(holder.mode) ? plat::FileError::IsDirectory : plat::FileError::InWay;
}

}  // namespace

PlayerProgress::PlayerProgress() = default;

PlayerProgress::FileRead PlayerProgress::ReadFile(const std::string& path) {
  FileRead read;
  // No file yet (a new player), or a folder, a pipe, a socket or a device in its place, which no save
  // writes over either: nothing to read (nothing is opened to wait on), nothing to keep.
  if (!plat::exists(path) || plat::is_directory(path)) return read;
  if (const auto holder = plat::name_holder_in_way(path);
      holder && !S_ISREG(holder->mode) && !S_ISLNK(holder->mode))
    return read;
  // The lines a progress file holds lie within its first kMaxFileSize bytes, however long the file is: what
  // follows them is never read.
  std::vector<std::uint8_t> bytes(kMaxFileSize);
  plat::File file;
  plat::FileError error = file.open(path, plat::OpenMode::Read);
  if (error == plat::FileError::None) {
    const plat::Transfer got = file.read(bytes);
    bytes.resize(got.bytes);
    if (got.error != plat::FileError::ShortTransfer) error = got.error;
  }
  if (error != plat::FileError::None) {
    read.state = ProgressFileState::kUnreadable;
    read.error = error;
    return read;
  }
  const ProgressReadResult result = ParseProgressText(bytes, read.counters, &read.cellsRead);
  if (result != ProgressReadResult::kComplete && !bytes.empty()) read.state = ProgressFileState::kDamaged;
  read.taken = result == ProgressReadResult::kComplete || result == ProgressReadResult::kOtherVersion;
  read.rounds = ProgressFileRounds(bytes);
  read.row = ProgressFileRow(bytes).value_or(std::string());
  return read;
}

bool PlayerProgress::IsVersionLine(const char* text) {
  return IsProgressVersionLine(text);
}

int PlayerProgress::Open(const MMDirectory& folder, const char* fileName, const char* playerName) {
  folder_ = folder;
  fileName_.Assign(fileName != nullptr ? fileName : "");
  // The child's whole name: her file names her so.
  playerName_ = playerName != nullptr ? playerName : "";
  shownName_.clear();
  rememberedRow_.clear();
  // What the child before left unsaved was tried once more and told before this (the sign-in does): none of
  // it is this child's to save, nor to be told lost.
  dirty_ = 0;
  keptOnly_ = false;
  fileWasThere_ = false;
  keepBackup_ = false;
  savedSinceOpen_ = false;
  fileState_ = ProgressFileState::kSound;
  readError_ = plat::FileError::None;
  cellsRead_ = 0;
  Clear();
  fileCounters_ = {};
  lastFileCounters_ = {};
  lastFileRounds_.clear();
  return Read();
}

void PlayerProgress::OpenKept(const char* fileName, const char* playerName) {
  Open(MMDirectory(), fileName, playerName);
  keptOnly_ = true;
}

void PlayerProgress::Clear() {
  counters_ = {};
}

bool PlayerProgress::HostPath(std::string& out) const {
  if (!folder_.IsSet() || !MMIsSingleName(fileName_.Text())) return false;
  const auto host = MMResolveHostPath(folder_.Text() + fileName_.Text(), true);
  if (!host) return false;
  out = host->path;
  return true;
}

int PlayerProgress::Read() {
  const MMHeldFolder held(folder_.Text());
  std::string path;
  if (!HostPath(path)) return 0;
  const FileRead read = ReadFile(path);
  fileWasThere_ = plat::is_regular_file(path);
  // A file that is there but cannot be read may hold a child's work that we cannot see: never replace it.
  if (read.state == ProgressFileState::kUnreadable) {
    fileState_ = ProgressFileState::kUnreadable;
    readError_ = read.error;
    return 0;
  }
  counters_ = read.counters;
  fileCounters_ = read.counters;
  lastFileCounters_ = read.counters;
  lastFileRounds_ = read.rounds;
  cellsRead_ = read.cellsRead;
  // A file we could not take whole is kept aside before it is overwritten, so nothing of it is lost.
  if (read.state == ProgressFileState::kDamaged) {
    fileState_ = ProgressFileState::kDamaged;
    keepBackup_ = true;
  }
  return read.taken ? 1 : 0;
}

bool PlayerProgress::IsHerClassFolder(const std::string& folder) const {
  if (!plat::is_directory(folder)) return false;
  // Something another account put at the folder's name names no other class: as a save judges it.
  return classFolderId_.empty() || ::ClassFolderIdInWay(folder).has_value() ||
         JudgeClassFolder(folder, classFolderId_).standing == ClassFolderJudgement::Standing::kKnown;
}

void PlayerProgress::Refresh() {
  const MMHeldFolder held(keptOnly_ ? std::string_view() : std::string_view(folder_.Text()));
  if (fileState_ == ProgressFileState::kUnreadable) return;
  std::string path;
  // Her folder away (a stick pulled out, its mount point left empty, another class's stick in its place):
  // her file counts as this run last had it.
  if (!keptOnly_ && HostPath(path) && IsHerClassFolder(plat::parent_directory(path))) {
    const FileRead read = ReadFile(path);
    if (read.state == ProgressFileState::kUnreadable) return;
    lastFileCounters_ = read.counters;
    lastFileRounds_ = read.rounds;
  }
  // Her rounds kept for the file while it could not be written, and not carried into it yet, are hers too:
  // those of this run and of earlier runs alike.
  const ProgressCounters withKept =
      AddCounters(lastFileCounters_, KeptCountersNotIn(keptFolder_, fileName_.Text(), lastFileRounds_));
  counters_ = WithChange(withKept);
  fileCounters_ = withKept;
}

ProgressCounters PlayerProgress::WithChange(const ProgressCounters& file) const {
  ProgressCounters sum{};
  for (std::size_t group = 0; group < sum.size(); ++group)
    for (std::size_t level = 0; level < sum[group].size(); ++level)
      for (std::size_t counter = 0; counter < sum[group][level].size(); ++counter) {
        const int change = counters_[group][level][counter] - fileCounters_[group][level][counter];
        sum[group][level][counter] = static_cast<std::int16_t>(
            std::clamp<int>(file[group][level][counter] + change, std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max()));
      }
  return sum;
}

plat::FileError PlayerProgress::KeepDamagedCopy() {
  if (!keepBackup_) return plat::FileError::None;
  const MMHeldFolder held(folder_.Text());
  std::string path;
  if (!HostPath(path)) return plat::FileError::NotFound;
  // As every write of the child's files: another computer's start leaves the copy's temporary file be.
  const plat::FileLockAttempt lock = plat::lock_file(ProgressLockPath(path));
  if (!lock.held()) return lock.error;
  return CopyDamagedFile();
}

plat::FileError PlayerProgress::CopyDamagedFile() {
  if (!keepBackup_) return plat::FileError::None;
  std::string path;
  if (!HostPath(path)) return plat::FileError::NotFound;
  const std::string copy = path + ".bak";
  // A file behind another account's link is never written over, and so needs no copy: none is made of what
  // the link leads to.
  if (plat::link_in_write_way(path)) return plat::FileError::LinkInWay;
  const auto size = plat::file_size(path);
  plat::FileError kept = plat::FileError::None;
  if (!size) {
    kept = plat::exists(path) ? plat::FileError::Other : plat::FileError::None;  // gone: nothing to keep
  } else if (*size > kMaxFileSize) {
    // A file this long is not read into memory whole: the file itself becomes the copy.
    kept = plat::rename_file(path, copy);
    if (kept == plat::FileError::None) fileWasThere_ = false;
  } else {
    plat::FileError error = plat::FileError::Other;
    const auto old = plat::read_file(path, &error);
    kept = old ? plat::write_file_atomic(copy, *old) : error;
  }
  if (kept == plat::FileError::None) keepBackup_ = false;
  return kept;
}

int PlayerProgress::Write() {
  // The class folder is judged once for the whole save: every look and change below is made in the folder
  // that stood at its path now, whatever another account swaps in there meanwhile.
  const MMHeldFolder held(keptOnly_ ? std::string_view() : std::string_view(folder_.Text()));
  lastWriteError_ = plat::FileError::None;
  lastUnwrittenFile_.clear();
  lastHolderInWay_.reset();
  lastKeepError_ = plat::FileError::None;
  writtenUnsynced_ = false;
  keptElsewhere_ = false;
  const auto failed = [this](plat::FileError error, const std::string& file) {
    lastWriteError_ = error;
    lastUnwrittenFile_ = file;
    return 0;
  };
  if (keptOnly_) {
    const ProgressCounters change = WithChange({});
    if (change == ProgressCounters{}) return 1;
    const plat::FileError kept = keptFolder_.empty()
                                     ? plat::FileError::NotFound
                                     : KeepProgressChange(keptFolder_, fileName_.Text(), change);
    if (kept != plat::FileError::None) return failed(kept, fileName_.Text());
    fileCounters_ = counters_;
    return 1;
  }
  // The change kept in the kept-work folder, to be added later, for want of `file` (the file's own, its lock
  // file's or its copy's name), as `error` tells.
  const auto keepElsewhere = [&](plat::FileError error, const std::string& file) {
    const ProgressCounters change = WithChange({});
    if (change == ProgressCounters{}) return 1;
    lastKeepError_ = keptFolder_.empty()
                         ? plat::FileError::NotFound
                         : KeepProgressChange(keptFolder_, fileName_.Text(), change, fileWasThere_);
    if (lastKeepError_ != plat::FileError::None) return failed(error, file);
    // Kept to be added later: this run has no change of the file's left to write.
    fileCounters_ = counters_;
    failed(error, file);
    keptElsewhere_ = true;
    return 1;
  };
  otherClassFolder_ = false;
  folderAway_ = false;
  fileGone_ = false;
  folderReached_ = held.Held();
  folderRefused_.reset();
  folderStandIn_.reset();
  std::string path;
  // No file of a name that is one, in a folder that is one.
  const bool named = folder_.IsSet() && MMIsSingleName(fileName_.Text());
  if (!named) return failed(plat::FileError::NotFound, fileName_.Text());
  // Her class's folder is gone from its path (a stick pulled out, its mount point with it): what she did
  // waits in the kept-work folder for it to come back.
  if (!HostPath(path) || !plat::is_directory(plat::parent_directory(path))) {
    folderAway_ = true;
    folderReached_ = false;
    // Another account's link swapped in for it is named as what stood there.
    folderRefused_ = MMRefusedLink(folder_.Text());
    return keepElsewhere(plat::FileError::NotFound, fileName_.Text());
  }
  // What stands at `file`'s name when nothing can be written there for it (`error`): kept for the box.
  const auto heldBy = [&](plat::FileError error, const std::string& file) {
    if (error == plat::FileError::LinkInWay || error == plat::FileError::IsDirectory ||
        error == plat::FileError::InWay)
      lastHolderInWay_ = plat::name_holder_in_way(plat::join_path(plat::parent_directory(path), file));
    return keepElsewhere(error, file);
  };
  // Another account's link at the file's name is never written through nor replaced: as for a held lock.
  // Nothing is read through it either, so that nothing of what it leads to goes into the file's copy. Nor is
  // anything else that is not this run's to use (a folder, a pipe, another account's file it may not read).
  if (plat::link_in_write_way(path)) return heldBy(plat::FileError::LinkInWay, fileName_.Text());
  if (const auto holder = plat::name_holder_in_way(path))
    return heldBy(InWayError(*holder), fileName_.Text());
  if (fileState_ == ProgressFileState::kUnreadable) return failed(readError_, fileName_.Text());
  classIdInWay_.reset();
  // Something another account put at the folder's name in place of it names no other class: the folder is
  // still hers.
  if (!classFolderId_.empty()) classIdInWay_ = ::ClassFolderIdInWay(plat::parent_directory(path));
  if (!classFolderId_.empty() && !classIdInWay_) {
    // Her class's folder is not at its path now: nothing of hers goes into the folder standing there, nor
    // into one that is no class's folder (a stick's mount point left empty, another account's folder).
    using Standing = ClassFolderJudgement::Standing;
    const ClassFolderJudgement judged = JudgeClassFolder(plat::parent_directory(path), classFolderId_);
    if (judged.standing == Standing::kAway) {
      folderAway_ = true;
      folderStandIn_ = judged.thing;
      return keepElsewhere(plat::FileError::NotFound, fileName_.Text());
    }
    if (judged.standing != Standing::kKnown) {
      otherClassFolder_ = true;
      return keepElsewhere(plat::FileError::NotFound, fileName_.Text());
    }
  }
  const plat::FileLockAttempt lock = plat::lock_file(ProgressLockPath(path));
  if (!lock.held() && !plat::lock_kept_from_us(lock, ProgressLockPath(path))) {
    // A full disc keeps the change as a read-only folder does.
    if ((lock.error == plat::FileError::AccessDenied && FolderRefusesWrites(plat::parent_directory(path))) ||
        lock.error == plat::FileError::NoSpace)
      return keepElsewhere(lock.error, fileName_.Text());
    return failed(lock.error, fileName_.Text());
  }
  // What stands at the lock's name is told by that name; a lock another holder kept, by the file's.
  if (!lock.held())
    return keepElsewhere(lock.error, lock.error == plat::FileError::Busy
                                         ? fileName_.Text()
                                         : ProgressLockPath(fileName_.Text()));
  // A link or anything else put there while the lock was taken.
  if (plat::link_in_write_way(path)) return heldBy(plat::FileError::LinkInWay, fileName_.Text());
  if (const auto holder = plat::name_holder_in_way(path))
    return heldBy(InWayError(*holder), fileName_.Text());
  if (fileWasThere_ && !plat::exists(path)) {
    fileGone_ = true;
    return keepElsewhere(plat::FileError::NotFound, fileName_.Text());
  }
  const FileRead now = ReadFile(path);
  if (now.state == ProgressFileState::kUnreadable)
    return plat::name_holder_in_way(path) ? heldBy(plat::FileError::InWay, fileName_.Text())
                                          : failed(now.error, fileName_.Text());
  // Damaged since it was read (or still): its copy is kept before it is written over.
  if (now.state == ProgressFileState::kDamaged) keepBackup_ = true;
  if (keepBackup_) {
    const plat::FileError copied = CopyDamagedFile();
    const std::string copy = std::string(fileName_.Text()) + ".bak";
    if (copied == plat::FileError::LinkInWay || copied == plat::FileError::IsDirectory ||
        copied == plat::FileError::InWay)
      return heldBy(copied, copy);
    if (copied != plat::FileError::None) return failed(copied, copy);
  }
  const ProgressCounters written = WithChange(now.counters);
  // The kept rounds the file says it holds stay said: a carry cut short after adding one knows it by them.
  // The row she was in the class list is remembered: the one she signed in as, else the one the file held.
  const std::string text = FormatProgressText(written, plat::cp1252_to_utf8(playerName_), now.rounds,
                                              rememberedRow_.empty() ? now.row : rememberedRow_);
  const plat::FileError error = plat::write_file_atomic(path, text);
  if (error == plat::FileError::LinkInWay || error == plat::FileError::IsDirectory ||
      error == plat::FileError::InWay)
    return heldBy(error, fileName_.Text());
  if ((error == plat::FileError::AccessDenied && FolderRefusesWrites(plat::parent_directory(path))) ||
      error == plat::FileError::NoSpace)
    return keepElsewhere(error, fileName_.Text());
  if (error != plat::FileError::None) {
    // Renamed into place, but not known to be on the disc (its folder's sync failed): the next try writes it
    // again as it stands, and adds nothing of this change a second time.
    if (const auto there = plat::read_file(path);
        there && std::string_view(reinterpret_cast<const char*>(there->data()), there->size()) == text) {
      counters_ = written;
      fileCounters_ = written;
      lastFileCounters_ = written;
      lastFileRounds_ = now.rounds;
      fileWasThere_ = true;
      writtenUnsynced_ = true;
    }
    return failed(error, fileName_.Text());
  }
  counters_ = written;
  fileCounters_ = written;
  lastFileCounters_ = written;
  lastFileRounds_ = now.rounds;
  fileWasThere_ = true;
  return 1;
}

int PlayerProgress::Save() {
  // The file could not be read at sign-in, and the teacher was told that this session's answers are not
  // kept in it: they stay in memory (for the report) and nothing is written.
  // Behind another account's link, they are kept aside all the same, as the teacher was told.
  const MMHeldFolder held(keptOnly_ ? std::string_view() : std::string_view(folder_.Text()));
  std::string path;
  if (fileState_ == ProgressFileState::kUnreadable && !(HostPath(path) && plat::link_in_write_way(path))) {
    dirty_ = 0;
    return 1;
  }
  if (Write() == 0) return 0;
  dirty_ = 0;
  savedSinceOpen_ = true;
  return 1;
}

void PlayerProgress::Add(int group, int level, int counter) {
  if (group < 0 || group >= kProgressGroups || level < 0 || level >= kProgressLevels) return;
  std::int16_t& value = counters_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)]
                                 [static_cast<std::size_t>(counter)];
  // Counters stop at the largest 16-bit value instead of wrapping to negative counts.
  if (value < std::numeric_limits<std::int16_t>::max()) ++value;
  dirty_ = 1;
}

std::int16_t PlayerProgress::Get(int group, int level, int counter) const {
  if (group < 0 || group >= kProgressGroups || level < 0 || level >= kProgressLevels) return 0;
  return counters_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)]
                  [static_cast<std::size_t>(counter)];
}
