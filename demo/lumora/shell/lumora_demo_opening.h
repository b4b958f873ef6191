// The classroom demo's opening and closing road: splash and intro, the sign-in scene with its on-screen
// keyboard and roster list, the hub with a door to every slot of the scene table, and the progress report.
// Its pictures and sounds follow the demo's own in the picture and sound files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/framework/sound_file_writer.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

// Where things are, for scripted walks: top-left corners and sizes.
struct OpeningLayout {
  // Sign-in.
  static constexpr int kNameLeft = 40, kNameTop = 95, kNameRight = 340, kNameBottom = 135;
  static constexpr int kOkX = 360, kOkY = 90, kOkWidth = 80, kOkHeight = 46;
  static constexpr int kKeyX = 20, kKeyY = 340, kKeyStep = 41, kKeySize = 38;
  // Backspace and the blank follow the ten digits' row.
  static constexpr int kBackKeyX = kKeyX + 10 * kKeyStep, kBackKeyY = 422, kWideKeyWidth = 66;
  static constexpr int kSpaceKeyX = kBackKeyX + kWideKeyWidth + 4, kSpaceKeyY = 422;
  static constexpr int kRosterLeft = 40, kRosterTop = 160, kRosterRight = 260, kRosterBottom = 320;
  static constexpr int kRosterRows = 5;
  static constexpr int kScrollX = 264, kScrollUpY = 165, kScrollDownY = 292, kScrollSize = 24;
  // Hub: doors for slots 1 to 24, eight to a row.
  static constexpr int kDoorX = 16, kDoorY = 322, kDoorWidth = 72, kDoorHeight = 46;
  static constexpr int kDoorStepX = 76, kDoorStepY = 52, kDoorColumns = 8;
  static constexpr int kExitX = 20, kExitY = 150, kExitWidth = 80, kExitHeight = 140;
  static constexpr int kLampX = 480, kLampY = 180, kLampWidth = 40, kLampHeight = 70;
  // Report.
  static constexpr int kReportButtonX = 20, kReportButtonY = 96, kReportRowStep = 52;
  static constexpr int kReportNameWidth = 140, kReportNameHeight = 44;  // a row's button
  static constexpr int kReportTableX = 170, kReportTableY = 112, kReportColumnStep = 150;
  static constexpr int kPercentDrop = 16, kMedalDrop = 14, kMedalStep = 18, kMedalSize = 16;
  static constexpr int kPrintX = 300, kPrintY = 420, kSwitchSize = 48;
  static constexpr int kSoundSwitchX = 370, kMedalSwitchX = 440, kSwitchY = 420;
  static constexpr int kSceneButtonY = 430;
};
constexpr int door_x(int slot) {
  return OpeningLayout::kDoorX + ((slot - 1) % OpeningLayout::kDoorColumns) * OpeningLayout::kDoorStepX;
}
constexpr int door_y(int slot) {
  return OpeningLayout::kDoorY + ((slot - 1) / OpeningLayout::kDoorColumns) * OpeningLayout::kDoorStepY;
}
// The centre of the on-screen key for a letter (A-Z), digit or blank.
std::pair<int, int> key_centre(char c);

enum OpeningPicture : int {
  kSplashLogo,
  kLogoSpark,
  kSplashStill,
  kSplashClosing,
  kSplashTitle,
  kSplashPlaceholder,
  kSignInBackground,
  kOkOff,
  kOkOn,
  kKeyCap,
  kKeyBack,
  kKeySpace,
  kScrollUpPicture,
  kScrollDownPicture,
  kSignInStar,
  kPresenterWave,
  kHubBackground,
  kExitDoor,
  kExitDoorPointer,
  kLampDark,
  kLampLit,
  kReportBackground,
  kReportPaper,  // the background with the rows' names, for the printed report
  kReportBanner,
  kPrintOff,
  kPrintOn,
  kSoundSwitchOff,
  kSoundSwitchOn,
  kMedalSwitchOff,
  kMedalSwitchOn,
  kMedalLevel0,
  kMedalLevel1,
  kMedalLevel2,
  kIntroBackground,
  kFirstDoorPicture,                              // 24 doors, slots 1 to 24
  kFirstActivityButton = kFirstDoorPicture + 24,  // 6 report rows
  kFirstSceneButton = kFirstActivityButton + 6,   // 3 buttons
  kOpeningPictureCount = kFirstSceneButton + 3
};
enum OpeningSound : int {
  kReturningLine,
  kWelcomeBackLine,
  kChatterLine,
  kGoodbyeLine,
  kPickSound,
  kFarewellLoop,
  kOpeningSoundCount
};
// Ids of the opening's pictures and sounds, which follow the demo's first `base` ones.
constexpr std::uint16_t opening_picture(int base, int p) {
  return static_cast<std::uint16_t>(0x4000 | (base + p));
}
constexpr std::uint16_t opening_sound(int base, int s) {
  return static_cast<std::uint16_t>(0x8000 | (base + s));
}

// Animation items of the opening.
constexpr std::uint16_t kLogoAnimation = 3600;
constexpr std::uint16_t kTitleAnimation = 3601;
constexpr std::uint16_t kWaveAnimation = 3602;
constexpr std::uint16_t kDoorLineAnimation = 3603;
constexpr std::uint16_t kLampAnimation = 3604;
constexpr std::uint16_t kFarewellAnimation = 3605;
constexpr std::uint16_t kSideAnimationA = 3606;
constexpr std::uint16_t kSideAnimationB = 3607;
constexpr std::int32_t kReminderPeriodMs = 20000;
// The record of the splash's still step (its second), which holds this long.
constexpr std::uint16_t kSplashStillStep = 3613;
constexpr std::int32_t kSplashStillMs = 1500;
constexpr std::int32_t kSplashClosingMs = 1500;

// Palette indexes the opening adds.
constexpr std::uint8_t kGoldIndex = 32, kSilverIndex = 33, kBronzeIndex = 34, kPanelIndex = 35,
                       kNightIndex = 36;
void add_opening_colours(datakit::PaletteBytes& palette);
// Appends the opening's pictures and sounds; `palette_count` grows by the palettes the splash adds.
void add_opening_media(std::vector<datakit::PictureSpec>& pictures, std::vector<datakit::SoundSpec>& sounds,
                       std::vector<datakit::PaletteBytes>& palettes);
// The records, for pictures and sounds that follow `picture_base` and `sound_base` demo ones; `presenter` is
// the demo's presenter record, `talk_short` its short talking animation.
void add_opening_records(datakit::ScriptFileWriter& script, int picture_base, int sound_base,
                         std::uint16_t presenter);
// Title strings of the report on paper.
struct OpeningStrings {
  static constexpr int kReportDocument = 101;
  static constexpr int kOneGame = 102;
  static constexpr int kGames = 103;
  static constexpr int kPercent = 104;
  static constexpr int kOneMedal = 105;
  static constexpr int kMedals = 106;
  static constexpr int kPrintFace = 107;
  static constexpr int kPrintSample = 108;
  static constexpr std::size_t kCount = 109;
};
// The title strings the opening shows (the list grows as needed).
void add_opening_strings(std::vector<std::string>& strings);
// The walk-throughs the demo maker writes into DIR/tours: (file name, script text).
std::vector<std::pair<std::string, std::string>> opening_tours();

}  // namespace demo::lumora
