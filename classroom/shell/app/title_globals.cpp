/*
 * Defines the storage behind the title's shared state as plain globals without locking; the
 * pointers start null and must be set before use.
 */
#include "classroom/shell/app/title_globals.h"

#include "classroom/shell/random/random_sequence.h"

std::uint8_t GradeIndex = 3;
std::uint8_t PlayerLevel = 0;
TitleApp* TheTitleApp = nullptr;
MMFont* TitleFont = nullptr;
char* TitleTextBuffer = nullptr;
MMSoundChannel* ButtonChannel = nullptr;
MMSoundChannel* VoiceChannel = nullptr;
MMSoundChannel* BackgroundChannel = nullptr;
PlayerProgress* CurrentProgress = nullptr;
std::int32_t SplashFinished = 0;
std::int32_t ShowMedalScreens = 1;
std::int32_t BackgroundSoundsOn = 0;
std::int32_t QuitMessageShown = 0;
std::int32_t CoverToggle = 1;

void ResetTitleGlobals() {
  // These values repeat the initialisers above by hand, so a changed starting value must be
  // changed in both places.
  GradeIndex = 3;
  PlayerLevel = 0;
  SplashFinished = 0;
  ShowMedalScreens = 1;
  BackgroundSoundsOn = 0;
  QuitMessageShown = 0;
  CoverToggle = 1;
  TitleSeedRandom(1);
}
