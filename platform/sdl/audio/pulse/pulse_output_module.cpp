// The sound-server module: a playback stream on the output the server chooses, through libpulse's threaded
// main loop. No call of the devices waits on the server: they only look at what the loop's thread last heard
// and queue bytes in a bounded buffer of ours, which that thread hands the server as fast as it asks for
// them. The loop's thread also keeps the connection: a connection, a stream or a question the server leaves
// unanswered for kAnswerMs is given up with its whole connection (so that nothing asked on it is left behind
// on the server once it goes on), and connections are tried again after a second, then after longer waits.
// Whatever the server does (no output, an output taken away or suspended, the server gone or stopped) shows
// as an open refused, a stream that fails or is lost, or bytes not taken.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/sdl/audio/server_sound_output.h"

namespace plat::sdl {
namespace {

// A server on this machine answers within milliseconds; one that takes longer counts as not answering.
constexpr std::uint64_t kAnswerMs = 1000;
// Connections tried again after a failure: after a second, doubling up to this.
constexpr std::uint64_t kFirstRetryMs = 1000;
constexpr std::uint64_t kLongestRetryMs = 4000;
// A device that asked about the server this recently still wants it (a silent device asks once a second).
constexpr std::uint64_t kWantedMs = 3000;
// How often the loop's thread looks at the connection while something waits on the server.
constexpr std::uint64_t kTickMs = 100;
// The most our buffer holds, in seconds of sound: beyond it the server has stopped taking, and the device is
// told the bytes were refused.
constexpr std::uint64_t kLongestQueueSeconds = 10;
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

bool overdue(std::uint64_t since_ms, std::uint64_t now) {
  return since_ms != 0 && now - since_ms >= kAnswerMs;
}

// A stream let go before the server answered its creation: it cannot be disconnected yet, so it is once the
// server makes it; it goes with its connection otherwise.
void on_orphan_state(pa_stream* stream, void*) {
  const pa_stream_state_t state = pa_stream_get_state(stream);
  if (state == PA_STREAM_READY) {
    pa_stream_disconnect(stream);
  } else if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_unref(stream);
  }
}

class PulseOutput : public ServerSoundOutput {
 public:
  PulseOutput() = default;
  ~PulseOutput() override;
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  ServerState server_state() override;
  bool open(const WaveFormat& format, std::string& why) override;
  bool lost() override;
  std::string start_failure() override;
  bool suspended() override;
  bool output_there() override;
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override;
  void close() override;

 private:
  // The members below marked "locked" run with the loop's lock held (the loop's own callbacks always do).
  bool start_loop();
  bool answering() const;                     // locked
  bool wanted(std::uint64_t now) const;       // locked: a device still wants the server
  void connect(std::uint64_t now);            // locked
  void retry_later(std::uint64_t now);        // locked
  void given_up(std::uint64_t now);           // locked: the server did not answer in time
  void connection_failed(std::uint64_t now);  // locked: refused, or the server went away
  void drop_context();                        // locked
  void drop_stream();                         // locked
  bool make_stream(std::uint64_t now);        // locked
  void hand_over();                           // locked: writes what the server takes now
  void look(std::uint64_t now);               // locked: what the loop's thread does on each tick
  void rearm(std::uint64_t now);              // locked: ticks again soon while something waits on the server

  static void on_tick(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
  static void on_context_state(pa_context* context, void* self);
  static void on_server_event(pa_context* context, pa_subscription_event_type_t, std::uint32_t, void* self);
  static void on_server_info(pa_context* context, const pa_server_info* info, void* self);
  static void on_stream_state(pa_stream* stream, void* self);
  static void on_writable(pa_stream*, std::size_t, void* self);
  void ask_server_info(pa_context* context);

  pa_threaded_mainloop* loop_ = nullptr;
  bool loop_failed_ = false;
  pa_time_event* tick_ = nullptr;

  // The connection.
  pa_context* context_ = nullptr;
  bool context_failed_ = false;    // told by its state; let go on the next tick
  bool first_connection_ = true;   // no connection has been answered, refused or given up yet
  bool failed_to_answer_ = false;  // a connection of this run was given up: other drivers stay away
  bool refused_ = false;           // the last connection was refused or went away (not given up)
  std::uint64_t asked_ms_ = 0;     // when a device last asked about the server
  std::uint64_t connect_at_ms_ = 0;
  std::uint64_t retry_ms_ = kFirstRetryMs;
  // When the server was asked what it has not answered yet (0: nothing waits): the connection's set-up and
  // its names, a question after a stream was let go, a stream's creation.
  std::uint64_t connecting_since_ms_ = 0;
  std::uint64_t question_since_ms_ = 0;
  std::uint64_t stream_since_ms_ = 0;
  bool info_known_ = false;
  bool names_output_ = false;  // the server names a default output

  // The opened output.
  bool opened_ = false;
  bool lost_ = false;
  std::string start_failure_;
  pa_sample_spec sample_format_{};
  pa_stream* stream_ = nullptr;
  std::size_t frame_bytes_ = 1;
  std::vector<std::uint8_t> pending_;  // bytes queued that the server has not taken
  std::size_t pending_start_ = 0;
};

PulseOutput::~PulseOutput() {
  if (loop_ == nullptr) return;
  {
    Locked lock(loop_);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    if (tick_ != nullptr) api->time_free(tick_);
    tick_ = nullptr;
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
  if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) >= 0) {
    Locked lock(loop_);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    tick_ = api->time_new(api, nullptr, &on_tick, this);
    if (tick_ != nullptr) return true;
  }
  if (loop_ != nullptr) {
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }
  loop_ = nullptr;
  loop_failed_ = true;
  return false;
}

bool PulseOutput::answering() const {
  return context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY && info_known_ &&
         question_since_ms_ == 0;
}

bool PulseOutput::wanted(std::uint64_t now) const {
  return opened_ || now - asked_ms_ < kWantedMs;
}

void PulseOutput::rearm(std::uint64_t now) {
  const bool waiting_on_server =
      connecting_since_ms_ != 0 || question_since_ms_ != 0 || stream_since_ms_ != 0 || context_failed_;
  const bool reconnecting = context_ == nullptr && wanted(now);
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
  if (!waiting_on_server && !reconnecting) {
    api->time_restart(tick_, nullptr);
    return;
  }
  timeval when{};
  pa_gettimeofday(&when);
  pa_timeval_add(&when, kTickMs * PA_USEC_PER_MSEC);
  api->time_restart(tick_, &when);
}

void PulseOutput::on_tick(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self_pointer) {
  auto* self = static_cast<PulseOutput*>(self_pointer);
  const std::uint64_t now = steady_ms();
  self->look(now);
  self->rearm(now);
}

void PulseOutput::look(std::uint64_t now) {
  if (context_failed_) {
    connection_failed(now);
  } else if (overdue(connecting_since_ms_, now) || overdue(question_since_ms_, now) ||
             overdue(stream_since_ms_, now)) {
    given_up(now);
  }
  if (context_ == nullptr && now >= connect_at_ms_ && wanted(now)) connect(now);
}

void PulseOutput::connect(std::uint64_t now) {
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Children's title");
  if (context_ == nullptr) {
    retry_later(now);
    return;
  }
  context_failed_ = false;
  connecting_since_ms_ = now;
  pa_context_set_state_callback(context_, &on_context_state, this);
  // A socket nobody listens on is refused at once: the server is then known to be absent on return.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 || context_failed_)
    connection_failed(now);
}

void PulseOutput::retry_later(std::uint64_t now) {
  connect_at_ms_ = now + retry_ms_;
  retry_ms_ = std::min(retry_ms_ * 2, kLongestRetryMs);
}

void PulseOutput::given_up(std::uint64_t now) {
  failed_to_answer_ = true;
  refused_ = false;
  if (opened_ && !lost_) {
    lost_ = true;
    if (stream_ == nullptr && first_connection_) start_failure_ = "the sound server does not answer";
  }
  first_connection_ = false;
  // Closing the connection cancels on the server whatever it was asked on it, once it reads again.
  drop_stream();
  drop_context();
  retry_later(now);
}

void PulseOutput::connection_failed(std::uint64_t now) {
  refused_ = true;
  if (opened_ && !lost_) {
    lost_ = true;
    if (stream_ == nullptr && first_connection_) start_failure_ = "no sound server answers";
  }
  first_connection_ = false;
  drop_stream();
  drop_context();
  retry_later(now);
}

void PulseOutput::drop_context() {
  context_failed_ = false;
  connecting_since_ms_ = question_since_ms_ = stream_since_ms_ = 0;
  info_known_ = false;
  names_output_ = false;
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_set_subscribe_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

void PulseOutput::drop_stream() {
  pending_.clear();
  pending_start_ = 0;
  stream_since_ms_ = 0;
  if (stream_ == nullptr) return;
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  const pa_stream_state_t state = pa_stream_get_state(stream_);
  if (state == PA_STREAM_CREATING) {
    pa_stream_set_state_callback(stream_, &on_orphan_state, nullptr);
  } else {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    if (state == PA_STREAM_READY) pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  stream_ = nullptr;
}

ServerState PulseOutput::server_state() {
  if (!start_loop()) return ServerState::Absent;
  Locked lock(loop_);
  const std::uint64_t now = steady_ms();
  asked_ms_ = now;
  if (context_ == nullptr && first_connection_) connect(now);
  rearm(now);
  if (answering()) return ServerState::Answering;
  // The first connection under way, or the question asked when an output was let go: the server has not
  // failed to answer yet, and an open is taken and made once it answers.
  if (context_ != nullptr && (first_connection_ || question_since_ms_ != 0)) return ServerState::Connecting;
  if (refused_ && !failed_to_answer_) return ServerState::Absent;
  return ServerState::NotAnswering;
}

bool PulseOutput::output_there() {
  if (server_state() != ServerState::Answering) return false;
  Locked lock(loop_);
  return names_output_;
}

bool PulseOutput::make_stream(std::uint64_t now) {
  stream_ = pa_stream_new(context_, "Sound", &sample_format_, nullptr);
  if (stream_ == nullptr) return false;
  pa_stream_set_state_callback(stream_, &on_stream_state, this);
  pa_stream_set_write_callback(stream_, &on_writable, this);
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kServerBufferUs, &sample_format_));
  // Playing starts with the first frame: a sound shorter than the server's buffer is not held back.
  attributes.prebuf = static_cast<std::uint32_t>(frame_bytes_);
  attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  // No device named: the server plays on its default output, and moves the stream when that changes.
  if (pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) <
      0) {
    drop_stream();
    return false;
  }
  stream_since_ms_ = now;
  rearm(now);
  return true;
}

bool PulseOutput::open(const WaveFormat& format, std::string& why) {
  const ServerState state = server_state();
  if (state == ServerState::Absent || state == ServerState::NotAnswering) {
    why = state == ServerState::Absent ? "no sound server answers" : "the sound server does not answer";
    return false;
  }
  Locked lock(loop_);
  drop_stream();
  opened_ = false;
  lost_ = false;
  start_failure_.clear();
  sample_format_ = pa_sample_spec{};
  sample_format_.format = format.bits_per_sample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  sample_format_.rate = format.samples_per_second;
  sample_format_.channels = static_cast<std::uint8_t>(format.channels);
  frame_bytes_ = pa_frame_size(&sample_format_);
  if (!answering()) {
    // The first connection, or a question, is under way: the stream is made once the server has answered.
    if (context_ == nullptr) {
      why = "the sound server does not answer";
      return false;
    }
    opened_ = true;
    return true;
  }
  if (!names_output_) {
    why = "the sound server has no output";
    return false;
  }
  if (!make_stream(steady_ms())) {
    why = "the sound server refused a stream";
    return false;
  }
  opened_ = true;
  return true;
}

bool PulseOutput::lost() {
  if (loop_ == nullptr) return false;
  Locked lock(loop_);
  if (!opened_) return false;
  if (lost_) return true;
  if (stream_ == nullptr) return false;  // made once the first connection is answered
  const pa_stream_state_t state = pa_stream_get_state(stream_);
  return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED || context_ == nullptr ||
         pa_context_get_state(context_) != PA_CONTEXT_READY;
}

std::string PulseOutput::start_failure() {
  if (loop_ == nullptr) return {};
  Locked lock(loop_);
  return start_failure_;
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
  if (!opened_ || lost_) return false;
  const std::size_t longest = sample_format_.rate * frame_bytes_ * kLongestQueueSeconds;
  if (pending_.size() - pending_start_ + bytes.size() > longest) return false;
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
  const bool was_playing = stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY;
  drop_stream();
  opened_ = false;
  lost_ = false;
  start_failure_.clear();
  // An output let go is mostly one that stopped taking sound: the server is asked a question, and counts as
  // answering again only once it has answered, so that a stopped server is not sent another stream.
  if (was_playing && answering()) {
    const std::uint64_t now = steady_ms();
    question_since_ms_ = now;
    ask_server_info(context_);
    rearm(now);
  }
}

void PulseOutput::ask_server_info(pa_context* context) {
  if (pa_operation* asking = pa_context_get_server_info(context, &on_server_info, this); asking != nullptr)
    pa_operation_unref(asking);
}

void PulseOutput::on_context_state(pa_context* context, void* self_pointer) {
  auto* self = static_cast<PulseOutput*>(self_pointer);
  if (context != self->context_) return;
  const pa_context_state_t state = pa_context_get_state(context);
  if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
    // Let go on the next tick (or by connect, on return), outside the context's own call.
    self->context_failed_ = true;
    self->rearm(steady_ms());
    return;
  }
  if (state != PA_CONTEXT_READY) return;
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
  // An open taken while the server was being asked waits for this answer.
  const bool open_waited = self->first_connection_ || self->question_since_ms_ != 0;
  self->info_known_ = true;
  // The server names no default output while it has none.
  self->names_output_ =
      info != nullptr && info->default_sink_name != nullptr && info->default_sink_name[0] != '\0';
  // It answers: whatever waited on that is settled, and a later failure is tried again soon.
  self->connecting_since_ms_ = 0;
  self->question_since_ms_ = 0;
  self->retry_ms_ = kFirstRetryMs;
  self->refused_ = false;
  self->first_connection_ = false;
  if (!open_waited || !self->opened_ || self->lost_ || self->stream_ != nullptr) return;
  // The open taken while the server was being asked.
  if (!self->names_output_ || !self->make_stream(steady_ms())) {
    self->lost_ = true;
    self->start_failure_ =
        self->names_output_ ? "the sound server refused a stream" : "the sound server has no output";
  }
}

void PulseOutput::on_stream_state(pa_stream* stream, void* self_pointer) {
  auto* self = static_cast<PulseOutput*>(self_pointer);
  if (stream != self->stream_ || pa_stream_get_state(stream) == PA_STREAM_CREATING) return;
  // Answered, made or refused.
  self->stream_since_ms_ = 0;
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
