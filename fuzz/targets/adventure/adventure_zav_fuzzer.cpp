// The adventure title's zav clip reader on any file: every frame the table or the walk reaches is read,
// unpacked and drawn on a screen without touching memory outside the file, the pixels or the screen. The
// unpacked pixels, packed again by the clip writer's PackBits, unpack to every pixel and the same values.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "adventure/media/sprite_blit.h"
#include "adventure/media/zav_clip.h"
#include "datakit/adventure/zav_writer.h"
#include "fuzz/fuzz_check.h"

namespace {

void draw(const vorrit::ZavFrame& frame, std::span<const std::uint8_t> file,
          std::vector<std::uint8_t>& screen) {
  const vorrit::ZavFrameHeader& h = frame.header;
  if (!h.has_picture()) return;
  FUZZ_CHECK(frame.packed.data() >= file.data() &&
             frame.packed.data() + frame.packed.size() <= file.data() + file.size());
  std::vector<std::uint8_t> pixels(std::size_t{h.width} * h.height);
  FUZZ_CHECK(pixels.size() == h.unpacked);
  FUZZ_CHECK(vorrit::UnpackZavPixels(frame.packed, pixels) <= pixels.size());
  // Unpacking fills the last pixel from the one before, so a second round changes nothing.
  std::vector<std::uint8_t> again(pixels.size(), 0xA5);
  FUZZ_CHECK(vorrit::UnpackZavPixels(datakit::adv::pack_bits(pixels), again) == pixels.size());
  FUZZ_CHECK(again == pixels);
  vorrit::BlitKeyed(pixels, screen, h.x, h.y, h.width, h.height, vorrit::kTransparent,
                    vorrit::BlitMode::Draw);
  vorrit::BlitKeyed(pixels, screen, -h.x, 470 - h.y, h.width, h.height, vorrit::kTransparent,
                    vorrit::BlitMode::Erase);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto clip = vorrit::ZavClip::Parse(std::vector<std::uint8_t>(data, data + size), error);
  if (!clip) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(clip->frame_count() >= 1 && clip->frame_count() <= vorrit::kZavMostFrames);
  std::vector<std::uint8_t> screen(640 * 480, 0);
  const auto bytes = clip->bytes();
  vorrit::ZavFrame frame;
  for (int i = 0; i < clip->frame_count(); ++i) {
    const auto position = clip->FramePosition(i);
    if (position && clip->FrameAt(*position, frame) == vorrit::ZavFrameError::None)
      draw(frame, bytes, screen);
  }
  // Walking frame after frame, as a channel steps.
  auto position = clip->FramePosition(0);
  for (int i = 0; position && i < clip->frame_count(); ++i) {
    if (clip->FrameAt(*position, frame) != vorrit::ZavFrameError::None) break;
    draw(frame, bytes, screen);
    FUZZ_CHECK(frame.next > *position && frame.next <= bytes.size());
    position = frame.next;
  }
  if (const auto last = clip->LastFramePosition();
      last && clip->FrameAt(*last, frame) == vorrit::ZavFrameError::None)
    draw(frame, bytes, screen);
  return 0;
}
