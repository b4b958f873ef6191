// The teacher's messages when the children's work is not kept as it should be (the save folder, a file in it,
// the class list, a child's progress after sign-in): boxes of the program's own, like the start-up error box,
// each problem told once a run (a child's progress that cannot be saved, once for each child and cause).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/class_folder_identity.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "framework/streams/directory.h"
#include "framework/streams/drives.h"
#include "framework/streams/paths.h"
#include "framework/streams/preferences.h"
#include "platform/dialogs.h"
#include "platform/files/files.h"
#include "platform/screen/code_page.h"

namespace {

// The folder as the teacher finds it on this computer, as box text.
std::string HostFolder(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  auto host = MMResolveHostPath(folder);
  if (!host) host = MMResolveHostPath(folder, true);
  std::string path = host ? host->path : folder;
  // A drive standing on something that is not a folder (a file given as the data folder) resolves nothing:
  // the path is its host folder and the rest of the name.
  if (!host) {
    for (const MMDriveMapping& drive : MMMountedDrives()) {
      if (folder.size() < drive.root.size() ||
          !MMEqualIgnoringCase(folder.substr(0, drive.root.size()), drive.root))
        continue;
      std::string rest = folder.substr(drive.root.size());
      for (char& c : rest)
        if (c == '\\') c = '/';
      path = plat::join_path(drive.host_folder, rest);
      break;
    }
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return plat::box_text_from_host(path);
}

// Whether the folder stands now: a file of it that was not found when it was put in place was taken away.
bool FolderThere(const std::string& folder) {
  const auto host = MMResolveHostPath(folder);
  return host && plat::is_directory(host->path);
}

// Why `file` of the folder `folder` could not be written over, where the folder's sticky bit is the cause: a
// folder every account may write but whose sticky bit lets only a file's owner replace it, and the file there
// another account's. Empty otherwise.
std::string StickyFolderReason(plat::FileError error, const std::string& folder, const std::string& file) {
  if (error != plat::FileError::AccessDenied) return {};
  const auto host = MMResolveHostPath(folder);
  struct stat folderStatus {};
  struct stat fileStatus {};
  if (!host || ::stat(host->path.c_str(), &folderStatus) != 0 || (folderStatus.st_mode & S_ISVTX) == 0 ||
      folderStatus.st_uid == ::geteuid() ||
      ::lstat(plat::join_path(host->path, file).c_str(), &fileStatus) != 0 ||
      fileStatus.st_uid == ::geteuid())
    return {};
  return "it belongs to another account, and the folder lets only a file's owner replace it";
}

// What becomes of a child's answers whose progress file cannot be written yet.
constexpr const char* kKeptAndTriedAgain =
    "It is kept for now, and tried again when an activity ends, when another child signs in and when the "
    "program ends.";

// When a child's answers kept aside for want of their file (`error` tells why; `lock`, when for want of its
// lock file) are added to it.
std::string WhenAdded(plat::FileError error, bool lock) {
  if (error == plat::FileError::Busy) return "as soon as it is free";
  return lock ? "once its lock file can be used" : "once it can be written";
}

// What becomes of a child's answers kept in the settings folder `kept` for want of their file.
std::string KeptUntilFree(const std::string& player, const std::string& kept, const std::string& file,
                          const std::string& when) {
  return player + "'s answers are kept in " + plat::box_text_from_host(kept) + " and added to " + file + " " +
         when +
         ": this is tried again when a child signs in here, and when the program ends or starts again.";
}

// Where a child's progress could not be saved, and why: its file, and when that file is a damaged one whose
// copy could not be kept first (the file is not written over without it), where that copy goes.
std::string NotSavedIn(const PlayerProgress& progress) {
  // Kept apart from the save folder: the kept file is where it could not be written.
  if (progress.KeptOnly())
    return plat::box_text_from_host(plat::join_path(progress.KeptFolder(), progress.FileName())) + ": " +
           UnwrittenReason(progress.LastWriteError());
  const std::string folder = HostFolder(progress.Folder().Text());
  const std::string& unwritten = progress.LastUnwrittenFile();
  const std::string file = folder + "/" + progress.FileName();
  if (progress.FoundOtherClassFolder())
    return file + ": the folder there now is another class's folder, not the one " + progress.PlayerName() +
           " signed in at";
  // The folder as the save found it, never as it stands when this is told.
  if (progress.FoundFolderAway() && progress.FolderRefused())
    return file + ": " + plat::box_text_from_host(progress.FolderRefused()->at) + ": " +
           progress.FolderRefused()->why;
  if (progress.FoundFolderAway() && progress.FolderStandIn())
    return file + ": the class folder is not there now: " + ThingText(*progress.FolderStandIn()) +
           " stands at its name, and was left as it is";
  if (progress.FoundFolderAway()) return file + ": " + UnwrittenReason(plat::FileError::NotFound);
  if (progress.FoundFileGone())
    return file + ": the file is no longer there (the folder there now may be another class's copy of " +
           progress.PlayerName() + "'s), so no new file is made for " + progress.PlayerName() + " there";
  // Something stands at the name of the file's lock.
  if (unwritten == ProgressLockPath(progress.FileName())) {
    const auto host = MMResolveHostPath(progress.Folder().Text());
    return file + ": " +
           LockUnusableReason(progress.LastWriteError(),
                              host ? plat::join_path(host->path, unwritten) : unwritten);
  }
  const std::string sticky = StickyFolderReason(progress.LastWriteError(), progress.Folder().Text(),
                                                unwritten.empty() ? progress.FileName() : unwritten);
  const std::string holder = HolderInWayReason(progress.LastWriteError(), progress.LastHolderInWay());
  const std::string reason = !holder.empty() ? holder
                             : !sticky.empty()
                                 ? sticky
                                 : UnwrittenReason(progress.LastWriteError(), progress.FolderReached());
  if (unwritten.empty() || unwritten == progress.FileName()) return file + ": " + reason;
  return file + ", because a copy of the damaged file could not be kept in " + folder + "/" + unwritten +
         ": " + reason;
}

}  // namespace

std::string TitleApp::SaveFolderProblemText(const SignInReport& report) const {
  const std::string wanted = wantedSaveDirectory_.empty() ? std::string() : HostFolder(wantedSaveDirectory_);
  const std::string saveFolder = saveDirectory_.IsSet() ? HostFolder(saveDirectory_.Text()) : std::string();
  // No folder to write in: the folder is what to look at.
  if (!report.folderFound) {
    const std::string folder = !wanted.empty() ? wanted : saveFolder;
    // As the sign-in found it: another account's link swapped in for it is named.
    if (const auto refused = report.keptApart == KeptApart::kFolderAway && saveDirectory_.IsSet()
                                 ? MMRefusedLink(saveDirectory_.Text())
                                 : std::nullopt)
      return "Unable to save players' work in " + folder + ": " + plat::box_text_from_host(refused->at) +
             ": " + refused->why + ".";
    if (report.keptApart == KeptApart::kFolderAway)
      return "Unable to save players' work in " + folder + ": the folder is not there.";
    return "Unable to save players' work in " + (folder.empty() ? std::string("the save folder") : folder) +
           ".  Check that the folder can be made and written.";
  }
  // Kept although the folder could not be made: the work went to the folder used in its place.
  if (!saveDirFailed_) return {};
  std::string text = "Unable to create the save folder" + (wanted.empty() ? "" : " " + wanted) + ": " +
                     SaveFolderCause() + ".";
  if (report.progressMade && report.roster.unwritten.empty())
    text += "  Players' work is saved in " + saveFolder + " instead.";
  return text;
}

std::string TitleApp::SaveFolderCause() const {
  return UnmadeFolderReason(unmadeSaveFolder_);
}

void TitleApp::ReportSaveFolderAtStart() {
  if (preferences_ != nullptr && preferences_->HoldsNoText())
    ShowWarning("The settings file " + HostFolder(preferences_->Path()) +
                " is not text, so it was left as it is, and the settings it was to hold are not used.");
  ShowWarning(keptWorkText_);
  // A class folder of its own (the Data folder has no name) whose name cannot be read for what stands there.
  if (saveDirectory_.IsSet()) {
    MMDirectory windows;
    const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
    const auto save = MMResolveHostPath(saveDirectory_.Text());
    if (save && settings && KeptWorkFolderByPath() != settings->path)
      if (const auto holder = ClassFolderIdInWay(save->path)) ReportClassFolderIdInWay(*holder);
  }
  if (!saveDirGuess_.empty() && saveDirectory_.IsSet()) {
    std::string others;
    for (std::size_t i = 0; i < saveDirGuess_.size(); ++i)
      others += std::string(i == 0                          ? ""
                            : i + 1 == saveDirGuess_.size() ? " or "
                                                            : ", ") +
                HostFolder(SaveFolderDosPath(saveDirGuess_[i].text)) + " (code page " +
                saveDirGuess_[i].code_page + ")";
    ShowWarning(
        "The settings file names the save folder in letters that can be read more than one way.  It "
        "was read as " +
        HostFolder(saveDirectory_.Text()) + ", and that folder was made; read otherwise it is " + others +
        ", none of which is there.  Saved as UTF-8, the settings file names its folder for certain.");
  }
  if (saveDirectory_.IsSet() || saveFolderReported_) return;
  saveFolderReported_ = true;
  const std::string folder = HostFolder(wantedSaveDirectory_);
  const std::string cause = SaveFolderCause();
  std::fprintf(stderr, "lumora: cannot make the save folder %s: %s\n", plat::cp1252_to_utf8(folder).c_str(),
               plat::cp1252_to_utf8(cause).c_str());
  ShowWarning("Unable to create the save folder " + folder + ": " + cause +
              ".  Players' work is not saved until it can be made.  It is tried again each time a child "
              "signs in.");
}

namespace {

// What stands at the name of the file `file` of the folder `folder`, when it is not the run's to use and
// `error` says it kept the file from being written: "a folder of another account's stands in its place".
std::string HolderReason(plat::FileError error, const std::string& folder, const std::string& file) {
  const auto host = MMResolveHostPath(folder);
  if (!host) return {};
  return HolderInWayReason(error, plat::name_holder_in_way(plat::join_path(host->path, file)));
}

}  // namespace

std::string TitleApp::ProgressNotMadeText(const SignInReport& report) const {
  // Answers kept apart are told where they are kept (KeptApartText): no file was to be made here.
  if (!report.folderFound || report.progressMade || report.keptApart != KeptApart::kNo) return {};
  const std::string saveFolder = saveDirectory_.IsSet() ? HostFolder(saveDirectory_.Text()) : std::string();
  if (report.progressFile.empty())
    return "Unable to find a free file name for " + report.player + "'s progress in " + saveFolder + ".";
  const std::string sticky =
      StickyFolderReason(report.progressError, saveDirectory_.Text(), report.progressFile);
  const std::string holder = HolderReason(report.progressError, saveDirectory_.Text(), report.progressFile);
  const std::string reason =
      !report.progressLockFile.empty() ? LockUnusableReason(report.progressError, report.progressLockFile)
      : !holder.empty()                ? holder
      : !sticky.empty()                ? sticky
                        : UnwrittenReason(report.progressError, FolderThere(saveDirectory_.Text()));
  const std::string kept = KeptWorkFolder();
  return "Unable to save " + report.player + "'s progress in " + saveFolder + "/" + report.progressFile +
         ": " + reason + ".  " +
         (report.progressKept && !kept.empty()
              ? KeptUntilFree(report.player, kept, report.progressFile,
                              WhenAdded(report.progressError, !report.progressLockFile.empty()))
              : std::string(kKeptAndTriedAgain));
}

std::string TitleApp::KeptApartText(const SignInReport& report) const {
  const std::string& who = report.player;
  std::string until;
  switch (report.keptApart) {
    case KeptApart::kNo:
      return {};
    case KeptApart::kFolderAway:
      until =
          "added to " + who + "'s file in " + HostFolder(saveDirectory_.Text()) + " once the folder is back";
      break;
    case KeptApart::kListUnread:
      until = "added to " + who + "'s own file once this account may read the class list";
      break;
    case KeptApart::kFileUnread:
      until = "added to it once this account may read it";
      break;
  }
  const std::string kept = KeptWorkFolder();
  const std::string where =
      kept.empty() ? std::string("the settings folder") : plat::box_text_from_host(kept);
  if (!report.keptApartFile.empty())
    return who + "'s answers are kept in " + where + " and " + until +
           ": this is tried again when a child signs in here, and when the program ends or starts again.";
  return who + "'s answers cannot be kept in " + where +
         " either: " + UnwrittenReason(report.keptApartError) +
         ".  They are kept for now, and tried again when an activity ends, when another child signs in and "
         "when the program ends.";
}

bool TitleApp::FirstTellingOfUnsavedProgress(const std::string& player, const std::string& file,
                                             plat::FileError error) {
  return progressTold_.insert(player + '\n' + file + '\n' + std::string(plat::describe(error))).second;
}

std::string TitleApp::RosterProblemText(const RosterReport& roster) const {
  const std::string folder = saveDirectory_.IsSet() ? HostFolder(saveDirectory_.Text()) : std::string();
  const std::string list = folder + "/roster.txt";
  const std::string copy = folder + "/" + (roster.names.copy.empty() ? "roster.bak" : roster.names.copy);
  const std::string notes = RosterNotesText(roster.names);
  const auto withNotes = [&notes](const std::string& text) {
    return notes.empty() ? text : text.empty() ? notes : text + "  " + notes;
  };
  const bool copyUnwritten = !roster.unwritten.empty() && roster.unwritten != "roster.txt";
  const std::string sticky =
      saveDirectory_.IsSet() ? StickyFolderReason(roster.error, saveDirectory_.Text(),
                                                  roster.unwritten.empty() ? "roster.txt" : roster.unwritten)
                             : std::string();
  // The list as a link followed (a teacher's list linked in): what could not be written is where it leads,
  // whatever its folder here lets.
  std::string folderText = saveDirectory_.IsSet() ? saveDirectory_.Text() : "";
  if (folderText.size() > 3 && folderText.back() == '\\') folderText.pop_back();
  const auto listHost = folderText.empty() ? std::nullopt : MMResolveHostPath(folderText);
  const std::string listPath = listHost ? plat::join_path(listHost->path, "roster.txt") : std::string();
  const std::string linked = roster.unwritten == "roster.txt" && listHost
                                 ? LinkedFileUnwrittenReason(listPath, roster.error)
                                 : std::string();
  const std::string why =
      !linked.empty() ? linked
      : !sticky.empty()
          ? sticky
          : UnwrittenReason(roster.error, saveDirectory_.IsSet() && FolderThere(saveDirectory_.Text()));
  switch (roster.state) {
    case RosterReport::State::kSound: {
      if (roster.unwritten.empty()) return notes;
      // Something not this run's to use at the list's name (another account's link, a folder, a pipe).
      const bool inWay = roster.error == plat::FileError::LinkInWay ||
                         roster.error == plat::FileError::IsDirectory ||
                         roster.error == plat::FileError::InWay;
      if ((roster.error == plat::FileError::Busy || inWay || !roster.lockFile.empty()) &&
          !roster.names.waiting.empty()) {
        const bool held = roster.error == plat::FileError::Busy;
        const std::string holder =
            listHost ? HolderInWayReason(roster.error, plat::name_holder_in_way(listPath)) : std::string();
        const std::string waiting =
            "Unable to save the class list in " + list + ": " +
            (!roster.lockFile.empty() ? LockUnusableReason(roster.error, roster.lockFile)
             : !holder.empty()        ? holder
                                      : UnwrittenReason(roster.error)) +
            ".  It was left as it is for now; " + ListedNames(roster.names.waiting) +
            (roster.names.waiting.size() == 1 ? " is" : " are") + " added to it";
        // A list that needs putting right is written only by a sign-in, which tells what it put right.
        if (roster.waitingForSignIn)
          return withNotes(waiting + ", with what the list needs put right, " +
                           (roster.waitingRecorded
                                ? "when a child signs in here or at another computer sharing the folder."
                                : "when another child signs in at this computer."));
        // Kept in the settings folder: this computer adds them, whoever else can.
        if (roster.waitingKept && (!held || !roster.waitingRecorded))
          return withNotes(
              waiting + " " + WhenAdded(roster.error, !roster.lockFile.empty()) +
              ": this is tried again when an activity ends, when a child signs in here, and when "
              "the program ends or starts again.");
        return withNotes(
            waiting + (inWay ? " once it can be written" : " as soon as it is free") +
            ": this is tried again when an activity ends, " +
            (roster.waitingRecorded
                 ? "when the program ends, and when a child signs in here or at another computer "
                   "sharing the folder."
                 : "when another child signs in at this computer, and when the program ends."));
      }
      return withNotes("Unable to save the class list in " + folder + "/" + roster.unwritten + ": " + why +
                       ".");
    }
    case RosterReport::State::kDamaged:
      if (roster.unwritten.empty())
        return withNotes("The class list " + list + " was damaged.  " + KeptNamesText(roster.names) +
                         "  A copy of the damaged list was kept in " + copy + ".");
      if (copyUnwritten)
        return withNotes("The class list " + list +
                         " was damaged.  It was left unchanged, because a copy of it could not be kept in " +
                         folder + "/" + roster.unwritten + ": " + why + ".");
      return withNotes("The class list " + list +
                       " was damaged.  It was left unchanged, because it could not " + "be written: " + why +
                       ".  A copy of the damaged list was kept in " + copy + ".");
    case RosterReport::State::kUnreadable:
      if (roster.readError == plat::FileError::ForeignLink)
        return "The class list " + list + " cannot be read: " + UnreadReason(roster.readError) +
               ".  It was left as it is.  Children who sign in are not added to it until it can be read.";
      if (const std::string unreached = listHost ? UnreachedReason(listPath) : std::string();
          !unreached.empty())
        return "The class list " + list + " cannot be read: " + unreached + ".  It was left as it is.  " +
               "Children who sign in are not added to it until it can be read.";
      if (const std::string holder =
              listHost ? HolderInWayReason(roster.readError, plat::name_holder_in_way(listPath))
                       : std::string();
          !holder.empty())
        return "The class list " + list + " cannot be read: " + holder + ".  It was left as it is.  " +
               "Children who sign in are not added to it until it can be read.";
      if (roster.readError == plat::FileError::AccessDenied && listHost)
        return "The class list " + list + " cannot be read: " + UnreadReason(roster.readError, listPath) +
               ".  It was left as it is.  Children who sign in are not added to it until it can be read.";
      return "The class list " + list + " cannot be read, so it was left as it is.  " +
             "Children who sign in are not added to it until it can be read.";
    case RosterReport::State::kNotText:
      return "The class list " + list + " is " +
             (roster.spreadsheetKind.empty() ? std::string("not text")
                                             : roster.spreadsheetKind + ", not text,") +
             " so it was left as it is.  Saved from the spreadsheet as \"CSV UTF-8\" under the same name, "
             "the "
             "list can be read.  Children who sign in are not added to it until it can be read.";
    case RosterReport::State::kTooLarge:
      return "The class list " + list + " is larger than a class list can be, so it was left as it is.  " +
             "Children who sign in are not added to it.";
  }
  return {};
}

std::string TitleApp::ProgressFileProblemText(const SignInReport& report) const {
  if (report.progressState == ProgressFileState::kSound || !saveDirectory_.IsSet()) return {};
  const std::string file = HostFolder(saveDirectory_.Text()) + "/" + report.progressFile;
  const std::string text = report.player + "'s progress file " + file;
  const auto host = MMResolveHostPath(saveDirectory_.Text());
  const std::string hostFile = host ? plat::join_path(host->path, report.progressFile) : std::string();
  if (report.progressState == ProgressFileState::kUnreadable && report.keptApart == KeptApart::kFileUnread)
    return text + " cannot be read: " + UnreadReason(report.progressReadError, hostFile) +
           ".  It was left as it is.  " + KeptApartText(report);
  if (report.progressState == ProgressFileState::kUnreadable)
    return text + " cannot be read: " + UnreadReason(report.progressReadError) +
           ".  It was left as it is, and " + report.player + "'s answers in this session are not saved.";
  const std::string read =
      report.progressCellsRead > 0 ? "What could be read of it is kept" : "Nothing in it could be read";
  // Behind another account's link: never written over, so no copy is kept of what it leads to.
  if (report.progressCopyError == plat::FileError::LinkInWay && report.progressCopyAtFile)
    return text + " was damaged.  " + read +
           ", but the file is not written over: " + UnwrittenReason(report.progressCopyError) + ".";
  if (report.progressCopyError != plat::FileError::None) {
    const std::string holder =
        HolderReason(report.progressCopyError, saveDirectory_.Text(), report.progressFile + ".bak");
    return text + " was damaged.  " + read + ", but a copy of the damaged file could not be kept in " + file +
           ".bak: " + (holder.empty() ? UnwrittenReason(report.progressCopyError) : holder) +
           ", so the file is not written over until the copy can be kept.";
  }
  return text + " was damaged.  " + read + ", and a copy of the damaged file was kept in " + file + ".bak.";
}

void TitleApp::ReportSaveFolderProblem(const SignInReport& report) {
  std::string text;
  const auto add = [&text](const std::string& part) {
    if (!part.empty()) text += (text.empty() ? "" : "\n\n") + part;
  };
  const auto tell = [&add](bool& told, const std::string& part) {
    if (told || part.empty()) return;
    told = true;
    add(part);
  };
  // Work found again at start, told with the first sign-in's words rather than in a box of its own before it.
  add(std::exchange(carriedText_, {}));
  // A loss, and what was found of this child's file, are told whenever they happen.
  add(report.lostProgress);
  add(ProgressFileProblemText(report));
  // The folder is told once a run; a child whose progress file cannot be made, once for each child and cause
  // (a save of theirs that fails later for that cause has nothing new to tell).
  std::string saving = saveFolderReported_ ? std::string() : SaveFolderProblemText(report);
  saveFolderReported_ = saveFolderReported_ || !saving.empty();
  const std::string notMade = ProgressNotMadeText(report);
  if (!notMade.empty() &&
      FirstTellingOfUnsavedProgress(report.player, report.progressFile, report.progressError)) {
    const std::string folder = HostFolder(saveDirectory_.Text());
    const bool named = !report.progressFile.empty();
    const std::string where = named ? folder + "/" + report.progressFile : folder;
    const std::string why = named ? UnwrittenReason(report.progressError) : "no free file name";
    std::fprintf(stderr, "lumora: cannot save %s's progress in %s: %s\n",
                 plat::cp1252_to_utf8(report.player).c_str(), plat::cp1252_to_utf8(where).c_str(),
                 why.c_str());
    saving += (saving.empty() ? "" : "  ") + notMade;
  }
  // Where this child's answers are kept instead: once for each child and cause.
  if (report.keptApart != KeptApart::kNo && report.keptApart != KeptApart::kFileUnread &&
      progressTold_
          .insert(report.player + "\nkept apart\n" + std::to_string(static_cast<int>(report.keptApart)))
          .second)
    saving += (saving.empty() ? "" : "  ") + KeptApartText(report);
  add(saving);
  // A sound list that could not be written for want of the folder is told with the folder.
  // A list that cannot be read is told once a run; what a sign-in did with a list it read, at that sign-in,
  // unless it was told before in the same words.
  if (report.roster.state == RosterReport::State::kUnreadable ||
      report.roster.state == RosterReport::State::kTooLarge ||
      report.roster.state == RosterReport::State::kNotText)
    tell(rosterReported_, RosterProblemText(report.roster));
  else if (const std::string roster = report.folderFound ? RosterProblemText(report.roster) : std::string();
           !roster.empty() && rosterTold_.insert(roster).second)
    add(roster);
  ShowWarning(text);
}

void TitleApp::ReportProgressNotSaved(const PlayerProgress& progress) {
  if ((!progress.Folder().IsSet() && !progress.KeptOnly()) || progress.FileName()[0] == '\0') return;
  if (State() == kShuttingDown) return;
  if (!FirstTellingOfUnsavedProgress(progress.PlayerName(), progress.LastUnwrittenFile(),
                                     progress.LastWriteError()))
    return;
  const std::string where = NotSavedIn(progress);
  std::fprintf(stderr, "lumora: cannot save %s's progress in %s\n",
               plat::cp1252_to_utf8(progress.PlayerName()).c_str(), plat::cp1252_to_utf8(where).c_str());
  ShowWarning("Unable to save " + std::string(progress.PlayerName()) + "'s progress in " + where + ".  " +
              kKeptAndTriedAgain);
}

void TitleApp::ReportProgressKept(const PlayerProgress& progress) {
  if (State() == kShuttingDown) return;
  if (!FirstTellingOfUnsavedProgress(progress.PlayerName(), progress.LastUnwrittenFile(),
                                     progress.LastWriteError()))
    return;
  const std::string where = NotSavedIn(progress);
  std::fprintf(stderr, "lumora: %s's progress is kept in %s: cannot save it in %s\n",
               plat::cp1252_to_utf8(progress.PlayerName()).c_str(), progress.KeptFolder().c_str(),
               plat::cp1252_to_utf8(where).c_str());
  const std::string player = progress.PlayerName();
  ShowWarning(
      "Unable to save " + player + "'s progress in " + where + ".  " +
      (progress.FoundOtherClassFolder()
           ? player + "'s answers are kept in " + plat::box_text_from_host(progress.KeptFolder()) +
                 " and added to " + progress.FileName() + " once " + player +
                 "'s class folder is back: this is tried again when a child signs in here, and when "
                 "the program ends or starts again."
       : progress.FoundFolderAway()
           ? KeptUntilFree(player, progress.KeptFolder(), progress.FileName(), "once the folder is back")
       : progress.FoundFileGone()
           ? KeptUntilFree(player, progress.KeptFolder(), progress.FileName(), "once it is back")
           : KeptUntilFree(player, progress.KeptFolder(), progress.FileName(),
                           WhenAdded(progress.LastWriteError(), progress.LastUnwrittenFile() ==
                                                                    ProgressLockPath(progress.FileName())))));
}

void TitleApp::ReportClassFolderIdInWay(const plat::NameHolder& holder) {
  if (classIdInWayReported_ || State() == kShuttingDown || !saveDirectory_.IsSet()) return;
  classIdInWayReported_ = true;
  const std::string folder = HostFolder(saveDirectory_.Text());
  ShowWarning("The name of the class folder " + folder + " cannot be read from " + folder + "/" +
              kClassFolderIdFile + ": " + NameHolderText(holder) +
              " stands in its place.  It was left as it is, and the children's work is saved in " + folder +
              " all the same.");
}

std::string TitleApp::NoteProgressLost(const PlayerProgress& progress) {
  if ((!progress.Folder().IsSet() && !progress.KeptOnly()) || progress.FileName()[0] == '\0') return {};
  const std::string where = NotSavedIn(progress);
  // Progress written earlier in the session is in the file: only what came after is lost.
  const std::string what = std::string(progress.PlayerName()) + "'s progress" +
                           (progress.SavedSinceOpen() ? " since it was last saved" : " of this session");
  std::fprintf(stderr, "lumora: %s could not be saved in %s\n", plat::cp1252_to_utf8(what).c_str(),
               plat::cp1252_to_utf8(where).c_str());
  // In her file, only not known to be on its disc: nothing is lost.
  if (progress.WrittenUnsynced())
    return what + " is in " + HostFolder(progress.Folder().Text()) + "/" + progress.FileName() +
           ", but its folder could not be told to keep it on the disc: " +
           UnwrittenReason(progress.LastWriteError()) + ".  Check that the folder's disc is sound.";
  // Where the folder it was to be kept in instead was full too, neither could take it: that is told.
  if (progress.LastKeepError() == plat::FileError::NoSpace && !progress.KeptFolder().empty())
    return what + " could not be saved in " + where + ", nor kept in " +
           plat::box_text_from_host(progress.KeptFolder()) + ": " +
           UnwrittenReason(progress.LastKeepError()) + ".  It is lost.";
  return what + " could not be saved in " + where + ".  It is lost.";
}

void TitleApp::WritePutOffClassListRows(std::chrono::milliseconds wait) {
  if (TheSignInScene != nullptr) TheSignInScene->WritePutOffRows(wait);
}

void TitleApp::SaveProgressAtEnd() {
  if (CurrentProgress == nullptr || !CurrentProgress->IsDirty() || CurrentProgress->Save() != 0) return;
  ShowWarning(NoteProgressLost(*CurrentProgress));
}

void TitleApp::ShowWarning(const std::string& text) {
  if (text.empty()) return;
  MMFixedString<256> caption;
  LoadResourceString(kWindowTitleString, caption);
  plat::MessageBoxRequest box;
  box.caption = caption.Text();
  box.text = text;
  box.icon = plat::BoxIcon::Warning;
  Platform().dialogs().message_box(box);
}
