// The signed-in child's counters: for six activity groups and three levels, right and wrong answers, medals
// and solved problems, kept in a small text file in the save directory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classroom/shell/class_list/progress_file_place.h"
#include "classroom/shell/class_list/progress_file_text.h"
#include "framework/streams/directory.h"
#include "framework/streams/drives.h"
#include "framework/util/mm_fixed_string.h"
#include "platform/files/files.h"
#include "platform/files/write_place.h"

// What reading found of a progress file that is there.
enum class ProgressFileState : std::uint8_t {
  kSound,       // read whole, empty, or not there yet (a new player)
  kDamaged,     // read in part or not at all: a copy of it is kept before it is written over
  kUnreadable,  // there, but it could not be read: it is never written over nor removed
};

class PlayerProgress {
 public:
  static constexpr const char* kVersionLine = kProgressVersionLine;
  static constexpr std::size_t kMaxFileSize = kMaxProgressFileSize;
  enum Counter { kRight = 0, kWrong = 1, kMedals = 2, kPlayed = 3 };

  PlayerProgress();

  // Stores where the file is and whose it is, clears the counters (nothing of them is unsaved) and reads the
  // file.
  int Open(const MMDirectory& folder, const char* fileName, const char* playerName);
  int Read();
  // Opens the child's progress where her file in the save folder cannot be reached or read now (the folder
  // is away, or this account may not read the class list or her file): counted from nothing, each save adds
  // what changed to the file `fileName` of the kept-work folder, which is carried into her own file once it
  // can be (kept_work_carry.h).
  void OpenKept(const char* fileName, const char* playerName);
  bool KeptOnly() const { return keptOnly_; }
  // The child may be signed in at other computers too, which add to the same file meanwhile: under the
  // file's lock, reads what the file holds now, adds what this run changed since it last read or wrote it,
  // and writes that whole. Where the lock cannot be taken (another computer kept it for the whole wait,
  // something else stands at its name, the program is asked to end), or something that is not this run's to
  // use stands at the name of the file or of its copy (a folder, a pipe, another account's link or file), the
  // change is kept in the kept-work folder when there is one (kept_progress.h), to be added to the file
  // later; else nothing is written, and the change stays for the next try.
  int Write();
  // Write; on success the counters are no longer dirty. A file that could not be read is left as it is: the
  // counters stay in memory only, and the save counts as done.
  int Save();
  // The counters as the file holds them now, with the rounds kept for it in the kept-work folder and not in
  // it yet, and this run's changes that are not written yet on top. Where the file cannot be read now (her
  // class folder away, another class's folder at its path, her progress opened kept only), the file counts as
  // this run last read or wrote it, and the kept rounds as they are now.
  void Refresh();
  void Clear();

  void AddRight(int group, int level) { Add(group, level, kRight); }
  void AddWrong(int group, int level) { Add(group, level, kWrong); }
  void AddMedal(int group, int level) { Add(group, level, kMedals); }
  void AddPlayed(int group, int level) { Add(group, level, kPlayed); }
  std::int16_t GetRight(int group, int level) const { return Get(group, level, kRight); }
  std::int16_t GetWrong(int group, int level) const { return Get(group, level, kWrong); }
  std::int16_t GetMedals(int group, int level) const { return Get(group, level, kMedals); }
  std::int16_t GetPlayed(int group, int level) const { return Get(group, level, kPlayed); }

  static bool IsVersionLine(const char* text);

  bool IsDirty() const { return dirty_ != 0; }
  const MMDirectory& Folder() const { return folder_; }
  const char* FileName() const { return fileName_.Text(); }
  const char* PlayerName() const { return playerName_.c_str(); }
  // The name as the child's row writes it (box text: her own letters, marks and hyphens), for what shows or
  // prints her name; her held name until the sign-in gives it, and again after each Open.
  void SetShownName(std::string name) { shownName_ = std::move(name); }
  // The class list's row she signed in as (remembered_row.h's line): every write of her file remembers it.
  void SetRememberedRow(std::string row) { rememberedRow_ = std::move(row); }
  const char* ShownName() const { return shownName_.empty() ? playerName_.c_str() : shownName_.c_str(); }
  // Whether the next save first keeps the existing file as "<name>.bak" (it could not be read whole).
  bool KeepsBackup() const { return keepBackup_; }
  ProgressFileState FileState() const { return fileState_; }
  // Why a file that is there could not be read (kUnreadable).
  plat::FileError ReadError() const { return readError_; }
  // Of a damaged file: how many of its 18 counter lines were read and kept.
  int CellsRead() const { return cellsRead_; }
  // Keeps the damaged file's copy "<name>.bak" now, under the file's lock, so that the file may be written
  // over by the next save (which otherwise makes the copy first). None when the copy is there.
  plat::FileError KeepDamagedCopy();
  // The host folder where a change that cannot be written for the lock is kept (the settings folder, while
  // the save folder is the Data folder the kept work is carried into); empty for none.
  void SetKeptFolder(std::string folder) { keptFolder_ = std::move(folder); }
  // The name the class folder held when the child signed in (class_folder_identity.h); empty for none. A
  // save that finds another name there (another class's stick at the same path) keeps the change in the
  // kept-work folder instead, for her own class's folder.
  void SetClassFolderId(std::string id) { classFolderId_ = std::move(id); }
  // The last write found another class's folder in place of hers.
  bool FoundOtherClassFolder() const { return otherClassFolder_; }
  // The last write found no folder at all at her folder's path (a stick pulled out): the change is kept in
  // the kept-work folder when there is one.
  bool FoundFolderAway() const { return folderAway_; }
  // What stood in the way of her folder when the last write judged it (another account's link swapped in for
  // it, say), told as the way walk tells it; nullopt when the folder was reached or simply not there.
  const std::optional<MMRefusedWay>& FolderRefused() const { return folderRefused_; }
  // What stood at her folder's path in its place when the last write judged it away (a folder of another
  // account's, or an empty one, without her class folder's name), its type and owner as they were then.
  const std::optional<plat::NameHolder>& FolderStandIn() const { return folderStandIn_; }
  // Whether the last write reached her folder (it judged the folder once, and held it for the whole save).
  bool FolderReached() const { return folderReached_; }
  // The last write found her file gone from the folder where it was when she signed in (another class's copy
  // of her class's stick put in, say): no new file is made for her there; the change is kept in the kept-work
  // folder when there is one, for her own file.
  bool FoundFileGone() const { return fileGone_; }
  // The last write found the folder's name unreadable for what stands at its name (class_folder_identity.h),
  // and wrote into the folder all the same.
  const std::optional<plat::NameHolder>& ClassFolderIdInWay() const { return classIdInWay_; }
  const std::string& KeptFolder() const { return keptFolder_; }
  // The last write kept the change in the kept-work folder: LastWriteError and LastUnwrittenFile say why
  // (the lock file and what kept it).
  bool KeptElsewhere() const { return keptElsewhere_; }
  // Whether the progress was written at least once since Open.
  bool SavedSinceOpen() const { return savedSinceOpen_; }
  const ProgressCounters& Counters() const { return counters_; }
  // Why the last write failed, and the file in the folder that could not be written (the progress file, or
  // its copy "<name>.bak"); None and empty after a write that went through.
  plat::FileError LastWriteError() const { return lastWriteError_; }
  const std::string& LastUnwrittenFile() const { return lastUnwrittenFile_; }
  // What stood at the name of the file that could not be written (LastUnwrittenFile), when that is why: a
  // folder, a pipe, another account's file or link (write_place.h).
  const std::optional<plat::NameHolder>& LastHolderInWay() const { return lastHolderInWay_; }
  // Why the last write's change could not be kept in the kept-work folder either, when it was to be kept
  // there; None when it was kept, or was not to be.
  plat::FileError LastKeepError() const { return lastKeepError_; }
  // The last write renamed her file into place, holding the change, but its folder could not be synced
  // (LastWriteError says why): the change is in her file, not known to be on the disc yet.
  bool WrittenUnsynced() const { return writtenUnsynced_; }

 private:
  // What a progress file held when it was read.
  struct FileRead {
    ProgressFileState state = ProgressFileState::kSound;
    plat::FileError error = plat::FileError::None;  // why it could not be read
    ProgressCounters counters{};
    int cellsRead = 0;
    bool taken = false;               // read whole, or of another version (read as empty)
    std::vector<std::string> rounds;  // the kept rounds its counters hold
    std::string row;                  // the class list's row it remembers (remembered_row.h)
  };
  static FileRead ReadFile(const std::string& path);
  // KeepDamagedCopy with the lock held.
  plat::FileError CopyDamagedFile();
  // `file` with this run's change added, each counter stopping at the 16-bit bounds.
  ProgressCounters WithChange(const ProgressCounters& file) const;
  void Add(int group, int level, int counter);
  std::int16_t Get(int group, int level, int counter) const;
  bool HostPath(std::string& out) const;
  // Whether the host folder `folder` is her class's folder (the one she signed in at, judged by the name it
  // holds), so that her file there is read as hers.
  bool IsHerClassFolder(const std::string& folder) const;

  ProgressCounters counters_{};
  // What the file held when this run last read or wrote it: counters_ less this is this run's change.
  ProgressCounters fileCounters_{};
  // The file's own counters and the kept rounds it holds, as this run last read or wrote it, without what
  // is kept for it elsewhere: counted for her while the file cannot be read.
  ProgressCounters lastFileCounters_{};
  std::vector<std::string> lastFileRounds_;
  MMDirectory folder_;
  MMFixedString<64> fileName_;
  std::string playerName_;  // whole, code page 1252
  std::string rememberedRow_;
  std::string shownName_;
  std::int32_t dirty_ = 0;
  bool keepBackup_ = false;
  bool savedSinceOpen_ = false;
  ProgressFileState fileState_ = ProgressFileState::kSound;
  plat::FileError readError_ = plat::FileError::None;
  int cellsRead_ = 0;
  plat::FileError lastWriteError_ = plat::FileError::None;
  std::string lastUnwrittenFile_;
  std::optional<plat::NameHolder> lastHolderInWay_;
  plat::FileError lastKeepError_ = plat::FileError::None;
  bool writtenUnsynced_ = false;
  std::optional<plat::NameHolder> folderStandIn_;
  std::string keptFolder_;
  bool keptElsewhere_ = false;
  bool keptOnly_ = false;
  std::string classFolderId_;
  bool otherClassFolder_ = false;
  bool folderAway_ = false;
  bool fileWasThere_ = false;  // her file was there when read
  bool fileGone_ = false;
  bool folderReached_ = false;
  std::optional<MMRefusedWay> folderRefused_;
  std::optional<plat::NameHolder> classIdInWay_;
};
