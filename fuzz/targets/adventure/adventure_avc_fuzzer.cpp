// The adventure title's avc movie reader on any file: frames are taken through a small ring (so records wrap
// its end) and their pictures applied to a screen, never outside it, and the movie always ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/media/avc_movie.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (size < vorrit::kAvcHeaderBytes) return 0;
  const vorrit::AvcHeader header = vorrit::ParseAvcHeader(file.first<vorrit::kAvcHeaderBytes>());
  std::size_t at = vorrit::kAvcHeaderBytes;
  vorrit::AvcRing ring(4096);
  ring.Start([&](std::span<std::uint8_t> into) {
    const std::size_t n = std::min(into.size(), size - at);
    std::copy_n(file.begin() + static_cast<long>(at), n, into.begin());
    at += n;
    return n;
  });
  std::vector<std::uint8_t> screen(640 * 480, 0);
  for (int frame = 0; frame < header.frame_count; ++frame) {
    const auto head = ring.Take(vorrit::kAvcFrameHeaderBytes);
    if (!head) break;
    const vorrit::AvcFrameHeader h = vorrit::ParseAvcFrameHeader(head->first<vorrit::kAvcFrameHeaderBytes>());
    if (h.sound != 0 && !ring.Take(h.sound)) break;
    if (h.palette != 0 && !ring.Take(vorrit::kAvcPaletteBytes)) break;
    const auto picture = ring.Take(h.picture);
    if (!picture) break;
    FUZZ_CHECK(picture->size() == h.picture);
    if (h.kind == vorrit::kAvcLineDelta) vorrit::ApplyLineDelta(*picture, screen);
    if (h.kind == vorrit::kAvcByteRuns) vorrit::ApplyByteRuns(*picture, header.lines, screen);
    ring.Refill(1500);
  }
  return 0;
}
