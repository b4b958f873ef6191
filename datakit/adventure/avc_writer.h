// Writes avc movies: the header, then frames of a header, sound, an optional palette and a picture change
// (byte runs over whole lines, or a line delta from the picture before). Knobs make broken variants.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace datakit::adv {

struct AvcFrameSpec {
  std::uint16_t kind = 0;              // 0 none, 1 uncompressed, 2 line delta, 3 byte runs, others bad
  std::optional<std::uint16_t> index;  // the frame's number (default: its place in the movie)
  std::vector<std::uint8_t> sound;
  std::optional<std::vector<std::uint8_t>> palette;  // 768 RGB bytes
  std::vector<std::uint8_t> picture;
  std::int16_t left = 0, top = 0, right = 640, bottom = 480;
  std::optional<std::uint32_t> sound_size;    // a header value other than the sound's length
  std::optional<std::uint32_t> picture_size;  // a header value other than the picture's length
};

struct AvcOptions {
  std::optional<std::int16_t> frame_count;
  std::int16_t lines = 480;  // lines of a byte-run picture
  std::size_t cut_to = 0;    // cut the file to this many bytes (0: whole)
};

// Byte runs for the first `lines` lines of a 640-wide picture, top row first.
std::vector<std::uint8_t> encode_byte_runs(const std::vector<std::uint8_t>& screen, int lines);
// A line delta that turns the 640 x 480 picture `before` into `after`.
std::vector<std::uint8_t> encode_line_delta(const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after);

std::vector<std::uint8_t> write_avc(const std::vector<AvcFrameSpec>& frames, const AvcOptions& options = {});

}  // namespace datakit::adv
