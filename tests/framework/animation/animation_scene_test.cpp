// The end-to-end check of sound and animation in a running title: a scene shows an animation item read from
// the disc (two layers with pictures, a sound on channel 0 that the clock-synced frames follow, a repeat
// block, a jump-if-silent loop and an end command). What the headless screen shows over time, what the
// headless device played and what the end command did are compared with what the item asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "tests/framework/application/app_test_support.h"
#include "animation_test_support.h"
#include "datakit/temp_dir.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"

namespace {

constexpr std::uint8_t kLayer0Colour = 21;
constexpr std::uint8_t kLayer1Colour = 22;
constexpr std::uint8_t kBackground = 9;

class AnimationScene : public MMMolecule {
 public:
  explicit AnimationScene(std::vector<std::string>& log) : log_(log) {}
  void Enter() override {
    Add(new MMApplicator(new MMRectArtist(MMRect{0, 0, 640, 480}, kBackground, 0)));
    animation = new MMAnimation(0x0000, MMAnimation::kLoadWhenAttached);
    animation->SetEndCommand(new LogCommand(log_, "end"));
    Add(animation);
    animation->Goto(1);
  }
  MMAnimation* animation = nullptr;

 private:
  std::vector<std::string>& log_;
};

class AnimationApp : public TestApp {
 public:
  AnimationApp(plat::Platform& platform, Log& log, const DataFolders& folders)
      : TestApp(platform, log), folders_(folders) {
    strings[700] = "TSLTGD";
    strings[701] = "ANIM.MMS";
    strings[702] = "ANIM.PIC";
    strings[703] = "ANIM.SND";
  }
  int GetDataFolders(DataFolders& out) override {
    out = folders_;
    return 1;
  }
  int InitScenes() override {
    scene = std::make_unique<AnimationScene>(events);
    SetNextScene(scene.get(), nullptr);
    return 1;
  }
  int UninitScenes() override {
    scene.reset();
    return TestApp::UninitScenes();
  }
  void LoadAllUsedResources() override { MMApplication::LoadAllUsedResources(); }
  void PurgeAllUnusedResources() override { MMApplication::PurgeAllUnusedResources(); }
  std::unique_ptr<AnimationScene> scene;
  std::vector<std::string> events;

 private:
  DataFolders folders_;
};

datakit::PictureSpec Square(std::uint8_t colour) {
  datakit::PictureSpec picture;
  picture.width = 8;
  picture.height = 8;
  picture.pixels.assign(64, colour);
  return picture;
}

class AnimationSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadless();
    datakit::ScriptFileWriter script(1, 0x0000);
    datakit::AnimationRecordBuilder(script.record(0))
        .name("check")
        .layers(2)
        .channels(1)
        .clock_sync(true)
        .frame(1, 100)
        .layer(0, 1, 100, 100)
        .picture(0x4000)
        .layer(1, 2, 200, 100)
        .picture(0x4001)
        .channel(0, false)
        .sound(0x8000)  // 300 ms; the frames count from when it starts
        .frame(2, 100, 2, 2)
        .layer(0, 1, 110, 100)
        .frame(3, 100)
        .layer(0, 1, 120, 100)
        .frame(4, 100)
        .jump_if_silent(0, 6)
        .layer(0, 1, 130, 100)
        .frame(5, 100)
        .layer(0, 1, 140, 100)
        .jump(4)
        .frame(6, 100)
        .layer(1, -1, 0, 0)
        .layer(0, 1, 150, 100);
    disc_.write("ANIM.MMS", script.bytes());
    datakit::PictureFileLayout pictures;
    pictures.file_id = 0x4000;
    pictures.pictures = {Square(kLayer0Colour), Square(kLayer1Colour)};
    pictures.palettes = {datakit::PaletteBytes{}};
    disc_.write("ANIM.PIC", datakit::write_picture_file(pictures));
    datakit::SoundFileLayout sounds;
    sounds.file_id = 0x8000;
    sounds.sounds = {datakit::square_sound(6615, 30, 0x70, 0x90)};
    disc_.write("ANIM.SND", datakit::write_sound_file(sounds));

    folders_.program = program_.path().string();
    folders_.volumes = {plat::Volume{disc_.path().string(), "tsltgd", false}};
    folders_.settings = settings_.path().string();
    app_ = std::make_unique<AnimationApp>(*platform_, log_, folders_);
    MMCurrentApplication = app_.get();
    MMTheApplicationClock = app_.get();
    ASSERT_EQ(app_->Startup(), 1);
  }
  void TearDown() override {
    app_->RequestQuit();
    app_->Shutdown();
    app_.reset();
    MMUnmountAllDrives();
  }
  // The x of layer 0's square on row 102 of the screen, if shown; whether layer 1's square is shown.
  std::optional<int> Layer0X() {
    const auto& screen = platform_->display().screen();
    for (int x = 0; x < 640; ++x) {
      if (screen[static_cast<std::size_t>(102 * 640 + x)] == kLayer0Colour) return x;
    }
    return std::nullopt;
  }
  bool Layer1Shown() { return platform_->display().screen()[102 * 640 + 203] == kLayer1Colour; }

  SavedGlobals saved_;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  Log log_;
  datakit::TempDir program_, disc_, settings_;
  MMApplication::DataFolders folders_;
  std::unique_ptr<AnimationApp> app_;
};

TEST_F(AnimationSceneTest, TheScreenTheSoundAndTheEndCommandFollowTheItem) {
  struct Change {
    std::int32_t time;
    std::optional<int> x;
    bool layer1;
  };
  std::vector<Change> changes;
  std::optional<int> lastX;
  bool lastLayer1 = false;
  for (int frame = 0; frame < 400; ++frame) {
    const std::int32_t time = app_->ApplicationTime();  // the time the animation's thread sees this frame
    app_->RunOnce();
    const std::optional<int> x = Layer0X();
    const bool layer1 = Layer1Shown();
    if (x != lastX || layer1 != lastLayer1) changes.push_back({time, x, layer1});
    lastX = x;
    lastLayer1 = layer1;
  }
  // Layer 0: 100 with the sound, then the repeat block (110, 120) twice, then frame 4 finds the channel
  // silent and jumps to frame 6 (150, layer 1 gone), and after its 100 ms both layers are gone.
  std::vector<std::optional<int>> xs;
  for (const Change& c : changes) xs.push_back(c.x);
  ASSERT_EQ(xs, (std::vector<std::optional<int>>{100, 110, 120, 110, 120, 150, std::nullopt}));
  EXPECT_TRUE(changes[0].layer1);
  EXPECT_TRUE(changes[4].layer1);
  EXPECT_FALSE(changes[5].layer1);
  // Each frame on screen for its 100 ms on the schedule that starts with the sound (frame 4, which only
  // jumped, kept 120 on screen for a second 100 ms), give or take the 5 ms of a frame of the loop.
  const std::int32_t start = changes[0].time;
  const std::int32_t expected[] = {0, 100, 200, 300, 400, 600, 700};
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i].time - start, expected[i] - 5) << "change " << i;
    EXPECT_LE(changes[i].time - start, expected[i] + 15) << "change " << i;
  }
  EXPECT_EQ(app_->events, (std::vector<std::string>{"end"}));
  // The sound alone in the mix, byte for byte.
  datakit::SoundSpec sound = datakit::square_sound(6615, 30, 0x70, 0x90);
  EXPECT_EQ(platform_->headless_wave_out().played(), sound.samples8);
}

}  // namespace
