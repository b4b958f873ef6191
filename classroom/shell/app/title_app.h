// The classroom title's application: its directories and disc, the preferences file and save directory, the
// title-wide objects, the scenes, and the start-up error box.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classroom/shell/app/run_page_folder.h"
#include "classroom/shell/app/save_folder_path.h"
#include "classroom/shell/app/save_problem_text.h"
#include "classroom/shell/progress/class_folder_identity.h"
#include "classroom/shell/progress/player_progress.h"
#include "framework/app/mm_application.h"
#include "framework/streams/directory.h"
#include "framework/streams/drives.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/hand_written_text.h"
#include "platform/process/instance.h"

namespace plat {
class FontPreparation;
}
class MMPreferences;
class MMTransition;
class TitleScene;

class TitleApp : public MMApplication {
 public:
  struct Config {
    // The program's own folder: the user's data folder, where saved work goes unless the preferences say
    // otherwise.
    std::string programFolder;
    std::vector<plat::Volume> volumes;
    // The --disc folders given, to be named when no disc is found.
    std::vector<std::string> discFolders;
    std::string settingsFolder;
    // Where the single-instance lock lives; empty keeps the rule inside this process.
    std::string instanceScope;  // keeps tests' names apart; programs leave it empty
    bool instanceInProcess = true;
  };

  // The title font every screen uses, made by InitFonts and opened where first used; InitWindows has it
  // prepared meanwhile.
  static constexpr const char* kTitleFontFace = "Times";
  static constexpr int kTitleFontHeight = 18;
  static constexpr int kTitleFontWeight = 400;
  // The list of pictures whose palettes the canvas starts with, one per grade.
  static constexpr std::uint16_t kPaletteRecord = 579;

  TitleApp(plat::Platform& platform, Config config);
  ~TitleApp() override;

  int GetDataFolders(DataFolders& out) override;
  int LoadResourceString(int id, MMFixedString<256>& out) override;
  int SignalOtherInstance(const char* name) override;
  void PollExternalRequests() override;
  int FindFile(const char* name, MMFixedString<256>& outDirectory) override;
  int InitDirectories() override;
  int InitFonts() override;
  int UninitFonts() override;
  int InitWindows() override;
  void GetCanvasRect(int& left, int& top, int& right, int& bottom) override;
  int GetInitialPalette(MMPalette& out) override;
  int InitScenes() override;
  int UninitScenes() override;
  int InitTitleObjects() override;
  int UninitTitleObjects() override;
  void ReportStartupError() override;
  void Activate() override;
  void Deactivate() override;

  int FindSaveDir();
  static void MakeTempName(char* buffer, int n);
  // At start: removes the page folders that runs which died left in the save folder, and makes this run's.
  void MakePageFolder();
  // At the end: removes this run's page folder with its pages, and those it lost that are back.
  void DeletePageFiles();
  // A page could not be kept: where this run's page folder is lost (it went with its stick, put back or not),
  // a new one is made as at start, in the settings folder while the save folder is not there. Whether the
  // folder was lost; PageFolder() is the new one, empty when none could be made (PageFolderError says why).
  bool RenewLostPageFolder();
  // Counts the page folders this run made: pages kept in an earlier one are not in the present one.
  int PageFolderGeneration() const { return pageFolderGeneration_; }
  // The host folder of this run's paint pages; empty when it could not be made.
  const std::string& PageFolder() const { return pageFolder_.Path(); }
  // Its host path by its name, for messages.
  const std::string& PageFolderName() const { return pageFolder_.NamePath(); }
  // Why there is no such folder: NotFound without a save folder.
  plat::FileError PageFolderError() const { return pageFolderError_; }
  // Temporary files of saves cut short in an earlier run.
  void DeleteLeftoverTempFiles();
  void CreateScenes();
  void DestroyScenes();

  // The text of the start-up error box for a code; empty for code 13 (another copy runs), which shows
  // nothing.
  static std::string StartupErrorText(int code);
  // A data file and what is wrong with it, as box text: "/media/disc/TAMSEL.PIC is cut short or damaged:
  // ...".
  static std::string DataFileText(const DataFileProblem& file);
  // Tells, in one box, of the data files that opened with items that cannot be read: the title's words for
  // their kind, the file and what is wrong; the program goes on without those items.
  void ReportDamagedDataFiles();

  MMPreferences* Preferences() const { return preferences_.get(); }
  const MMDirectory& SaveDirectory() const { return saveDirectory_; }
  const MMDirectory& CDDataDirectory() const { return cdDataDirectory_; }
  TitleScene* FirstScene() const { return firstScene_; }
  MMTransition* Transition() const { return transition_; }
  // The iris into the next scene grows from this point.
  void SetIrisCentre(MMPoint centre);
  // The transition of the next screen update only.
  void SetOneShotTransition(MMTransition* transition) { oneShotTransition = transition; }
  // Whether the save directory could not be found or made at start (the title then saves in the settings
  // folder, or nowhere when there is none or the preferences named the folder).
  bool SaveDirFailed() const { return saveDirFailed_; }
  // Whether the settings folder stands in for the Data folder the settings name, which could not be made at
  // start (another account's link in its place, say): the class list is there, out of reach for this run.
  bool SaveFolderStandsIn() const { return saveFolderStandsIn_; }
  // Tells the teacher, when the title starts, that the save folder cannot be made, so that no child's work is
  // saved, with why; and what became of the work kept in the settings folder while it could not be made.
  // Nothing when there is nothing to tell.
  void ReportSaveFolderAtStart();
  // A child signs in: a save folder that could not be made is tried again, and used from now on when it can
  // be made (the teacher may have mended it meanwhile).
  void TrySaveFolderAgain();
  // The host folder where work that cannot be written into the save folder for one of its locks is kept, to
  // be carried into it later: the settings folder while the save folder is the Data folder, a folder in it
  // kept apart for a save folder the preferences name (kept_work_carry.h); empty for none.
  std::string KeptWorkFolder() const;
  // Gives the child's progress, as she signs in, the kept-work folder and the class folder's name of the save
  // folder she signs in at.
  void PrepareProgress(PlayerProgress& progress) const;
  // A child signs in: a class folder of another name at the save folder's path (another class's stick) is the
  // save folder from now on, with work kept apart from the one before.
  void NoteSaveFolderIdentity();
  // The name the save folder held when a child last signed in; empty for the Data folder or a folder without
  // one.
  const std::string& ClassFolderId() const { return classId_; }
  // Whether the class folder this computer last saw at the save folder's path listed the child whose typed
  // name is `typed` then: a round of hers kept while it is away is one of a child who has her file there.
  bool KnownClassFolderListed(const std::string& typed) const;
  // The class folder this computer knew at the save folder's path is not there now: nothing stands there, or
  // a folder holding no class folder's name (a stick's mount point left empty). Nothing is made there; the
  // children's work is kept for it until it is back.
  bool ClassFolderAway() const;
  // The same for the class folder of the name `known`.
  bool ClassFolderAway(const std::string& known) const;
  // What stands at the save folder's path, judged against the class folder name `known`, on the folder held
  // for the judging; `refused`: what kept the folder from being held (another account's link), as it stood.
  // `standing`, when given: what stood at its name when it could not be held, as box text.
  ClassFolderJudgement JudgeSaveFolder(const std::string& known, std::optional<MMRefusedWay>& refused,
                                       std::string* standing = nullptr) const;
  // Carries the work kept there into the save folder now, as a child signs in and as the program ends; a
  // clash or failure not told before is told (not while the program ends).
  void CarryKeptWorkAgain();
  // What the sign-in found of the class list ("roster.txt") in the save folder, and did with it.
  struct RosterReport {
    enum class State : std::uint8_t {
      kSound,
      kDamaged,     // not read whole: written back with the names read, the old file kept aside first
      kUnreadable,  // there but not readable: left as it is
      kTooLarge,    // larger than a class list can be: left as it is, unread
      kNotText,     // holds no text (a spreadsheet's own file saved under its name): left as it is, unread
    };
    State state = State::kSound;
    plat::FileError readError = plat::FileError::None;  // why a list that is there could not be read
    std::string spreadsheetKind;  // a list that is no text: which spreadsheet's own file it is, where known
    RosterNames names;            // what was read of a damaged list
    // The file that could not be written ("roster.txt", or "roster.bak", the damaged list's copy), and why;
    // empty when all was written.
    std::string unwritten;
    plat::FileError error = plat::FileError::None;
    // The rows of the children in names.waiting are kept in the folder, for any computer's sign-in to write
    // into the list.
    bool waitingRecorded = false;
    // The list read at that sign-in needs putting right: they are added only by a sign-in, which tells it.
    bool waitingForSignIn = false;
    // The rows of the children in names.waiting are kept in the settings folder, carried into the list when
    // its lock can be taken.
    bool waitingKept = false;
    // The host path of the list's lock file, when it could not be taken (`error` says why).
    std::string lockFile;
  };
  // Why a child's answers are kept apart in the kept-work folder from her sign-in on.
  enum class KeptApart : std::uint8_t {
    kNo,
    kFolderAway,  // the save folder is not there
    kListUnread,  // this account may not read the class list, which may list her with a file of her own
    kFileUnread,  // this account may not read her progress file
  };
  // What the sign-in could not keep of the children's work.
  struct SignInReport {
    bool folderFound = true;  // false: the save folder is not there, so nothing could be written in it
    bool progressMade = true;
    std::string player;
    std::string progressFile;  // the child's progress file; empty when no free name was found
    plat::FileError progressError = plat::FileError::None;
    // The host path of the progress file's lock, when it could not be taken (`progressError` says why), and
    // whether this child's answers are kept in the settings folder meanwhile.
    std::string progressLockFile;
    bool progressKept = false;
    // What was found of the child's progress file when it was read, and, for a damaged one, whether its copy
    // could be kept.
    ProgressFileState progressState = ProgressFileState::kSound;
    plat::FileError progressReadError = plat::FileError::None;
    int progressCellsRead = 0;
    plat::FileError progressCopyError = plat::FileError::None;
    // No copy was kept because another account's link stands at the file's own name: it is not written over.
    bool progressCopyAtFile = false;
    // The last child's progress that could not be saved before this child signed in (told first).
    std::string lostProgress;
    // Her answers are kept apart, and why; the kept file (empty when none could be made, and why not).
    KeptApart keptApart = KeptApart::kNo;
    std::string keptApartFile;
    plat::FileError keptApartError = plat::FileError::None;
    RosterReport roster;
  };
  // Tells the teacher at sign-in, in one box, what is wrong with the children's saved work: the last child's
  // progress that is lost, this child's progress file damaged or unreadable (told at every sign-in that finds
  // it), the save folder could not be made at start or is not there, and what became of the class list (each
  // of these told once a run), this child's progress file that could not be made (named, with why: once for
  // each child and cause). Nothing when all is well.
  void ReportSaveFolderProblem(const SignInReport& report);
  // Tells the teacher, once for each child and cause in a run, that a child's progress could not be written
  // after sign-in, naming the file; it stays in memory for the next save. Nothing for progress that has no
  // file (told at sign-in), nor while the program ends (its last save tells what it cannot write).
  void ReportProgressNotSaved(const PlayerProgress& progress);
  // Tells the teacher, once for each child and cause in a run, that a child's answers are kept in the
  // settings folder, since their progress file's lock could not be taken, and when they are added to it.
  void ReportProgressKept(const PlayerProgress& progress);
  // Tells the teacher, once a run, that the save folder's name cannot be read for what stands at its name
  // (`holder`), which is left as it is, and that the children's work is saved in the folder all the same.
  void ReportClassFolderIdInWay(const plat::NameHolder& holder);
  // Writes on stderr that the child's progress of this session could not be saved in its file, and why, and
  // returns that as box text; empty for progress that has no file (told at sign-in). For progress that will
  // not be tried again: the program ends, or another child signs in.
  std::string NoteProgressLost(const PlayerProgress& progress);
  // The program's last save: progress not yet written is tried once more, and what still cannot be written
  // is told.
  void SaveProgressAtEnd();
  // Class-list rows of this run's sign-ins that another computer kept from being written are tried again:
  // as an activity ends and as the program ends, waiting up to `wait` for another computer to let it go.
  void WritePutOffClassListRows(std::chrono::milliseconds wait = plat::kSharedFolderWait);

  // A box for the child signing in (the letters she typed could be several rows: she picks hers).
  void TellChild(const std::string& text) { ShowWarning(text); }

 private:
  void OpenPreferences();
  void ClosePreferences();
  // Carries the work kept for the save folder (KeptWorkFolder) into it; what became of it is told at start.
  // Work in the settings folder that cannot be carried keeps the settings folder as the save folder for this
  // run.
  void CarryWorkKeptElsewhere();
  // `from`: the kept folder whose carry it tells of.
  KeptWorkCarry CarryKeptWork(std::chrono::milliseconds wait, std::string& from);
  // The kept-work folder known by the save folder's path alone (KeptWorkFolder without the folder's name).
  std::string KeptWorkFolderByPath() const;
  // The save folder's host path, also while it is away.
  std::optional<std::string> SaveFolderHostPath() const;
  // Why the save folder could not be made, as box text.
  std::string SaveFolderCause() const;
  // The texts about the save folder and the child's progress file, and about the class list; empty when
  // there is nothing to tell.
  std::string SaveFolderProblemText(const SignInReport& report) const;
  std::string RosterProblemText(const RosterReport& roster) const;
  std::string ProgressFileProblemText(const SignInReport& report) const;
  // This child's progress file could not be made at sign-in.
  std::string ProgressNotMadeText(const SignInReport& report) const;
  // Where this child's answers are kept apart from the save folder, and until when; or why they cannot be.
  std::string KeptApartText(const SignInReport& report) const;
  // False when this child's progress was told before as not saved in this file for this cause.
  bool FirstTellingOfUnsavedProgress(const std::string& player, const std::string& file,
                                     plat::FileError error);
  // A warning box under the title's caption; nothing for an empty text.
  void ShowWarning(const std::string& text);

  Config config_;
  std::unique_ptr<MMPreferences> preferences_;
  std::unique_ptr<plat::FontPreparation> fontPreparation_;  // joined when the application goes
  MMDirectory saveDirectory_;
  RunPageFolder pageFolder_;
  plat::FileError pageFolderError_ = plat::FileError::NotFound;
  int pageFolderGeneration_ = 0;
  // The host paths of page folders this run lost with their sticks: removed once their sticks are back.
  std::vector<std::string> lostPageFolders_;
  void RemoveLostPageFolders();
  TitleScene* firstScene_ = nullptr;
  MMDirectory cdDataDirectory_;
  MMTransition* transition_ = nullptr;
  std::unique_ptr<plat::SingleInstance> instance_;
  bool saveDirFailed_ = false;
  bool saveFolderStandsIn_ = false;
  // The folder that could not be made at start, and the folder on its way that could not be, with why.
  std::string wantedSaveDirectory_;
  SaveFolderMade unmadeSaveFolder_;
  // The name the named save folder holds (class_folder_identity.h); empty for the Data folder, or a folder
  // that holds none and cannot be given one.
  std::string classId_;
  // The class folder known at the save folder's path was not there at start or the last sign-in.
  bool classFolderAway_ = false;
  // Another class's folder stands at the path of the class folder known there (a copy of its stick): work
  // kept by that path alone is not carried into it.
  bool otherClassAtPath_ = false;
  // Records in the settings folder that the save folder's path held the class folder `classId_`, so that a
  // later start never makes another class folder in its place, and whom its list lists.
  void RememberClassFolder() const;
  // The name of the class folder this computer last knew at the save folder's path; empty for none.
  std::string KnownClassFolder() const;
  // The folder kept apart for the save folder's path, which holds that name as a class folder holds its own;
  // empty where kept work has no folder of the path's own (the settings folder itself).
  std::string KnownClassFolderRecord() const;
  // What became of the work kept in the settings folder, as box text; empty when there is nothing to tell.
  std::string keptWorkText_;
  // What a carry at start moved into the save folder whole, told with the next sign-in's report.
  std::string carriedText_;
  // The save folder was made from a guess at the settings file's code page: how the other code pages read
  // its name (none of those folders is there). Told at start.
  std::vector<plat::CodePageReading> saveDirGuess_;
  // That folder is the one the preferences name: nothing is saved in its place.
  bool namedSaveDirMissing_ = false;
  bool saveFolderReported_ = false;
  bool rosterReported_ = false;
  bool classIdInWayReported_ = false;
  // What was told of the class list in this run: the same is not told twice.
  std::set<std::string> rosterTold_;
  // The children's progress told as not saved: player, file and cause.
  std::set<std::string> progressTold_;
  // What was told of the kept work's carry in this run.
  std::set<std::string> carryTold_;
};
