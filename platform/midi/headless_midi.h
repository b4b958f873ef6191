// The music device of the headless backend: it renders nothing, but reads each file for its length, keeps a
// log of what it was asked to do and announces the end of a track (a MusicDone event) once the virtual clock
// has passed it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/events.h"
#include "platform/headless/virtual_clock.h"
#include "platform/midi/midi.h"

namespace plat::headless {

struct MidiLogEntry {
  enum class Kind : std::uint8_t { Open, Play, Stop, Close, End } kind;
  std::uint32_t time_ms = 0;
  std::string file;  // the file open at the time
  friend bool operator==(const MidiLogEntry&, const MidiLogEntry&) = default;
};

class HeadlessMidi : public Midi {
 public:
  HeadlessMidi(VirtualClock& clock, Events& events);
  ~HeadlessMidi() override;

  MidiResult open(const std::string& path) override;
  MidiResult play() override;
  void stop() override;
  void close() override;
  bool playing() override;

  // Makes the next opens fail with NoDevice, as a machine without a sound font does.
  void set_no_device(bool none) { no_device_ = none; }
  const std::vector<MidiLogEntry>& log() const { return log_; }

 private:
  struct ListenerLink;
  void note(MidiLogEntry::Kind kind);
  void check_end(std::uint32_t now);

  VirtualClock& clock_;
  Events& events_;
  std::shared_ptr<ListenerLink> link_;
  bool no_device_ = false;
  std::string file_;
  std::uint32_t length_ms_ = 0;
  bool playing_ = false;
  std::uint32_t started_ = 0;
  std::vector<MidiLogEntry> log_;
};

}  // namespace plat::headless
