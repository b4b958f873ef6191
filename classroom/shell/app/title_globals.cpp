#include "classroom/shell/app/title_globals.h"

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
