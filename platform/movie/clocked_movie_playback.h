// Plays a decoded movie against the program's clock: the frame whose time has come is shown on the overlay,
// the sound goes to the wave-out device (opened when play starts, closed when it stops), and the movie stops
// by itself at its end. Both backends use it; the headless clock makes it decode by virtual time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/movie/movie.h"
#include "platform/movie/movie_decoder.h"
#include "platform/wave_out.h"

namespace plat {

class ClockedMoviePlayback : public MoviePlayback {
 public:
  // `wave_out` may be null (the movie plays silent), as it is when the device cannot be opened.
  ClockedMoviePlayback(std::unique_ptr<MovieDecoder> decoder, Clock& clock, WaveOut* wave_out,
                       MovieOverlay& overlay);
  ~ClockedMoviePlayback() override;

  const MovieInfo& info() const override { return decoder_->info(); }
  void set_frame(Rect frame) override;
  Rect frame() const override { return frame_; }
  void set_visible(bool visible) override;
  bool visible() const override { return visible_; }
  void play() override;
  void pause() override;
  void rewind() override;
  bool is_playing() const override { return playing_; }
  std::uint32_t position_ms() const override;
  void service() override;
  void redraw() override;

 private:
  void start_sound();
  void stop_sound();
  void feed_sound();

  std::unique_ptr<MovieDecoder> decoder_;
  Clock& clock_;
  WaveOut* wave_out_;
  MovieOverlay& overlay_;
  Rect frame_;
  bool visible_ = false;
  bool playing_ = false;
  std::uint32_t base_ms_ = 0;            // movie time when play started, or where it stands while paused
  std::uint32_t started_at_ = 0;         // clock time when play started
  std::optional<DecodedFrame> current_;  // the frame on show
  std::optional<DecodedFrame> pending_;  // the next frame, shown when its time comes
  bool current_shown_ = false;
  bool sound_open_ = false;
  std::uint64_t sound_next_ = 0;        // byte of the sound track queued next
  std::deque<WaveBuffer> sound_queue_;  // a deque keeps queued buffers in place while others come and go
};

}  // namespace plat
