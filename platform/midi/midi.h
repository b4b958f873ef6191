// The music device: one standard MIDI file at a time, opened, played once from its start, stopped and closed.
// The end of a track is announced by a MusicDone event in the input queue.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class MidiResult : std::uint8_t {
  Ok,
  NoDevice,  // no synthesiser (for instance no General MIDI sound font)
  NotFound,  // the file cannot be read
  BadFile,   // the file is not a standard MIDI file
  NotOpen,   // play without a file opened
};

class Midi {
 public:
  virtual ~Midi() = default;
  // Loads a file, closing any file opened before.
  virtual MidiResult open(const std::string& path) = 0;
  // Plays the opened file from its start.
  virtual MidiResult play() = 0;
  // Stops playing; the file stays open.
  virtual void stop() = 0;
  // Stops and forgets the file.
  virtual void close() = 0;
  virtual bool playing() = 0;
};

// A device that has no synthesiser: every open answers NoDevice, and nothing plays.
class NoMidi : public Midi {
 public:
  MidiResult open(const std::string&) override { return MidiResult::NoDevice; }
  MidiResult play() override { return MidiResult::NotOpen; }
  void stop() override {}
  void close() override {}
  bool playing() override { return false; }
};

}  // namespace plat
