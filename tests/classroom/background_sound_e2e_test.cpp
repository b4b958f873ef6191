// The shared background sound: off until switched on, played looping on entering a scene, stopped on leaving
// it; its setting kept in the preferences under title string 50.
#include <sstream>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/scenes/title_scene.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "tests/classroom/harness/harness_scenes.h"
#include "title_run.h"

namespace {

using namespace demo::lumora;

TEST(ShellBackgroundSound, PlaysOnlyWhenSwitchedOnAndStopsWhenASceneIsLeft) {
  TitleRun run;
  std::ostringstream script;
  script << "1000 click " << DemoLayout::kDoorX + 50 << " " << DemoLayout::kDoorY + 90 << "\n"
         << "2000 click " << DemoLayout::kHomeX + 32 << " " << DemoLayout::kHomeY + 40 << "\n";
  auto& app = run.Make(script.str(), 5000, true);
  app.checks = {
      {500,
       [&] {
         EXPECT_TRUE(BackgroundChannel->IsSilent());  // every scene built at start leaves it off
         EXPECT_EQ(ReadBackgroundSoundSetting(), 1);  // unset reads as on
         WriteBackgroundSoundSetting(-1);
         EXPECT_EQ(ReadBackgroundSoundSetting(), 1);  // a stored -1 too
         WriteBackgroundSoundSetting(0);
         EXPECT_EQ(ReadBackgroundSoundSetting(), 0);
         BackgroundSoundsOn = 1;
       }},
      {1500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheDemoRoomScene);
         EXPECT_FALSE(BackgroundChannel->IsSilent());
         EXPECT_EQ(BackgroundChannel->CurrentLoop(), 1);
         EXPECT_EQ(BackgroundChannel->Current().GetId(),
                   static_cast<std::int16_t>(sound_id(kBackgroundSound)));
       }},
      {2100, [&] { BackgroundSoundsOn = 0; }},
      {4000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheDemoFirstScene);
         EXPECT_TRUE(BackgroundChannel->IsSilent());  // left the room: stopped; the hub: not started again
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_NE(run.SettingsText().find("BackgroundSounds=0"), std::string::npos);
}

}  // namespace
