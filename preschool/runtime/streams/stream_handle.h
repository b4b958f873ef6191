// A playing ".WF" stream: read ahead chunk by chunk (pumping) within a byte limit, and played against the
// millisecond clock. Sound chunks go to the wave output ahead of their time, pictures become the stream's
// current picture when due, late pictures are skipped; at its end a stream may go on with an arrival stream
// named in its data, on the same handle.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/screen/display.h"
#include "preschool/runtime/aids/debug_flags.h"
#include "preschool/runtime/sound/wave_output.h"
#include "preschool/runtime/streams/wf_format.h"

namespace pebbrin {

// Where a stream's bytes come from (an asset of the containers, or memory in tests).
class stream_source {
 public:
  virtual ~stream_source() = default;
  // Bytes read, fewer at the end.
  virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
  // Bytes not yet read.
  virtual std::uint64_t remaining() const = 0;
};

class memory_stream_source : public stream_source {
 public:
  explicit memory_stream_source(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(std::span<std::uint8_t> buffer) override;
  std::uint64_t remaining() const override { return bytes_.size() - position_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// What a stream needs of the program around it.
struct stream_services {
  plat::Clock* clock = nullptr;
  wave_output* sound = nullptr;
  // Opens the named stream file; null when it does not exist.
  std::function<std::unique_ptr<stream_source>(const std::string& name)> open;
  // A picture of the frame cache by name; null when it cannot be had.
  std::function<std::shared_ptr<Dib>(const std::string& name)> cached_picture;
  // Why the picture of the frame cache `name` is damaged, naming its file; nullopt when it is not (missing,
  // say). Asked once cached_picture gave nothing, so that a damaged frame is told as its stream's damage.
  std::function<std::optional<std::string>(const std::string& name)> cached_picture_damage;
  std::function<void(const std::string& text)> show_message;
  // A stream that had to be opened is nowhere: a file the disc has lost is told (which ends the program).
  std::function<void(const std::string& name)> lost;
  // The named stream, or frame of the cache, is there but cannot be read (another account's file, say): true
  // when so, after it was told (once a run); it is then skipped without a box calling it missing.
  std::function<bool(const std::string& name)> unreadable;
  // The named stream's bytes cannot be right (`cause` says why): a damaged disc, told by the stream's name
  // and where it lies (which ends the program). Unset, or when it returns, the stream is killed with its
  // message instead.
  std::function<void(const std::string& name, const std::string& cause)> damaged;
  std::function<void(const std::string& text)> log;  // the stream log
  bool log_lateness = false;                         // the log also gets the total lateness at the end
  std::function<void()> redraw;                      // the window after the stream's clock jumped
  std::function<void(std::uint32_t start)> started;  // playback starts; playing time 0 lies at `start`
  std::function<void()> ended;                       // the stream was killed (before any arrival)
  // Makes the palette the display's current one and answers the one in use before (nullopt: none).
  std::function<std::optional<plat::Palette>(const std::optional<plat::Palette>& palette)> select_palette;
  // A host stream (attach_stream_host) hands pictures to the host's still sprite (x, y: where the picture
  // goes), asks at its end which stream it goes on with (empty: none), and tells when it is released.
  std::function<void(std::uint32_t id, std::shared_ptr<Dib> picture, int x, int y)> host_picture;
  std::function<std::string(std::uint32_t id)> host_arrival;
  // The arrival a host stream goes on with cannot be opened: its move ends without it.
  std::function<void(std::uint32_t id)> host_arrival_unshown;
  std::function<void(std::uint32_t id)> host_released;
  int display_factor = 100;            // L: the display pacing figure, at most 300 ms
  const debug_flags* debug = nullptr;  // the developer switches, read as they are now; null: their defaults
};

enum stream_state : std::uint8_t { kStreamPlaying = 1, kStreamKilled = 4, kStreamOpened = 8 };

// The results of pump_stream and play.
inline constexpr int kPumpRead = 0, kPumpLater = 5, kPumpExhausted = 6, kPumpFailed = -1;
inline constexpr int kPlayNothing = 0, kPlayStreamEnded = 1, kPlayNewPicture = 2, kPlayServed = 4,
                     kPlayBusy = 5, kPlayError = -1;

// How many arrival streams one handle goes on with before it stops.
inline constexpr int kMaxArrivals = 16;

class STREAM_HANDLE {
 public:
  STREAM_HANDLE(stream_services services, std::uint32_t id);

  // Opens the stream: false (the handle killed) when the file is missing or its header is not a stream's.
  bool open_stream(const std::string& name, std::uint32_t read_limit);
  int pump_stream(int mode);
  int play(bool background);
  // The end step: answers 1 when the handle went on with an arrival stream, 0 when it is released.
  // `allow_arrival` false (an interrupt, a scene end) never starts an arrival.
  int kill_stream(bool allow_arrival = true);
  void set_stream_position(int x, int y, int priority) {
    x_ = x;
    y_ = y;
    priority_ = priority;
  }
  // The stream plays a host move: its last picture becomes the host's still picture, and its end may go on
  // with the host's arrival stream.
  void attach_stream_host() { host_ = true; }
  bool host() const { return host_; }
  // The stream goes round again on this handle (its end step opens the same file once more): the new round
  // keeps the pace of its pictures, its first picture due one picture step after this round's last one,
  // instead of starting afresh with the start delay. False (the ordinary start) when its pictures have no
  // pace: fewer than two, or none later than the one before it.
  bool go_round();
  // Joins the first two buffered sound chunks into one; true when it did.
  bool merge_stream_sounds();
  bool stream_has_pending_cache_picture() const;
  // Loads the pictures the buffered references name into the frame cache: all of them, or only those at
  // least 150 ms away from their time.
  void load_stream_cache_pictures(bool all);

  std::uint32_t id() const { return id_; }
  int state() const { return state_; }
  const std::string& name() const { return name_; }
  std::uint32_t version() const { return version_; }
  std::uint32_t start_time() const { return start_time_; }
  bool exhausted() const { return eof_; }
  std::size_t buffered_chunks() const { return buffer_.size(); }
  std::uint64_t buffered_bytes() const { return buffered_bytes_; }
  int skipped() const { return skip_count_; }
  int arrivals() const { return arrivals_; }
  std::int64_t total_lateness() const { return total_late_; }

  // The current picture and where it goes: the stream's position plus the picture's offsets.
  struct frame {
    std::shared_ptr<Dib> picture;
    int x = 0, y = 0, priority = 0;
    int cx = -1, cy = -1, cz = -1;
    int kind = 0;
    std::uint32_t serial = 0;
  };
  frame stream_frame_picture();
  // Starts the stream when it is not started, drops the sound before its first picture and answers that
  // picture as a picture of its own (for stills); nullopt when the stream has none.
  std::optional<frame> stream_first_picture();
  bool has_picture() const { return picture_ != nullptr; }

 private:
  // Damaged bytes in the stream `name`: told through the damaged service, else killed with `text`.
  void damaged(const std::string& name, const std::string& cause, const std::string& text);
  bool sound_chunk_startable(const wf_chunk& chunk, std::int32_t elapsed);
  void start_sound(wf_chunk& chunk, std::int32_t elapsed);
  void top_up();
  bool select_picture(wf_chunk& chunk);
  void release_buffers();
  // A palette frame: the chunk's colours become the display's palette (the one before is kept).
  void take_palette(const wf_chunk& chunk);
  // The palette in use before the stream's first palette frame comes back.
  void restore_palette();
  std::int32_t elapsed() const;
  std::uint32_t now() const { return services_.clock->now_ms(); }
  const debug_flags& debug_switches() const {
    static const debug_flags defaults;
    return services_.debug != nullptr ? *services_.debug : defaults;
  }
  void log(const std::string& text) const {
    if (services_.log) services_.log(text);
  }
  void fail(const std::string& text);

  stream_services services_;
  std::uint32_t id_;
  std::unique_ptr<stream_source> source_;
  std::string name_;
  std::uint32_t version_ = 0;
  std::uint32_t body_offset_ = 28;
  int state_ = kStreamKilled;
  std::uint32_t start_time_ = 0;
  std::int64_t total_late_ = 0;
  std::uint32_t read_limit_ = 256000;
  std::uint64_t buffered_bytes_ = 0;
  bool eof_ = false;
  bool pending_header_ = false;
  wf_tag pending_tag_{};
  std::uint32_t pending_length_ = 0;
  std::deque<wf_chunk> buffer_;
  std::shared_ptr<Dib> picture_;
  int picture_kind_ = 0;
  int picture_x_ = 0, picture_y_ = 0;
  wf_extra picture_extra_;
  std::uint32_t serial_ = 0;
  int x_ = 0, y_ = 0, priority_ = 0;
  std::string arrival_;
  int skip_count_ = 0;
  bool spit_ = false;
  bool shown_any_ = false;
  bool first_skipped_ = false;
  bool first_pending_ = true;
  int nesting_ = 0;
  int arrivals_ = 0;
  bool sound_started_ = false;
  bool palette_taken_ = false;
  std::optional<plat::Palette> palette_before_;
  bool host_ = false;
  bool host_still_given_ = false;
  // The picture times of the file, as read: the first, the last and the step between the last two.
  std::optional<std::uint32_t> first_picture_time_;
  std::optional<std::uint32_t> last_picture_time_;
  std::optional<std::uint32_t> picture_step_;
  // A round's playing time 0, taken by the start of the reopened stream instead of the start delay.
  std::optional<std::uint32_t> round_start_;
};

}  // namespace pebbrin
