#include "classroom/shell/scenes/sign_in/sign_in_scene.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/save_problem_text.h"
#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/class_list/list_file_kind.h"
#include "classroom/shell/class_list/remembered/row_file_claim.h"
#include "classroom/shell/class_list/row_texts.h"
#include "classroom/shell/class_list/told_notes.h"
#include "classroom/shell/class_list/waiting_rows.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/keyboard/on_screen_keyboard.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/class_folder_identity.h"
#include "classroom/shell/progress/kept_progress.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/scenes/sign_in/kept_player.h"
#include "classroom/shell/scenes/sign_in/player_name_entry.h"
#include "classroom/shell/scenes/sign_in/roster_list_box.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/shell/timers/timer.h"
#include "framework/app/mm_key_commands.h"
#include "framework/graphics/font.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_focus.h"
#include "framework/sound/sound_handle.h"
#include "framework/streams/drives.h"
#include "framework/streams/held_folder.h"
#include "framework/streams/paths.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/link_rule.h"
#include "platform/files/write_place.h"
#include "platform/screen/code_page.h"

SignInScene* TheSignInScene = nullptr;

namespace {
constexpr MMRect kWholeCanvas{0, 0, 640, 480};
constexpr MMRect kInertBox{523, 213, 640, 290};
constexpr std::int16_t kInertLayer = 10000;
constexpr std::int16_t kToHubLayer = 25000;
constexpr int kFontFaceString = 69;

// Data record tags.
enum SignInTag {
  kBackgroundTag = 0,
  kPickSoundTag = 1,
  kOkTag = 2,
  kRosterListTag = 3,
  kNameEntryTag = 4,
  kKeyboardTag = 5,
  kPeriodTag = 7,
  kHostTag = 8,
  kFirstGreetingTag = 9,
  kSecondGreetingTag = 10,
  kSecondReminderTag = 11,
  kNewPlayerAnimationTag = 12,
  kReturningLineTag = 13
};

const MMDirectory* SaveFolder() {
  if (TheTitleApp == nullptr || !TheTitleApp->SaveDirectory().IsSet() ||
      !MMDirectoryExists(TheTitleApp->SaveDirectory().Text()) || TheTitleApp->ClassFolderAway())
    return nullptr;
  return &TheTitleApp->SaveDirectory();
}

// The save folder's DOS path, to be held for one step of the sign-in (held_folder.h); empty for none.
std::string_view SaveFolderText() {
  if (TheTitleApp == nullptr || !TheTitleApp->SaveDirectory().IsSet()) return {};
  return TheTitleApp->SaveDirectory().Text();
}

std::optional<std::string> HostFolder() {
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return std::nullopt;
  const auto host = MMResolveHostPath(folder->Text());
  if (!host) return std::nullopt;
  return host->path;
}

std::optional<std::string> HostFile(const char* name) {
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return std::nullopt;
  const auto host = MMResolveHostPath(folder->Text() + name, true);
  if (!host) return std::nullopt;
  return host->path;
}
}  // namespace

StartupThread::StartupThread(SignInScene* scene) : MMLightweightThread("StartupThread"), scene_(scene) {}

int StartupThread::Body() {
  if (GetState() == kTerminating) return 0;
  const MMScriptRecord data(scene_->DataRecord(), kKeyedRowWidth);
  Presenter* presenter = scene_->GetPresenter();
  if (GetState() == kActive) {
    stage_ = 0;
    Sleep(500);
    return 1;
  }
  switch (stage_) {
    case 0: {
      const std::uint16_t line = MediaRow(data, kFirstGreetingTag);
      if (presenter != nullptr) presenter->TalkOne(line, nullptr, 0);
      stage_ = 1;
      Sleep(MMSoundHandle(line).GetDuration() + 500);
      break;
    }
    case 1:
      if (presenter != nullptr) presenter->TalkOne(MediaRow(data, kSecondGreetingTag), nullptr, 0);
      stage_ = 2;
      Sleep(1000);
      break;
    default:
      Sleep(1000);
      break;
  }
  return 1;
}

void StartupThread::StopGreeting(int keep) {
  Presenter* presenter = scene_->GetPresenter();
  if (stage_ == 1 && presenter != nullptr && presenter->IsBusy() != 0) {
    presenter->Stop();
    if (keep == 0) stage_ = 2;
  }
}

void SignInScene::Enter() {
  SplashFinished = 1;
  signedIn_ = 0;
  leaving_ = false;
  levelChosen_ = false;
  picked_.reset();
  typedRow_ = -1;
  const MMScriptRecord list(kDataListRecord, kKeyedRowWidth);
  dataRecord_ = GradeIdRow(list, 0);
  const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
  reminder_ = new RepeatingTimer("Startup time out", ReminderPeriod(),
                                 new EventCommand(this, SceneEvent::kTimeout, -1));
  reminder_->Start();
  const std::uint16_t ok = IdRow(data, kOkTag);
  if (ok != kNoId) Add(new ScriptStateButton(ok, new EventCommand(this, SceneEvent::kGoHome, -1)));
  TitleScene::Enter();
  BackgroundSoundsOn = ReadBackgroundSoundSetting() != 0 ? 1 : 0;
  if (BackgroundSoundsOn != 0) PlayBackgroundSound();
  char face[kTitleTextBufferSize];
  GetTitleString(face, sizeof face, kFontFaceString);
  font_ = new MMFont(face[0] != '\0' ? face : "Times", 18, 400, false, false);
  Add(MakeClickArea(kInertBox, kInertLayer, nullptr));
  Add(MakeScriptPicture(kPictureRecord));
  levelPanel_ = new ButtonPanel(this, kLevelPanelRecord, SceneEvent::kSetLevel, PlayerLevel, 0);
  Add(levelPanel_);
  medalMeter_ = new MedalMeter(PlayerLevel, 0, 100, MedalMeter::kDefaultPosition);
  Add(medalMeter_);
  {
    const MMHeldFolder held(SaveFolderText());
    ReadRoster();
  }
  const std::uint16_t background = MediaRow(data, kBackgroundTag);
  if (background != kNoId) Add(new MMArtistApplicator(background, MMPoint{0, 0}, 1));
  const MMScriptRecord entry(IdRow(data, kNameEntryTag), kKeyedRowWidth);
  nameEntry_ = new PlayerNameEntry(this, PointRow(entry, 0), ShortRow(entry, 1),
                                   static_cast<std::uint16_t>(ShortRow(entry, 2)), ShortRow(entry, 3), font_);
  Add(nameEntry_);
  MMTheFocus().SetFocus(nameEntry_);
  const std::uint16_t listRecord = IdRow(data, kRosterListTag);
  if (listRecord != kNoId) {
    rosterList_ = new RosterListBox(this, listRecord, font_, &roster_);
    Add(rosterList_);
  }
  const std::uint16_t keyboardRecord = IdRow(data, kKeyboardTag);
  if (keyboardRecord != kNoId) {
    keyboard_ = new OnScreenKeyboard(keyboardRecord, this);
    Add(keyboard_);
  }
  auto* greetTimer = new Timer("Intro Timer", kGreetDelayMs, new EventCommand(this, kGreetEvent, -1));
  workerThread = greetTimer;
  greetTimer->Start();
  greeting_ = new StartupThread(this);
  const std::uint16_t host = IdRow(data, kHostTag);
  if (host != kNoId && presenter != nullptr) {
    const MMScriptRecord hostRecord(host, kKeyedRowWidth);
    presenter->SetPosition(PointRow(hostRecord, 1));
    presenter->SetUp(host, nullptr);
  }
}

void SignInScene::Exit() {
  delete reminder_;
  reminder_ = nullptr;
  if (greeting_ != nullptr && greeting_->GetState() != MMCooperativeThread::kInactive) greeting_->Terminate();
  delete greeting_;
  greeting_ = nullptr;
  if (levelPanel_ != nullptr && levelPanel_->Selection() >= 0 && levelPanel_->Selection() <= 2)
    PlayerLevel = static_cast<std::uint8_t>(levelPanel_->Selection());
  roster_.clear();
  listOrder_.clear();
  nameEntry_ = nullptr;
  keyboard_ = nullptr;
  levelPanel_ = nullptr;
  medalMeter_ = nullptr;
  rosterList_ = nullptr;
  TitleScene::Exit();
  delete font_;
  font_ = nullptr;
}

std::int32_t SignInScene::ReminderPeriod() const {
  const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
  const std::int16_t period = ShortRow(data, kPeriodTag);
  // A period of nothing would remind on every pass.
  return period > 0 ? period : 30000;
}

void SignInScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kSetLevel:
      levelChosen_ = true;
      if (greeting_ != nullptr) greeting_->StopGreeting(1);
      ShowLevel(value);
      break;
    case SceneEvent::kGoHome:
      SignIn();
      break;
    case kKeyboardEvent:
      if (greeting_ != nullptr) greeting_->StopGreeting(0);
      if (nameEntry_ == nullptr) break;
      if (value == 8) {
        HandleKeyCommand(kMMKeyBackspace);
      } else {
        nameEntry_->HandleChar(static_cast<std::uint8_t>(value));
      }
      LightTypedRow();
      break;
    case SceneEvent::kTimeout:
      Remind();
      break;
    case kToHubEvent:
      // The closing line's end and a click may both come: the hub is entered once.
      if (leaving_) break;
      leaving_ = true;
      ShowOverlayScreen();
      GoToHub();
      break;
    case kTypedEvent:
      // The letter was taken.
      if (value == PlayerNameEntry::kTypedTaken) {
        LightTypedRow();
        break;
      }
      // What she types is her name now, not the row she picked.
      picked_.reset();
      if (reminder_ != nullptr && reminder_->GetState() != MMCooperativeThread::kInactive)
        reminder_->SetPeriodAndRestart(ReminderPeriod(), 1);
      if (greeting_ != nullptr) greeting_->StopGreeting(0);
      break;
    case kGreetEvent:
      if (greeting_ != nullptr && greeting_->GetState() == MMCooperativeThread::kInactive) {
        greeting_->SetPriority(PriorityAheadOfTasks());
        greeting_->Activate();
      }
      break;
    default:
      break;
  }
}

int SignInScene::HandleKeyCommand(int id) {
  if (signedIn_ != 0 && (id == kMMKeyBackspace || id == kMMKeyReturn)) return 1;
  if (id == kMMKeyReturn) {
    PlayStandardSound(StandardSound::kKey);
    HandleEvent(SceneEvent::kGoHome, -1);
    return 1;
  }
  if (id == kMMKeyBackspace && nameEntry_ != nullptr) nameEntry_->HandleChar(kMMKeyBackspace);
  const int handled = TitleScene::HandleKeyCommand(id);
  if (id == kMMKeyBackspace) LightTypedRow();
  return handled;
}

void SignInScene::LightTypedRow() {
  // A level she chose at this sign-in stays lit, and is played.
  if (picked_ || levelChosen_) return;
  const std::string typed = TypedName();
  const int row = typed.empty() ? -1 : FindTypedName(roster_, typed);
  if (row >= 0 && row != typedRow_) SelectLevel(roster_[static_cast<std::size_t>(row)].level);
  typedRow_ = row;
}

void SignInScene::AskToPickRow() {
  const std::string typed = TypedName();
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < roster_.size(); ++i)
    if (FindTypedName(std::vector<RosterEntry>{roster_[i]}, typed) == 0) rows.push_back(i);
  if (rows.empty()) return;
  if (rosterList_ != nullptr) rosterList_->Light(rows);
  const std::vector<std::string> shown = RowNames(roster_);
  std::vector<std::string> could;
  for (const std::size_t row : rows) could.push_back(plat::cp1252_to_utf8(shown[row]));
  if (TheTitleApp != nullptr)
    TheTitleApp->TellChild(plat::cp1252_to_utf8(typed) + " could be " + ListedNames(could) +
                           ": please pick your name in the list.");
}

void SignInScene::SignIn() {
  if (signedIn_ != 0) return;
  // A save folder the teacher mended since it was found wanting keeps this child's work.
  if (TheTitleApp != nullptr) TheTitleApp->TrySaveFolderAgain();
  // The class folder is judged once for the whole sign-in: the list, her file and what is kept for her are
  // read and written in the folder that stood at its path now, whatever another account swaps in there.
  const MMHeldFolder held(SaveFolderText());
  // Nor does the settings folder standing in for the class folder the settings name, which could not be
  // made at start: neither says who is new.
  folderAwayAtSignIn_ = (!SaveFolderText().empty() && !held.Held()) ||
                        (TheTitleApp != nullptr && TheTitleApp->SaveFolderStandsIn());
  // Another class's folder put in at the save folder's path is that class's from now on.
  if (TheTitleApp != nullptr) TheTitleApp->NoteSaveFolderIdentity();
  const std::string name = TypedName();
  // Work kept for a lock that was held goes into the folder now, when it is free.
  if (TheTitleApp != nullptr && !name.empty()) TheTitleApp->CarryKeptWorkAgain();
  if (name.empty()) {
    const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
    if (presenter != nullptr) presenter->TalkOne(MediaRow(data, kSecondReminderTag), nullptr, 0);
    return;
  }
  // Other computers sharing the save folder change the class list too: it is read, changed and written while
  // this one holds the folder's lock, so that no computer writes over another's new child.
  plat::FileLockAttempt lock;
  const auto lockPath = HostFile(kClassLockFile);
  if (lockPath) lock = plat::lock_file(*lockPath);
  ReadRosterForSignIn();
  const int index = AddPlayer();
  if (index < 0) {
    // What she typed begins more than one child's name: she is asked again, and picks her row among those
    // lit.
    const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
    if (presenter != nullptr) presenter->TalkOne(MediaRow(data, kSecondReminderTag), nullptr, 0);
    AskToPickRow();
    return;
  }
  signedIn_ = 1;
  if (nameEntry_ != nullptr) nameEntry_->SetEnabled(0);
  delete reminder_;
  reminder_ = nullptr;
  if (greeting_ != nullptr) greeting_->StopGreeting(0);
  report_ = {};
  report_.folderFound = SaveFolder() != nullptr;
  // What shows or prints her name writes it as her row does.
  const std::string shown = ShownName(roster_[static_cast<std::size_t>(index)]);
  SelectPlayer(index);
  if (CurrentProgress != nullptr) CurrentProgress->SetShownName(shown);
  if (lock.held()) {
    if (WriteRoster() != 0) {
      WrittenRowsDone();
    } else if (report_.roster.unwritten == kRosterFile &&
               (report_.roster.error == plat::FileError::LinkInWay ||
                report_.roster.error == plat::FileError::IsDirectory ||
                report_.roster.error == plat::FileError::InWay)) {
      // Another account's link, or anything else not this run's to use, at the list's name is never written
      // through nor replaced: as for a held lock. (The list may have been read again before it was to be
      // written: the child's row is found anew.)
      const int row = SignedInRow();
      if (row >= 0) KeepRowForLater(row, report_.roster.error, {}, true);
    }
  } else if (report_.folderFound && rosterChanged_) {
    const bool keptFromUs = lockPath && plat::lock_kept_from_us(lock, *lockPath);
    KeepRowForLater(index, lock.error == plat::FileError::None ? plat::FileError::Busy : lock.error,
                    keptFromUs ? *lockPath : std::string(), keptFromUs);
  }
  lock.lock.release();
  LeaveOutWhatWasTold();
  // The child plays on either way; the teacher learns what of the work is not kept where it should be.
  if (TheTitleApp != nullptr) TheTitleApp->ReportSaveFolderProblem(report_);
  // A new child starts every activity at the level chosen here, not at the last child's.
  ReloadActivityLevels();
  FinishSignIn(newPlayer_ != 0);
}

void SignInScene::KeepRowForLater(int index, plat::FileError error, const std::string& lockFile,
                                  bool keptFromUs) {
  // Nothing is written over: this sign-in's row waits (tried again as an activity ends, at the next sign-in
  // and as the program ends), and the teacher is told (what the list would have had put right is told when
  // it is). A sign-in that changes nothing has nothing to tell.
  report_.roster = {};
  report_.roster.unwritten = kRosterFile;
  report_.roster.error = error;
  report_.roster.lockFile = lockFile;
  const RosterEntry& row = roster_[static_cast<std::size_t>(index)];
  std::erase_if(pending_, [&row](const PendingRow& waiting) { return waiting.row.name == row.name; });
  pending_.push_back({row, TheTitleApp != nullptr ? TheTitleApp->ClassFolderId() : std::string()});
  for (const PendingRow& waiting : pending_) report_.roster.names.waiting.push_back(waiting.row.name);
  // Kept for every computer too: this run may end before the list is free, and the child's next sign-in
  // elsewhere must find this file (not while the child's file's own lock cannot be taken either).
  const auto folder = HostFolder();
  if (folder && report_.progressLockFile.empty() && KeepWaitingRow(*folder, row) == plat::FileError::None)
    recorded_.insert(row.name);
  // And where this run can write, for this computer to add once the list can be written, so that neither a
  // lock held for the whole run nor something else at its name keeps the row out of the list.
  const std::string kept = TheTitleApp != nullptr ? TheTitleApp->KeptWorkFolder() : std::string();
  const bool held = error == plat::FileError::Busy;
  if (!kept.empty() && keptFromUs && (!held || !recorded_.contains(row.name)) &&
      KeepRowInKeptList(kept, row) == plat::FileError::None)
    report_.roster.waitingKept = true;
  report_.roster.waitingRecorded = std::ranges::all_of(
      pending_, [this](const PendingRow& waiting) { return recorded_.contains(waiting.row.name); });
  report_.roster.waitingForSignIn = rosterRead_ == TitleApp::RosterReport::State::kDamaged;
}

void SignInScene::LeaveOutWhatWasTold() {
  using State = TitleApp::RosterReport::State;
  TitleApp::RosterReport& roster = report_.roster;
  const auto firstTelling = [this](const std::string& key) { return told_.insert(key).second; };
  std::erase_if(roster.names.unread,
                [&](const std::string& line) { return !firstTelling("unread\n" + line); });
  std::erase_if(roster.names.refiled,
                [&](const std::string& child) { return !firstTelling("crossed\n" + child); });
  std::erase_if(roster.names.byOrder, [&](const RosterNames::ByOrder& row) {
    return !firstTelling("order\n" + row.shown + "\n" + row.file);
  });
  std::erase_if(roster.names.undecided,
                [&](const RosterNames::Undecided& file) { return !firstTelling("undecided\n" + file.file); });
  std::erase_if(roster.names.alike, [&](const RosterNames::Alike& rows) {
    std::string key = "alike";
    for (const std::string& shown : rows.shown) key += "\n" + shown;
    return !firstTelling(key);
  });
  LeaveOutNotesToldBefore(roster.names);
  // A list that cannot be written is told once for each cause (and for each child whose row waits).
  std::string unwritten = "unwritten\n" + roster.unwritten + "\n" + std::string(plat::describe(roster.error));
  for (const std::string& child : roster.names.waiting) unwritten += "\n" + child;
  if (!roster.unwritten.empty() && !firstTelling(unwritten)) {
    roster.unwritten.clear();
    if (roster.state == State::kDamaged) roster.state = State::kSound;
  }
}

void SignInScene::LeaveOutNotesToldBefore(RosterNames& names) const {
  // What the list holds for the teacher to look at (rows alike, names in other letters, lines not read) goes
  // to the program's output each time, and in a box only the first time this computer reads it of this
  // folder's list: the box is seen by the child who signs in.
  const std::string notes = RosterNotesText(names);
  if (notes.empty()) return;
  const auto folder = HostFolder();
  std::fprintf(stderr, "lumora: the class list %s/%s: %s\n", folder.value_or("").c_str(), kRosterFile,
               plat::cp1252_to_utf8(notes).c_str());
  MMDirectory windows;
  const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
  if (!settings || !folder) return;
  const std::string where = *folder + "\n";
  std::vector<std::string> keys;
  for (const RosterNames::Alike& rows : names.alike)
    keys.push_back(where + "alike\n" + ListedNames(rows.shown));
  for (const RosterNames::Spelled& child : names.spelled)
    keys.push_back(where + "spelled\n" + child.listed + "\n" + child.name);
  for (const std::string& line : names.unread) keys.push_back(where + "unread\n" + line);
  const std::vector<bool> first = FirstTellings(settings->path, keys);
  std::size_t at = 0;
  std::erase_if(names.alike, [&](const RosterNames::Alike&) { return !first[at++]; });
  std::erase_if(names.spelled, [&](const RosterNames::Spelled&) { return !first[at++]; });
  std::erase_if(names.unread, [&](const std::string&) { return !first[at++]; });
}

void SignInScene::FinishSignIn(bool newPlayer) {
  Add(MakeClickArea(kWholeCanvas, kToHubLayer, new EventCommand(this, kToHubEvent, -1)));
  const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
  if (presenter == nullptr) {
    HandleEvent(kToHubEvent, -1);
    return;
  }
  if (newPlayer) {
    presenter->PlayAnimation(IdRow(data, kNewPlayerAnimationTag), new EventCommand(this, kToHubEvent, -1), 0);
  } else {
    presenter->TalkOne(MediaRow(data, kReturningLineTag), new EventCommand(this, kToHubEvent, -1), 0);
  }
}

int SignInScene::SignedInRow() const {
  if (picked_) {
    const std::optional<std::size_t> row = PickedRow();
    return row ? static_cast<int>(*row) : -1;
  }
  return FindTypedName(roster_, TypedName());
}

std::string SignInScene::TypedName() const {
  std::string text = nameEntry_ != nullptr ? nameEntry_->GetText() : "";
  if (text.size() > RosterEntry::kMaxName) text.resize(RosterEntry::kMaxName);
  // A blank typed last, or a long name cut after a blank, is the same child.
  return std::string(WithoutTrailingBlanks(text));
}

void SignInScene::ReadRosterForSignIn() {
  const int shownIndex = SignedInRow();
  const std::optional<RosterEntry> shownRow =
      shownIndex >= 0 ? std::optional<RosterEntry>(roster_[static_cast<std::size_t>(shownIndex)])
                      : std::nullopt;
  // The teacher may have changed the list by hand while the sign-in showed: what the file holds now stands,
  // and this sign-in's change is made to that.
  ReadRoster();
  ApplyPendingChanges();
  const int index = SignedInRow();
  if (index >= 0) {
    // A level nobody chose here is the list's as it is now.
    if (!levelChosen_) SelectLevel(roster_[static_cast<std::size_t>(index)].level);
    return;
  }
  if (!shownRow) return;
  // The child was taken off the list meanwhile and signs in all the same: the child is on the list again,
  // with the file of the child's work, unless another row holds that file now.
  RosterEntry entry = *shownRow;
  entry.listedLine.clear();
  entry.listedFile.clear();
  if (RowHoldsFile(roster_, entry.file)) entry.file = MakePlayerFileName(entry.name);
  roster_.push_back(std::move(entry));
  rosterChanged_ = true;
  if (picked_) Pick(roster_.size() - 1);
}

bool SignInScene::ForThisFolder(const PendingRow& waiting) const {
  if (waiting.classId.empty()) return true;
  const auto folder = HostFolder();
  return folder && ReadClassFolderId(*folder) == waiting.classId;
}

void SignInScene::WrittenRowsDone() {
  // Rows that wait for another class's folder wait on.
  std::erase_if(pending_, [this](const PendingRow& waiting) {
    if (!ForThisFolder(waiting)) return false;
    recorded_.erase(waiting.row.name);
    return true;
  });
  // A list left as it is holds none of them.
  if (!RosterReadWhole() || rosterChanged_) return;
  if (const auto folder = HostFolder()) RemoveWaitingRows(*folder, waiting_);
  waiting_.clear();
}

int SignInScene::WritePutOffRows(std::chrono::milliseconds wait) {
  const MMHeldFolder held(SaveFolderText());
  if (std::ranges::none_of(pending_, [this](const PendingRow& waiting) { return ForThisFolder(waiting); }))
    return pending_.empty() ? 1 : 0;
  const auto lockPath = HostFile(kClassLockFile);
  if (!lockPath) return 0;
  const plat::FileLockAttempt lock = plat::lock_file(*lockPath, wait);
  if (!lock.held()) return 0;
  // What the sign-in told stays as it was; a list that needs putting right waits for a sign-in, which tells
  // the teacher what it put right.
  const TitleApp::SignInReport told = report_;
  int written = 0;
  if (ReadRoster() == 1) {
    ApplyPendingChanges();
    if (WriteRoster() != 0) {
      WrittenRowsDone();
      written = 1;
    }
  }
  report_ = told;
  roster_.clear();
  listOrder_.clear();
  return written;
}

void SignInScene::ApplyPendingChanges() {
  for (const PendingRow& pendingRow : pending_) {
    if (!ForThisFolder(pendingRow)) continue;
    const RosterEntry& waiting = pendingRow.row;
    // Her row: the one holding her file, else the one row of her name.
    auto row = std::ranges::find_if(roster_, [&waiting](const RosterEntry& r) {
      return r.name == waiting.name && MMEqualIgnoringCase(r.file, waiting.file);
    });
    if (row == roster_.end() && std::ranges::count_if(roster_, [&waiting](const RosterEntry& r) {
                                  return r.name == waiting.name;
                                }) == 1)
      row =
          std::ranges::find_if(roster_, [&waiting](const RosterEntry& r) { return r.name == waiting.name; });
    if (row != roster_.end()) {
      if (row->level != waiting.level) rosterChanged_ = true;
      row->level = waiting.level;
      continue;
    }
    RosterEntry entry = waiting;
    entry.listedLine.clear();
    entry.listedFile.clear();
    if (entry.file.empty() || RowHoldsFile(roster_, entry.file)) entry.file = MakePlayerFileName(entry.name);
    roster_.push_back(std::move(entry));
    rosterChanged_ = true;
  }
  // Rows other sign-ins could not write, here or at other computers: their children's files are named again.
  waiting_.clear();
  const auto folder = HostFolder();
  if (!folder) return;
  waiting_ = ReadWaitingRows(*folder);
  const auto fileThere = [](const std::string& file) {
    const MMDirectory* saveFolder = SaveFolder();
    return saveFolder != nullptr && MMFileExists(saveFolder->Text(), file);
  };
  std::vector<RosterEntry> another;
  if (AddWaitingRows(roster_, another, waiting_, fileThere)) rosterChanged_ = true;
  // A child listed with another file keeps both: the recorded one on a row of its own, at the list's end.
  for (RosterEntry& row : another) {
    row.listedLine.clear();
    roster_.push_back(std::move(row));
  }
}

int SignInScene::AddPlayer() {
  const int level = levelPanel_ != nullptr && levelPanel_->Selection() >= 0 && levelPanel_->Selection() <= 2
                        ? levelPanel_->Selection()
                        : 0;
  SignInChoice choice;
  choice.picked = PickedRow();
  choice.typed = TypedName();
  const ChosenRow chosen = ChooseRow(roster_, choice, FolderFilesNow());
  if (chosen.row < 0) return -1;
  RosterEntry& entry = roster_[static_cast<std::size_t>(chosen.row)];
  // A child whose class folder cannot be reached now may well be listed there: she is not greeted as a new
  // child (nor is any file made for her: her work is kept apart until the folder is back).
  newPlayer_ = chosen.newChild && !folderAwayAtSignIn_ ? 1 : 0;
  // A child added to the list, or a level changed, is written; a list of the teacher's own columns keeps no
  // levels: it stays as she wrote it.
  if (entry.listedLine.empty() || (entry.level != level && rosterForm_.layout.fileColumn))
    rosterChanged_ = true;
  entry.level = static_cast<std::uint8_t>(level);
  return chosen.row;
}

std::optional<std::size_t> SignInScene::PickedRow() const {
  if (!picked_) return std::nullopt;
  // The row picked, as the list holds it now: the same line (the n-th of its like) and name; else, the line
  // edited meanwhile (another level), the row of her name holding her file, or the one row of her name.
  int seen = 0;
  for (std::size_t i = 0; i < roster_.size(); ++i) {
    const RosterEntry& row = roster_[i];
    if (row.name != picked_->name || row.listedLine != picked_->listedLine) continue;
    if (seen++ == pickedOccurrence_) return i;
  }
  const auto sameName = [this](const RosterEntry& row) { return row.name == picked_->name; };
  const auto holding = std::ranges::find_if(roster_, [&](const RosterEntry& row) {
    return sameName(row) && MMEqualIgnoringCase(row.file, picked_->file);
  });
  if (holding != roster_.end()) return static_cast<std::size_t>(holding - roster_.begin());
  if (std::ranges::count_if(roster_, sameName) == 1)
    return static_cast<std::size_t>(std::ranges::find_if(roster_, sameName) - roster_.begin());
  return std::nullopt;
}

int SignInScene::SelectPlayer(int index) {
  if (index < 0 || index >= static_cast<int>(roster_.size()) || CurrentProgress == nullptr) return 0;
  RosterEntry& entry = roster_[static_cast<std::size_t>(index)];
  // Her row's file is hers (row_files.h). A list that could not be read does not keep a child from the file
  // that names her.
  const bool namedFile = SaveFolder() != nullptr && FileNamesHer(entry);
  // An entry whose file name was refused gets a new one of ours.
  if (entry.file.empty()) {
    entry.file = MakePlayerFileName(entry.name);
    rosterChanged_ = true;
  }
  // The previous child's progress that could not be written yet is tried once more before it goes; what
  // still cannot be written is told now, as lost. Its counters and file must never be carried over to this
  // child.
  if (CurrentProgress->IsDirty() && CurrentProgress->Save() == 0 && TheTitleApp != nullptr)
    report_.lostProgress = TheTitleApp->NoteProgressLost(*CurrentProgress);
  CurrentProgress->Open(MMDirectory(), "", entry.name.c_str());
  if (TheTitleApp != nullptr) TheTitleApp->PrepareProgress(*CurrentProgress);
  report_.player = entry.name;
  report_.progressFile = entry.file;
  const MMDirectory* folder = SaveFolder();
  // Her own file cannot be reached now, or found in a list this account cannot read: no other is made.
  if ((folder == nullptr && TheTitleApp != nullptr && TheTitleApp->SaveDirectory().IsSet()) ||
      (rosterRead_ == TitleApp::RosterReport::State::kUnreadable && !namedFile))
    return KeepApart(entry,
                     folder == nullptr ? TitleApp::KeptApart::kFolderAway : TitleApp::KeptApart::kListUnread);
  // Her file remembers the row she signed in as, from its first moment on.
  if (folder != nullptr && !entry.file.empty()) ClaimNewFile(static_cast<std::size_t>(index));
  const std::string rememberedLine = FormatRememberedRow(RememberedRowOf(static_cast<std::size_t>(index)));
  if (folder == nullptr || entry.file.empty() ||
      EnsurePlayerFile(entry.file, &report_.progressError, &report_.progressLockFile, entry.name,
                       rememberedLine) == 0) {
    report_.progressMade = false;
    // Told as kept only where her answers can be kept, for want of the file's lock or of the file itself
    // where something not this run's to use stands (another account's link, a folder, a pipe, a file it may
    // not read): the kept file is made now.
    report_.progressKept =
        (!report_.progressLockFile.empty() || report_.progressError == plat::FileError::LinkInWay ||
         report_.progressError == plat::FileError::IsDirectory ||
         report_.progressError == plat::FileError::InWay) &&
        !CurrentProgress->KeptFolder().empty() &&
        KeepProgressChange(CurrentProgress->KeptFolder(), entry.file, {}) == plat::FileError::None;
    // The file could not be made now, but this session's answers are still this child's: every later save
    // tries that file again, and the end of the program tells what it could not keep.
    if (folder != nullptr && IsPlayerFileName(entry.file)) {
      CurrentProgress->Open(*folder, entry.file.c_str(), entry.name.c_str());
      CurrentProgress->SetRememberedRow(rememberedLine);
    }
    return 0;
  }
  CurrentProgress->Open(*folder, entry.file.c_str(), entry.name.c_str());
  CurrentProgress->SetRememberedRow(rememberedLine);
  // What was found of the file is told at once; a damaged file's copy is kept now, so that the box can say
  // where it is.
  report_.progressState = CurrentProgress->FileState();
  report_.progressReadError = CurrentProgress->ReadError();
  report_.progressCellsRead = CurrentProgress->CellsRead();
  if (report_.progressState == ProgressFileState::kUnreadable)
    KeepApart(entry, TitleApp::KeptApart::kFileUnread);
  if (report_.progressState == ProgressFileState::kDamaged) {
    report_.progressCopyError = CurrentProgress->KeepDamagedCopy();
    const auto path = HostFile(entry.file.c_str());
    report_.progressCopyAtFile = path && plat::link_in_write_way(*path).has_value();
  }
  return 1;
}

int SignInScene::KeepApart(const RosterEntry& entry, TitleApp::KeptApart why) {
  report_.keptApart = why;
  report_.progressMade = why == TitleApp::KeptApart::kFileUnread;
  const std::string kept = CurrentProgress->KeptFolder();
  report_.keptApartError = plat::FileError::NotFound;
  // A file the list gives her is the one to keep for; else the one her name gives.
  RosterEntry row = entry;
  if (why != TitleApp::KeptApart::kFileUnread)
    row.file = ::MakePlayerFileName(entry.name, [](const std::string&) { return false; });
  // Listed in her class folder when this computer last saw it: she has her file there.
  const bool hadFile = why == TitleApp::KeptApart::kFolderAway && TheTitleApp != nullptr &&
                       TheTitleApp->KnownClassFolderListed(entry.name);
  const std::string file =
      kept.empty() ? std::string() : KeepPlayerApart(kept, row, report_.keptApartError, hadFile);
  // Where it could not be kept now, each save tries again, and what none could keep is told lost at the end.
  report_.keptApartFile = file;
  CurrentProgress->OpenKept((file.empty() ? row.file : file).c_str(), entry.name.c_str());
  return 0;
}

RememberedRow SignInScene::RememberedRowOf(std::size_t index) const {
  std::vector<RosterEntry> rows;
  rows.reserve(roster_.size());
  std::size_t place = index;
  for (std::size_t at = 0; at < listOrder_.size(); ++at) {
    if (listOrder_[at] == index) place = rows.size();
    if (listOrder_[at] < roster_.size()) rows.push_back(roster_[listOrder_[at]]);
  }
  for (std::size_t at = listOrder_.size(); at < roster_.size(); ++at) {
    if (at == index) place = rows.size();
    rows.push_back(roster_[at]);
  }
  return RememberRow(rows, place, {rosterForm_.layout.separator, rosterForm_.layout.fileColumn});
}

namespace {

// A file made while rounds kept for the file she had at that name wait says so: those rounds go into that
// file only, never into one made after them (another class's copy of her stick).
std::vector<std::string> MadeAfterKeptMarks(const std::string& file) {
  std::vector<std::string> marks;
  if (TheTitleApp != nullptr)
    for (const std::string& round : KeptRoundsForHerFile(TheTitleApp->KeptWorkFolder(), file))
      marks.push_back(MadeAfterRoundName(round));
  return marks;
}

}  // namespace

void SignInScene::ClaimNewFile(std::size_t index) {
  RosterEntry& entry = roster_[index];
  const FolderFiles& files = FolderFilesNow();
  const auto folder = HostFolder();
  if (!folder || !files.there || files.there(entry.file) || !IsPlayerFileName(entry.file)) return;
  // Under the file's lock, as every write of it: where it cannot be taken, the file is made (or told) later.
  const plat::FileLockAttempt lock = plat::lock_file(ProgressLockPath(*folder + "/" + entry.file));
  if (!lock.held()) return;
  const std::string player = plat::cp1252_to_utf8(entry.name);
  const std::string decided = entry.file;
  // The row as it will stand with the file put in place (the program's own form writes it in her row).
  const auto rowWith = [&](const std::string& file) {
    entry.file = file;
    RememberedRow row = RememberedRowOf(index);
    entry.file = decided;
    return row;
  };
  const ClaimedFile claimed = ::ClaimNewFile(
      *folder, entry.file, entry.name, rowWith(decided),
      [&](const std::string& file) {
        return FormatProgressText({}, player, MadeAfterKeptMarks(file), FormatRememberedRow(rowWith(file)));
      },
      [this, &entry](const std::string& file) {
        return std::ranges::any_of(roster_, [&](const RosterEntry& r) {
          return &r != &entry &&
                 (MMEqualIgnoringCase(r.file, file) || MMEqualIgnoringCase(r.listedFile, file));
        });
      });
  // Another computer's child took the name first: hers is the one put in place for her.
  if (!claimed.file.empty() && claimed.file != entry.file) {
    entry.file = claimed.file;
    rosterChanged_ = true;
  }
}

int SignInScene::EnsurePlayerFile(const std::string& file, plat::FileError* error, std::string* lockFile,
                                  const std::string& player, const std::string& row) const {
  const auto failed = [error](plat::FileError why) {
    if (error != nullptr) *error = why;
    return 0;
  };
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return failed(plat::FileError::NotFound);
  if (!IsPlayerFileName(file)) return failed(plat::FileError::InvalidName);
  if (MMFileExists(folder->Text(), file)) return 1;
  const auto path = HostFile(file.c_str());
  if (!path) return failed(plat::FileError::NotFound);
  // Under the file's lock, as every write of it: another computer's start leaves its temporary file be.
  const std::string lockPath = ProgressLockPath(*path);
  const plat::FileLockAttempt lock = plat::lock_file(lockPath);
  if (!lock.held()) {
    if (lockFile != nullptr && plat::lock_kept_from_us(lock, lockPath)) *lockFile = lockPath;
    return failed(lock.error);
  }
  if (MMFileExists(folder->Text(), file)) return 1;
  // A new file names its child, so that a list without file names finds it again.
  const std::vector<std::string> marks = MadeAfterKeptMarks(file);
  const std::string text = player.empty() && marks.empty()
                               ? std::string()
                               : FormatProgressText({}, plat::cp1252_to_utf8(player), marks, row);
  // Put in place only where nothing stands at its name: whatever is there (her file after all) is kept.
  const plat::FileError made = plat::write_new_file_whole(*path, text);
  if (made == plat::FileError::Exists && MMFileExists(folder->Text(), file)) return 1;
  return made == plat::FileError::None ? 1 : failed(made);
}

bool SignInScene::RosterReadWhole() const {
  using State = TitleApp::RosterReport::State;
  return rosterRead_ != State::kUnreadable && rosterRead_ != State::kTooLarge &&
         rosterRead_ != State::kNotText;
}

std::string SignInScene::MakePlayerFileName(const std::string& name) const {
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return {};
  const std::string directory = folder->Text();
  return ::MakePlayerFileName(name, [&](const std::string& candidate) {
    return MMFileExists(directory, candidate) || RowHoldsFile(roster_, candidate);
  });
}

int SignInScene::ReadRoster() {
  using State = TitleApp::RosterReport::State;
  roster_.clear();
  listOrder_.clear();
  unreadLines_.clear();
  rosterForm_ = plat::TextForm{plat::TextEncoding::kCp1252};
  rosterBytes_.reset();
  rosterRead_ = State::kSound;
  rosterReadError_ = plat::FileError::None;
  rosterNames_ = {};
  rosterChanged_ = false;
  folderFiles_.reset();
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return 0;
  const auto path = HostFile(kRosterFile);
  if (!MMFileExists(folder->Text(), kRosterFile)) {
    // Something on the way that keeps a list there out of reach (another account's link, a folder this
    // account cannot enter, a loop of links): a list this run cannot read, not a missing one, and never
    // written over with a list that lacks its children.
    const plat::WayEnd way = path ? plat::way_trouble(*path) : plat::WayEnd{};
    // A folder, a pipe, a socket or a device at its name holds no list this run can read either.
    if (const auto holder = path ? plat::name_holder_in_way(*path) : std::nullopt;
        holder && !S_ISREG(holder->mode) && !S_ISLNK(holder->mode)) {
      rosterRead_ = State::kUnreadable;
      rosterReadError_ = S_ISDIR(holder->mode) ? plat::FileError::IsDirectory : plat::FileError::InWay;
      return 0;
    }
    if (way.ok() || way.trouble == plat::WayTrouble::Missing) return 1;
    rosterRead_ = State::kUnreadable;
    rosterReadError_ = plat::way_error(way);
    return 0;
  }
  const auto size = path ? plat::file_size(*path) : std::nullopt;
  // No class list is this large: whatever it holds is the teacher's, left unread and as it is.
  if (size && *size > kMaxRosterFileSize) {
    rosterRead_ = State::kTooLarge;
    return 0;
  }
  plat::FileError readError = plat::FileError::NotFound;
  const auto bytes = size ? plat::read_file(*path, &readError) : std::nullopt;
  if (!bytes) {
    rosterRead_ = State::kUnreadable;
    rosterReadError_ = readError;
    return 0;
  }
  rosterBytes_ = *bytes;
  RosterReadResult result = ParseRosterText(*bytes);
  if (result.notText) {
    rosterRead_ = State::kNotText;
    return 0;
  }
  rosterNames_ = result.Names();
  if (result.Damaged()) {
    rosterRead_ = State::kDamaged;
    rosterChanged_ = true;
  }
  roster_ = std::move(result.entries);
  unreadLines_ = std::move(result.unreadLines);
  rosterForm_ = result.form;
  // Every row is a child with her file, decided by the class list's rules (row_files.h).
  ListedRows listed = DecideListedRows(std::move(roster_), FolderFilesNow(), rosterForm_.layout);
  roster_ = std::move(listed.rows);
  if (listed.filled) rosterChanged_ = true;
  rosterNames_.refiled = std::move(listed.notes.crossed);
  rosterNames_.undecided = std::move(listed.notes.undecided);
  rosterNames_.byOrder = std::move(listed.notes.byOrder);
  rosterNames_.alike.clear();
  RowNames(roster_, &rosterNames_.alike);
  // Names in other letters are told by the name each is held by now (the first row showing each).
  std::map<std::string, std::size_t> byShown;
  if (!rosterNames_.spelled.empty())
    for (std::size_t i = 0; i < roster_.size(); ++i) byShown.emplace(ShownName(roster_[i]), i);
  for (RosterNames::Spelled& spelled : rosterNames_.spelled) {
    const auto row = byShown.find(spelled.listed);
    if (row != byShown.end()) spelled.name = roster_[row->second].name;
  }
  // Shown by name; written back in the list's order.
  std::vector<std::size_t> order(roster_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(
      order, [this](std::size_t a, std::size_t b) { return roster_[a].name < roster_[b].name; });
  std::vector<RosterEntry> shown;
  shown.reserve(roster_.size());
  listOrder_.assign(roster_.size(), 0);
  for (std::size_t at = 0; at < order.size(); ++at) {
    listOrder_[order[at]] = at;
    shown.push_back(std::move(roster_[order[at]]));
  }
  roster_ = std::move(shown);
  return result.Damaged() ? 0 : 1;
}

const FolderFiles& SignInScene::FolderFilesNow() {
  if (!folderFiles_) {
    const auto folder = HostFolder();
    folderFiles_ = folder ? ReadFolderFiles(*folder) : FolderFiles{};
  }
  return *folderFiles_;
}

bool SignInScene::FileNamesHer(const RosterEntry& entry) const {
  const auto folder = HostFolder();
  const std::optional<NamedFile> own = folder ? ReadNamedFile(*folder, entry.file) : std::nullopt;
  if (!own) return false;
  const FileChild whose = WhoseFile(*own, entry);
  return whose == FileChild::kHers || whose == FileChild::kLikely;
}

bool SignInScene::RosterChangedSinceRead() const {
  const MMDirectory* folder = SaveFolder();
  const auto path = HostFile(kRosterFile);
  if (folder == nullptr || !path) return false;
  if (!MMFileExists(folder->Text(), kRosterFile)) return rosterBytes_.has_value();
  const auto size = plat::file_size(*path);
  if (!size || *size > kMaxRosterFileSize) return true;
  const auto bytes = plat::read_file(*path);
  return !bytes || !rosterBytes_ || *bytes != *rosterBytes_;
}

void SignInScene::ReadRosterAgain() {
  std::vector<RosterEntry> added;
  for (const RosterEntry& row : roster_)
    if (row.listedLine.empty()) added.push_back(row);
  const int signedIn = SignedInRow();
  const std::optional<RosterEntry> child =
      signedIn >= 0 ? std::optional(roster_[static_cast<std::size_t>(signedIn)]) : std::nullopt;
  ReadRoster();
  ApplyPendingChanges();
  for (RosterEntry& row : added) {
    if (RowHoldsFile(roster_, row.file) && std::ranges::any_of(roster_, [&row](const RosterEntry& r) {
          return r.name == row.name && MMEqualIgnoringCase(r.file, row.file);
        }))
      continue;
    if (RowHoldsFile(roster_, row.file)) row.file = MakePlayerFileName(row.name);
    roster_.push_back(std::move(row));
    rosterChanged_ = true;
  }
  if (!child) return;
  // The signed-in child's row as the list holds it now: the one holding her file.
  const auto now = std::ranges::find_if(roster_, [&child](const RosterEntry& r) {
    return r.name == child->name && MMEqualIgnoringCase(r.file, child->file);
  });
  if (now == roster_.end()) return;
  if (now->level != child->level && rosterForm_.layout.fileColumn) rosterChanged_ = true;
  now->level = child->level;
}

int SignInScene::WriteRoster() {
  using State = TitleApp::RosterReport::State;
  // A list that changed since it was read (caught while the teacher's editor saved it) is read again before
  // anything is written to it: what she wrote stands, and this run's changes are made to that.
  constexpr int kMostReadings = 5;
  constexpr auto kEditorSaving = std::chrono::milliseconds(40);
  for (int again = 0;
       rosterChanged_ && RosterReadWhole() && again < kMostReadings && RosterChangedSinceRead(); ++again) {
    if (again > 0) std::this_thread::sleep_for(kEditorSaving);
    ReadRosterAgain();
  }
  TitleApp::RosterReport& told = report_.roster;
  told = {};
  told.state = rosterRead_;
  told.readError = rosterReadError_;
  if (rosterRead_ == State::kNotText && rosterBytes_)
    told.spreadsheetKind = SpreadsheetFileKind(*rosterBytes_);
  told.names = rosterNames_;
  // A class list that could not be read names children this run knows nothing of: it stays as it is.
  if (!RosterReadWhole()) return 1;
  // Nothing new: the file says what the roster does (a folder that cannot be written has nothing to tell).
  if (!rosterChanged_) return 1;
  const auto failed = [&told](const std::string& file, plat::FileError error) {
    told.unwritten = file;
    told.error = error;
    return 0;
  };
  const auto path = HostFile(kRosterFile);
  if (!path) return failed(kRosterFile, plat::FileError::NotFound);
  // Another account's link at the list's name is never written through nor replaced (nor copied, since the
  // list is not written over).
  if (plat::link_in_write_way(*path)) return failed(kRosterFile, plat::FileError::LinkInWay);
  // A roster that had to be put right is kept aside before it is replaced, in a copy of its own (an earlier
  // copy is never written over); without that copy it is not replaced at all.
  if (rosterRead_ == State::kDamaged) {
    const MMDirectory* folder = SaveFolder();
    const std::string copyName = MakeRosterCopyName([folder](const std::string& name) {
      return folder == nullptr || MMFileExists(folder->Text(), name);
    });
    const auto copy = copyName.empty() ? std::nullopt : HostFile(copyName.c_str());
    if (!copy) return failed(copyName.empty() ? "roster.bak" : copyName, plat::FileError::NotFound);
    const auto old = plat::read_file(*path);
    if (!old) return failed(copyName, plat::FileError::Other);
    const plat::FileError copied = plat::write_file_atomic(*copy, *old);
    if (copied != plat::FileError::None) return failed(copyName, copied);
    told.names.copy = copyName;
  }
  // The teacher's rows where she wrote them, new rows after them.
  std::vector<RosterEntry> rows;
  rows.reserve(roster_.size());
  for (const std::size_t at : listOrder_)
    if (at < roster_.size()) rows.push_back(roster_[at]);
  for (std::size_t at = listOrder_.size(); at < roster_.size(); ++at) rows.push_back(roster_[at]);
  const std::vector<std::uint8_t> read = rosterBytes_.value_or(std::vector<std::uint8_t>());
  const std::string text = WriteBackRosterText(read, rows, unreadLines_, rosterForm_);
  // Nothing of the teacher's to add to: her list stays as it is.
  if (rosterBytes_ &&
      std::string_view(text) == std::string_view(reinterpret_cast<const char*>(read.data()), read.size())) {
    rosterChanged_ = false;
    return 1;
  }
  const plat::FileError written = plat::write_file_atomic(*path, text);
  if (written != plat::FileError::None) return failed(kRosterFile, written);
  rosterChanged_ = false;
  return 1;
}

void SignInScene::ShowLevel(int level) {
  if (medalMeter_ != nullptr && level >= 0 && level <= 2)
    medalMeter_->Set(static_cast<std::int16_t>(level), MedalTarget());
}

void SignInScene::SelectLevel(int level) {
  // The level a name picked from the list brings is the list's, not a choice made here.
  levelChosen_ = false;
  if (levelPanel_ != nullptr) levelPanel_->SetSelection(level);
  ShowLevel(level);
}

void SignInScene::SetTypedName(const char* name) {
  if (nameEntry_ != nullptr) nameEntry_->SetText(name);
  if (greeting_ != nullptr) greeting_->StopGreeting(0);
}

void SignInScene::Pick(std::size_t index) {
  if (index >= roster_.size()) return;
  // The row itself is signed in, whatever its name's first letters could be: two rows alike, a long name
  // that begins like another.
  picked_ = roster_[index];
  pickedOccurrence_ = 0;
  for (std::size_t i = 0; i < index; ++i)
    if (roster_[i].name == picked_->name && roster_[i].listedLine == picked_->listedLine) ++pickedOccurrence_;
}

void SignInScene::Remind() {
  const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
  const std::uint16_t line = MediaRow(data, reminderToggle_ != 0 ? kSecondGreetingTag : kSecondReminderTag);
  reminderToggle_ = reminderToggle_ != 0 ? 0 : 1;
  if (presenter != nullptr && presenter->IsBusy() == 0) presenter->TalkOne(line, nullptr, 0);
}

void SignInScene::PlayPickSound() const {
  const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
  PlayButtonSound(MediaRow(data, kPickSoundTag));
}
