// A test title with a sound file on its disc: the start-up sound step opens it and starts the mixer, a scene
// plays on its own channels, and the headless device's log is the mix worked out by hand. Deactivating and
// activating the application restarts a looping sound from its beginning.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/framework/application/app_test_support.h"
#include "datakit/framework/sound_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_heap.h"
#include "framework/sound/sound_mixer.h"
#include "framework/streams/drives.h"

namespace {

// A scene that, when entered, plays the given sounds on channels of its own.
class SoundScene : public MMMolecule {
 public:
  // The two arguments of one Play call: in the tests below loop 0 plays the sound once through and
  // loop 1 repeats it.
  struct Cue {
    std::uint16_t id;
    int loop;
  };
  explicit SoundScene(std::vector<Cue> cues) : cues_(std::move(cues)) {}
  // Every cue gets a channel of its own, so the sounds run together and are mixed; the sum
  // expected in the first test depends on that.
  void Enter() override {
    for (const Cue& cue : cues_) {
      channels.push_back(std::make_unique<MMSoundChannel>("scene"));
      channels.back()->Play(MMSoundHandle(cue.id), cue.loop);
    }
  }
  void Exit() override {
    for (auto& channel : channels) channel->Stop();
    channels.clear();
    MMMolecule::Exit();
  }
  std::vector<std::unique_ptr<MMSoundChannel>> channels;

 private:
  std::vector<Cue> cues_;
};

// A title whose data folders and single scene come from the test. InitScenes builds the scene from
// the cues and only names it as the next one, so its channels start with the first RunOnce.
class SoundApp : public TestApp {
 public:
  SoundApp(plat::Platform& platform, Log& log, const DataFolders& folders, std::vector<SoundScene::Cue> cues)
      : TestApp(platform, log), folders_(folders), cues_(std::move(cues)) {
    strings[700] = "TSLTGD";
    // Must match the name under which Start writes the sound file to the disc folder.
    strings[703] = "TAMSEL.SND";
  }
  int GetDataFolders(DataFolders& out) override {
    out = folders_;
    return 1;
  }
  int InitScenes() override {
    scene = std::make_unique<SoundScene>(cues_);
    SetNextScene(scene.get(), nullptr);
    return 1;
  }
  int UninitScenes() override {
    scene.reset();
    return TestApp::UninitScenes();
  }
  // This and the purge below go past TestApp straight to MMApplication, so that sounds are really
  // loaded.
  void LoadAllUsedResources() override { MMApplication::LoadAllUsedResources(); }
  void PurgeAllUnusedResources() override { MMApplication::PurgeAllUnusedResources(); }
  std::unique_ptr<SoundScene> scene;

 private:
  DataFolders folders_;
  std::vector<SoundScene::Cue> cues_;
};

class SoundAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadless();
    folders_.program = program_.path().string();
    folders_.volumes = {plat::Volume{disc_.path().string(), "tsltgd", false}};
    folders_.settings = settings_.path().string();
  }
  // A test that has already reset app_ skips the shutdown, but the drives are unmounted either
  // way.
  void TearDown() override {
    if (app_ != nullptr) {
      app_->RequestQuit();
      app_->Shutdown();
    }
    MMUnmountAllDrives();
  }
  // Writes the file before Startup, which opens it, and sets the global application and clock
  // pointers first as well. Cue ids count from 0 in the order of the sounds list.
  SoundApp& Start(const std::vector<datakit::SoundSpec>& sounds, std::vector<SoundScene::Cue> cues) {
    datakit::SoundFileLayout layout;
    layout.sounds = sounds;
    disc_.write("TAMSEL.SND", datakit::write_sound_file(layout));
    app_ = std::make_unique<SoundApp>(*platform_, log_, folders_, std::move(cues));
    MMCurrentApplication = app_.get();
    MMTheApplicationClock = app_.get();
    EXPECT_EQ(app_->Startup(), 1);
    return *app_;
  }
  const std::vector<std::uint8_t>& Played() { return platform_->headless_wave_out().played(); }
  std::uint32_t Now() { return platform_->virtual_clock().now_ms(); }

  // Members are destroyed in reverse order: app_ goes first, while the platform and log it was
  // given still exist, and saved_ goes last.
  SavedGlobals saved_;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  Log log_;
  datakit::TempDir program_, disc_, settings_;
  MMApplication::DataFolders folders_;
  std::unique_ptr<SoundApp> app_;
};

TEST_F(SoundAppTest, TheAudioLogOfASceneIsTheMixWorkedOutByHand) {
  const datakit::SoundSpec square = datakit::square_sound(4410, 50, 0x60, 0xA0);  // 200 ms
  const datakit::SoundSpec ramp = datakit::ramp_sound(6615, 0, 3);                // 300 ms
  SoundApp& app = Start({square, ramp}, {{0, 0}, {1, 0}});
  ASSERT_NE(MMTheSoundMixer, nullptr);
  EXPECT_TRUE(MMTheSoundMixer->IsRunning());

  app.RunOnce();  // enters the scene and loads what its channels will play
  for (int frame = 0; frame < 6; ++frame) {
    app.RunOnce();
    // Every frame leaves 250 ms ahead, in whole 2048-byte buffers, besides the one playing.
    EXPECT_GE(MMTheSoundMixer->QueuedMilliseconds(), 250 - 93) << "frame " << frame;
    // A buffer of 2048 bytes lasts about 93 ms at 22050 bytes a second. Covering 250 ms takes
    // three, and the one playing makes four: 371 ms at most.
    EXPECT_LE(MMTheSoundMixer->QueuedMilliseconds(), 4 * 2048 * 1000 / 22050) << "frame " << frame;
  }
  while (Now() < 1000) app.RunOnce();

  // As long as the longer sound; comparing whole vectors also rules out silence logged before or
  // after the mix.
  std::vector<std::uint8_t> expected(6615);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Silence is 128 in unsigned 8-bit samples, so adding two sounds counts it twice and one 128
    // comes off. For example 160 and 255 give 287, clamped to 255; 96 and 0 give -32, clamped to
    // 0.
    const int sum = i < 4410 ? square.samples8[i] + ramp.samples8[i] - 128 : ramp.samples8[i];
    expected[i] = static_cast<std::uint8_t>(std::clamp(sum, 0, 255));
  }
  EXPECT_EQ(Played(), expected);
  for (auto& channel : app.scene->channels) EXPECT_TRUE(channel->IsSilent());
}

TEST_F(SoundAppTest, DeactivatingAndActivatingRestartsALoopingSoundFromItsBeginning) {
  const datakit::SoundSpec ramp = datakit::ramp_sound(3001, 1);
  SoundApp& app = Start({ramp}, {{0, 1}});
  app.RunOnce();
  const std::uint32_t t = Now();
  platform_->schedule(t + 500, WindowEvent(plat::EventType::Deactivate));
  platform_->schedule(t + 1500, WindowEvent(plat::EventType::Activate));
  while (Now() < t + 2500) app.RunOnce();
  EXPECT_EQ(platform_->headless_wave_out().open_count(), 2);

  // Up to the deactivation the loop plays on; from the reopening it starts at its first byte again.
  const auto& played = Played();
  // Finds the first byte that breaks the loop's pattern, which is where the reopened device's
  // output begins.
  std::size_t cut = 0;
  while (cut < played.size() && played[cut] == ramp.samples8[cut % 3001]) ++cut;
  // 500 ms are 11025 bytes, give or take 441 (20 ms). That falls inside the fourth pass of the
  // 3001-byte loop, so a restart differs from playing on.
  EXPECT_GE(cut, 500u * 22050 / 1000 - 441);
  EXPECT_LE(cut, 500u * 22050 / 1000 + 441);
  // Guards the indexing below. The 15000 bytes last about 680 ms, within the 1000 ms run after
  // activation.
  ASSERT_GE(played.size(), cut + 15000);
  for (std::size_t i = 0; i < 15000; ++i)
    ASSERT_EQ(played[cut + i], ramp.samples8[i % 3001]) << "byte " << i << " after reopening";
}

TEST_F(SoundAppTest, ASoundFileThatIsMissingFailsTheStepWithoutAMixer) {
  // Built by hand because Start would write the file and expect Startup to succeed.
  app_ = std::make_unique<SoundApp>(*platform_, log_, folders_, std::vector<SoundScene::Cue>{});
  MMCurrentApplication = app_.get();
  MMTheApplicationClock = app_.get();
  EXPECT_EQ(app_->Startup(), 0);
  EXPECT_EQ(app_->ErrorCode(), MMApplication::kErrorSounds);
  EXPECT_EQ(MMTheSoundMixer, nullptr);
  EXPECT_EQ(MMSoundHeap::FromId(0), nullptr);
  // Keeps TearDown from shutting down an application whose start-up failed.
  app_.reset();
}

}  // namespace
