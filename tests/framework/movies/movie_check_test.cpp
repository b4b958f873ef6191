// Movies in a running title: a movie file built by the datakit on the disc, a scene with a movie player over
// a click area, the framework's sound suspended while the movie plays, frames shown in the frame rectangle,
// the finish command posted once; and the player's states and movie ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datakit/adventure_bmp.h"
#include "datakit/framework/movie_writer.h"
#include "datakit/framework/sound_file_writer.h"
#include "datakit/script_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/movies/mm_movie.h"
#include "framework/movies/mm_movie_player.h"
#include "framework/movies/mm_movie_set.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"
#include "framework/sound/sound_mixer.h"
#include "framework/streams/drives.h"
#include "platform/movie/headless_movie_overlay.h"
#include "tests/framework/application/app_test_support.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

class MovieApp : public TestApp {
 public:
  MovieApp(plat::Platform& platform, Log& log, const DataFolders& folders)
      : TestApp(platform, log), folders_(folders) {}
  int GetDataFolders(DataFolders& out) override {
    out = folders_;
    return 1;
  }

 private:
  DataFolders folders_;
};

// Counts how often it performs.
class CountingCommand : public MMCommand {
 public:
  explicit CountingCommand(int* count) : MMCommand("movie finished"), count_(count) {}
  MMCommand* Clone() const override { return new (MMDefaultHeap) CountingCommand(count_); }
  void Perform() override { ++*count_; }

 private:
  int* count_;
};

// A movie player over the frame (100, 100)-(164, 148), with a click area beneath it.
class MovieScene : public MMMolecule {
 public:
  explicit MovieScene(Log& log) : under(log, "under the movie") {}
  void Enter() override {
    auto* area = new MMHotSpotArtist(R(90, 90, 200, 200), 1);
    area->SetInteractor(&under);
    Add(new MMApplicator(area));
    player = new MMMoviePlayer(R(100, 100, 164, 148), MMCurrentApplication->CanvasOrigin());
    player->SetFinishCommand(new CountingCommand(&finished));
    Add(player);
  }
  BoxInteractor under;
  MMMoviePlayer* player = nullptr;
  int finished = 0;
};

class MovieCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = MakeHeadless(800, 600);
    datakit::ScriptFileWriter script(1, 0x4000);
    disc.write("TAMSEL.MMS", script.bytes());
    datakit::SoundFileLayout sounds;
    sounds.sounds = {datakit::constant_sound(22050, 0x90)};
    disc.write("TAMSEL.SND", datakit::write_sound_file(sounds));
    std::string error;
    auto movie = datakit::write_quicktime_movie(clip, error);
    ASSERT_TRUE(movie) << error;
    datakit::MovieFileOptions options;
    movieBytes = datakit::write_movie_file(Movies(*movie), options, &starts);
    disc.write("TAMSEL.MOV", movieBytes);

    MMApplication::DataFolders folders;
    folders.program = program.path().string();
    folders.volumes = {plat::Volume{disc.path().string(), "tsltgd", false}};
    folders.settings = settings.path().string();
    app = std::make_unique<MovieApp>(*platform, log, folders);
    app->strings[700] = "TSLTGD";
    app->strings[701] = "TAMSEL.MMS";
    app->strings[703] = "TAMSEL.SND";
    app->strings[704] = "TAMSEL.MOV";
    MMCurrentApplication = app.get();
    MMTheApplicationClock = app.get();
    ASSERT_EQ(app->Startup(), 1) << app->ErrorCode();
    app->RunOnce();
    scene = std::make_unique<MovieScene>(log);
    app->SetNextScene(scene.get(), nullptr);
    Frames(2);
    ASSERT_NE(scene->player, nullptr);
  }
  // The movie file's items, made from the fixture's movie.
  virtual std::vector<datakit::MovieFileEntry> Movies(const std::vector<std::uint8_t>& movie) {
    return {{"zoo", movie, 64, 48}, {"second", movie, 64, 48}};
  }
  void TearDown() override {
    if (!app) return;
    app->SetNextScene(app->sceneA.get(), nullptr);
    Frames(1);
    app->RequestQuit();
    app->Shutdown();
    app.reset();
    MMUnmountAllDrives();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunOnce();
  }
  std::uint32_t Now() { return platform->virtual_clock().now_ms(); }
  const std::vector<plat::ShownMovieFrame>& Shown() { return platform->movie_overlay().log(); }

  SavedGlobals saved;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  datakit::TempDir program, disc, settings;
  datakit::MovieClip clip;
  std::vector<std::uint8_t> movieBytes;
  std::vector<std::uint32_t> starts;
  Log log;
  std::unique_ptr<MovieApp> app;
  std::unique_ptr<MovieScene> scene;
};

TEST_F(MovieCheck, LoadAndPlayShowsEveryFrameWithTheSoundSuspendedAndFinishesOnce) {
  ASSERT_NE(MMTheSoundMixer, nullptr);
  ASSERT_TRUE(MMTheSoundMixer->IsOpen());
  MMCommand* loadAndPlay = scene->player->MakeLoadAndPlayCommand(MMMovie(0));
  loadAndPlay->Post();
  delete loadAndPlay;
  Frames(2);
  ASSERT_TRUE(scene->player->IsLoaded());
  EXPECT_TRUE(scene->player->IsPlaying());
  EXPECT_FALSE(MMTheSoundMixer->IsOpen());  // the framework's sound is suspended
  const std::uint64_t playedBefore = platform->headless_wave_out().played_count();

  // A click on the movie reaches the canvas beneath at the same place.
  platform->schedule(Now(),
                     MouseEvent(plat::EventType::MouseDown, 80 + 120, 60 + 120, plat::MouseButton::Left));
  platform->schedule(Now(),
                     MouseEvent(plat::EventType::MouseUp, 80 + 120, 60 + 120, plat::MouseButton::Left));
  const std::uint32_t start = Now();
  bool mixerOpenWhilePlaying = false;
  while (scene->player->IsPlaying() && Now() - start < 3000) {
    Frames(1);
    if (scene->player->IsPlaying() && MMTheSoundMixer->IsOpen()) mixerOpenWhilePlaying = true;
  }
  EXPECT_FALSE(mixerOpenWhilePlaying);
  EXPECT_FALSE(scene->player->IsPlaying());
  EXPECT_NEAR(static_cast<double>(Now() - start), 1000.0, 40.0);
  ASSERT_FALSE(scene->under.events.empty());
  EXPECT_EQ(scene->under.events.front(), (MMInputEvent{120, 120, kMMButtonDown | kMMPressedNow}));

  // Every frame came up once, in order, in the frame rectangle on the screen.
  std::vector<std::uint64_t> hashes;
  for (const plat::ShownMovieFrame& f : Shown()) {
    EXPECT_EQ(f.frame, (plat::Rect{180, 160, 244, 208}));
    if (hashes.empty() || hashes.back() != f.hash) hashes.push_back(f.hash);
  }
  std::vector<std::uint64_t> expected;
  for (int i = 0; i < clip.frames; ++i)
    expected.push_back(plat::frame_hash(datakit::movie_clip_frame(clip, i)));
  EXPECT_EQ(hashes, expected);
  // The movie's own sound went to the device while the mixer was closed.
  EXPECT_GT(platform->headless_wave_out().played_count(), playedBefore + 15000);

  Frames(3);
  EXPECT_EQ(scene->finished, 1);
  EXPECT_TRUE(MMTheSoundMixer->IsOpen());  // resumed
  Frames(20);
  scene->player->CheckFinished();
  Frames(2);
  EXPECT_EQ(scene->finished, 1);
  EXPECT_TRUE(scene->player->IsLoaded());  // the movie stays loaded at its end
}

TEST_F(MovieCheck, PlayerStates) {
  MMMoviePlayer& player = *scene->player;
  player.Play();  // nothing loaded: nothing happens
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(MMTheSoundMixer->IsOpen());

  player.Load(MMMovie(1));
  ASSERT_TRUE(player.IsLoaded());
  EXPECT_FALSE(player.IsPlaying());
  Frames(2);
  EXPECT_EQ(Shown().back().hash, plat::frame_hash(datakit::movie_clip_frame(clip, 0)));

  player.Play();
  player.Play();  // a second Play suspends nothing more
  EXPECT_FALSE(MMTheSoundMixer->IsOpen());
  const std::uint32_t start = Now();
  while (Now() - start < 420) Frames(1);
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(MMTheSoundMixer->IsOpen());  // one Pause resumes it
  const std::uint32_t held = player.Playback()->position_ms();
  Frames(30);
  EXPECT_EQ(player.Playback()->position_ms(), held);

  player.RewindAndPlay();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_LT(player.Playback()->position_ms(), 10u);
  player.Rewind();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Playback()->position_ms(), 0u);
  EXPECT_TRUE(MMTheSoundMixer->IsOpen());

  player.Play();
  player.Eject();
  EXPECT_FALSE(player.IsLoaded());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(player.GetMovie().IsEmpty());
  EXPECT_TRUE(MMTheSoundMixer->IsOpen());
  EXPECT_FALSE(platform->movie_overlay().showing());
  EXPECT_EQ(MMMoviePlayer::Current(), nullptr);
  Frames(5);
  EXPECT_EQ(scene->finished, 0);  // ejecting is not finishing

  // A movie that cannot be read leaves the player empty; Play then does nothing.
  player.Load(MMMovie(0xFF));
  EXPECT_FALSE(player.IsLoaded());
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MovieCheck, MovieIdsAndTheMovieFile) {
  struct Case {
    std::uint8_t id;
    bool empty;
  };
  const Case cases[] = {{0, false},   {1, false},   {2, true},   {0x7F, true},
                        {0x80, true}, {0xFE, true}, {0xFF, true}};
  for (const Case& c : cases) {
    const MMMovie movie(c.id);
    EXPECT_EQ(movie.IsEmpty(), c.empty) << static_cast<int>(c.id);
    if (c.empty) {
      EXPECT_FALSE(movie.GetByteRange()) << static_cast<int>(c.id);
      EXPECT_EQ(movie.GetSize(), P(0, 0));
    }
  }
  const MMMovie second(1);
  EXPECT_EQ(second.GetSize(), P(64, 48));
  EXPECT_EQ(second.GetLocation(), starts[1]);
  const auto range = second.GetByteRange();
  ASSERT_TRUE(range);
  EXPECT_EQ(range->offset, starts[1]);
  EXPECT_EQ(range->offset + range->length, movieBytes.size());
}

// A movie file whose second item is random bytes and whose third is a picture, behind a movie that plays.
class DamagedMovieCheck : public MovieCheck {
 protected:
  std::vector<datakit::MovieFileEntry> Movies(const std::vector<std::uint8_t>& movie) override {
    std::vector<std::uint8_t> noise(3000);
    std::uint32_t seed = 99;
    for (std::uint8_t& b : noise) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(seed >> 16);
    }
    datakit::adv::IndexedPicture picture(64, 48, 3);
    picture.palette = datakit::adv::ramp_palette();
    return {{"zoo", movie, 64, 48},
            {"noise", noise, 64, 48},
            {"picture", datakit::adv::write_bmp(picture), 64, 48}};
  }
};

// A movie that does not open leaves the player empty with the platform's reason kept for its owner; Play
// then does nothing (the sound stays on, no finish comes), and a movie that opens afterwards plays as ever.
TEST_F(DamagedMovieCheck, AMovieThatDoesNotOpenLeavesThePlayerEmptyAndSaysWhy) {
  MMMoviePlayer& player = *scene->player;
  EXPECT_FALSE(player.LoadFailure());
  struct Case {
    std::uint8_t id;
    const char* name;
  };
  for (const Case& c : {Case{1, "noise"}, Case{2, "picture"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MMMovie(c.id).Name(), c.name);  // read from a file the program opened without its names
    player.Load(MMMovie(0));
    ASSERT_TRUE(player.IsLoaded());
    player.LoadAndPlay(MMMovie(c.id));
    EXPECT_FALSE(player.IsLoaded());
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(player.LoadFailure());
    EXPECT_EQ(player.LoadFailure()->fault, plat::MovieFault::NotAMovie);
    EXPECT_FALSE(player.LoadFailure()->text.empty());
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(MMTheSoundMixer->IsOpen());
    Frames(10);
    EXPECT_FALSE(platform->movie_overlay().showing());
    EXPECT_EQ(scene->finished, 0);
  }
  player.LoadAndPlay(MMMovie(0));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FALSE(player.LoadFailure());
  // An empty handle is no movie to open: nothing is loaded and nothing went wrong.
  player.Load(MMMovie(0xFF));
  EXPECT_FALSE(player.IsLoaded());
  EXPECT_FALSE(player.LoadFailure());
}

TEST(MovieFileStartUp, AMissingMovieFileFailsTheStartWithItsCode) {
  auto platform = MakeHeadless(800, 600);
  datakit::TempDir program, disc, settings;
  datakit::ScriptFileWriter script(1, 0x4000);
  disc.write("TAMSEL.MMS", script.bytes());
  MMApplication::DataFolders folders{program.path().string(),
                                     {plat::Volume{disc.path().string(), "tsltgd", false}},
                                     settings.path().string()};
  Log log;
  SavedGlobals saved;
  MovieApp app(*platform, log, folders);
  app.strings[700] = "TSLTGD";
  app.strings[701] = "TAMSEL.MMS";
  app.strings[704] = "NONE.MOV";
  EXPECT_EQ(app.Startup(), 0);
  EXPECT_EQ(app.ErrorCode(), MMApplication::kErrorMovieFiles);
  EXPECT_EQ(MMMovieSet::InSlot(0), nullptr);
  MMUnmountAllDrives();
}

}  // namespace
