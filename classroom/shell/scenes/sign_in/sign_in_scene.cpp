#include "classroom/shell/scenes/sign_in/sign_in_scene.h"

#include <algorithm>
#include <optional>

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/keyboard/on_screen_keyboard.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/grade_rows.h"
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
#include "framework/streams/paths.h"
#include "platform/files/files.h"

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
      !MMDirectoryExists(TheTitleApp->SaveDirectory().Text()))
    return nullptr;
  return &TheTitleApp->SaveDirectory();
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
  ReadRoster();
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
  repeated_.clear();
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
  return TitleScene::HandleKeyCommand(id);
}

void SignInScene::SignIn() {
  if (signedIn_ != 0) return;
  // A save folder the teacher mended since it was found wanting keeps this child's work.
  if (TheTitleApp != nullptr) TheTitleApp->TrySaveFolderAgain();
  const std::string name = TypedName();
  if (!name.empty()) ReadRosterForSignIn(name);
  const int index = AddPlayer();
  const MMScriptRecord data(dataRecord_, kKeyedRowWidth);
  if (index < 0) {
    if (presenter != nullptr) presenter->TalkOne(MediaRow(data, kSecondReminderTag), nullptr, 0);
    return;
  }
  signedIn_ = 1;
  if (nameEntry_ != nullptr) nameEntry_->SetEnabled(0);
  delete reminder_;
  reminder_ = nullptr;
  if (greeting_ != nullptr) greeting_->StopGreeting(0);
  report_ = {};
  report_.folderFound = SaveFolder() != nullptr;
  SelectPlayer(index);
  WriteRoster();
  // The child plays on either way; the teacher learns what of the work is not kept where it should be.
  if (TheTitleApp != nullptr) TheTitleApp->ReportSaveFolderProblem(report_);
  // A new child starts every activity at the level chosen here, not at the last child's.
  ReloadActivityLevels();
  FinishSignIn(newPlayer_ != 0);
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

std::string SignInScene::TypedName() const {
  std::string text = nameEntry_ != nullptr ? nameEntry_->GetText() : "";
  if (text.size() > RosterEntry::kMaxName) text.resize(RosterEntry::kMaxName);
  // A blank typed last, or a long name cut after a blank, is the same child.
  return std::string(WithoutTrailingBlanks(text));
}

void SignInScene::ReadRosterForSignIn(const std::string& name) {
  const auto named = [&name](const RosterEntry& entry) { return entry.name == name; };
  const auto shown = std::ranges::find_if(roster_, named);
  const std::optional<RosterEntry> shownRow =
      shown != roster_.end() ? std::optional<RosterEntry>(*shown) : std::nullopt;
  // The teacher may have changed the list by hand while the sign-in showed: what the file holds now stands,
  // and this sign-in's change is made to that.
  ReadRoster();
  if (!shownRow || std::ranges::any_of(roster_, named)) return;
  // The child was taken off the list meanwhile and signs in all the same: the child is on the list again,
  // with the file of the child's work, unless another row names that file now.
  RosterEntry entry = *shownRow;
  const auto namesFile = [&entry](const RosterEntry& row) {
    return MMEqualIgnoringCase(row.file, entry.file);
  };
  if (std::ranges::any_of(roster_, namesFile) || std::ranges::any_of(repeated_, namesFile))
    entry.file = MakePlayerFileName(entry.name);
  roster_.push_back(std::move(entry));
  rosterChanged_ = true;
}

int SignInScene::AddPlayer() {
  const std::string text = TypedName();
  if (text.empty()) return -1;
  const int level = levelPanel_ != nullptr && levelPanel_->Selection() >= 0 && levelPanel_->Selection() <= 2
                        ? levelPanel_->Selection()
                        : 0;
  for (std::size_t i = 0; i < roster_.size(); ++i) {
    if (roster_[i].name == text) {
      newPlayer_ = 0;
      if (roster_[i].level != level) rosterChanged_ = true;
      roster_[i].level = static_cast<std::uint8_t>(level);
      return static_cast<int>(i);
    }
  }
  newPlayer_ = 1;
  RosterEntry entry;
  entry.name = text;
  entry.file = MakePlayerFileName(text);
  entry.level = static_cast<std::uint8_t>(level);
  roster_.push_back(entry);
  rosterChanged_ = true;
  return static_cast<int>(roster_.size() - 1);
}

int SignInScene::SelectPlayer(int index) {
  if (index < 0 || index >= static_cast<int>(roster_.size()) || CurrentProgress == nullptr) return 0;
  RosterEntry& entry = roster_[static_cast<std::size_t>(index)];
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
  report_.player = entry.name;
  report_.progressFile = entry.file;
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr || entry.file.empty() || EnsurePlayerFile(entry.file, &report_.progressError) == 0) {
    report_.progressMade = false;
    // The file could not be made now, but this session's answers are still this child's: every later save
    // tries that file again, and the end of the program tells what it could not keep.
    if (folder != nullptr && IsPlayerFileName(entry.file))
      CurrentProgress->Open(*folder, entry.file.c_str(), entry.name.c_str());
    return 0;
  }
  CurrentProgress->Open(*folder, entry.file.c_str(), entry.name.c_str());
  // What was found of the file is told at once; a damaged file's copy is kept now, so that the box can say
  // where it is.
  report_.progressState = CurrentProgress->FileState();
  report_.progressReadError = CurrentProgress->ReadError();
  report_.progressCellsRead = CurrentProgress->CellsRead();
  if (report_.progressState == ProgressFileState::kDamaged)
    report_.progressCopyError = CurrentProgress->KeepDamagedCopy();
  JoinRepeatedRows(entry);
  return 1;
}

void SignInScene::JoinRepeatedRows(const RosterEntry& entry) {
  const MMDirectory* folder = SaveFolder();
  // Work that cannot be written into the child's file stays where it is.
  if (folder == nullptr || CurrentProgress->FileState() == ProgressFileState::kUnreadable) return;
  struct OtherFile {
    std::size_t row;
    std::string path;
    ProgressCounters counters;
  };
  std::vector<std::size_t> gone;  // rows let go: their work joined, or nothing of it left to join
  std::vector<OtherFile> others;
  for (std::size_t i = 0; i < repeated_.size(); ++i) {
    if (repeated_[i].name != entry.name) continue;
    const auto path = HostFile(repeated_[i].file.c_str());
    if (!path) continue;
    if (!MMFileExists(folder->Text(), repeated_[i].file)) {
      gone.push_back(i);  // nothing of it is left to join
      continue;
    }
    const auto size = plat::file_size(*path);
    const auto bytes = size && *size <= PlayerProgress::kMaxFileSize ? plat::read_file(*path) : std::nullopt;
    if (!bytes) continue;
    ProgressCounters counters{};
    // Only a file read whole (or a new child's empty one) is joined and removed; any other stays, with its
    // row, as it is.
    if (!bytes->empty() && ParseProgressText(*bytes, counters) != ProgressReadResult::kComplete) continue;
    others.push_back({i, *path, counters});
  }
  if (!others.empty()) {
    const ProgressCounters own = CurrentProgress->Counters();
    for (const OtherFile& other : others) CurrentProgress->Join(other.counters);
    if (CurrentProgress->Save() == 0) {
      // Not joined after all: the rows stay, and so the child's file keeps only what it held.
      CurrentProgress->Open(*folder, entry.file.c_str(), entry.name.c_str());
      return;
    }
    // The work is in the child's file now: the other file and its row go, so it is never counted twice. A
    // file that cannot be removed would be joined again by a later run (its row may stay too, in a class list
    // that cannot be rewritten): its work is taken back out of the child's file, and it stays with its row.
    std::vector<const OtherFile*> removed;
    for (const OtherFile& other : others)
      if (plat::remove_file(other.path) == plat::FileError::None) removed.push_back(&other);
    bool allJoined = removed.size() == others.size();
    if (!allJoined) {
      CurrentProgress->Clear();
      CurrentProgress->Join(own);
      for (const OtherFile* other : removed) CurrentProgress->Join(other->counters);
      // Where even that cannot be saved, the child's file holds the kept files' work, and so does the child's
      // progress read back from it: their rows go instead, so that the class list no longer names them.
      allJoined = CurrentProgress->Save() == 0;
      if (allJoined) CurrentProgress->Open(*folder, entry.file.c_str(), entry.name.c_str());
    }
    for (const OtherFile& other : others)
      if (allJoined || std::ranges::find(removed, &other) != removed.end()) gone.push_back(other.row);
  }
  if (gone.empty()) return;
  std::ranges::sort(gone);
  for (auto it = gone.rbegin(); it != gone.rend(); ++it)
    repeated_.erase(repeated_.begin() + static_cast<std::ptrdiff_t>(*it));
  rosterChanged_ = true;
}

int SignInScene::EnsurePlayerFile(const std::string& file, plat::FileError* error) const {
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
  const plat::FileError made = plat::write_file_atomic(*path, std::string_view{});
  return made == plat::FileError::None ? 1 : failed(made);
}

std::string SignInScene::MakePlayerFileName(const std::string& name) const {
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return {};
  const std::string directory = folder->Text();
  return ::MakePlayerFileName(name, [&](const std::string& candidate) {
    if (MMFileExists(directory, candidate)) return true;
    for (const auto* rows : {&roster_, &repeated_})
      for (const RosterEntry& entry : *rows)
        if (MMEqualIgnoringCase(entry.file, candidate)) return true;
    return false;
  });
}

int SignInScene::ReadRoster() {
  using State = TitleApp::RosterReport::State;
  roster_.clear();
  repeated_.clear();
  rosterRead_ = State::kSound;
  rosterNames_ = {};
  rosterChanged_ = false;
  const MMDirectory* folder = SaveFolder();
  if (folder == nullptr) return 0;
  if (!MMFileExists(folder->Text(), kRosterFile)) return 1;
  const auto path = HostFile(kRosterFile);
  const auto size = path ? plat::file_size(*path) : std::nullopt;
  // No class list is this large: whatever it holds is the teacher's, left unread and as it is.
  if (size && *size > kMaxRosterFileSize) {
    rosterRead_ = State::kTooLarge;
    return 0;
  }
  const auto bytes = size ? plat::read_file(*path) : std::nullopt;
  if (!bytes) {
    rosterRead_ = State::kUnreadable;
    return 0;
  }
  RosterReadResult result = ParseRosterText(*bytes);
  if (result.Damaged()) {
    rosterRead_ = State::kDamaged;
    rosterNames_ = result.Names();
    rosterChanged_ = true;
  }
  roster_ = std::move(result.entries);
  // A child named on more than one row (an older build added a second row for a name typed with a blank
  // after it) is shown once, by the first row; the others are written back as they are until the child signs
  // in and their work is joined into the first row's file. A row whose file name was refused holds no work.
  repeated_ = TakeRepeatedNames(roster_);
  const auto fileless = std::erase_if(repeated_, [](const RosterEntry& row) { return row.file.empty(); });
  if (fileless > 0) rosterChanged_ = true;
  // Entries whose file name was refused get one of ours, so that the roster written back names a file for
  // each.
  for (RosterEntry& entry : roster_) {
    if (!entry.file.empty()) continue;
    entry.file = MakePlayerFileName(entry.name);
    rosterChanged_ = true;
  }
  SortRoster(roster_);
  return result.Damaged() ? 0 : 1;
}

int SignInScene::WriteRoster() {
  using State = TitleApp::RosterReport::State;
  TitleApp::RosterReport& told = report_.roster;
  told = {};
  told.state = rosterRead_;
  told.names = rosterNames_;
  // A class list that could not be read names children this run knows nothing of: it stays as it is.
  if (rosterRead_ == State::kUnreadable || rosterRead_ == State::kTooLarge) return 1;
  // Nothing new: the file says what the roster does (a folder that cannot be written has nothing to tell).
  if (!rosterChanged_) return 1;
  const auto failed = [&told](const char* file, plat::FileError error) {
    told.unwritten = file;
    told.error = error;
    return 0;
  };
  const auto path = HostFile(kRosterFile);
  if (!path) return failed(kRosterFile, plat::FileError::NotFound);
  // A roster that was not read whole is kept aside once before it is replaced; without that copy it is not
  // replaced at all.
  if (rosterRead_ == State::kDamaged) {
    const auto backup = HostFile(kRosterBackupFile);
    if (!backup) return failed(kRosterBackupFile, plat::FileError::NotFound);
    const auto old = plat::read_file(*path);
    if (!old) return failed(kRosterBackupFile, plat::FileError::Other);
    const plat::FileError copied = plat::write_file_atomic(*backup, *old);
    if (copied != plat::FileError::None) return failed(kRosterBackupFile, copied);
    // The copy is made: a later sign-in of this run need not make it again.
    rosterRead_ = State::kSound;
  }
  std::vector<RosterEntry> rows = roster_;
  rows.insert(rows.end(), repeated_.begin(), repeated_.end());
  const plat::FileError written = plat::write_file_atomic(*path, FormatRosterText(rows));
  if (written != plat::FileError::None) return failed(kRosterFile, written);
  rosterChanged_ = false;
  return 1;
}

void SignInScene::ShowLevel(int level) {
  if (medalMeter_ != nullptr && level >= 0 && level <= 2)
    medalMeter_->Set(static_cast<std::int16_t>(level), MedalTarget());
}

void SignInScene::SelectLevel(int level) {
  if (levelPanel_ != nullptr) levelPanel_->SetSelection(level);
  ShowLevel(level);
}

void SignInScene::SetTypedName(const char* name) {
  if (nameEntry_ != nullptr) nameEntry_->SetText(name);
  if (greeting_ != nullptr) greeting_->StopGreeting(0);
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
