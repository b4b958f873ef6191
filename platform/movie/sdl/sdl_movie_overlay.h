// Movie frames shown on the SDL window's movie layer, over the screen.
#pragma once

#include "platform/movie/movie.h"
#include "platform/sdl/sdl_display.h"

namespace plat::sdl {

class SdlMovieOverlay : public MovieOverlay {
 public:
  explicit SdlMovieOverlay(SdlDisplay& display) : display_(display) {}
  void show_frame(Rect frame, int width, int height, std::span<const std::uint8_t> rgb) override {
    display_.show_layer(SdlDisplay::Layer::Movie, frame, width, height, rgb);
  }
  void hide() override { display_.hide_layer(SdlDisplay::Layer::Movie); }

 private:
  SdlDisplay& display_;
};

}  // namespace plat::sdl
