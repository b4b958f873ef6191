// Movies decoded from a byte range of a larger file and played on the headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "datakit/adventure_bmp.h"
#include "datakit/framework/movie_writer.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/movie/headless_movie_overlay.h"
#include "platform/movie/movie_decoder.h"

namespace {

// The directory stays with the range because range.path names a file inside it, so this object
// must outlive any decoder or movie opened from the range. The clip is kept so that a test can
// draw the expected frames again with movie_clip_frame.
struct MovieInFile {
  datakit::TempDir dir;
  datakit::MovieClip clip;
  plat::MovieByteRange range;
};

// The movie of `clip` between 1000 bytes of 0xAB before and 500 bytes of 0xCD after it.
std::unique_ptr<MovieInFile> movie_in_file(const datakit::MovieClip& clip) {
  auto m = std::make_unique<MovieInFile>();
  m->clip = clip;
  std::string error;
  auto movie = datakit::write_quicktime_movie(clip, error);
  // A function that returns a value cannot use ASSERT_TRUE, so a failed write is recorded here and
  // null is returned; callers stop on it with their own ASSERT_TRUE(m).
  EXPECT_TRUE(movie) << error;
  if (!movie) return nullptr;
  // The movie starts at offset 1000 and ends 500 bytes before the end of the file. A decoder that
  // ignored the offset would start in the 0xAB bytes, and the tests of bad ranges count on these
  // exact paddings.
  std::vector<std::uint8_t> bytes(1000, 0xAB);
  bytes.insert(bytes.end(), movie->begin(), movie->end());
  bytes.insert(bytes.end(), 500, 0xCD);
  m->range = {m->dir.write("movies.bin", bytes).string(), 1000, movie->size()};
  return m;
}

std::unique_ptr<plat::headless::HeadlessPlatform> headless() {
  std::string error;
  return plat::headless::HeadlessPlatform::create({}, error);
}

TEST(MovieDecoder, QuickTimeAnimationFramesComeBackExactlyFromTheRange) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  std::string error;
  auto decoder = plat::MovieDecoder::open(m->range, {22050, 8, 1}, error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_EQ(decoder->info().width, 64);
  EXPECT_EQ(decoder->info().height, 48);
  EXPECT_TRUE(decoder->info().has_video);
  EXPECT_TRUE(decoder->info().has_audio);
  EXPECT_NEAR(decoder->info().duration_ms, 1000, 20);
  // Frames are compared byte for byte, which works because the QuickTime Animation codec loses
  // nothing. Frame i starts at i * 100 ms, so frame 3 must carry the time 300.
  for (int i = 0; i < m->clip.frames; ++i) {
    auto frame = decoder->next_frame();
    ASSERT_TRUE(frame) << i;
    EXPECT_EQ(frame->time_ms, static_cast<std::uint32_t>(i * 100));
    EXPECT_TRUE(frame->rgb == datakit::movie_clip_frame(m->clip, i)) << "frame " << i;
  }
  // The decoder is now past its last frame, so the rewind is tested from the end of the movie,
  // where it must make frame 0 available again.
  EXPECT_FALSE(decoder->next_frame());
  ASSERT_TRUE(decoder->rewind());
  auto first = decoder->next_frame();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->rgb == datakit::movie_clip_frame(m->clip, 0));
}

TEST(MovieDecoder, SoundIsResampledToTheWaveOutFormat) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  std::string error;
  auto decoder = plat::MovieDecoder::open(m->range, {22050, 8, 1}, error);
  ASSERT_TRUE(decoder) << error;
  // One second of 11025 Hz sound doubles to about 22050 samples; the square wave keeps its two levels.
  const auto& sound = decoder->sound();
  // The tolerance of 64 samples is about 3 ms at 22050 Hz, room for what a resampler adds or drops
  // at the ends.
  EXPECT_NEAR(static_cast<double>(sound.size()), 22050.0, 64.0);
  // Unsigned 8-bit sound rests at 0x80, so samples from 0x70 to 0x90 count as neither level.
  // Asking for more than a third on each side rejects silence and a wave stuck on one level, while
  // leaving room for the samples between levels.
  const auto low = std::count_if(sound.begin(), sound.end(), [](std::uint8_t s) { return s < 0x70; });
  const auto high = std::count_if(sound.begin(), sound.end(), [](std::uint8_t s) { return s > 0x90; });
  EXPECT_GT(low, static_cast<long>(sound.size() / 3));
  EXPECT_GT(high, static_cast<long>(sound.size() / 3));
}

// Cinepak is lossy, so the pixels are not compared, only the number of frames and their size: 64 *
// 48 * 3 = 9216 bytes of RGB. The clip has no sound, and has_audio must say so even though an
// output format is passed to open.
TEST(MovieDecoder, CinepakMovieDecodesToItsSize) {
  datakit::MovieClip clip;
  clip.codec = datakit::MovieVideoCodec::Cinepak;
  clip.with_sound = false;
  const auto m = movie_in_file(clip);
  ASSERT_TRUE(m);
  std::string error;
  auto decoder = plat::MovieDecoder::open(m->range, {22050, 8, 1}, error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_FALSE(decoder->info().has_audio);
  int frames = 0;
  while (auto f = decoder->next_frame()) {
    EXPECT_EQ(f->rgb.size(), 64u * 48u * 3u);
    ++frames;
  }
  EXPECT_EQ(frames, clip.frames);
}

TEST(MovieDecoder, BadRangesAndDamagedMoviesAreRefused) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  std::string error;
  struct Case {
    const char* what;
    plat::MovieByteRange range;
  };
  // The file goes on for 500 bytes after the movie, so length + 501 ends exactly one byte past its
  // end. The range of 900 bytes at offset 10 stops at 910, still inside the leading padding, so it
  // can be read but holds no movie.
  const std::vector<Case> cases = {
      {"range past the end of the file", {m->range.path, m->range.offset, m->range.length + 501}},
      {"range starting in the padding", {m->range.path, 10, 900}},
      {"missing file", {m->range.path + ".gone", 0, 10}},
      {"cut to its first 64 bytes", {m->range.path, m->range.offset, 64}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since a message left by the one before would satisfy the check that
    // the error is not empty.
    error.clear();
    EXPECT_FALSE(plat::MovieDecoder::open(c.range, {22050, 8, 1}, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// The movie service says why a movie does not open, so that the player above can tell a person: bytes that
// cannot be read from the file, or bytes read that hold no movie (a damaged one, a picture in its place).
TEST(MoviePlayback, TheServiceSaysWhyAMovieDoesNotOpen) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  std::vector<std::uint8_t> noise(4000);
  // A fixed seed makes the same noise on every run. Bits 16 to 23 are taken because the low bits
  // of such a generator repeat after very few steps.
  std::uint32_t seed = 12345;
  for (std::uint8_t& b : noise) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  datakit::adv::IndexedPicture picture(64, 48, 7);
  picture.palette = datakit::adv::ramp_palette();
  picture.fill_rect(10, 10, 30, 30, 200);
  const std::vector<std::uint8_t> bmp = datakit::adv::write_bmp(picture);
  // Noise and picture share one file: the noise fills bytes 0 to 3999 and the picture starts at
  // noise.size(), so the picture case also needs the offset to be respected.
  std::vector<std::uint8_t> others(noise);
  others.insert(others.end(), bmp.begin(), bmp.end());
  const std::string others_path = m->dir.write("others.bin", others).string();
  struct Case {
    const char* what;
    plat::MovieByteRange range;
    plat::MovieFault fault;
  };
  // The fault depends on whether the bytes could be read, not on how many there are: an empty
  // range at a good offset is NotAMovie, while one byte too many past the end is Unreadable. Keep
  // the missing file first, as cases[0] is used again below.
  const std::vector<Case> cases = {
      {"missing file", {m->range.path + ".gone", 0, 10}, plat::MovieFault::Unreadable},
      {"range past the end of the file",
       {m->range.path, m->range.offset, m->range.length + 501},
       plat::MovieFault::Unreadable},
      {"random bytes", {others_path, 0, noise.size()}, plat::MovieFault::NotAMovie},
      {"a picture in its place", {others_path, noise.size(), bmp.size()}, plat::MovieFault::NotAMovie},
      {"cut to its first 64 bytes", {m->range.path, m->range.offset, 64}, plat::MovieFault::NotAMovie},
      {"an empty range", {m->range.path, m->range.offset, 0}, plat::MovieFault::NotAMovie},
  };
  auto platform = headless();
  for (const Case& c : cases) {
    plat::MovieOpenError error;
    // The fault starts as the opposite of the expected one, so an open that fails without setting
    // it cannot pass by luck.
    error.fault =
        c.fault == plat::MovieFault::NotAMovie ? plat::MovieFault::Unreadable : plat::MovieFault::NotAMovie;
    EXPECT_FALSE(platform->movies()->open(c.range, error)) << c.what;
    EXPECT_EQ(error.fault, c.fault) << c.what << ": " << error.text;
    EXPECT_FALSE(error.text.empty()) << c.what;
  }
  // The missing file is named by its cause.
  plat::MovieOpenError missing;
  EXPECT_FALSE(platform->movies()->open(cases[0].range, missing));
  EXPECT_NE(missing.text.find("No such file"), std::string::npos) << missing.text;
}

TEST(MoviePlayback, FramesFollowTheVirtualClockAndTheSoundGoesToTheDevice) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  auto platform = headless();
  ASSERT_TRUE(platform->movies());
  plat::MovieOpenError error;
  auto movie = platform->movies()->open(m->range, error);
  ASSERT_TRUE(movie) << error.text;
  // The edges are left, top, right and bottom: 164 - 100 = 64 and 98 - 50 = 48, the movie's own
  // size.
  movie->set_frame({100, 50, 164, 98});
  movie->set_visible(true);
  movie->service();
  // A reference, not a copy: the same name shows the entries that are added while the loop below
  // runs.
  const auto& log = platform->movie_overlay().log();
  ASSERT_EQ(log.size(), 1u);  // the first frame shows before play
  EXPECT_EQ(log[0].hash, plat::frame_hash(datakit::movie_clip_frame(m->clip, 0)));
  EXPECT_EQ(log[0].frame, (plat::Rect{100, 50, 164, 98}));

  auto& clock = platform->virtual_clock();
  const std::uint32_t start = clock.now_ms();
  movie->play();
  EXPECT_TRUE(platform->headless_wave_out().is_open());
  // The limit of 3000 ms of virtual time ends the loop if the movie never stops. The clock moves
  // before each service call, so a frame can appear up to one 10 ms step late, which is the
  // tolerance used for the frame times below.
  while (movie->is_playing() && clock.now_ms() - start < 3000) {
    clock.advance(10);
    movie->service();
  }
  EXPECT_FALSE(movie->is_playing());
  EXPECT_NEAR(clock.now_ms() - start, 1000, 20);
  EXPECT_FALSE(platform->headless_wave_out().is_open());  // closed again at the end
  // Every frame was shown once, in order, within a service step of its time.
  ASSERT_EQ(log.size(), static_cast<std::size_t>(m->clip.frames));
  // Starts at 1 because frame 0 was logged before play, so its time does not count from start.
  // Together with the size check above, this shows that no frame was skipped or drawn twice.
  for (int i = 1; i < m->clip.frames; ++i) {
    EXPECT_EQ(log[i].hash, plat::frame_hash(datakit::movie_clip_frame(m->clip, i))) << i;
    EXPECT_NEAR(log[i].time_ms - start, i * 100, 10) << i;
  }
  // Almost the whole second of sound reached the device.
  EXPECT_GT(platform->headless_wave_out().played().size(), 20000u);
}

TEST(MoviePlayback, PauseHoldsTheTimeAndRewindGoesBackToTheFirstFrame) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  auto platform = headless();
  plat::MovieOpenError error;
  auto movie = platform->movies()->open(m->range, error);
  ASSERT_TRUE(movie) << error.text;
  movie->set_frame({0, 0, 64, 48});
  movie->set_visible(true);
  auto& clock = platform->virtual_clock();
  movie->play();
  // A single jump passes the starts of frames 1, 2 and 3 before service runs. At 350 ms the
  // picture must be frame 3, which covers 300 to 400 ms, so a late service catches up with the
  // clock.
  clock.advance(350);
  movie->service();
  movie->pause();
  EXPECT_FALSE(platform->headless_wave_out().is_open());
  const std::uint32_t held = movie->position_ms();
  EXPECT_EQ(held, 350u);
  // Time passes and service runs while the movie is paused; a position worked out from the clock
  // alone would now read 1350.
  clock.advance(1000);
  movie->service();
  EXPECT_EQ(movie->position_ms(), held);
  EXPECT_EQ(platform->movie_overlay().log().back().hash,
            plat::frame_hash(datakit::movie_clip_frame(m->clip, 3)));
  // No service call follows, so rewind itself must put frame 0 back on the overlay as well as
  // reset the position.
  movie->rewind();
  EXPECT_EQ(movie->position_ms(), 0u);
  EXPECT_FALSE(movie->is_playing());
  EXPECT_EQ(platform->movie_overlay().log().back().hash,
            plat::frame_hash(datakit::movie_clip_frame(m->clip, 0)));
  movie->set_visible(false);
  EXPECT_FALSE(platform->movie_overlay().showing());
}

TEST(MoviePlayback, WithoutADeviceTheMoviePlaysSilent) {
  const auto m = movie_in_file({});
  ASSERT_TRUE(m);
  std::string error;
  plat::headless::HeadlessConfig config;
  config.wave_out_fails = true;
  auto platform = plat::headless::HeadlessPlatform::create(config, error);
  plat::MovieOpenError open_error;
  auto movie = platform->movies()->open(m->range, open_error);
  ASSERT_TRUE(movie) << open_error.text;
  // Neither set_frame nor set_visible was called: playing needs no visible picture. The clock
  // alone drives the movie, so one step of 1200 ms passes its 1000 ms and a single service call
  // ends it, though the device never opened.
  movie->play();
  platform->virtual_clock().advance(1200);
  movie->service();
  EXPECT_FALSE(movie->is_playing());
  EXPECT_TRUE(platform->headless_wave_out().played().empty());
}

}  // namespace
