// One backend's set of services. A program makes one at start (see harness.h) and hands it to its title object;
// tests make a fresh headless one per test.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/midi/midi.h"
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
};

}  // namespace plat
