/*
 * Plays a track as bookkeeping on the virtual clock: open() parses the file for its length, play()
 * notes the start time, and the track is over once the clock has reached start plus length. That
 * check runs both from the clock's listener and from playing(); whichever gets there first logs
 * the end and posts MusicDone. A track stopped before then posts no event.
 */
#include "platform/midi/headless_midi.h"

#include "platform/files/files.h"
#include "platform/midi/midi_file.h"

namespace plat::headless {

// Shared with the clock's listener, which keeps its own reference: it may run after the device is
// gone, and then finds a null pointer here.
struct HeadlessMidi::ListenerLink {
  HeadlessMidi* device = nullptr;
};

HeadlessMidi::HeadlessMidi(VirtualClock& clock, Events& events)
    : clock_(clock), events_(events), link_(std::make_shared<ListenerLink>()) {
  link_->device = this;
  clock_.add_listener([link = link_](std::uint32_t now) {
    if (link->device != nullptr) link->device->check_end(now);
  });
}

HeadlessMidi::~HeadlessMidi() {
  link_->device = nullptr;
}

MidiResult HeadlessMidi::open(const std::string& path) {
  close();
  if (no_device_) return MidiResult::NoDevice;
  const auto bytes = read_file(path);
  if (!bytes) return MidiResult::NotFound;
  std::string error;
  const auto info = read_midi_file(*bytes, error);
  if (!info) return MidiResult::BadFile;
  file_ = path;
  length_ms_ = info->length_ms;
  note(MidiLogEntry::Kind::Open);
  return MidiResult::Ok;
}

MidiResult HeadlessMidi::play() {
  if (file_.empty()) return MidiResult::NotOpen;
  started_ = clock_.now_ms();
  playing_ = true;
  note(MidiLogEntry::Kind::Play);
  return MidiResult::Ok;
}

void HeadlessMidi::stop() {
  if (!playing_) return;
  playing_ = false;
  note(MidiLogEntry::Kind::Stop);
}

void HeadlessMidi::close() {
  if (file_.empty()) return;
  stop();
  // Logged before the name is cleared, because each entry copies file_.
  note(MidiLogEntry::Kind::Close);
  file_.clear();
}

bool HeadlessMidi::playing() {
  check_end(clock_.now_ms());
  return playing_;
}

void HeadlessMidi::note(MidiLogEntry::Kind kind) {
  log_.push_back({kind, clock_.now_ms(), file_});
}

void HeadlessMidi::check_end(std::uint32_t now) {
  if (!playing_ || !time_reached(now, started_ + length_ms_)) return;
  playing_ = false;
  log_.push_back({MidiLogEntry::Kind::End, now, file_});
  Event done;
  done.type = EventType::MusicDone;
  done.time_ms = now;
  events_.post(done);
}

}  // namespace plat::headless
