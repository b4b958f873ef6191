// The headless movie overlay: keeps the frame on show and logs every frame shown with its clock time and a
// hash of its pixels, so that tests can check which frames a movie showed and when.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/movie/movie.h"

namespace plat {

struct ShownMovieFrame {
  std::uint32_t time_ms = 0;
  Rect frame;
  std::uint64_t hash = 0;  // FNV-1a of the RGB bytes
};

class HeadlessMovieOverlay : public MovieOverlay {
 public:
  explicit HeadlessMovieOverlay(Clock& clock) : clock_(clock) {}
  void show_frame(Rect frame, int width, int height, std::span<const std::uint8_t> rgb) override;
  void hide() override { showing_ = false; }

  const std::vector<ShownMovieFrame>& log() const { return log_; }
  bool showing() const { return showing_; }
  // The frame on show (RGB triplets) and its size.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Clock& clock_;
  std::vector<ShownMovieFrame> log_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool showing_ = false;
};

// FNV-1a over the bytes.
std::uint64_t frame_hash(std::span<const std::uint8_t> bytes);

}  // namespace plat
