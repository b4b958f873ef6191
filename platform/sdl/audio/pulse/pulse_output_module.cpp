// The sound-server module: a playback stream on the output the server chooses, through libpulse's threaded
// main loop. The device's calls never wait on the server beyond a short bound: bytes are queued in a buffer
// of ours, and the loop's thread hands the server as many as it asks for. Whatever the server does (no
// output, an output taken away or suspended, the server gone) shows as an open refused, a stream that fails,
// or bytes not taken.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sdl/audio/server_sound_output.h"

namespace plat::sdl {
namespace {

constexpr std::uint64_t kReconnectMs = 1000;
// A server on this machine answers within milliseconds; one that takes longer counts as not answering.
constexpr std::uint64_t kFirstAnswerMs = 500;
constexpr std::uint64_t kStreamAnswerMs = 1000;
// What the server holds ahead of the speaker: small, so that done flags trail the sound by little.
constexpr pa_usec_t kServerBufferUs = 50'000;

std::uint64_t steady_ms() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

class Locked {
 public:
  explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~Locked() { pa_threaded_mainloop_unlock(loop_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

bool connecting(pa_context_state_t state) {
  return state == PA_CONTEXT_UNCONNECTED || state == PA_CONTEXT_CONNECTING ||
         state == PA_CONTEXT_AUTHORIZING || state == PA_CONTEXT_SETTING_NAME;
}

class PulseOutput : public ServerSoundOutput {
 public:
  PulseOutput() = default;
  ~PulseOutput() override;
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  bool server_answers() override;
  bool open(const WaveFormat& format, std::string& why) override;
  bool lost() override;
  bool suspended() override;
  bool output_there() override;
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override;
  void close() override;

 private:
  // The members below marked "locked" run with the loop's lock held (the loop's own callbacks always do).
  bool start_loop();
  void keep_connection(std::uint64_t now);  // locked
  void drop_context();                      // locked
  void drop_stream();                       // locked
  bool answered() const;                    // locked: ready with the server's names, or failed
  void hand_over();                         // locked: writes what the server takes now
  // Lets the loop run until `settled` holds or `ms` pass; locked on entry and on return.
  template <typename Settled>
  void wait_until(Settled settled, std::uint64_t ms);

  static void on_context_state(pa_context* context, void* self);
  static void on_server_event(pa_context* context, pa_subscription_event_type_t, std::uint32_t, void* self);
  static void on_server_info(pa_context* context, const pa_server_info* info, void* self);
  static void on_writable(pa_stream*, std::size_t, void* self);
  void ask_server_info(pa_context* context);

  pa_threaded_mainloop* loop_ = nullptr;
  bool loop_failed_ = false;
  pa_context* context_ = nullptr;
  std::uint64_t connected_at_ms_ = 0;
  std::uint64_t next_connect_ms_ = 0;
  bool info_known_ = false;
  bool names_output_ = false;  // the server names a default output
  pa_stream* stream_ = nullptr;
  std::size_t frame_bytes_ = 1;
  std::vector<std::uint8_t> pending_;  // bytes queued that the server has not taken
  std::size_t pending_start_ = 0;
};

PulseOutput::~PulseOutput() {
  if (loop_ == nullptr) return;
  {
    Locked lock(loop_);
    drop_stream();
    drop_context();
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

bool PulseOutput::start_loop() {
  if (loop_ != nullptr) return true;
  if (loop_failed_) return false;
  loop_ = pa_threaded_mainloop_new();
  if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) >= 0) return true;
  if (loop_ != nullptr) pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
  loop_failed_ = true;
  return false;
}

template <typename Settled>
void PulseOutput::wait_until(Settled settled, std::uint64_t ms) {
  const std::uint64_t end = steady_ms() + ms;
  while (!settled() && steady_ms() < end) {
    pa_threaded_mainloop_unlock(loop_);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    pa_threaded_mainloop_lock(loop_);
  }
}

void PulseOutput::keep_connection(std::uint64_t now) {
  if (context_ != nullptr && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return;
  if (now < next_connect_ms_) return;
  next_connect_ms_ = now + kReconnectMs;
  // A stream of the failed connection is lost already; the device lets it go.
  drop_stream();
  drop_context();
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Children's title");
  if (context_ == nullptr) return;
  connected_at_ms_ = now;
  pa_context_set_state_callback(context_, &on_context_state, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) drop_context();
}

void PulseOutput::drop_context() {
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_set_subscribe_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
  info_known_ = false;
  names_output_ = false;
}

void PulseOutput::drop_stream() {
  pending_.clear();
  pending_start_ = 0;
  if (stream_ == nullptr) return;
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

bool PulseOutput::answered() const {
  if (context_ == nullptr) return true;
  const pa_context_state_t state = pa_context_get_state(context_);
  return !connecting(state) && (state != PA_CONTEXT_READY || info_known_);
}

bool PulseOutput::server_answers() {
  if (!start_loop()) return false;
  Locked lock(loop_);
  const std::uint64_t now = steady_ms();
  keep_connection(now);
  const std::uint64_t given = connected_at_ms_ + kFirstAnswerMs;
  if (now < given) wait_until([this] { return answered(); }, given - now);
  return context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY && info_known_;
}

bool PulseOutput::output_there() {
  if (!server_answers()) return false;
  Locked lock(loop_);
  return names_output_;
}

bool PulseOutput::open(const WaveFormat& format, std::string& why) {
  if (!server_answers()) {
    why = "no sound server answers";
    return false;
  }
  Locked lock(loop_);
  drop_stream();
  if (!names_output_) {
    why = "the sound server has no output";
    return false;
  }
  pa_sample_spec sample_format{};
  sample_format.format = format.bits_per_sample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  sample_format.rate = format.samples_per_second;
  sample_format.channels = static_cast<std::uint8_t>(format.channels);
  stream_ = pa_stream_new(context_, "Sound", &sample_format, nullptr);
  if (stream_ == nullptr) {
    why = "the sound server refused a stream";
    return false;
  }
  frame_bytes_ = pa_frame_size(&sample_format);
  pa_stream_set_write_callback(stream_, &on_writable, this);
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kServerBufferUs, &sample_format));
  // Playing starts with the first frame: a sound shorter than the server's buffer is not held back.
  attributes.prebuf = static_cast<std::uint32_t>(frame_bytes_);
  attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  // No device named: the server plays on its default output, and moves the stream when that changes.
  if (pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) <
      0) {
    drop_stream();
    why = "the sound server has no output";
    return false;
  }
  wait_until([this] { return pa_stream_get_state(stream_) != PA_STREAM_CREATING; }, kStreamAnswerMs);
  const pa_stream_state_t state = pa_stream_get_state(stream_);
  if (state == PA_STREAM_READY) return true;
  why = state == PA_STREAM_CREATING ? "the sound server does not answer" : "the sound server has no output";
  drop_stream();
  return false;
}

bool PulseOutput::lost() {
  if (loop_ == nullptr) return false;
  Locked lock(loop_);
  if (stream_ == nullptr) return false;
  return pa_stream_get_state(stream_) != PA_STREAM_READY || context_ == nullptr ||
         pa_context_get_state(context_) != PA_CONTEXT_READY;
}

bool PulseOutput::suspended() {
  if (loop_ == nullptr) return false;
  Locked lock(loop_);
  return stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY &&
         pa_stream_is_suspended(stream_) == 1;
}

bool PulseOutput::queue(std::span<const std::uint8_t> bytes) {
  if (loop_ == nullptr) return false;
  Locked lock(loop_);
  if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) return false;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  hand_over();
  return true;
}

void PulseOutput::hand_over() {
  if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) return;
  const std::size_t room = pa_stream_writable_size(stream_);
  if (room == static_cast<std::size_t>(-1)) return;
  std::size_t bytes = std::min(room, pending_.size() - pending_start_);
  bytes -= bytes % frame_bytes_;
  if (bytes == 0) return;
  if (pa_stream_write(stream_, pending_.data() + pending_start_, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
    return;
  pending_start_ += bytes;
  if (pending_start_ == pending_.size()) {
    pending_.clear();
    pending_start_ = 0;
  } else if (pending_start_ >= pending_.size() / 2) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pending_start_));
    pending_start_ = 0;
  }
}

std::uint64_t PulseOutput::waiting() {
  if (loop_ == nullptr) return 0;
  Locked lock(loop_);
  // A part of a frame waits for the rest of it in the next bytes queued; it never holds a buffer back.
  const std::size_t left = pending_.size() - pending_start_;
  return left - left % frame_bytes_;
}

void PulseOutput::clear() {
  if (loop_ == nullptr) return;
  Locked lock(loop_);
  pending_.clear();
  pending_start_ = 0;
  if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) return;
  if (pa_operation* flushing = pa_stream_flush(stream_, nullptr, nullptr); flushing != nullptr)
    pa_operation_unref(flushing);
}

void PulseOutput::close() {
  if (loop_ == nullptr) return;
  Locked lock(loop_);
  drop_stream();
}

void PulseOutput::ask_server_info(pa_context* context) {
  if (pa_operation* asking = pa_context_get_server_info(context, &on_server_info, this); asking != nullptr)
    pa_operation_unref(asking);
}

void PulseOutput::on_context_state(pa_context* context, void* self_pointer) {
  auto* self = static_cast<PulseOutput*>(self_pointer);
  if (context != self->context_ || pa_context_get_state(context) != PA_CONTEXT_READY) return;
  // The default output changes with a server event; outputs coming and going with sink events.
  pa_context_set_subscribe_callback(context, &on_server_event, self);
  if (pa_operation* subscribing = pa_context_subscribe(
          context,
          static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK),
          nullptr, nullptr);
      subscribing != nullptr)
    pa_operation_unref(subscribing);
  self->ask_server_info(context);
}

void PulseOutput::on_server_event(pa_context* context, pa_subscription_event_type_t, std::uint32_t,
                                  void* self_pointer) {
  auto* self = static_cast<PulseOutput*>(self_pointer);
  if (context == self->context_) self->ask_server_info(context);
}

void PulseOutput::on_server_info(pa_context* context, const pa_server_info* info, void* self_pointer) {
  auto* self = static_cast<PulseOutput*>(self_pointer);
  if (context != self->context_) return;
  self->info_known_ = true;
  // The server names no default output while it has none.
  self->names_output_ =
      info != nullptr && info->default_sink_name != nullptr && info->default_sink_name[0] != '\0';
}

void PulseOutput::on_writable(pa_stream*, std::size_t, void* self_pointer) {
  static_cast<PulseOutput*>(self_pointer)->hand_over();
}

}  // namespace
}  // namespace plat::sdl

extern "C" __attribute__((visibility("default"))) plat::sdl::ServerSoundOutput*
titles_create_server_sound_output() {
  return new plat::sdl::PulseOutput();
}
static_assert(
    std::is_same_v<decltype(&titles_create_server_sound_output), plat::sdl::CreateServerSoundOutputFunction>);
