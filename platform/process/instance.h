// One running copy of a title per name: the first to claim a name holds it until it ends; a later one learns
// that the name is taken and can ask the holder to come to the front.
//
// The real form (instance_socket.h) belongs to the user: a lock file, which alone decides, and a socket for
// the signal, in a folder only the user can write (runtime_folder.h). Another account can neither keep a
// title from starting, nor let a second copy in, nor pass for its running copy, nor signal it; the lock goes
// with the process that held it, however it ends. A signal is a connection carrying one byte. The in-process
// form keeps the names in a registry of this process, so that a test (or the headless backend) can run two
// "instances" side by side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/events.h"

namespace plat {

enum class InstanceState : std::uint8_t {
  Holder,     // this object holds the name
  Elsewhere,  // another instance holds it
  Failed,     // the claim could not be made (see message(), which the program reports); it may go on
};

struct InstanceOptions {
  bool in_process = false;  // the in-process registry instead of the socket
  std::string scope;  // real form: names of one scope never meet another's (tests); programs leave it empty
};

// Where options leave the scope empty, this environment variable gives it: tests that start the programs set
// it so that their copies never meet one a person runs.
inline constexpr const char* kInstanceScopeVariable = "TITLES_INSTANCE_SCOPE";

class SingleInstance {
 public:
  // Claims `name`; never returns nullptr. The name is released when the object is destroyed.
  static std::unique_ptr<SingleInstance> claim(std::string_view name, const InstanceOptions& options);

  virtual ~SingleInstance() = default;
  virtual InstanceState state() const = 0;
  bool holds_name() const { return state() == InstanceState::Holder; }
  // Why a claim failed; empty otherwise.
  virtual const std::string& message() const = 0;

  // For a claimer that found the name taken: asks the holder to come to the front. False when no holder could
  // be reached.
  virtual bool signal_holder() = 0;

  // For the holder: true when at least one signal arrived since the last call. Never waits.
  virtual bool take_signal() = 0;
};

// For the holder: turns the signals that arrived into one ActivateRequest event in `events`, stamped
// `now_ms`. Returns true when it posted one.
bool post_activate_request(SingleInstance& instance, Events& events, std::uint32_t now_ms);

}  // namespace plat
