// The classroom title's demo disc: a script file, a picture file and a sound file of our own making with the
// records the shell reads, a first scene with its pictures and a room behind a door, a presenter whose
// talking animation follows the length of its speech, and the title's sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct DemoPaths {
  std::filesystem::path disc;    // the disc root (--disc)
  std::filesystem::path config;  // the settings folder (--config-dir)
  std::filesystem::path data;    // the user's data folder, where saved work goes (--data)
  std::filesystem::path tours;   // walk-through scripts (--script), each ending with the program's exit
};

// Where things are on the first scene and in the room, for scripted walks.
struct DemoLayout {
  static constexpr int kPresenterX = 291, kPresenterY = 193;  // the figure's top-left corner
  static constexpr int kFigureWidth = 80, kFigureHeight = 120;
  static constexpr int kHomeX = 560, kHomeY = 400;  // the home button's top-left corner (64 x 64)
  static constexpr int kDoorX = 40, kDoorY = 180;   // the door's top-left corner (100 x 180)
  static constexpr int kLevelX = 430, kLevelY = 20, kLevelStep = 70;  // level buttons, 56 x 56 each
  static constexpr int kPointerLeft = 200, kPointerTop = 60, kPointerRight = 440, kPointerBottom = 160;
};

// Picture indexes in the picture file (set 1: ids 0x4000 + index) and sound indexes (ids 0x8000 + index).
enum DemoPicture : int {
  kFirstBackground,
  kRoomBackground,
  kHomeOff,
  kHomeOn,
  kPresenterIdle,
  kTalkShortA,
  kTalkShortB,
  kTalkLong,
  kTalkLongB,
  kLevelNormal0,
  kLevelNormal1,
  kLevelNormal2,
  kLevelSelected0,
  kLevelSelected1,
  kLevelSelected2,
  kDoorOff,
  kDoorOn,
  kCoverFirst,
  kCoverNext,
  kCoverSecond,
  kPointerHand,
  kPictureCount
};
enum DemoSound : int { kClickSoundIndex, kGreetingSound, kBackgroundSound, kShortVoice, kSoundCount };
constexpr std::uint16_t picture_id(int index) {
  return static_cast<std::uint16_t>(0x4000 | index);
}
constexpr std::uint16_t sound_id(int index) {
  return static_cast<std::uint16_t>(0x8000 | index);
}
// Talking animations: the default one and the band animations for short (< 1 s) and long speech.
constexpr std::uint16_t kTalkDefaultAnimation = 3000;
constexpr std::uint16_t kTalkShortAnimation = 3001;
constexpr std::uint16_t kTalkLongAnimation = 3002;
constexpr std::int32_t kShortBandUpperMs = 1000;
// Palette indexes of the demo.
constexpr std::uint8_t kSkyIndex = 20;
constexpr std::uint8_t kRoomIndex = 22;
constexpr std::uint8_t kMouthShortIndex = 25;
constexpr std::uint8_t kMouthLongIndex = 31;
constexpr std::uint8_t kCoverIndex = 29;
constexpr std::uint8_t kPointerIndex = 30;

// Records and pictures a test adds to the disc's script and picture files (pictures after the disc's own).
using DiscExtras = std::function<void(datakit::ScriptFileWriter&, std::vector<datakit::PictureSpec>&)>;
// The disc's files under `disc` (made if missing).
bool write_disc(const std::filesystem::path& disc, std::string& error, const DiscExtras& extras = {});
// The disc, an empty settings folder, an empty data folder and the walk-throughs (tours/NN-name.script)
// under `out`.
bool build_demo(const std::filesystem::path& out, DemoPaths& paths, std::string& error);

}  // namespace demo::lumora
