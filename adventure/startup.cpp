// The window's creation: disc, installation, display, buffers, sound, colour depth.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "adventure/game.h"
#include "adventure/install_folder.h"
#include "adventure/install_key.h"
#include "adventure/pictures/cursor_images.h"
#include "adventure/saves/install_lock.h"
#include "adventure/saves/leftover_files.h"
#include "adventure/saves/run_pages_folder.h"
#include "adventure/saves/scrapbook_store.h"
#include "adventure/texts.h"
#include "adventure/world/zones.h"
#include "platform/files/closed_folder.h"
#include "platform/files/files.h"
#include "platform/files/settings.h"
#include "platform/files/way_walk.h"
#include "platform/files/write_place.h"

namespace vorrit {

namespace {

// Whether the disc's probe file is in `root`; what on its way keeps it out of reach (a link another account
// made, a folder this account cannot enter, the disc's folder itself among them, a loop of links) goes into
// `refused_way`, named, and whom to ask about it into `ask` (the owner of a folder this account cannot
// enter).
bool HoldsProbeFile(const plat::PathResolver& root, std::string& refused_way, std::string& ask) {
  const plat::Resolved probe = root.resolve(kDiscProbeFile);
  if (probe.way_refused() && refused_way.empty()) {
    refused_way = ShownPath(probe.trouble_at) + ": " + probe.trouble;
    ask = "Ask whoever looks after this computer";
    if (probe.error == plat::ResolveError::ClosedFolder) {
      // Told as every closed folder is: its owner, or that the owner cannot be learned (a FUSE mount that
      // lets in its own account alone), never a made-up name to ask.
      const plat::ClosedFolderWords words = plat::closed_folder_words(
          ShownPath(probe.trouble_at), probe.trouble_at, plat::FolderRefusal::Entry);
      refused_way = words.what;
      ask = words.ask;
    }
  }
  return probe.ok() && plat::is_regular_file(probe.path);
}

// Whether a file can be made in the folder: one is made and removed (permission bits alone do not tell, for
// example on a read-only file system or for the superuser). Made under a name of its own, in the folder
// walked to (never through another account's link, write_place.h); whatever stands at any name there is
// left as it is and plays no part.
bool TakesFiles(const std::string& folder) {
  const plat::WritePlace place = plat::find_write_place(plat::join_path(folder, ".write-test"), false);
  if (place.folder < 0) return false;
  std::string probe;
  const int fd = plat::make_unique_file(place.folder, ".write-test-", probe);
  if (fd < 0) return false;
  ::close(fd);
  ::unlinkat(place.folder, probe.c_str(), 0);
  return true;
}

}  // namespace

bool Game::Create() {
  random_.Seed(platform_.clock().now_ms());
  std::string refused_link;
  std::string ask;
  if (!FindDisc(refused_link, ask)) {
    StartupFailure(refused_link.empty() ? std::string(kCdMissing) : DiscOutOfReach(refused_link, ask));
    return false;
  }
  std::string install_trouble;
  if (!ReadInstallDirectory(install_trouble)) {
    StartupFailure(install_trouble.empty() ? std::string(kNotInstalled)
                                           : InstallFolderUnusable(install_trouble));
    return false;
  }
  // Installed, but saves and pages could not be written there: say so rather than "not installed".
  if (!TakesFiles(install_dir_)) {
    StartupFailure(InstallNotWritable(install_dir_));
    return false;
  }
  cursor_state_ = kInputEnabled;
  if (!InitDisplay()) {
    ended_by_error_ = true;
    quitting_ = true;
    RequestDestroy();
    return false;
  }
  // Checked at once, before anything uses the buffers.
  if (!AllocateBuffers()) {
    StartupFailure(kNoMemory);
    return false;
  }
  PrepareInstallFolder();
  unwritten_pages_.TakeAll(StartScrapbook(*disc_, pages_dir_).value_or(MeantPages{}));
  if (platform_.wave_out().open(plat::WaveFormat{22050, 8, 1}) != plat::WaveResult::Ok) {
    StartupFailure(kSoundFailure);
    return false;
  }
  sound_open_ = true;

  screen_offset_ = {(platform_.display().width() - kScreenWidth) / 2,
                    (platform_.display().height() - kScreenHeight) / 2};
  target_scene_ = 0;
  scene_change_pending_ = true;
  SetCursorId(kCursorArrow);
  ShowCursor(true);
  idle_threshold_ = 96;
  CheckColourDepth();
  return !quitting_;
}

// Other computers and accounts may be running from the installation folder: what this start clears there is
// only what runs that died left, and only under the lock that saves and other starts take.
void Game::PrepareInstallFolder() {
  ReachInstallFolder();
  const InstallLock lock = LockInstallFolder(install_dir_, config_.shared_folder_wait);
  // This run's folder is made first: its making time is the file system's present, against which the clearing
  // judges the folders of other runs.
  const plat::FileError error = run_pages_.Make(install_dir_);
  if (lock.guarded()) {
    // A save or a page cut short by a kill leaves its temporary file behind; nothing else ever removes it.
    RemoveLeftoverTempFiles(install_dir_);
    // One killed in the instant its old game stood aside leaves that game there: it goes back.
    RestoreSetAsideGames(install_dir_);
    RemoveDeadRunsPages(install_dir_, run_pages_.path());
  }
  if (error != plat::FileError::None) {
    const std::string_view cause = plat::describe(error);
    std::fprintf(stderr, "vorrit: no folder of this run's own for the scrapbook's pages in %s: %.*s\n",
                 plat::shown_host_path(install_dir_).c_str(), static_cast<int>(cause.size()), cause.data());
    // The pages are this run's alone: where the installation cannot take their folder (another account's
    // link or file in its way, say), the settings folder, the account's own, keeps them for the run.
    const auto settings = plat::Settings::locate(kSettingsTitle, config_.config_dir);
    if (settings && settings->folder() != install_dir_ &&
        run_pages_.Make(settings->folder()) == plat::FileError::None) {
      RemoveDeadRunsPages(settings->folder(), run_pages_.path());
      std::fprintf(stderr, "vorrit: this run's scrapbook pages are kept in %s\n",
                   plat::shown_host_path(run_pages_.name_path()).c_str());
    } else {
      // The pages go beside the saves, as they always did; their writes tell what is wrong with the folder.
      pages_dir_ = install_dir_;
      return;
    }
  }
  pages_dir_ = run_pages_.path();
  if (config_.on_pages_folder_made)
    config_.on_pages_folder_made(plat::shown_host_path(run_pages_.name_path()));
}

void Game::ReachInstallFolder() {
  if (!install_folder_.name().empty()) install_dir_ = install_folder_.Reach();
}

void Game::StartupFailure(const std::string& text) {
  ShowError(text);
  ended_by_error_ = true;
  quitting_ = true;
  RequestDestroy();
}

bool Game::FindDisc(std::string& refused_link, std::string& ask) {
  std::vector<std::string> roots;
  for (const plat::Volume& volume : config_.volumes) roots.push_back(volume.root);
  if (!config_.current_directory.empty()) roots.push_back(config_.current_directory);
  for (const std::string& root : roots) {
    plat::PathResolver disc(root);
    if (HoldsProbeFile(disc, refused_link, ask)) {
      disc_ = std::move(disc);
      return true;
    }
  }
  // The box says only that the disc is missing; whoever started the program learns where it was looked for.
  std::string looked;
  for (const std::string& root : roots) looked += "\n  " + root;
  if (looked.empty()) looked = " (no disc mounted, no --disc folder and no current folder)";
  std::fprintf(stderr, "vorrit: no disc found: %s is in none of these folders:%s\n", kDiscProbeFile,
               looked.c_str());
  return false;
}

// The installation directory must be named and exist; saves and pages are written there. A relative name is
// taken from the settings folder, so that settings and installation can move together (the demo's do).
bool Game::ReadInstallDirectory(std::string& trouble) {
  // The box only says to run setup; whoever started the program learns which setting was looked for where.
  const auto not_installed = [](const std::string& why) {
    std::fprintf(
        stderr,
        "vorrit: not installed: %s; pass the settings folder that names the installation folder with "
        "--config-dir DIR (the demo's is build/demo/vorrit/config)\n",
        why.c_str());
    return false;
  };
  const auto settings = plat::Settings::locate(kSettingsTitle, config_.config_dir);
  if (!settings)
    return not_installed("no settings folder is known (neither XDG_CONFIG_HOME nor HOME is set)");
  const plat::Registry registry = settings->registry();
  const std::string setting = plat::Registry::spelling(kInstallKey, kInstallValue);
  const auto value = registry.get(kInstallKey, kInstallValue);
  if (!value || value->empty())
    return not_installed(registry.path() + " has no installation folder (" + setting + ")");
  std::string folder = *value;
  if (folder.front() != '/')
    folder = (std::filesystem::path(settings->folder()) / folder).lexically_normal().string();
  const InstallFolderLook look = install_folder_.Take(folder);
  if (!look.usable && !look.missing) {
    // Installed, but out of this account's reach or behind what it may not write through: what and whose.
    trouble = look.trouble;
    std::fprintf(stderr, "vorrit: the installation folder %s cannot be used: %s\n", folder.c_str(),
                 look.trouble.c_str());
    return false;
  }
  if (!look.usable)
    return not_installed("the installation folder " + folder + " that " + registry.path() + " names (" +
                         setting + ") is not a folder");
  ReachInstallFolder();
  return true;
}

bool Game::InitDisplay() {
  if (!platform_.display().open(kScreenWidth, kScreenHeight, kWindowTitle)) {
    ShowError(kDisplayFailure);
    return false;
  }
  display_open_ = true;
  back_buffer_.assign(kScreenBytes, 0);
  SetPalette(false, working_palette_);
  return true;
}

bool Game::AllocateBuffers() {
  constexpr std::size_t kMask = kScreenBytes, kWork = kScreenBytes, kDecode = 2 * kScreenBytes,
                        kBackground = kScreenBytes, kFrameTables = 5624, kPaletteScratch = 3000,
                        kSceneBuffer = 32077;
  const std::size_t needed = kMask + kWork + kDecode + 2 * kBackground + kFrameTables + kPaletteScratch +
                             kSceneBuffer + ProgressRecord::kBytes;
  if (needed > config_.memory_available) return false;
  mask_.assign(kMask, 0);
  work_.assign(kWork, 0);
  decode_.assign(kDecode, 0);
  clean_background_.assign(kBackground, 0);
  background_.assign(kBackground, 0);
  frame_tables_.assign(kFrameTables, 0);
  palette_scratch_.assign(kPaletteScratch, 0);
  scene_ = SceneBuffer{};
  progress_ = ProgressRecord{};
  buffers_allocated_ = true;
  return true;
}

void Game::CheckColourDepth() {
  const plat::DisplayCaps caps = platform_.display().caps();
  if (caps.bits_per_pixel == 8 && caps.palettized) return;
  const plat::Answer answer = platform_.dialogs().message_box(
      {kQuestionCaption, kNot256Colours, plat::Buttons::YesNo, plat::BoxIcon::Question, true});
  palette_less_ = true;
  if (answer != plat::Answer::Yes) {
    quitting_ = true;
    RequestDestroy();
  }
}

void Game::SetCursorId(int id) {
  if (id == current_cursor_) return;
  platform_.cursor().set_image(id, CursorImageFor(id));
  current_cursor_ = id;
}

void Game::ShowCursor(bool visible) {
  platform_.cursor().show(visible);
}

}  // namespace vorrit
