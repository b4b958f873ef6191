// The sign-in scene: a child types a name (on the keyboard or the on-screen keyboard) or picks one from the
// roster, chooses a level and presses OK; the player is recorded in the roster, their progress file is
// opened, and the hub follows. The host greets and, while nothing is typed, reminds.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/remembered/remembered_row.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/row_texts.h"
#include "classroom/shell/class_list/waiting_rows.h"
#include "classroom/shell/scenes/title_scene.h"
#include "framework/tasks/mm_cooperative_thread.h"

class ButtonPanel;
class MedalMeter;
class MMFont;
class OnScreenKeyboard;
class PlayerNameEntry;
class RepeatingTimer;
class RosterListBox;
class SignInScene;

// The greetings: the first line half a second after it starts, the second half a second after the first ends.
class StartupThread : public MMLightweightThread, public EventTarget {
 public:
  explicit StartupThread(SignInScene* scene);
  int Body() override;
  void HandleEvent(std::uint8_t, std::int16_t) override {}
  // Cuts the first line short; unless `keep`, the second line is not said either.
  void StopGreeting(int keep);
  std::uint8_t Stage() const { return stage_; }

 private:
  std::uint8_t stage_ = 0;
  SignInScene* scene_;
};

class SignInScene : public TitleScene {
 public:
  static constexpr std::uint16_t kDataListRecord = 1496;
  static constexpr std::uint16_t kLevelPanelRecord = 4;
  static constexpr std::uint16_t kPictureRecord = 5;
  static constexpr const char* kRosterFile = "roster.txt";
  static constexpr const char* kClassLockFile = kClassListLockFile;
  static constexpr std::uint8_t kPickedEvent = 7;
  static constexpr std::uint8_t kKeyboardEvent = 44;
  static constexpr std::uint8_t kToHubEvent = 55;
  static constexpr std::uint8_t kTypedEvent = 57;
  static constexpr std::uint8_t kGreetEvent = 65;
  static constexpr std::int32_t kGreetDelayMs = 1500;

  void Enter() override;
  void Exit() override;
  int HandleKeyCommand(int id) override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  int AddPlayer();
  // 1 when the child's progress file was opened in the save folder.
  int SelectPlayer(int index);
  int ReadRoster();
  // 1 when the roster was written, kept as it is because it could not be read (which is told), or had
  // nothing new to write.
  int WriteRoster();
  // Writes into the class list the rows of this run's sign-ins that could not be written then (another
  // computer held the list), when the list is free now and needs nothing put right: as an activity ends and
  // as the program ends, waiting up to `wait` for another computer to let the list go. 1 when none waits any
  // more.
  int WritePutOffRows(std::chrono::milliseconds wait);
  // What the last sign-in could not keep of the children's work, as the teacher is told it.
  const TitleApp::SignInReport& SaveReport() const { return report_; }
  std::string MakePlayerFileName(const std::string& name) const;
  // 1 when the file is there or was made (naming `player`, when given); else `error` (when given) says why
  // not, and `lockFile` (when given) names the file's lock when that could not be taken.
  int EnsurePlayerFile(const std::string& file, plat::FileError* error = nullptr,
                       std::string* lockFile = nullptr, const std::string& player = {},
                       const std::string& row = {}) const;
  void ShowLevel(int level);
  void SelectLevel(int level);
  void SetTypedName(const char* name);
  // The row at `index` of the roster was picked from the list: she signs in as that row.
  void Pick(std::size_t index);
  void Remind();
  void PlayPickSound() const;

  // The scene's data record (through list 1496).
  std::uint16_t DataRecord() const { return dataRecord_; }
  bool SignedIn() const { return signedIn_ != 0; }
  bool IsNewPlayer() const { return newPlayer_ != 0; }
  const std::vector<RosterEntry>& Roster() const { return roster_; }
  PlayerNameEntry* NameEntry() const { return nameEntry_; }
  OnScreenKeyboard* Keyboard() const { return keyboard_; }
  ButtonPanel* LevelPanel() const { return levelPanel_; }
  MedalMeter* Meter() const { return medalMeter_; }
  RosterListBox* RosterList() const { return rosterList_; }
  StartupThread* GreetingThread() const { return greeting_; }
  RepeatingTimer* ReminderTimer() const { return reminder_; }

 private:
  void SignIn();
  // The class list was read (as a whole or in part): one that could not be read is never written over.
  bool RosterReadWhole() const;
  // The name in the entry, at most 12 characters and without the blanks after it; empty when none was typed.
  std::string TypedName() const;
  // The row of the roster the child signs in as: the one she picked, else the one her typed name finds; -1
  // for none.
  int SignedInRow() const;
  // The row she picked, as the roster holds it now; nullopt when none was picked or it is gone.
  std::optional<std::size_t> PickedRow() const;
  // The progress files of the save folder and the children they name, read once for each reading of the
  // list.
  const FolderFiles& FolderFilesNow();
  // Whether the file of `entry` is there and names her.
  bool FileNamesHer(const RosterEntry& entry) const;
  // Reads the roster again as its file is now, for the sign-in.
  void ReadRosterForSignIn();
  // The class list's file holds other bytes than those the roster was read from (the teacher's editor saved
  // it meanwhile).
  bool RosterChangedSinceRead() const;
  // Reads the roster again as its file is now, keeping this run's new rows and the signed-in child's level.
  void ReadRosterAgain();
  // Makes again the sign-ins whose change could not be written to the class list before: this run's, and the
  // rows other runs kept waiting in the folder.
  void ApplyPendingChanges();
  // The list was written with the changes that waited: they wait no more.
  void WrittenRowsDone();
  // The row at `index` could not be written to the class list (`error` tells why; `lockFile`, the list's
  // lock file when something stands at its name): it waits, and is kept for every computer and this one.
  void KeepRowForLater(int index, plat::FileError error, const std::string& lockFile, bool keptFromUs);
  void FinishSignIn(bool newPlayer);
  // Keeps the child's answers apart in the kept-work folder, for `why`; 0, as no file was opened in the save
  // folder.
  int KeepApart(const RosterEntry& entry, TitleApp::KeptApart why);
  // Leaves out of the report what was told before in this run.
  void LeaveOutWhatWasTold();
  // As she types: the row her letters find has its level lit, unless she chose one at this sign-in (what is
  // lit when she presses OK is what she plays).
  void LightTypedRow();
  // Letters she typed that could be several rows: those rows are lit in the list and she is told to pick
  // hers.
  void AskToPickRow();
  // The row at `index` of the roster as her file remembers it (remembered_row.h), in the list's order.
  RememberedRow RememberedRowOf(std::size_t index) const;
  // A file decided for her that was not there when the folder was read: put in place where nothing stands
  // yet, or, where another computer put one there for another child meanwhile, another of her own.
  void ClaimNewFile(std::size_t index);
  // Leaves out of `names` the notes this computer told the teacher before, in this run or an earlier one.
  void LeaveOutNotesToldBefore(RosterNames& names) const;
  std::int32_t ReminderPeriod() const;

  std::int32_t signedIn_ = 0;
  RepeatingTimer* reminder_ = nullptr;
  // Shown by name; `listOrder_[i]` is where the list's i-th row stands in it (rows after those are new).
  std::vector<RosterEntry> roster_;
  std::vector<std::size_t> listOrder_;
  // The row picked from the list (the n-th row of its line and name), while the name entry shows what it
  // can of its name.
  std::optional<RosterEntry> picked_;
  int pickedOccurrence_ = 0;
  std::optional<FolderFiles> folderFiles_;
  // The lines of the class list that could not be read, as written: kept at its end.
  std::vector<std::string> unreadLines_;
  RosterForm rosterForm_;  // how the teacher's editor or spreadsheet wrote the list (written back so)
  // The bytes the roster was read from (nullopt: there was no list): what the teacher wrote is written back
  // as they hold it.
  std::optional<std::vector<std::uint8_t>> rosterBytes_;
  // The level panel was clicked at this sign-in: its level is the sign-in's change, else the list's stands.
  bool levelChosen_ = false;
  // Sign-ins whose row could not be written to the class list (another computer held it): made again when an
  // activity ends, at the next sign-in and when the program ends, into the list of the class folder it was
  // signed in at only (by the name that folder held then), never into another class's at its path.
  struct PendingRow {
    RosterEntry row;
    std::string classId;
  };
  std::vector<PendingRow> pending_;
  // Whether the row waits for the class folder that stands at the save folder's path now.
  bool ForThisFolder(const PendingRow& waiting) const;
  // Of those, the children whose row is kept in the folder for every computer (waiting_rows.h).
  std::set<std::string> recorded_;
  // The rows found waiting in the folder at the last reading of the list.
  std::vector<WaitingRow> waiting_;
  // What was told of the class list in this run.
  std::set<std::string> told_;
  // What ReadRoster found: a list not read whole is kept aside before it is replaced; one that could not be
  // read, or is too large to be read, is never written over.
  TitleApp::RosterReport::State rosterRead_ = TitleApp::RosterReport::State::kSound;
  plat::FileError rosterReadError_ = plat::FileError::None;
  RosterNames rosterNames_;
  // Whether the roster holds what its file does not (a child added, a level changed, a file name made, a
  // list read in part): a roster with nothing new is not written.
  bool rosterChanged_ = false;
  TitleApp::SignInReport report_;
  PlayerNameEntry* nameEntry_ = nullptr;
  OnScreenKeyboard* keyboard_ = nullptr;
  ButtonPanel* levelPanel_ = nullptr;
  MedalMeter* medalMeter_ = nullptr;
  RosterListBox* rosterList_ = nullptr;
  std::uint16_t dataRecord_ = 0xFFFF;
  MMFont* font_ = nullptr;
  StartupThread* greeting_ = nullptr;
  std::int32_t newPlayer_ = 1;
  // The class folder could not be reached when this sign-in judged it: no list says who is new.
  bool folderAwayAtSignIn_ = false;
  std::int32_t reminderToggle_ = 1;
  // The row what she typed finds (-1: none), whose level is lit.
  int typedRow_ = -1;
  bool leaving_ = false;
};

extern SignInScene* TheSignInScene;
