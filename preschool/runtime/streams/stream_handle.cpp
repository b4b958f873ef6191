#include "preschool/runtime/streams/stream_handle.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/files/byte_reader.h"

namespace pebbrin {

namespace {

constexpr int kSoundStartLead = 150;  // sound chunks are started this early
constexpr int kPictureLead = 75;      // other chunks need reading this long before they are due
constexpr int kBytesPerMsRead = 200;
constexpr int kStartDelay = 300;  // a started stream's playing time 0 lies this far ahead
constexpr int kOpenDelay = 250;
constexpr int kClockJump = 2000;  // later than this, the stream's clock moves instead of catching up
constexpr int kLateSound = 200;
constexpr int kCacheLead = 150;      // a reference read while pumping: the next chunk is further away
constexpr int kCacheLoadLead = 150;  // references loaded on request: at least this far from their time
constexpr std::uint32_t kMaxChunkLength = 8u << 20;  // far above a 640x480 picture with its palette

bool special_kind(int kind) {
  return kind >= 1 && kind <= 5;
}

// Counts a re-entry of the player while it runs.
struct nesting_guard {
  explicit nesting_guard(int& depth) : depth_(depth) { ++depth_; }
  ~nesting_guard() { --depth_; }
  int& depth_;
};

}  // namespace

std::size_t memory_stream_source::read(std::span<std::uint8_t> buffer) {
  const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
  position_ += count;
  return count;
}

STREAM_HANDLE::STREAM_HANDLE(stream_services services, std::uint32_t id)
    : services_(std::move(services)), id_(id) {}

std::int32_t STREAM_HANDLE::elapsed() const {
  return static_cast<std::int32_t>(now() - start_time_);
}

void STREAM_HANDLE::fail(const std::string& text) {
  if (services_.show_message) services_.show_message(text);
  if (state_ != kStreamKilled) {
    state_ = kStreamKilled;
    restore_palette();
    release_buffers();
    source_.reset();
    if (services_.sound) services_.sound->release_stream(id_);
  }
}

void STREAM_HANDLE::damaged(const std::string& name, const std::string& cause, const std::string& text) {
  if (services_.damaged) services_.damaged(name, cause);
  fail(text);
}

bool STREAM_HANDLE::open_stream(const std::string& name, std::uint32_t read_limit) {
  source_ = services_.open ? services_.open(name) : nullptr;
  if (!source_) {
    state_ = kStreamKilled;
    return false;
  }
  std::vector<std::uint8_t> header(kWfHeaderSize);
  const std::size_t got = source_->read(header);
  header.resize(got);
  if (got < kWfHeaderSize) {
    if (services_.damaged)
      services_.damaged(name, "its header is cut short: " + std::to_string(got) + " of " +
                                  std::to_string(kWfHeaderSize) + " bytes");
    char text[48];
    std::snprintf(text, sizeof text, "Invalid container read:%ld", static_cast<long>(got));
    if (services_.show_message) services_.show_message(text);
  }
  std::string error;
  const auto parsed = parse_wf_header(header, error);
  if (!parsed) {
    // A short header is never compared on bytes that were not read: it is not a stream.
    damaged(name, "it does not begin with a stream header", "invalid stream header");
    return false;
  }
  version_ = parsed->version;
  body_offset_ = wf_body_offset(version_, debug_switches().bitmap_variant);
  name_ = name;
  read_limit_ = read_limit;
  start_time_ = now() + kOpenDelay;
  total_late_ = 0;
  release_buffers();
  eof_ = false;
  pending_header_ = false;
  spit_ = shown_any_ = first_skipped_ = false;
  first_pending_ = true;
  sound_started_ = false;
  first_picture_time_.reset();
  last_picture_time_.reset();
  picture_step_.reset();
  state_ = kStreamOpened;
  log("-OS:" + name + "-");
  return true;
}

void STREAM_HANDLE::release_buffers() {
  buffer_.clear();
  buffered_bytes_ = 0;
  picture_.reset();
  picture_extra_ = {};
}

int STREAM_HANDLE::pump_stream(int mode) {
  if (state_ == kStreamKilled || !source_) return kPumpFailed;
  if (!eof_) {
    if (mode == 1 && !buffer_.empty()) {
      const wf_chunk& head = buffer_.front();
      const std::int64_t due = std::int64_t{head.time} - elapsed();
      if (due < (head.is_sound() ? kSoundStartLead : kPictureLead)) return kPumpLater;
    }
    if (!pending_header_) {
      std::uint8_t header[kChunkHeaderSize];
      if (source_->read(header) < kChunkHeaderSize) {
        eof_ = true;
      } else {
        std::copy_n(header, 4, pending_tag_.begin());
        pending_length_ = plat::load_le32(header + 4);
        pending_header_ = true;
      }
    }
  }
  if (eof_) return buffer_.empty() ? kPumpExhausted : kPumpLater;

  if (mode != -1) {
    const auto sound =
        std::find_if(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_sound(); });
    if (sound != buffer_.end() &&
        std::int64_t{sound->time} - elapsed() < std::int64_t{pending_length_} / kBytesPerMsRead)
      return kPumpLater;
  }
  if (buffered_bytes_ > read_limit_) return kPumpLater;

  // The chunk must lie within the file, and be of a size a stream can hold, before anything is allocated.
  if (pending_length_ < kDataHeaderSize || pending_length_ > source_->remaining() ||
      pending_length_ > kMaxChunkLength) {
    damaged(name_,
            "a chunk's length of " + std::to_string(pending_length_) + " bytes does not fit the stream",
            "invalid .wf chunk");
    return kPumpFailed;
  }
  std::vector<std::uint8_t> data(pending_length_);
  if (source_->read(data) < data.size()) {
    eof_ = true;
    return kPumpFailed;
  }
  const std::uint16_t extra_size = static_cast<std::uint16_t>(data[10] | data[11] << 8);
  std::string extra;
  if (extra_size != 0) {
    if (extra_size > source_->remaining()) {
      damaged(name_, "a chunk's extra text runs past the end of the stream", "error reading .wf extra data");
      return kPumpFailed;
    }
    extra.resize(extra_size);
    source_->read(std::span(reinterpret_cast<std::uint8_t*>(extra.data()), extra.size()));
  }
  std::string error;
  auto chunk = parse_wf_chunk(pending_tag_, data, extra, body_offset_, error);
  if (!chunk) {
    damaged(name_, error, "invalid .wf chunk: " + error);
    return kPumpFailed;
  }
  buffered_bytes_ += chunk->length;
  buffer_.push_back(std::move(*chunk));
  pending_header_ = false;
  if (const wf_chunk& read = buffer_.back(); read.is_picture()) {
    if (!first_picture_time_) first_picture_time_ = read.time;
    // Only a forward step is a pace; pictures out of time order leave the last step as it was.
    if (last_picture_time_ && read.time > *last_picture_time_)
      picture_step_ = read.time - *last_picture_time_;
    last_picture_time_ = read.time;
  }
  // A referenced picture is read into the frame cache now, while there is time before the next chunk.
  const wf_chunk& added = buffer_.back();
  if (tag_is(added.tag, "BMPM") && !buffer_.front().is_sound() &&
      std::int64_t{buffer_.front().time} - elapsed() > kCacheLead && services_.cached_picture)
    services_.cached_picture(added.reference);
  return kPumpRead;
}

bool STREAM_HANDLE::sound_chunk_startable(const wf_chunk& chunk, std::int32_t elapsed_ms) {
  const int factor = services_.display_factor;
  const std::int64_t due = std::int64_t{chunk.time} - elapsed_ms;
  if (services_.sound->stream_sound_queued(id_)) return due < factor / 4 + 100;
  if (services_.sound->effect_running()) return elapsed_ms + factor > static_cast<std::int64_t>(chunk.time);
  return due < kSoundStartLead;
}

void STREAM_HANDLE::start_sound(wf_chunk& chunk, std::int32_t /*elapsed_ms*/) {
  const std::uint32_t time = chunk.time;
  services_.sound->play_sound_chunk(id_, std::move(chunk.sound));
  const std::int64_t lateness = std::int64_t{elapsed()} - time;
  if (lateness > kLateSound) {
    start_time_ += static_cast<std::uint32_t>(lateness / 8);
    log("LATE");
  }
  if (!sound_started_ && lateness > 0) log("FIRST LATE" + std::to_string(lateness) + "-");
  if (lateness > 0) total_late_ += lateness;
  sound_started_ = true;
}

void STREAM_HANDLE::top_up() {
  if (host_) {
    // A host stream reads only a little ahead, and hands its last picture to the host's still once.
    const auto no_sound = [this] {
      return std::none_of(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_sound(); });
    };
    while (!eof_ && state_ != kStreamKilled && buffer_.size() < 3 && no_sound())
      if (pump_stream(0) != kPumpRead) break;
    if (!eof_ || !arrival_.empty() || host_still_given_) return;
    const auto pictures =
        std::count_if(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_picture(); });
    if (pictures != 1) return;
    const auto last =
        std::find_if(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_picture(); });
    if (!last->picture || !last->extra.arrival.empty()) return;
    host_still_given_ = true;
    if (services_.host_picture) services_.host_picture(id_, last->picture, x_ + last->x, y_ + last->y);
    return;
  }
  if (!eof_) return;
  // The last picture of an exhausted stream is marked as such; it is never skipped.
  for (auto it = buffer_.rbegin(); it != buffer_.rend(); ++it) {
    if (!it->is_picture()) continue;
    if (!special_kind(it->kind)) it->kind = 2;
    break;
  }
}

bool STREAM_HANDLE::select_picture(wf_chunk& chunk) {
  if (!chunk.extra.arrival.empty()) {
    arrival_ = chunk.extra.arrival;
    log("-AR:" + arrival_ + "-");
  }
  if (chunk.kind == 1 && !tag_is(chunk.tag, "BMPM")) {  // a palette change keeps the picture
    take_palette(chunk);
    return false;
  }
  if (tag_is(chunk.tag, "BMPM")) {
    auto cached = services_.cached_picture ? services_.cached_picture(chunk.reference) : nullptr;
    if (!cached) {
      // A frame that is there but cannot be read is told once by the service; the stream goes on without it.
      if (services_.unreadable && services_.unreadable(chunk.reference)) return false;
      // A frame whose bytes cannot be right is its stream's damage, told (by the service) as that.
      if (services_.damaged && services_.cached_picture_damage)
        if (const std::optional<std::string> cause = services_.cached_picture_damage(chunk.reference))
          services_.damaged(name_, *cause);
      // A kind-5 frame is a background picture of the cache; any other reference a frame of an animation.
      const char* what = chunk.kind == 5 ? "Cant get background cache file " : "Cant get cache file ";
      if (services_.show_message) services_.show_message(what + chunk.reference);
      return false;
    }
    picture_ = std::move(cached);
  } else {
    picture_ = chunk.picture;
  }
  picture_kind_ = chunk.kind;
  picture_x_ = chunk.x;
  picture_y_ = chunk.y;
  picture_extra_ = chunk.extra;
  return true;
}

void STREAM_HANDLE::take_palette(const wf_chunk& chunk) {
  // Only a picture with a colour table of its own brings colours; one in the current palette has none.
  if (!chunk.picture || chunk.picture->palette_indices || !services_.select_palette) return;
  plat::Palette palette{};
  const auto& colours = chunk.picture->colours;
  std::copy_n(colours.begin(), std::min(colours.size(), palette.size()), palette.begin());
  auto before = services_.select_palette(palette);
  if (!palette_taken_) palette_before_ = std::move(before);
  palette_taken_ = true;
}

void STREAM_HANDLE::restore_palette() {
  if (!palette_taken_) return;
  palette_taken_ = false;
  if (services_.select_palette) services_.select_palette(palette_before_);
  palette_before_.reset();
}

int STREAM_HANDLE::play(bool background) {
  if (state_ == kStreamKilled) {
    if (services_.show_message) services_.show_message("ERROR: Playing a killed stream!!");
    return kPlayError;
  }
  if (nesting_ > 0) return kPlayBusy;
  const nesting_guard guard(nesting_);
  const int factor = services_.display_factor;

  if (state_ == kStreamOpened) {
    if (background) return kPlayNothing;
    state_ = kStreamPlaying;
    start_time_ = now();
    while (buffer_.empty() && pump_stream(-1) == kPumpRead) {
    }
    if (state_ == kStreamKilled) return kPlayError;
    top_up();
    start_time_ = round_start_ ? *round_start_ : now() + kStartDelay;
    round_start_.reset();
    if (services_.started) services_.started(start_time_);
  }

  services_.sound->service_slots();
  while (buffer_.empty() && pump_stream(0) == kPumpRead) {
  }
  if (state_ == kStreamKilled) return kPlayError;
  top_up();

  if (buffer_.empty()) {
    if (background) {
      pump_stream(0);
      return kPlayServed;
    }
    if (eof_) return kill_stream() == 0 ? kPlayStreamEnded : kPlayNothing;
    return kPlayNothing;
  }

  // Sound at the head.
  if (buffer_.front().is_sound() && elapsed() >= 0 && sound_chunk_startable(buffer_.front(), elapsed())) {
    wf_chunk chunk = std::move(buffer_.front());
    buffer_.pop_front();
    buffered_bytes_ -= chunk.length;
    start_sound(chunk, elapsed());
    while (!eof_) {
      if (!buffer_.empty() && std::int64_t{buffer_.front().time} - elapsed() < kSoundStartLead) break;
      if (pump_stream(0) != kPumpRead) break;
    }
    if (state_ == kStreamKilled) return kPlayError;
    top_up();
    if (eof_ && buffer_.empty()) {
      if (background) return kPlayNothing;
      return kill_stream() == 0 ? kPlayStreamEnded : kPlayNothing;
    }
  }
  if (background) return kPlayNothing;

  // Pictures are handled in the foreground only.
  for (int i = buffer_.size() < 3 ? 2 : 1; i > 0; --i) pump_stream(0);
  if (buffer_.empty() && !eof_) pump_stream(0);
  top_up();
  for (int mode = 0;; mode = 1) {
    if (state_ == kStreamKilled) return kPlayError;
    if (std::any_of(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_sound(); })) break;
    if (!buffer_.empty() && std::int64_t{buffer_.front().time} - elapsed() < factor / 2) break;
    if (pump_stream(mode) != kPumpRead) break;
  }
  if (state_ == kStreamKilled) return kPlayError;
  if (buffer_.empty()) return kPlayNothing;

  wf_chunk& head = buffer_.front();
  const std::int32_t now_elapsed = elapsed();
  if (head.is_sound()) return std::int64_t{head.time} - now_elapsed < factor ? kPlayServed : kPlayNothing;

  // Skipping a late picture.
  const bool first = first_pending_;
  const std::int64_t lateness = std::int64_t{now_elapsed} - head.time;
  const bool kept = (spit_ && !first) || eof_ || special_kind(head.kind);
  bool skip = false;
  const debug_flags& switches = debug_switches();
  // The stream aid lets only the first picture be skipped.
  if (!kept && !(switches.stream_aid && !first)) {
    const auto sound =
        std::find_if(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_sound(); });
    if (sound != buffer_.end() && std::int64_t{sound->time} - now_elapsed < factor - switches.speed_factor)
      skip = true;
    if (lateness >= (300 - factor / 2) / 2 + switches.speed_factor) skip = true;
  }
  bool forced = false;
  if (skip && !shown_any_ && first_skipped_ && !first) {
    skip = false;
    forced = true;
    spit_ = true;
    log("-SPIT-");
  }
  if (skip) {
    if (first) first_skipped_ = true;
    first_pending_ = false;
    if (lateness > kClockJump) {
      start_time_ += static_cast<std::uint32_t>(lateness);
      if (services_.redraw) services_.redraw();
    }
    ++skip_count_;
    buffered_bytes_ -= head.length;
    buffer_.pop_front();
    if (buffer_.size() < 5 &&
        std::none_of(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return c.is_sound(); }))
      pump_stream(0);
    return kPlayServed;
  }

  // Showing.
  if (!forced && std::int64_t{head.time} - now_elapsed >= factor / 4) return kPlayNothing;
  if (head.kind == 4 && host_ && head.picture && services_.host_picture) {
    // The host's picture changes here: it goes to the host's still, and the stream selects nothing.
    services_.host_picture(id_, head.picture, x_ + head.x, y_ + head.y);
    first_pending_ = false;
    buffered_bytes_ -= head.length;
    buffer_.pop_front();
    if (eof_ && buffer_.empty()) return kill_stream() == 0 ? kPlayStreamEnded : kPlayNothing;
    return kPlayNothing;
  }
  const bool picture = head.is_picture() && select_picture(head);
  first_pending_ = false;
  spit_ = false;
  buffered_bytes_ -= head.length;
  buffer_.pop_front();
  if (picture) {
    shown_any_ = true;
    ++serial_;
    return kPlayNewPicture;
  }
  if (eof_ && buffer_.empty()) return kill_stream() == 0 ? kPlayStreamEnded : kPlayNothing;
  return kPlayNothing;
}

int STREAM_HANDLE::kill_stream(bool allow_arrival) {
  const bool was_live = state_ != kStreamKilled;
  if (was_live) {
    log("KILL");
    if (services_.log_lateness) log("TotLate:" + std::to_string(total_late_) + ".");
    state_ = kStreamKilled;
    restore_palette();
    release_buffers();
    source_.reset();
    if (services_.sound) services_.sound->release_stream(id_);
    if (services_.ended) services_.ended();
  }
  std::string next = allow_arrival ? arrival_ : std::string{};
  arrival_.clear();
  // A host stream that named no arrival asks the host which stream comes next (only once per end).
  if (next.empty() && allow_arrival && was_live && host_ && services_.host_arrival)
    next = services_.host_arrival(id_);
  // Only the stream that follows at once may take a round's start.
  const std::optional<std::uint32_t> round = std::exchange(round_start_, std::nullopt);
  if (!next.empty() && arrivals_ < kMaxArrivals) {
    ++arrivals_;
    if (open_stream(next, read_limit_)) {
      host_still_given_ = false;
      round_start_ = round;
      return 1;
    }
    if (services_.lost) services_.lost(next);
    // One that is there but cannot be read is told as that (once) by the service, not as missing.
    const bool unreadable = services_.unreadable && services_.unreadable(next);
    if (!unreadable && services_.show_message) services_.show_message(next + " arrival file doesn't exist");
    if (host_ && services_.host_arrival_unshown) services_.host_arrival_unshown(id_);
  }
  if (was_live && host_ && services_.host_released) services_.host_released(id_);
  return 0;
}

bool STREAM_HANDLE::go_round() {
  if (!picture_step_ || !first_picture_time_ || !last_picture_time_) return false;
  if (*last_picture_time_ < *first_picture_time_) return false;
  // The next round's first picture is due where this round's next picture would have been.
  round_start_ = start_time_ + *last_picture_time_ + *picture_step_ - *first_picture_time_;
  return true;
}

bool STREAM_HANDLE::merge_stream_sounds() {
  if (buffer_.size() < 2 || !buffer_[0].is_sound() || !buffer_[1].is_sound()) return false;
  auto& first = buffer_[0].sound;
  const auto& second = buffer_[1].sound;
  first.insert(first.end(), second.begin(), second.end());
  buffer_[0].sound_bytes = static_cast<std::uint32_t>(first.size());
  buffer_.erase(buffer_.begin() + 1);
  return true;
}

bool STREAM_HANDLE::stream_has_pending_cache_picture() const {
  return std::any_of(buffer_.begin(), buffer_.end(), [](const wf_chunk& c) { return tag_is(c.tag, "BMPM"); });
}

void STREAM_HANDLE::load_stream_cache_pictures(bool all) {
  if (!services_.cached_picture) return;
  for (const wf_chunk& c : buffer_) {
    if (!tag_is(c.tag, "BMPM")) continue;
    if (!all && std::int64_t{c.time} - elapsed() < kCacheLoadLead) continue;
    services_.cached_picture(c.reference);
  }
}

STREAM_HANDLE::frame STREAM_HANDLE::stream_frame_picture() {
  frame f;
  f.picture = picture_;
  f.x = x_ + picture_x_;
  f.y = y_ + picture_y_;
  f.priority = priority_;
  f.cx = picture_extra_.cx;
  f.cy = picture_extra_.cy;
  f.cz = picture_extra_.cz;
  f.kind = picture_kind_;
  f.serial = serial_;
  return f;
}

std::optional<STREAM_HANDLE::frame> STREAM_HANDLE::stream_first_picture() {
  if (state_ == kStreamKilled) return std::nullopt;
  if (state_ == kStreamOpened) {
    state_ = kStreamPlaying;
    start_time_ = now();
  }
  for (;;) {
    while (!buffer_.empty() && !buffer_.front().is_picture()) {
      buffered_bytes_ -= buffer_.front().length;
      buffer_.pop_front();
    }
    if (!buffer_.empty()) break;
    if (pump_stream(-1) != kPumpRead) return std::nullopt;
  }
  wf_chunk& first = buffer_.front();
  frame f;
  f.picture = first.picture;
  if (tag_is(first.tag, "BMPM") && services_.cached_picture)
    f.picture = services_.cached_picture(first.reference);
  if (!f.picture) return std::nullopt;
  f.x = x_ + first.x;
  f.y = y_ + first.y;
  f.priority = priority_;
  f.cx = first.extra.cx;
  f.cy = first.extra.cy;
  f.cz = first.extra.cz;
  f.kind = first.kind;
  f.serial = ++serial_;
  return f;
}

}  // namespace pebbrin
