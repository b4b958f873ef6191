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
// Whether the scenes play their background sounds (the signed-in child's setting).
extern std::int32_t BackgroundSoundsOn;
// Whether this run has asked its quit question; once asked, a quit request goes straight to the hub.
extern std::int32_t QuitMessageShown;
// Which of the two cover pictures the next cover shows.
extern std::int32_t CoverToggle;

// Puts every value above back as a fresh program starts with it, and the title's random numbers back to their
// first seed; the title's objects (application, font, text buffer, channels, progress) come and go with the
// application. Tests call it before each run, so that no run sees what an earlier one in the same process
// left.
void ResetTitleGlobals();
