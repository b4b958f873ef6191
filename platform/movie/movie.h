// Movies kept as a byte range inside a larger file (an item of a movie resource file), played against the
// program's clock: frames go to a true-colour overlay over a rectangle of the screen, sound to the wave-out
// device while the movie plays.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/types.h"

namespace plat {

// Where a movie's bytes are: `length` bytes of the file at `path`, from `offset` on. Offsets inside the movie
// count from the start of the range.
struct MovieByteRange {
  std::string path;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

struct MovieInfo {
  int width = 0;  // of the decoded picture; 0 for a movie without video
  int height = 0;
  std::uint32_t duration_ms = 0;
  bool has_video = false;
  bool has_audio = false;
};

// Shows decoded frames over the screen. The frame is `width` x `height` RGB triplets, row by row.
class MovieOverlay {
 public:
  virtual ~MovieOverlay() = default;
  virtual void show_frame(Rect frame, int width, int height, std::span<const std::uint8_t> rgb) = 0;
  // Takes the overlay away; the screen beneath shows again.
  virtual void hide() = 0;
};

// One opened movie. Time moves only while it plays; the frame due at the current time is shown and its sound
// queued whenever `service` runs (once per pass of the program's loop).
class MoviePlayback {
 public:
  virtual ~MoviePlayback() = default;
  virtual const MovieInfo& info() const = 0;
  // The rectangle of the screen the movie is shown in (its picture is scaled to fill it).
  virtual void set_frame(Rect frame) = 0;
  virtual Rect frame() const = 0;
  // A hidden movie keeps its time but shows nothing.
  virtual void set_visible(bool visible) = 0;
  virtual bool visible() const = 0;
  // Plays from the current time at normal speed; at the end it stops by itself.
  virtual void play() = 0;
  // Stops at the current time and silences the sound.
  virtual void pause() = 0;
  // Goes back to time 0 (paused or playing as before).
  virtual void rewind() = 0;
  virtual bool is_playing() const = 0;
  virtual std::uint32_t position_ms() const = 0;
  virtual void service() = 0;
  // Shows the current frame again (after the screen beneath was redrawn).
  virtual void redraw() = 0;
};

// Why a movie did not open: the player above tells a person what to do about each differently.
enum class MovieFault : std::uint8_t {
  NoDecoder,   // the movie library is not there or does not load: no movie can be played
  Unreadable,  // the movie's bytes cannot be read from its file (the file is gone, or shorter than the range)
  NotAMovie,   // the bytes are read but hold no movie that can be played (damaged, or something else)
};

struct MovieOpenError {
  MovieFault fault = MovieFault::NotAMovie;
  std::string text;  // what failed, in the platform's words (the module or file and the cause)
};

class Movies {
 public:
  virtual ~Movies() = default;
  // nullptr with `error` set when there is no movie library, or the range cannot be read or holds no
  // playable movie.
  virtual std::unique_ptr<MoviePlayback> open(const MovieByteRange& range, MovieOpenError& error) = 0;
};

}  // namespace plat
