#include "platform/process/instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace plat {

namespace {

// The name as a safe file name: letters, digits, '.', '-' and '_' kept, anything else '_'.
std::string file_stem(std::string_view name) {
  std::string stem;
  for (const char c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || (c == '.' && !stem.empty());
    stem += safe ? c : '_';
  }
  return stem.empty() ? std::string("instance") : stem;
}

// The name in the abstract socket namespace: machine-wide (per network namespace), per user, and gone with
// the process that holds it, so neither a stale file nor a different settings folder can let a second copy
// in.
std::string abstract_name(std::string_view name, std::string_view scope) {
  std::string full = "children-titles/" + std::to_string(::getuid()) + "/";
  if (!scope.empty()) full += file_stem(scope) + "/";
  return full + file_stem(name);
}

// The address of an abstract name (a leading NUL byte) and its length; false when it does not fit.
bool socket_address(const std::string& abstract, sockaddr_un& address, socklen_t& length) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (abstract.size() + 1 > sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + 1, abstract.data(), abstract.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
  return true;
}

// Holding the name is listening on its socket: the bind is the claim, and connections are the signals.
class SocketInstance final : public SingleInstance {
 public:
  SocketInstance(std::string_view name, std::string_view scope) : abstract_(abstract_name(name, scope)) {
    sockaddr_un address{};
    socklen_t length = 0;
    if (!socket_address(abstract_, address, length)) {
      fail("the instance name " + abstract_ + " is too long for a socket name");
      return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      fail("cannot make the instance socket: " + std::string(std::strerror(errno)));
      return;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EADDRINUSE) {
        state_ = InstanceState::Elsewhere;
      } else {
        fail("cannot claim the instance name " + abstract_ + ": " + std::strerror(error));
      }
      return;
    }
    if (::listen(fd, 16) != 0) {
      const int error = errno;
      ::close(fd);
      fail("cannot listen on the instance socket " + abstract_ + ": " + std::strerror(error));
      return;
    }
    listen_fd_ = fd;
    state_ = InstanceState::Holder;
  }

  ~SocketInstance() override {
    if (listen_fd_ >= 0) ::close(listen_fd_);  // the abstract name goes with it
  }

  InstanceState state() const override { return state_; }
  const std::string& message() const override { return message_; }

  bool signal_holder() override {
    if (state_ != InstanceState::Elsewhere) return false;
    sockaddr_un address{};
    socklen_t length = 0;
    if (!socket_address(abstract_, address, length)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      const char request = 'A';
      sent = ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    }
    ::close(fd);
    return sent;
  }

  bool take_signal() override {
    if (listen_fd_ < 0) return false;
    bool signalled = false;
    for (;;) {
      const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR) continue;
        break;
      }
      // A connection is the signal; its byte is read (if it is there yet) only to leave the socket clean.
      char discard[16];
      while (::recv(fd, discard, sizeof discard, 0) > 0) {
      }
      ::close(fd);
      signalled = true;
    }
    return signalled;
  }

 private:
  void fail(std::string message) {
    state_ = InstanceState::Failed;
    message_ = std::move(message);
  }

  std::string abstract_;
  InstanceState state_ = InstanceState::Failed;
  std::string message_;
  int listen_fd_ = -1;
};

// The names held in this process, each with a count of signals not yet taken.
struct InProcessSlot {
  int pending = 0;
};

class InProcessRegistry {
 public:
  static InProcessRegistry& get() {
    static InProcessRegistry registry;
    return registry;
  }

  std::shared_ptr<InProcessSlot> claim(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto& slot = slots_[name];
    if (slot) return nullptr;
    slot = std::make_shared<InProcessSlot>();
    return slot;
  }

  void release(const std::string& name, const std::shared_ptr<InProcessSlot>& slot) {
    std::lock_guard lock(mutex_);
    const auto found = slots_.find(name);
    if (found != slots_.end() && found->second == slot) slots_.erase(found);
  }

  bool signal(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto found = slots_.find(name);
    if (found == slots_.end()) return false;
    ++found->second->pending;
    return true;
  }

  bool take(const std::shared_ptr<InProcessSlot>& slot) {
    std::lock_guard lock(mutex_);
    const bool signalled = slot->pending > 0;
    slot->pending = 0;
    return signalled;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<InProcessSlot>> slots_;
};

class InProcessInstance final : public SingleInstance {
 public:
  explicit InProcessInstance(std::string_view name)
      : name_(name), slot_(InProcessRegistry::get().claim(name_)) {}
  ~InProcessInstance() override {
    if (slot_) InProcessRegistry::get().release(name_, slot_);
  }

  InstanceState state() const override { return slot_ ? InstanceState::Holder : InstanceState::Elsewhere; }
  const std::string& message() const override { return message_; }
  bool signal_holder() override { return !slot_ && InProcessRegistry::get().signal(name_); }
  bool take_signal() override { return slot_ && InProcessRegistry::get().take(slot_); }

 private:
  std::string name_;
  std::shared_ptr<InProcessSlot> slot_;
  std::string message_;
};

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(std::string_view name, const InstanceOptions& options) {
  if (options.in_process) return std::make_unique<InProcessInstance>(name);
  // Test runs start the programs with a scope of their own in the environment, so that their copies never
  // meet a copy a person is playing; people leave it unset.
  const char* environment_scope = std::getenv(kInstanceScopeVariable);
  const std::string_view scope = !options.scope.empty() || environment_scope == nullptr
                                     ? std::string_view(options.scope)
                                     : environment_scope;
  return std::make_unique<SocketInstance>(name, scope);
}

bool post_activate_request(SingleInstance& instance, Events& events, std::uint32_t now_ms) {
  if (!instance.take_signal()) return false;
  Event event;
  event.type = EventType::ActivateRequest;
  event.time_ms = now_ms;
  events.post(event);
  return true;
}

}  // namespace plat
