// Moving from one scene to the next: records, pictures, palettes.
#include <algorithm>

#include "adventure/file_kind.h"
#include "adventure/game.h"
#include "adventure/pictures/pcx_reader.h"
#include "adventure/texts.h"
#include "adventure/world/scene_paths.h"
#include "adventure/world/scene_records.h"
#include "adventure/world/zones.h"
#include "platform/files/files.h"

namespace vorrit {

namespace {

constexpr const char* kLoadingPicture = "tsl400\\lil0.pcx";

}  // namespace

void Game::ChangeScene() {
  FlushInput();
  StopMidi();
  ResetWaveOut();
  paused_looping_channel_ = -1;
  all_loopers_paused_ = false;
  chains_.Reset();
  story_.timer = {};
  story_.flag10 = 0;
  story_.flag11 = 0;

  const int scene = target_scene_ == kBackZone ? last_location_ : target_scene_;
  progress_.CountVisit(scene);
  if (!IsNonLocationScene(current_scene_)) last_location_ = current_scene_;
  previous_scene_ = current_scene_;

  scene_folder_ = SceneFolder(scene);
  if (palette_less_) {
    std::fill(back_buffer_.begin(), back_buffer_.end(), 0);
    BlitAll();
  }
  ReadSceneData(scene);
  if (destroy_requested_) return;
  if (EnterScene(scene) == 1) return;

  ShowLoadingPalette();
  ShowLoadingClip();
  LoadSceneImages();
  cursor_state_ = kInputEnabled;
  ShowCursor(true);
  current_scene_ = scene;
  scene_change_pending_ = true;
  DrawSceneState();
  if (ShowsItemsBar(scene)) ShowItemsBar();

  ResetWaveOut();
  BlitAll();
  FlushInput();
  plat::Event move;
  move.type = plat::EventType::MouseMove;
  move.time_ms = platform_.clock().now_ms();
  move.pos = platform_.events().mouse_position();
  platform_.events().post(move);
}

void Game::ReadSceneData(int scene) {
  const std::string name = SceneRecordFile(scene);
  // The messages that end the program name the file on a line of their own, so that whoever mends the disc
  // knows which scene's records to look at.
  const auto end_with = [&](const std::string& text) {
    ShowError(text + "\n" + ShownPath(DiscFilePath(name)));
    ended_by_error_ = true;
    RequestDestroy();
  };
  const auto file = ReadDataFile(name);
  if (!file) {
    end_with(kCannotOpenScript);
    return;
  }
  const SceneRecordsRead read = ReadSceneRecords(*file, scene_);
  for (const std::string& warning : read.warnings) ShowError(warning);
  if (!read.ok) end_with(read.error);
}

// Where a name on the disc is, or would be: the file found, else the name under the disc's root.
std::string Game::DiscFilePath(const std::string& name) const {
  if (!disc_) return name;
  const plat::Resolved resolved = disc_->resolve(name);
  if (resolved.ok()) return resolved.path;
  std::string relative = name;
  std::ranges::replace(relative, '\\', '/');
  return plat::join_path(disc_->root(), relative);
}

// The loading screen's palette, so that the loading clip shows while the scene's pictures are read.
void Game::ShowLoadingPalette() {
  if (const auto file = ReadDataFile(kLoadingPicture)) {
    if (PcxTrailerPalette(*file, working_palette_)) SetPalette(true, working_palette_);
  }
}

// One of the four loading clips, drawn once while the scene's pictures are read.
void Game::ShowLoadingClip() {
  ClipRecord loading;
  loading.name = "tsl400\\lil" + std::to_string(RoundRobin(4, 49)) + ".zav";
  loading.x = 245;
  loading.y = 210;
  loading.draw_state = 2;
  UseFullClipPath();
  DrawZavFrame(loading, back_buffer_);
}

bool Game::LoadSceneImages() {
  for (ClipChannel& channel : channels_) {
    channel.clip.reset();
    channel.state = kChannelFree;
  }
  // A picture shorter than the screen leaves the rest blank: nothing of the scene before stays.
  std::ranges::fill(clean_background_, 0);
  std::ranges::fill(mask_, 0);
  if (!ReadScenePicture(scene_.background_name, clean_background_, true)) {
    ShowError(BackgroundMissing(scene_folder_ + scene_.background_name));
    ClearScenePictures();
    return false;
  }
  if (!ReadScenePicture(scene_.mask_name, mask_, false)) {
    ShowError(MaskMissing(scene_folder_ + scene_.mask_name));
    ClearScenePictures();
    return false;
  }
  background_ = clean_background_;
  DrawRecordsIntoBackground();
  target_palette_.fill(0);
  SetPalette(true, target_palette_);
  back_buffer_ = background_;
  StartLoopingClips();
  scene_ready_ = 1;
  return true;
}

// A picture the records name, from the scene's folder: BMP when the name says so, else PCX.
bool Game::ReadScenePicture(const std::string& name, std::span<std::uint8_t> destination, bool with_palette) {
  const std::string path = scene_folder_ + name;
  return GetFileKind(name) == kBmpFile ? ReadBmp(path, destination, with_palette)
                                       : ReadPcx(path, destination, with_palette);
}

// A scene whose pictures did not load keeps nothing of the scene before: no zones, a blank picture.
void Game::ClearScenePictures() {
  for (auto* buffer : {&mask_, &clean_background_, &background_})
    std::fill(buffer->begin(), buffer->end(), 0);
  back_buffer_ = background_;
  scene_ready_ = 0;
}

}  // namespace vorrit
