#include "classroom/shell/app/title_app.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "classroom/shell/app/kept_work_carry.h"
#include "classroom/shell/app/leftover_temp_files.h"
#include "classroom/shell/app/page_file_names.h"
#include "classroom/shell/app/save_folder_path.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/class_folder_identity.h"
#include "classroom/shell/progress/kept_progress.h"
#include "classroom/shell/progress/known_class_list.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/shell/scenes/opening/splash_scene.h"
#include "classroom/shell/scenes/report/progress_report_scene.h"
#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "classroom/shell/scenes/title_scene.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/graphics/font.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/sound/sound_channel.h"
#include "framework/streams/drives.h"
#include "framework/streams/held_folder.h"
#include "framework/streams/paths.h"
#include "framework/streams/preferences.h"
#include "framework/transitions/mm_transition.h"
#include "platform/dialogs.h"
#include "platform/files/hand_written_text.h"
#include "platform/screen/code_page.h"
#include "platform/screen/font_preparation.h"

namespace {

constexpr const char* kSaveDirKey = "SaveDir";
constexpr std::size_t kMaxSaveDirText = 4096;
constexpr int kPreferencesFileString = 6;
constexpr int kMedalScreensKeyString = 51;
// A carry of kept work takes each lock of the save folder when it is free at once or nearly: what another
// computer holds now is carried at the next try, not waited for.
constexpr std::chrono::milliseconds kKeptWorkWait{300};

const char* ResourceText(int id) {
  switch (id) {
    case MMApplication::kWindowTitleString:
      return "Tamsel Fellowdesk";
    case MMApplication::kVolumeLabelString:
      return "TSLTGD";
    case MMApplication::kScriptFilesString:
      return "TAMSEL.MMS";
    case MMApplication::kPictureFilesString:
      return "TAMSEL.PIC,TSLTOOLS.PIC";
    case MMApplication::kSoundFilesString:
      return "TAMSEL.SND";
    case MMApplication::kMovieFilesString:
      return "TSLMOVS.MOV";
    default:
      return nullptr;
  }
}

}  // namespace

TitleApp::TitleApp(plat::Platform& platform, Config config)
    : MMApplication(platform), config_(std::move(config)) {}

TitleApp::~TitleApp() = default;

int TitleApp::GetDataFolders(DataFolders& out) {
  out.program = config_.programFolder;
  out.volumes = config_.volumes;
  out.settings = config_.settingsFolder;
  return 1;
}

int TitleApp::LoadResourceString(int id, MMFixedString<256>& out) {
  const char* text = ResourceText(id);
  if (text == nullptr) return MMApplication::LoadResourceString(id, out);
  out.Assign(text);
  return 1;
}

int TitleApp::SignalOtherInstance(const char* name) {
  plat::InstanceOptions options;
  options.in_process = config_.instanceInProcess;
  options.scope = config_.instanceScope;
  instance_ = plat::SingleInstance::claim(name, options);
  if (instance_->state() == plat::InstanceState::Failed)
    std::fprintf(stderr, "lumora: no single-instance check (%s)\n", instance_->message().c_str());
  if (instance_ == nullptr || instance_->state() != plat::InstanceState::Elsewhere) return 0;
  if (instance_->signal_holder())
    std::fprintf(stderr, "lumora: already running; the running copy was asked to come to the front\n");
  else
    std::fprintf(stderr, "lumora: already running, but the running copy did not answer\n");
  return 1;
}

void TitleApp::PollExternalRequests() {
  if (instance_ != nullptr && instance_->holds_name())
    plat::post_activate_request(*instance_, Platform().events(), GetTime());
}

int TitleApp::FindFile(const char* name, MMFixedString<256>& outDirectory) {
  for (const char* directory : {appDirectory.Text(), cdDirectory.Text(), cdDataDirectory_.c_str()}) {
    if (directory[0] != '\0' && MMFileExists(directory, name)) {
      outDirectory.Assign(directory);
      return 1;
    }
  }
  outDirectory.Assign("");
  // The start-up box names the file at most; whoever started the program learns where it was looked for, in
  // the folders of this computer.
  std::string looked;
  for (const char* directory : {appDirectory.Text(), cdDirectory.Text(), cdDataDirectory_.c_str()}) {
    if (directory[0] == '\0') continue;
    if (const auto host = MMResolveHostPath(directory)) looked += "\n  " + host->path;
  }
  if (cdDirectory.Text()[0] == '\0') {
    looked += std::string("\n  (no disc labelled ") + ResourceText(kVolumeLabelString) + " was found";
    if (config_.discFolders.empty()) {
      looked += ", and no --disc folder was given)";
    } else {
      looked += ", nor a usable --disc folder:";
      for (const std::string& folder : config_.discFolders) looked += " " + folder;
      looked += ")";
    }
  }
  std::fprintf(stderr, "lumora: %s is in none of these folders:%s\n", name, looked.c_str());
  return 0;
}

int TitleApp::InitDirectories() {
  if (MMApplication::InitDirectories() == 0) return 0;
  cdDataDirectory_.Clear();
  MMDirectory data;
  if (cdDirectory.Text()[0] != '\0' && MMFindSubdirectory(cdDirectory.Text(), "TFD", data))
    cdDataDirectory_ = data;
  return 1;
}

int TitleApp::InitFonts() {
  TitleFont = new MMFont(kTitleFontFace, kTitleFontHeight, kTitleFontWeight, false, false);
  return 1;
}

int TitleApp::InitWindows() {
  if (MMApplication::InitWindows() == 0) return 0;
  // The window shows its first frame; the title font is made meanwhile on a thread of its own, so that the
  // first screen with text need not wait for fontconfig's set-up (platform/screen/font_preparation.h). Not
  // alongside the window's own start: there it slowed the first frame by as much as it saved. Headless runs
  // draw with the bundled font, which costs nothing to find.
  if (!Platform().headless()) {
    fontPreparation_ = std::make_unique<plat::FontPreparation>(
        std::vector<plat::FontRequest>{{kTitleFontFace, kTitleFontHeight, kTitleFontWeight, false, false}});
  }
  return 1;
}

int TitleApp::UninitFonts() {
  delete TitleFont;
  TitleFont = nullptr;
  return 1;
}

void TitleApp::GetCanvasRect(int& left, int& top, int& right, int& bottom) {
  left = 0;
  top = 0;
  right = kCanvasWidth;
  bottom = kCanvasHeight;
}

int TitleApp::GetInitialPalette(MMPalette& out) {
  const MMScriptRecord record(kPaletteRecord, kKeyedRowWidth);
  const std::int32_t row = FindTaggedRow(record, 0, 2);
  const MMPicture picture(row >= 0 ? static_cast<std::uint16_t>(record.GetLong(row, 2)) : 0xFFFF);
  if (!picture.IsEmpty()) picture.GetPalette(out);
  return 1;
}

void TitleApp::CreateScenes() {
  for (TitleScene*& slot : SceneTable) slot = nullptr;
  // Slots of scenes that have not been built stay empty: doors to them lead nowhere.
  TheHubScene = new HubScene;
  TheSignInScene = new SignInScene;
  TheSplashScene = new SplashScene;
  TheIntroScene = new IntroScene;
  TheProgressReportScene = new ProgressReportScene;
  SceneTable[kHubSlot] = TheHubScene;
  SceneTable[kSignInSlot] = TheSignInScene;
  SceneTable[kProgressReportSlot] = TheProgressReportScene;
  MakeRegisteredScenes();
}

void TitleApp::DestroyScenes() {
  DeleteRegisteredScenes();
  for (TitleScene*& slot : SceneTable) slot = nullptr;
  delete TheHubScene;
  TheHubScene = nullptr;
  delete TheSignInScene;
  TheSignInScene = nullptr;
  delete TheSplashScene;
  TheSplashScene = nullptr;
  delete TheIntroScene;
  TheIntroScene = nullptr;
  delete TheProgressReportScene;
  TheProgressReportScene = nullptr;
}

// Every scene hears when the title goes to the background and comes back, whether or not it is the current
// one (a movie playing in the movie room pauses meanwhile).
void TitleApp::Activate() {
  MMApplication::Activate();
  for (TitleScene* scene : SceneTable)
    if (scene != nullptr) scene->TitleActivated(1);
}

void TitleApp::Deactivate() {
  for (TitleScene* scene : SceneTable)
    if (scene != nullptr) scene->TitleActivated(0);
  MMApplication::Deactivate();
}

int TitleApp::InitScenes() {
  TheTitleApp = this;
  CreateScenes();
  firstScene_ = TheSplashScene;
  SetNextScene(firstScene_, nullptr);
  KeyCommands().Add(12901, MakeQuitCommand());
  return 1;
}

int TitleApp::UninitScenes() {
  SetNextScene(nullptr, nullptr);
  DestroyScenes();
  firstScene_ = nullptr;
  TheTitleApp = nullptr;
  return 1;
}

void TitleApp::OpenPreferences() {
  MMDirectory windows;
  if (!MMGetWindowsDirectory(windows)) return;
  char name[kTitleTextBufferSize];
  GetTitleString(name, sizeof name, kPreferencesFileString + GradeIndex);
  // Without a name in the data there is no file to keep the settings in.
  if (!MMIsSingleName(name)) return;
  preferences_ = std::make_unique<MMPreferences>(windows.Text(), name);
  // A write of the file cut short by a kill leaves its temporary file beside it; nothing else removes it.
  if (const auto host = MMResolveHostPath(windows.Text())) RemoveLeftoverSettingsWrites(host->path, name);
}

void TitleApp::ClosePreferences() {
  preferences_.reset();
}

int TitleApp::FindSaveDir() {
  saveDirectory_.Clear();
  wantedSaveDirectory_.clear();
  unmadeSaveFolder_ = {};
  namedSaveDirMissing_ = false;
  saveFolderStandsIn_ = false;
  // A folder the teacher named is that class's: it stays named as written (with either slash, or as a folder
  // of this computer), is made when it is not there yet, and where it cannot be made no other folder
  // (another class's list) stands in for it.
  // Read whole, so that a path too long to keep is told as such, never cut into another folder's name.
  std::string named;
  classId_.clear();
  if (preferences_ != nullptr && preferences_->ReadString(kSaveDirKey, "", named, kMaxSaveDirText)) {
    std::string path = SaveFolderDosPath(named);
    // A settings file whose code page was guessed (no mark, no UTF-8) may have been saved in another: the
    // folder that is there under that code page's reading is the one the teacher named. One made from the
    // guess is told. A file in UTF-8, UTF-16 or UTF-32 names its folder for certain, and only that one.
    saveDirGuess_.clear();
    if (!MMDirectoryExists(path) && preferences_->ReadInCodePage(kSaveDirKey)) {
      const std::vector<plat::CodePageReading> readings = plat::other_code_page_readings(named);
      const auto there = std::ranges::find_if(readings, [](const plat::CodePageReading& reading) {
        return MMDirectoryExists(SaveFolderDosPath(reading.text));
      });
      if (there != readings.end()) {
        path = SaveFolderDosPath(there->text);
      } else {
        saveDirGuess_ = readings;
      }
    }
    // A class folder this computer has known at that path is not made anew there while it is away: the
    // children's work is kept for it.
    classFolderAway_ = false;
    otherClassAtPath_ = false;
    saveDirectory_.Set(path);
    const std::string known = KnownClassFolder();
    std::optional<MMRefusedWay> refused;
    std::string refusedThing;
    // Judged once, on the folder held for the judging: what is told is what stood when it was judged.
    ClassFolderJudgement judged = JudgeSaveFolder(known, refused, &refusedThing);
    // Another account's folder, or one without the class folder's name, is not made its class folder by a
    // later look: what was made meanwhile at its path is judged again where it is held for its use.
    const auto away = [&] {
      saveDirGuess_.clear();
      classId_ = known;
      classFolderAway_ = true;
      const std::string folder = SaveFolderHostPath().value_or(path);
      // Whatever stands at its name (another account's folder, pipe, file or link) is named with its owner.
      const std::string standing = judged.thing ? ThingText(*judged.thing) : refusedThing;
      keptWorkText_ = "The class folder " + plat::box_text_from_host(folder) + " is not there now" +
                      (standing.empty() ? ", so nothing was made in its place.  "
                                        : ": " + standing + " stands at its name, and was left as it is.  ");
      // Kept work is promised only where it can be kept.
      const std::string kept = KeptWorkFolder();
      if (const plat::FileError keeping = KeptFolderUnusable(kept); keeping != plat::FileError::None)
        keptWorkText_ += "Players' work cannot be kept for it in " +
                         plat::box_text_from_host(plat::parent_directory(kept)) +
                         " either: " + UnwrittenReason(keeping) +
                         ".  Until it is back, their answers are kept for now only, and tried again when an "
                         "activity ends, when a child signs in here and when the program ends.";
      else
        keptWorkText_ += "Players' work is kept in " + plat::box_text_from_host(kept) +
                         " and added to it once it is back: this is tried again when a child signs in here, "
                         "and when the program ends or starts again.";
      return 1;
    };
    if (!known.empty() && judged.standing == ClassFolderJudgement::Standing::kAway) return away();
    // The program's own Data folder, as an earlier run wrote it into the settings, keeps its work where it
    // does when no folder is named: in the settings folder itself.
    MMDirectory settingsFolder;
    const auto settingsHost =
        MMGetWindowsDirectory(settingsFolder) ? MMResolveHostPath(settingsFolder.Text()) : std::nullopt;
    const bool programData = settingsHost && KeptWorkFolderByPath() == settingsHost->path;
    saveDirectory_.Clear();
    SaveFolderMade made = MakeSaveFolderPath(path);
    if (!made.folder.IsSet()) saveDirGuess_.clear();
    if (made.folder.IsSet()) {
      saveDirectory_ = made.folder;
      // Judged once: its name and the work carried into it are read and written in the one folder.
      const MMHeldFolder held(saveDirectory_.Text());
      // A class folder of its own (not the Data folder, whose work waits in the settings folder itself) is
      // known by its name too.
      MMDirectory windows;
      const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
      const auto host = MMResolveHostPath(saveDirectory_.Text());
      if (host && settings && KeptWorkFolderByPath() != settings->path) {
        using Standing = ClassFolderJudgement::Standing;
        refusedThing.clear();
        judged = JudgeClassFolder(host->path, known);
        if (!known.empty() && judged.standing == Standing::kAway) {
          saveDirectory_.Set(path);
          return away();
        }
        // A new name only for a folder no class folder was known at, or this account's own.
        classId_ = judged.standing == Standing::kUnnamed ? EnsureClassFolderId(host->path) : judged.id;
        // Work kept by the path alone is the known class folder's: not carried into another one there.
        otherClassAtPath_ = !known.empty() && classId_ != known;
      }
      RememberClassFolder();
      CarryWorkKeptElsewhere();
      return 1;
    }
    wantedSaveDirectory_ = path;
    unmadeSaveFolder_ = std::move(made);
    // Where it cannot be made for now (another account's link swapped in for it, say), the settings folder
    // keeps the work, as for the Data folder named nowhere, and it is carried there once the folder is back.
    if (programData) {
      saveDirectory_ = settingsFolder;
      saveFolderStandsIn_ = true;
      return 0;
    }
    namedSaveDirMissing_ = true;
    return 0;
  }
  // The default is the "Data" folder of the user's data folder (also without a preferences file); where it
  // cannot be made, the Windows directory (the settings folder) keeps the work, when there is one.
  MMDirectory program;
  if (MMGetProgramDirectory(program)) {
    SaveFolderMade made = MakeSaveFolderPath(program.Text() + "Data");
    if (made.folder.IsSet()) {
      saveDirectory_ = made.folder;
      if (preferences_ != nullptr) preferences_->WriteDirectory(kSaveDirKey, saveDirectory_);
      const MMHeldFolder held(saveDirectory_.Text());
      CarryWorkKeptElsewhere();
      return 1;
    }
    wantedSaveDirectory_ = program.Text() + "Data";
    unmadeSaveFolder_ = std::move(made);
  }
  MMDirectory windows;
  if (MMGetWindowsDirectory(windows)) saveDirectory_ = windows;
  return 0;
}

void TitleApp::TrySaveFolderAgain() {
  if ((saveDirectory_.IsSet() && !classFolderAway_) || FindSaveDir() == 0 || classFolderAway_) return;
  saveDirFailed_ = false;
  if (CurrentProgress != nullptr) PrepareProgress(*CurrentProgress);
  // As at start: this run's pages get their folder there, and nothing of cut writes is taken for this run's.
  MakePageFolder();
  DeleteLeftoverTempFiles();
  ShowWarning(keptWorkText_);
}

std::string TitleApp::KeptWorkFolder() const {
  const std::string byPath = KeptWorkFolderByPath();
  MMDirectory windows;
  const auto kept = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
  if (byPath.empty() || classId_.empty() || !kept || byPath == kept->path) return byPath;
  // Kept by the name the class folder holds: wherever it is found again it takes it, and another class's
  // folder at its path never does.
  return KeptFolderOfClass(kept->path, classId_);
}

namespace {

// The host path of the folder at the DOS path `path`, which may be away for now (a stick pulled out, its
// mount point with it): its work is kept for it all the same. Where the folders on its way are gone too, the
// path as written on its drive's folder.
std::optional<std::string> AwayFolderHostPath(std::string path) {
  // Known by its path: a folder held for this step is named as it was held.
  if (auto found = MMResolveHostPath(path)) return MMKnownHostPath(found->path);
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (auto found = MMResolveHostPath(path, true)) return found->path;
  const int root = MMPathRootLength(path);
  if (root <= 0) return std::nullopt;
  for (const MMDriveMapping& drive : MMMountedDrives()) {
    if (!MMEqualIgnoringCase(drive.root, path.substr(0, static_cast<std::size_t>(root)))) continue;
    std::string host = drive.host_folder;
    std::string_view rest = std::string_view(path).substr(static_cast<std::size_t>(root));
    while (!rest.empty()) {
      const std::size_t cut = rest.find('\\');
      const std::string_view name = rest.substr(0, cut);
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
      if (name.empty()) continue;
      if (!MMIsSingleName(name)) return std::nullopt;
      host = plat::join_path(host, name);
    }
    return host;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TitleApp::SaveFolderHostPath() const {
  return AwayFolderHostPath(saveDirectory_.Text());
}

std::string TitleApp::KeptWorkFolderByPath() const {
  MMDirectory windows;
  MMDirectory program;
  if (!saveDirectory_.IsSet() || !MMGetWindowsDirectory(windows)) return {};
  const auto kept = MMResolveHostPath(windows.Text());
  const auto data =
      MMGetProgramDirectory(program) ? AwayFolderHostPath(program.Text() + "Data") : std::nullopt;
  const auto save = SaveFolderHostPath();
  if (!kept || !save || kept->path == *save) return {};
  if (data && *save == *data) return kept->path;
  // A folder the teacher named is one class's: what is kept from it waits apart, to go into it only.
  return KeptWorkFolderFor(kept->path, *save);
}

void TitleApp::PrepareProgress(PlayerProgress& progress) const {
  progress.SetKeptFolder(KeptWorkFolder());
  progress.SetClassFolderId(classId_);
}

void TitleApp::NoteSaveFolderIdentity() {
  if (classId_.empty() || !saveDirectory_.IsSet()) return;
  const MMHeldFolder held(saveDirectory_.Text());
  const auto save = MMResolveHostPath(saveDirectory_.Text());
  if (!save || !plat::is_directory(save->path)) return;
  // A folder that is not hers (a stick's mount point left empty, another account's folder) is given no name.
  const ClassFolderJudgement judged = JudgeClassFolder(save->path, classId_);
  using Standing = ClassFolderJudgement::Standing;
  if (judged.standing == Standing::kAway) return;
  const std::string there =
      judged.standing == Standing::kUnnamed ? EnsureClassFolderId(save->path) : judged.id;
  if (const auto holder = ClassFolderIdInWay(save->path)) ReportClassFolderIdInWay(*holder);
  if (there.empty()) return;
  classId_ = there;
  RememberClassFolder();
}

bool TitleApp::ClassFolderAway() const {
  return ClassFolderAway(classId_);
}

bool TitleApp::ClassFolderAway(const std::string& known) const {
  if (known.empty() || !saveDirectory_.IsSet()) return false;
  // Another class's folder standing there is that class's: the work goes on as for one.
  std::optional<MMRefusedWay> refused;
  return JudgeSaveFolder(known, refused).standing == ClassFolderJudgement::Standing::kAway;
}

ClassFolderJudgement TitleApp::JudgeSaveFolder(const std::string& known, std::optional<MMRefusedWay>& refused,
                                               std::string* standing) const {
  // Looked at as held for this step, when it is.
  const MMHeldFolder held(saveDirectory_.Text());
  const auto save = MMResolveHostPath(saveDirectory_.Text());
  if (!save) {
    refused = MMRefusedLink(saveDirectory_.Text());
    // What could not be held, looked at now, at once: a pipe, a file or a link at the folder's own name is
    // named as it is (a link with where it leads); a folder there now was not what was refused.
    if (const auto path = SaveFolderHostPath(); path && standing != nullptr) {
      *standing = ThingAtText(*path);
      if (standing->starts_with("a folder"))
        *standing =
            refused ? plat::box_text_from_host(refused->at) + " (" + refused->why + ")" : std::string();
    }
    return {};
  }
  return JudgeClassFolder(save->path, known);
}

std::string TitleApp::KnownClassFolderRecord() const {
  const std::string byPath = KeptWorkFolderByPath();
  MMDirectory windows;
  const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
  if (byPath.empty() || !settings || byPath == settings->path) return {};
  return byPath;
}

std::string TitleApp::KnownClassFolder() const {
  const std::string record = KnownClassFolderRecord();
  return record.empty() ? std::string() : ReadClassFolderId(record);
}

void TitleApp::RememberClassFolder() const {
  const std::string record = KnownClassFolderRecord();
  if (classId_.empty() || record.empty()) return;
  if (KnownClassFolder() != classId_) {
    if (MakeKeptFolder(record) != plat::FileError::None) return;
    plat::write_file_atomic(plat::join_path(record, kClassFolderIdFile), classId_ + "\n");
  }
  // Whom it lists, so that a child signing in while it is away is known to have her file there.
  if (const auto save = MMResolveHostPath(saveDirectory_.Text()); save && KnownClassFolder() == classId_)
    RememberClassList(record, save->path);
}

bool TitleApp::KnownClassFolderListed(const std::string& typed) const {
  const std::string record = KnownClassFolderRecord();
  return !record.empty() && KnownClassListHolds(record, typed);
}

KeptWorkCarry TitleApp::CarryKeptWork(std::chrono::milliseconds wait, std::string& from) {
  const std::string kept = KeptWorkFolder();
  from = kept;
  const auto save = MMResolveHostPath(saveDirectory_.Text());
  if (kept.empty() || !save) return {};
  // Work kept for this class's folder goes into it only, never into another class's at its path; while no
  // class folder is there, it waits, as told at start. Something another account put at the folder's name
  // names no other class.
  if (ClassFolderAway()) return {};
  if (!classId_.empty() && !ClassFolderIdInWay(save->path) && ReadClassFolderId(save->path) != classId_) {
    KeptWorkCarry waiting;
    waiting.outcome = KeptWorkCarry::Outcome::kOtherFolder;
    return waiting;
  }
  KeptWorkCarry carry = ::CarryKeptWork(kept, save->path, wait);
  // Work an earlier version kept for the folder by its path and name, and work kept by its path alone (while
  // it held no name, or while the settings folder stood in for it) goes into the folder at that path; never
  // into another class's folder found there.
  std::vector<std::string> earlier;
  MMDirectory windows;
  const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
  if (const auto known = SaveFolderHostPath(); settings && known && !classId_.empty())
    earlier.push_back(KeptWorkFolderFor(settings->path, *known, classId_));
  if (!otherClassAtPath_) earlier.push_back(KeptWorkFolderByPath());
  for (const std::string& older : earlier) {
    if (older == kept || !plat::is_directory(older)) continue;
    KeptWorkCarry carried = ::CarryKeptWork(older, save->path, wait);
    if (carry.outcome == KeptWorkCarry::Outcome::kNothing) {
      carry = std::move(carried);
      from = older;
    }
  }
  return carry;
}

void TitleApp::CarryWorkKeptElsewhere() {
  keptWorkText_.clear();
  const MMHeldFolder held(saveDirectory_.Text());
  std::string kept;
  const auto save = MMResolveHostPath(saveDirectory_.Text());
  const KeptWorkCarry carry = CarryKeptWork(kKeptWorkWait, kept);
  if (kept.empty() || !save) return;
  // Until it can be carried, the children's work stays where it is, and their rounds go with it; rounds
  // from a folder the teacher named go on into that folder, never into the settings folder's own work.
  MMDirectory windows;
  const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
  const bool staying = carry.outcome == KeptWorkCarry::Outcome::kFailed && settings && settings->path == kept;
  keptWorkText_ = KeptWorkText(carry, kept, save->path, staying);
  carryTold_.insert(keptWorkText_);
  // Work found again whole needs no box before the children start: the first sign-in tells it.
  if (carry.outcome == KeptWorkCarry::Outcome::kCarried) carriedText_ = std::exchange(keptWorkText_, {});
  if (staying) saveDirectory_ = windows;
}

void TitleApp::CarryKeptWorkAgain() {
  const MMHeldFolder held(saveDirectory_.Text());
  std::string kept;
  const auto save = MMResolveHostPath(saveDirectory_.Text());
  const KeptWorkCarry carry = CarryKeptWork(kKeptWorkWait, kept);
  if (kept.empty() || !save) return;
  using Outcome = KeptWorkCarry::Outcome;
  // Work that waits for a lock was told when it was kept; what was carried needs no word.
  if (carry.outcome != Outcome::kClash && carry.outcome != Outcome::kFailed &&
      carry.outcome != Outcome::kUnreadable && carry.outcome != Outcome::kStuck &&
      carry.outcome != Outcome::kOtherFolder && carry.outcome != Outcome::kNotThere)
    return;
  const std::string text = KeptWorkText(carry, kept, save->path, false);
  std::fprintf(stderr, "lumora: %s\n", plat::cp1252_to_utf8(text).c_str());
  if (State() != kShuttingDown && carryTold_.insert(text).second) ShowWarning(text);
}

void TitleApp::SetIrisCentre(MMPoint centre) {
  delete transition_;
  transition_ = new MMTransitionIris(centre);
}

void TitleApp::MakeTempName(char* buffer, int n) {
  for (int i = 0; i < 5; ++i) buffer[i] = static_cast<char>('A' + n);
  buffer[5] = '\0';
}

void TitleApp::MakePageFolder() {
  // A folder that went with its stick is removed once the stick is back.
  if (pageFolder_.Lost()) lostPageFolders_.push_back(pageFolder_.NamePath());
  pageFolder_.Remove();
  ++pageFolderGeneration_;
  pageFolderError_ = plat::FileError::NotFound;
  if (!saveDirectory_.IsSet()) return;
  // Other computers sharing the save folder keep their pages there too: only those of runs that ended
  // without removing them go. This run's folder is made first: its making time is the file system's present.
  // Nothing is made where the class folder is away (a stick's mount point left empty).
  auto host = MMResolveHostPath(saveDirectory_.Text());
  if (host && (ClassFolderAway() || !plat::is_directory(host->path))) host.reset();
  MMDirectory windows;
  const auto settings = MMGetWindowsDirectory(windows) ? MMResolveHostPath(windows.Text()) : std::nullopt;
  if (host) pageFolderError_ = pageFolder_.Make(host->path);
  if (pageFolderError_ != plat::FileError::None) {
    if (host)
      std::fprintf(stderr, "lumora: no folder for this run's paint pages in %s: %s\n", host->path.c_str(),
                   std::string(plat::describe(pageFolderError_)).c_str());
    // The pages are this run's own: where the save folder cannot take their folder (another account's link
    // or file stands in its way, say, or it is away), the settings folder, the account's own, keeps them for
    // the run.
    if (settings && (!host || settings->path != host->path) &&
        pageFolder_.Make(settings->path) == plat::FileError::None) {
      std::fprintf(stderr, "lumora: this run's paint pages are kept in %s\n", pageFolder_.NamePath().c_str());
      pageFolderError_ = plat::FileError::None;
    }
  }
  if (host) RemoveEndedRunPageFolders(host->path, pageFolder_.Path());
  // Runs that died while the settings folder kept their pages (their class folder away) left them there,
  // whichever folder keeps this run's: a folder without its lock file is judged only against this run's own
  // beside it, on the same file system's clock.
  if (settings && (!host || settings->path != host->path)) {
    const bool ownThere = plat::parent_directory(pageFolder_.NamePath()) == settings->path;
    RemoveEndedRunPageFolders(settings->path, ownThere ? pageFolder_.Path() : std::string());
  }
  RemoveLostPageFolders();
}

bool TitleApp::RenewLostPageFolder() {
  if (!pageFolder_.Lost()) return false;
  std::fprintf(stderr, "lumora: this run's paint page folder %s is gone; a new one is made\n",
               pageFolder_.NamePath().c_str());
  MakePageFolder();
  return true;
}

void TitleApp::RemoveLostPageFolders() {
  std::erase_if(lostPageFolders_, [](const std::string& lost) { return RemoveLostRunPageFolder(lost); });
}

void TitleApp::DeletePageFiles() {
  // This run's pages only, every child's of them.
  if (pageFolder_.Lost()) lostPageFolders_.push_back(pageFolder_.NamePath());
  pageFolder_.Remove();
  RemoveLostPageFolders();
}

void TitleApp::DeleteLeftoverTempFiles() {
  if (!saveDirectory_.IsSet()) return;
  if (const auto host = MMResolveHostPath(saveDirectory_.Text())) RemoveLeftoverTempFiles(host->path);
}

int TitleApp::InitTitleObjects() {
  int width = 0;
  int height = 0;
  GetCanvasSize(width, height);
  if (canvas != nullptr)
    canvas->FillRect({0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)}, 11);
  TitleTextBuffer = new char[kTitleTextBufferSize]();
  OpenPreferences();
  ButtonChannel = new MMSoundChannel("button sounds");
  VoiceChannel = new MMSoundChannel("tamsel voiceover");
  BackgroundChannel = new MMSoundChannel("background sound channel");
  saveDirFailed_ = FindSaveDir() == 0;
  ReportSaveFolderAtStart();
  MakePageFolder();
  DeleteLeftoverTempFiles();
  CurrentProgress = new PlayerProgress;
  PrepareProgress(*CurrentProgress);
  // The canvas root draws into the same canvas: its whole screen starts in the title's colour 11.
  transition_ = new MMTransitionIris({320, 240});
  if (preferences_ != nullptr) {
    char key[kTitleTextBufferSize];
    std::int16_t value = 1;
    preferences_->ReadNumber(GetTitleString(key, sizeof key, kMedalScreensKeyString), 1, value);
    ShowMedalScreens = value != 0 ? 1 : 0;
  }
  ReportDamagedDataFiles();
  return MMApplication::InitTitleObjects();
}

int TitleApp::UninitTitleObjects() {
  SaveProgressAtEnd();
  WritePutOffClassListRows();
  // The list as this run's sign-ins left it, children new to it with it.
  if (!ClassFolderAway() && saveDirectory_.IsSet())
    if (const auto save = MMResolveHostPath(saveDirectory_.Text());
        save && !classId_.empty() && ReadClassFolderId(save->path) == classId_)
      RememberClassFolder();
  // What this run or an earlier one kept for a lock goes in now, when it is free.
  CarryKeptWorkAgain();
  if (preferences_ != nullptr) {
    char key[kTitleTextBufferSize];
    preferences_->WriteNumber(GetTitleString(key, sizeof key, kMedalScreensKeyString),
                              static_cast<std::int16_t>(ShowMedalScreens));
  }
  for (MMSoundChannel** channel : {&VoiceChannel, &ButtonChannel, &BackgroundChannel}) {
    if (*channel != nullptr) (*channel)->Stop();
    delete *channel;
    *channel = nullptr;
  }
  ClosePrinterConfiguration();
  DeletePageFiles();
  delete[] TitleTextBuffer;
  TitleTextBuffer = nullptr;
  ClosePreferences();
  delete CurrentProgress;
  CurrentProgress = nullptr;
  delete transition_;
  transition_ = nullptr;
  return 1;
}
