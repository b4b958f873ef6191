// The title-wide objects every scene uses, set up by the title application at start and taken down at the
// end.
#pragma once

#include <cstdint>

class MMFont;
class MMSoundChannel;
class PlayerProgress;
class TitleApp;

// Row selector of every per-grade script record; nothing changes it at run time.
extern std::uint8_t GradeIndex;
// Level 0..2 of the signed-in player.
extern std::uint8_t PlayerLevel;
extern TitleApp* TheTitleApp;
extern MMFont* TitleFont;
// The buffer GetTitleString copies into.
constexpr int kTitleTextBufferSize = 200;
extern char* TitleTextBuffer;
extern MMSoundChannel* ButtonChannel;
extern MMSoundChannel* VoiceChannel;
extern MMSoundChannel* BackgroundChannel;
extern PlayerProgress* CurrentProgress;
extern std::int32_t SplashFinished;
extern std::int32_t ShowMedalScreens;
