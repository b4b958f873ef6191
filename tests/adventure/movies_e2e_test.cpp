// Full-screen movies end to end: frames 124 ms apart with their palettes and sound, Enter ending a movie
// early, what follows a movie, and damaged movies that end cleanly.
#include <gtest/gtest.h>

#include <algorithm>

#include "datakit/adventure/avc_writer.h"
#include "media_scene.h"
#include "platform/process/termination.h"
#include "tests/adventure/expected_texts.h"
#include "tests/run_limits.h"

namespace {

using datakit::adv::AvcFrameSpec;
using vorrit_test::ScreenAt;
using vorrit_test::TitleRun;
using vorrit_test::WriteDiscFile;

class Movies : public ::testing::Test {
 protected:
  testing_titles::RunWatchdog watchdog_{"an adventure movies test"};
};

constexpr int kFrames = 8;

// Entry 60's colour in frame k's palette.
plat::Rgb FrameColour(int k) {
  return {static_cast<std::uint8_t>(10 + 20 * k), 40, static_cast<std::uint8_t>(200 - 20 * k)};
}

std::vector<std::uint8_t> Palette(int k) {
  std::vector<std::uint8_t> rgb(768, 0);
  rgb[60 * 3] = FrameColour(k).r;
  rgb[60 * 3 + 1] = FrameColour(k).g;
  rgb[60 * 3 + 2] = FrameColour(k).b;
  return rgb;
}

// Frame 0 fills the screen with colour 60 (byte runs) and has sound; each later frame paints a square of
// colour 60 + k (a line delta) and brings a palette of its own.
std::vector<AvcFrameSpec> MovieFrames(int count = kFrames) {
  std::vector<AvcFrameSpec> frames;
  std::vector<std::uint8_t> screen(640 * 480, 60);
  AvcFrameSpec first;
  first.kind = 3;
  first.picture = datakit::adv::encode_byte_runs(screen, 480);
  first.palette = Palette(0);
  first.sound.assign(2758, 77);
  frames.push_back(first);
  for (int k = 1; k < count; ++k) {
    std::vector<std::uint8_t> next = screen;
    for (int y = 100; y < 150; ++y)
      for (int x = 20 + 60 * k; x < 60 + 60 * k; ++x) next[y * 640 + x] = static_cast<std::uint8_t>(60 + k);
    AvcFrameSpec f;
    f.kind = 2;
    f.picture = datakit::adv::encode_line_delta(screen, next);
    f.palette = Palette(k);
    f.top = 100;
    f.bottom = 150;
    f.left = static_cast<std::int16_t>(20 + 60 * k);
    frames.push_back(f);
    screen = next;
  }
  return frames;
}

struct MovieRun {
  std::vector<std::uint32_t> presents;
};

// Starts the title, opens the movie in the title scene's folder with follow-up 3 (on to scene 5) and runs.
void PlayMovie(TitleRun& run, const std::vector<std::uint8_t>& movie, MovieRun& seen,
               std::uint32_t until = 9000) {
  WriteDiscFile(run, "tsl000/intro.avc", movie);
  ASSERT_TRUE(run.Start());
  run.display().on_present = [&] {
    if (run.game().movie_playing()) seen.presents.push_back(run.now());
  };
  ASSERT_TRUE(run.game().StartMovie("intro.avc", 3));
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputDisabled);
  run.RunUntil(until);
}

TEST_F(Movies, FramesShowAtTheirPaceWithTheirPalettesAndSound) {
  TitleRun run;
  std::vector<plat::Rgb> colour_after_frame;
  MovieRun seen;
  run.display().on_present = nullptr;
  WriteDiscFile(run, "tsl000/intro.avc", datakit::adv::write_avc(MovieFrames()));
  ASSERT_TRUE(run.Start());
  std::vector<std::uint8_t> square_colours;
  run.display().on_present = [&] {
    if (!run.game().movie_playing()) return;
    seen.presents.push_back(run.now());
    colour_after_frame.push_back(run.display().palette()[60]);
    const int k = static_cast<int>(seen.presents.size()) - 1;
    square_colours.push_back(ScreenAt(run, 30 + 60 * k, 120));
  };
  ASSERT_TRUE(run.game().StartMovie("intro.avc", 3));
  run.RunUntil(9000);

  ASSERT_EQ(seen.presents.size(), static_cast<std::size_t>(kFrames));
  for (std::size_t k = 1; k < seen.presents.size(); ++k)
    EXPECT_EQ(seen.presents[k] - seen.presents[k - 1], 124u);
  for (int k = 0; k < kFrames; ++k) {
    EXPECT_EQ(colour_after_frame[k], FrameColour(k)) << k;
    EXPECT_EQ(square_colours[k], k == 0 ? 60 : 60 + k) << k;
  }
  // The byte-run frame queues a block of silence before its own sound.
  const auto& played = run.headless().headless_wave_out().played();
  ASSERT_GE(played.size(), 2u * 2758);
  EXPECT_EQ(std::count(played.begin(), played.begin() + 2758, 128), 2758);
  EXPECT_EQ(std::count(played.begin() + 2758, played.begin() + 2 * 2758, 77), 2758);
  // Then follow-up 3: on to scene 5, with the cursor back.
  EXPECT_FALSE(run.game().movie_playing());
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5}));
  EXPECT_EQ(run.game().cursor_state(), vorrit::kInputEnabled);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST_F(Movies, EnterEndsAMovieAfterTheCurrentFrame) {
  TitleRun run;
  MovieRun seen;
  plat::Event enter;
  enter.type = plat::EventType::KeyDown;
  enter.key = plat::Key::Return;
  // The movie starts with the first tick after 3000; Enter comes during its fourth frame.
  run.headless().schedule(3000 + 125 + 3 * 124 + 60, enter);
  PlayMovie(run, datakit::adv::write_avc(MovieFrames()), seen);
  EXPECT_GE(seen.presents.size(), 3u);
  EXPECT_LE(seen.presents.size(), 5u);
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5}));
}

// The system's request to end (SIGTERM) stops a movie as Enter does, at once, and the program ends.
TEST_F(Movies, ATerminationRequestEndsAMovieAtOnce) {
  TitleRun run;
  WriteDiscFile(run, "tsl000/intro.avc", datakit::adv::write_avc(MovieFrames()));
  ASSERT_TRUE(run.Start());
  std::vector<std::uint32_t> presents;
  run.display().on_present = [&] {
    if (!run.game().movie_playing()) return;
    presents.push_back(run.now());
    if (presents.size() == 3) plat::request_termination();
  };
  ASSERT_TRUE(run.game().StartMovie("intro.avc", 3));
  run.RunUntil(9000);
  EXPECT_EQ(presents.size(), 3u);
  EXPECT_TRUE(run.game().destroyed());
  EXPECT_TRUE(run.BoxTexts().empty());
}

// A frame's sound beyond one block (3500 bytes) is dropped; the block queued is the frame's first 2758 bytes.
TEST_F(Movies, SoundBeyondABlockIsCut) {
  TitleRun run;
  MovieRun seen;
  auto frames = MovieFrames(6);  // long enough for the block to be played before the movie closes
  frames[1].sound.assign(5000, 90);
  PlayMovie(run, datakit::adv::write_avc(frames), seen);
  const auto& played = run.headless().headless_wave_out().played();
  const auto first = std::search_n(played.begin(), played.end(), 1, 90);
  ASSERT_NE(first, played.end());
  EXPECT_EQ(std::count(played.begin(), played.end(), 90), 2758);
  EXPECT_EQ(seen.presents.size(), 6u);
}

TEST_F(Movies, AMovieOfOneFrameShowsNothing) {
  TitleRun run;
  MovieRun seen;
  PlayMovie(run, datakit::adv::write_avc(MovieFrames(1)), seen);
  EXPECT_TRUE(seen.presents.empty());
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5}));
}

TEST_F(Movies, AMissingMovieDoesNotOpen) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  EXPECT_FALSE(run.game().StartMovie("nothere.avc", 3));
  EXPECT_FALSE(run.game().movie_playing());
}

struct BrokenMovie {
  const char* what;
  std::vector<std::uint8_t> bytes;
  std::size_t most_frames;  // frames shown at most
  const char* message;      // the box shown, or nullptr
};

std::vector<BrokenMovie> BrokenMovies() {
  using datakit::adv::write_avc;
  std::vector<BrokenMovie> cases;
  {
    auto frames = MovieFrames(4);
    frames[2].kind = 7;
    cases.push_back({"a picture of an unknown kind", write_avc(frames), 2, expected::kBadMovieFrame});
  }
  {
    auto frames = MovieFrames(4);
    frames[1].kind = 1;
    cases.push_back({"an uncompressed picture", write_avc(frames), 4, expected::kUncompressedMovieFrame});
  }
  {
    auto frames = MovieFrames(4);
    frames[1].sound.assign(5000, 90);
    cases.push_back({"sound of more than a block", write_avc(frames), 4, nullptr});
  }
  {
    auto frames = MovieFrames(4);
    // Skips to the last line, then paints far past the end of the screen.
    datakit::ByteWriter delta;
    delta.u16(0).i16(-479).i16(2).u8(200).u8(127);
    delta.fill(254, 9);
    delta.u8(250).u8(0x81).u8(9);
    frames[1].picture = delta.take();
    cases.push_back({"a line delta past the screen", write_avc(frames), 4, nullptr});
  }
  {
    auto frames = MovieFrames(4);
    frames[2].picture.assign(std::size_t{3000}, 0x7F);  // byte runs of 127 from every byte
    frames[2].kind = 3;
    cases.push_back({"byte runs past the screen", write_avc(frames), 4, nullptr});
  }
  {
    auto frames = MovieFrames(4);
    frames[2].picture_size = 450000;  // more than the ring holds
    cases.push_back({"a picture larger than the ring", write_avc(frames), 2, nullptr});
  }
  {
    auto frames = MovieFrames(4);
    frames[1].sound_size = 0xFFFFFFF0u;
    cases.push_back({"a sound size beyond any file", write_avc(frames), 1, nullptr});
  }
  {
    datakit::adv::AvcOptions cut;
    cut.cut_to = write_avc(MovieFrames(2)).size() + 10;
    cases.push_back({"cut inside the third frame", write_avc(MovieFrames(4), cut), 2, nullptr});
  }
  {
    datakit::adv::AvcOptions many;
    many.frame_count = 30000;
    cases.push_back(
        {"more frames announced than the file holds", write_avc(MovieFrames(3), many), 3, nullptr});
  }
  {
    auto frames = MovieFrames(4);
    for (auto& f : frames) f.index = 0;  // indices that never reach the end
    datakit::adv::AvcOptions some;
    some.frame_count = 3;
    cases.push_back({"frame indices that never reach the count", write_avc(frames, some), 3, nullptr});
  }
  cases.push_back({"only a header", std::vector<std::uint8_t>(36, 0), 0, nullptr});
  return cases;
}

TEST_F(Movies, DamagedMoviesEndCleanly) {
  for (const BrokenMovie& broken : BrokenMovies()) {
    SCOPED_TRACE(broken.what);
    TitleRun run;
    MovieRun seen;
    PlayMovie(run, broken.bytes, seen);
    EXPECT_LE(seen.presents.size(), broken.most_frames);
    EXPECT_FALSE(run.game().movie_playing());
    EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5}));
    const auto texts = run.BoxTexts();
    if (broken.message) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), broken.message), texts.end());
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
}

}  // namespace
