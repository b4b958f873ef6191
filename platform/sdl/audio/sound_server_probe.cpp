/*
 * Asks, through a libpulse loaded at run time, whether a sound server names both a default output
 * and a default input, and separately reads a driver list for PulseAudio's name. ask_sound_server
 * sets one deadline that covers connecting and asking together, makes a main loop and a context,
 * and passes them to ask. That function turns the loop by hand until the context is ready and the
 * server's info has come. The loop has no thread of its own, so the callback runs inside turn and
 * can write to a plain local without a lock.
 */
#include "platform/sdl/audio/sound_server_probe.h"

#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include <chrono>
#include <string_view>

namespace plat::sdl {
namespace {

// libpulse is opened as SDL opens it, so that a machine without it runs as before (and then SDL cannot use a
// sound server either). It stays loaded for the life of the process.
struct Pulse {
  decltype(&pa_mainloop_new) mainloop_new = nullptr;
  decltype(&pa_mainloop_get_api) mainloop_get_api = nullptr;
  decltype(&pa_mainloop_prepare) mainloop_prepare = nullptr;
  decltype(&pa_mainloop_poll) mainloop_poll = nullptr;
  decltype(&pa_mainloop_dispatch) mainloop_dispatch = nullptr;
  decltype(&pa_mainloop_free) mainloop_free = nullptr;
  decltype(&pa_context_new) context_new = nullptr;
  decltype(&pa_context_connect) context_connect = nullptr;
  decltype(&pa_context_get_state) context_get_state = nullptr;
  decltype(&pa_context_get_server_info) context_get_server_info = nullptr;
  decltype(&pa_context_disconnect) context_disconnect = nullptr;
  decltype(&pa_context_unref) context_unref = nullptr;
  decltype(&pa_operation_get_state) operation_get_state = nullptr;
  decltype(&pa_operation_unref) operation_unref = nullptr;
  bool loaded = false;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  // Function is deduced from the field passed in, so the field's declared type decides the
  // signature the address is called with.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const Pulse& pulse() {
  static const Pulse library = [] {
    Pulse p;
    void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return p;
    // The chain stops at the first missing symbol, so loaded is true only when every pointer is
    // set. Test it before calling through any of them.
    p.loaded = find(handle, "pa_mainloop_new", p.mainloop_new) &&
               find(handle, "pa_mainloop_get_api", p.mainloop_get_api) &&
               find(handle, "pa_mainloop_prepare", p.mainloop_prepare) &&
               find(handle, "pa_mainloop_poll", p.mainloop_poll) &&
               find(handle, "pa_mainloop_dispatch", p.mainloop_dispatch) &&
               find(handle, "pa_mainloop_free", p.mainloop_free) &&
               find(handle, "pa_context_new", p.context_new) &&
               find(handle, "pa_context_connect", p.context_connect) &&
               find(handle, "pa_context_get_state", p.context_get_state) &&
               find(handle, "pa_context_get_server_info", p.context_get_server_info) &&
               find(handle, "pa_context_disconnect", p.context_disconnect) &&
               find(handle, "pa_context_unref", p.context_unref) &&
               find(handle, "pa_operation_get_state", p.operation_get_state) &&
               find(handle, "pa_operation_unref", p.operation_unref);
    return p;
  }();
  return library;
}

struct ServerNames {
  bool answered = false;
  bool output = false;
  bool input = false;
};

void take_server_info(pa_context*, const pa_server_info* info, void* names_pointer) {
  auto* names = static_cast<ServerNames*>(names_pointer);
  // Set before the null check: libpulse passes a null info when the request failed, and the wait
  // in ask must end then too, with both names left false.
  names->answered = true;
  if (info == nullptr) return;
  names->output = info->default_sink_name != nullptr;
  names->input = info->default_source_name != nullptr;
}

class Deadline {
 public:
  explicit Deadline(std::uint32_t ms)
      : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
  // Microseconds left, 0 once passed.
  int left_us() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(end_ - std::chrono::steady_clock::now());
    // Never negative, because the main loop takes a negative timeout as a wait without limit.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
  }

 private:
  std::chrono::steady_clock::time_point end_;
};

// One turn of the loop, waiting at most until the deadline; false once it passed or the loop failed.
bool turn(const Pulse& p, pa_mainloop* loop, const Deadline& deadline) {
  const int left = deadline.left_us();
  if (left == 0) return false;
  return p.mainloop_prepare(loop, left) >= 0 && p.mainloop_poll(loop) >= 0 && p.mainloop_dispatch(loop) >= 0;
}

SoundServerAnswer ask(const Pulse& p, pa_mainloop* loop, pa_context* context, const Deadline& deadline) {
  if (p.context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return SoundServerAnswer::NoServer;
  for (;;) {
    const pa_context_state_t state = p.context_get_state(context);
    if (state == PA_CONTEXT_READY) break;
    // The good states are the steps on the way to ready. A failed or terminated context can't
    // recover, so waiting longer would be useless.
    if (!PA_CONTEXT_IS_GOOD(state)) return SoundServerAnswer::NoServer;
    // A connection still under way when time runs out gives NoOutput, which keeps a slow server
    // apart from one that refused or isn't there.
    if (!turn(p, loop, deadline)) return SoundServerAnswer::NoOutput;
  }
  ServerNames names;
  pa_operation* asking = p.context_get_server_info(context, &take_server_info, &names);
  if (asking == nullptr) return SoundServerAnswer::NoOutput;
  // The operation's state is watched besides the flag, since an operation cancelled with its
  // context ends without calling back.
  while (!names.answered && p.operation_get_state(asking) == PA_OPERATION_RUNNING &&
         turn(p, loop, deadline)) {
  }
  // After a timeout the request may still be pending and point at names, which dies with this
  // function. The caller must therefore not turn the loop again.
  p.operation_unref(asking);
  return names.output && names.input ? SoundServerAnswer::Output : SoundServerAnswer::NoOutput;
}

}  // namespace

SoundServerAnswer ask_sound_server(std::uint32_t timeout_ms) {
  const Pulse& p = pulse();
  if (!p.loaded) return SoundServerAnswer::NoServer;
  const Deadline deadline(timeout_ms);
  pa_mainloop* loop = p.mainloop_new();
  if (loop == nullptr) return SoundServerAnswer::NoServer;
  pa_context* context = p.context_new(p.mainloop_get_api(loop), "sound output check");
  SoundServerAnswer answer = SoundServerAnswer::NoServer;
  if (context != nullptr) {
    answer = ask(p, loop, context, deadline);
    // The context works through the loop's API, so it is disconnected and released before the loop
    // is freed.
    p.context_disconnect(context);
    p.context_unref(context);
  }
  p.mainloop_free(loop);
  return answer;
}

bool sdl_may_choose_pulseaudio(const char* drivers_asked) {
  if (drivers_asked == nullptr) return true;
  std::string_view rest = drivers_asked;
  if (rest.empty()) return true;
  // Folds ASCII letters only, whatever the locale. Spaces are not trimmed, so " pulse" does not
  // match.
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  };
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a comma the count is npos and the name is all that is left. "alsa,PulseAudio" gives
    // "alsa", then "PulseAudio", which matches; "alsa," ends on an empty name and returns false.
    const std::string_view name = rest.substr(0, comma);
    if (same(name, "pulseaudio") || same(name, "pulse")) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace plat::sdl
