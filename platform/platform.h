// One backend's set of services. A program makes one at start (see harness.h) and hands it to its title
// object; tests make a fresh headless one per test.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/screen/cursor.h"
#include "platform/dialogs.h"
#include "platform/screen/display.h"
#include "platform/input/events.h"
#include "platform/midi/midi.h"
#include "platform/movie/movie.h"
#include "platform/printer/printer.h"
#include "platform/wave_out.h"

namespace plat {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool headless() const = 0;
  virtual Clock& clock() = 0;
  virtual Display& display() = 0;
  virtual Events& events() = 0;
  virtual Cursor& cursor() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual WaveOut& wave_out() = 0;
  // The music device; a backend without one answers NoDevice to every open.
  virtual Midi& midi() {
    static NoMidi none;
    return none;
  }
  // Movies; null when the backend has no movie library (the titles then report that movies cannot start).
  virtual Movies* movies() { return nullptr; }
  // Printers; null when the backend has none.
  virtual Printers* printers() { return nullptr; }
};

}  // namespace plat
