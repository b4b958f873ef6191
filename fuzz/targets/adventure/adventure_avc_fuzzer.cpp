// The adventure title's avc movie reader on any file, through the player's own movie state and rules: frame
// headers are taken by the player's end rule, records come through a small ring (so they wrap its end), the
// pictures are applied to a screen, never outside it, the rectangles shown stay on the screen, and the movie
// always ends within its frame count. What each picture made of the screen, written again by the movie
// writer's encoders (a line delta from the screen before, byte runs over the picture's lines), is decoded
// back to the same pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/media/avc_movie.h"
#include "datakit/adventure/avc_writer.h"
#include "fuzz/fuzz_check.h"

namespace {

bool OnScreen(const plat::Rect& r) {
  return r.empty() || (r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= 480);
}

constexpr std::size_t kLine = 640;

// The screen `before` the picture was applied and `after` it: the writer's line delta between them turns
// `before` into `after`, and its byte runs of the picture's lines redraw those lines.
void check_written_again(const vorrit::AvcFrameHeader& h, int lines, const std::vector<std::uint8_t>& before,
                         const std::vector<std::uint8_t>& after) {
  std::vector<std::uint8_t> replay = before;
  if (h.kind == vorrit::kAvcLineDelta) {
    FUZZ_CHECK(vorrit::ApplyLineDelta(datakit::adv::encode_line_delta(before, after), replay));
    FUZZ_CHECK(replay == after);
  }
  if (h.kind == vorrit::kAvcByteRuns) {
    const int whole = std::clamp(lines, 0, 480);
    FUZZ_CHECK(vorrit::ApplyByteRuns(datakit::adv::encode_byte_runs(after, whole), whole, replay));
    const auto redrawn = static_cast<long>(whole * kLine);
    FUZZ_CHECK(std::equal(replay.begin(), replay.begin() + redrawn, after.begin()));
    FUZZ_CHECK(std::equal(replay.begin() + redrawn, replay.end(), before.begin() + redrawn));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (size < vorrit::kAvcHeaderBytes) return 0;
  vorrit::AvcMovie movie;
  movie.ring = vorrit::AvcRing(4096);
  movie.header = vorrit::ParseAvcHeader(file.first<vorrit::kAvcHeaderBytes>());
  std::size_t at = vorrit::kAvcHeaderBytes;
  movie.ring.Start([&](std::span<std::uint8_t> into) {
    const std::size_t n = std::min(into.size(), size - at);
    std::copy_n(file.begin() + static_cast<long>(at), n, into.begin());
    at += n;
    return n;
  });
  std::vector<std::uint8_t> screen(640 * 480, 0);
  std::vector<std::uint8_t> before;
  vorrit::AvcFrameHeader h;
  int frames = 0;
  while (vorrit::TakeAvcFrameHeader(movie, h)) {
    ++frames;
    FUZZ_CHECK(frames <= movie.header.frame_count);
    FUZZ_CHECK(movie.frames_read == frames);
    if (h.sound != 0 && !movie.ring.Take(h.sound)) break;
    if (h.palette != 0 && !movie.ring.Take(vorrit::kAvcPaletteBytes)) break;
    const auto picture = movie.ring.Take(h.picture);
    if (!picture) break;
    FUZZ_CHECK(picture->size() == h.picture);
    if (h.kind == vorrit::kAvcLineDelta || h.kind == vorrit::kAvcByteRuns) {
      before = screen;
      if (h.kind == vorrit::kAvcLineDelta) vorrit::ApplyLineDelta(*picture, screen);
      if (h.kind == vorrit::kAvcByteRuns) vorrit::ApplyByteRuns(*picture, movie.header.lines, screen);
      check_written_again(h, movie.header.lines, before, screen);
    }
    const plat::Rect frame = vorrit::AvcFrameRect(h);
    const plat::Rect shown = vorrit::AvcShownRect(movie.changed, frame);
    FUZZ_CHECK(OnScreen(shown));
    // What was changed last time and what this frame changes are both shown again.
    const plat::Rect frame_on_screen = plat::intersect(frame, {0, 0, 640, 480});
    if (!frame_on_screen.empty())
      FUZZ_CHECK(shown.left <= frame_on_screen.left && shown.top <= frame_on_screen.top &&
                 shown.right >= frame_on_screen.right && shown.bottom >= frame_on_screen.bottom);
    movie.changed = frame;
    movie.ring.Refill(1500);
  }
  FUZZ_CHECK(frames <= std::max<int>(movie.header.frame_count, 0));
  return 0;
}
