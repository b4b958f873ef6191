/*
 * Lets one instance hold a name and lets later ones signal it. Across processes, an exclusive lock
 * on a file decides who holds the name, and a Unix socket beside it carries the signals; within
 * one process, a registry guarded by a mutex does both jobs. The holder has to poll for signals,
 * which post_activate_request() turns into an event in the input queue. The outcome of a claim is
 * settled at construction: an instance that found the name taken does not become the holder later.
 */
#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/files.h"

namespace plat {

namespace {

// The name as a safe file name: letters, digits, '.', '-' and '_' kept, anything else '_'.
std::string file_stem(std::string_view name) {
  std::string stem;
  for (const char c : name) {
    // A dot is kept only after the first character, so the result is never "..", nor a hidden
    // file: "../My Game" becomes "_._My_Game".
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || (c == '.' && !stem.empty());
    stem += safe ? c : '_';
  }
  return stem.empty() ? std::string("instance") : stem;
}

bool socket_address(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // A path that fills the whole array is refused too, which leaves room for the closing zero byte
  // set by the memset.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// The claim is the flock on the open lock file, not the file's existence. The kernel drops the
// lock when the process ends, so a file left by a crash does not block the next claim. lock_fd_
// must stay open for as long as the name is held.
class LockedInstance final : public SingleInstance {
 public:
  LockedInstance(std::string_view name, const std::string& folder) {
    const std::string stem = file_stem(name);
    // Set before the claim is tried, because an instance that finds the name taken needs the path
    // in signal_holder().
    socket_path_ = join_path(folder, stem + ".sock");
    if (const FileError made = make_directories(folder); made != FileError::None) {
      fail("cannot make the folder " + folder + ": " + std::string(describe(made)));
      return;
    }
    const std::string lock_path = join_path(folder, stem + ".lock");
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // keep the lock held after this process has ended.
    lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) {
      fail("cannot open " + lock_path + ": " + std::strerror(errno));
      return;
    }
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      // Saved at once, as close() may overwrite errno.
      const int error = errno;
      ::close(lock_fd_);
      lock_fd_ = -1;
      // With LOCK_NB this error means that the lock is held through another open of the file;
      // other errors say nothing about a holder and count as a failure.
      if (error == EWOULDBLOCK) {
        state_ = InstanceState::Elsewhere;
      } else {
        fail("cannot lock " + lock_path + ": " + std::strerror(error));
      }
      return;
    }
    state_ = InstanceState::Holder;
    // Only after the lock is won: this removes whatever lies at the socket path, which would cut
    // off a live holder.
    listen_for_signals();
  }

  ~LockedInstance() override {
    // The socket goes while the lock is still held, so that the path removed cannot be one a new
    // holder has just bound.
    if (listen_fd_ >= 0) {
      ::close(listen_fd_);
      ::unlink(socket_path_.c_str());
    }
    // Closing the lock file releases the lock; the file stays, as removing it would race with a new claimer.
    if (lock_fd_ >= 0) ::close(lock_fd_);
  }

  InstanceState state() const override { return state_; }
  const std::string& message() const override { return message_; }

  bool signal_holder() override {
    if (state_ != InstanceState::Elsewhere) return false;
    sockaddr_un address{};
    if (!socket_address(socket_path_, address)) return false;
    // Non-blocking, so a holder that has stopped accepting cannot stall this process once its
    // backlog is full.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      const char request = 'A';
      // MSG_NOSIGNAL turns a connection closed at the other end into an error return instead of a
      // SIGPIPE, which by default ends the process.
      sent = ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    }
    ::close(fd);
    return sent;
  }

  bool take_signal() override {
    if (listen_fd_ < 0) return false;
    bool signalled = false;
    // Takes every waiting connection, so three requests since the last call give one true. The
    // listening socket does not block, and accept4() fails once none is left.
    for (;;) {
      // On Linux an accepted socket does not inherit the non-blocking mode. Without the flag, the
      // read below would wait for a sender that has connected but not yet written.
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

  // Without the socket the name is still held; only the signals are lost.
  void listen_for_signals() {
    sockaddr_un address{};
    if (!socket_address(socket_path_, address)) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    ::unlink(socket_path_.c_str());  // left behind by a holder that did not end cleanly
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0) {
      ::close(fd);
      return;
    }
    // Stored only once the socket is listening; until then take_signal() answers false and the
    // destructor leaves the path alone.
    listen_fd_ = fd;
  }

  InstanceState state_ = InstanceState::Failed;
  std::string message_;
  std::string socket_path_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
};

// The names held in this process, each with a count of signals not yet taken.
struct InProcessSlot {
  int pending = 0;
};

// One table for the whole process, its entries and their counts touched only under the mutex. A
// name is held exactly while it has an entry.
class InProcessRegistry {
 public:
  static InProcessRegistry& get() {
    static InProcessRegistry registry;
    return registry;
  }

  std::shared_ptr<InProcessSlot> claim(const std::string& name) {
    std::lock_guard lock(mutex_);
    // A new name gets an empty pointer here, filled below before the lock is released, so a
    // pointer already set means that the name is taken.
    auto& slot = slots_[name];
    if (slot) return nullptr;
    slot = std::make_shared<InProcessSlot>();
    return slot;
  }

  void release(const std::string& name, const std::shared_ptr<InProcessSlot>& slot) {
    std::lock_guard lock(mutex_);
    const auto found = slots_.find(name);
    // Comparing the slot makes sure that only the claim that made the entry can remove it.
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
    // The whole count is cleared, so several signals are reported as one, as with the socket.
    slot->pending = 0;
    return signalled;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<InProcessSlot>> slots_;
};

class InProcessInstance final : public SingleInstance {
 public:
  // name_ is declared before slot_ and so is ready when the claim reads it. An empty slot_
  // afterwards marks the name as held elsewhere.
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

std::string instance_folder(const std::string& settings_folder) {
  return instance_folder(std::getenv("XDG_RUNTIME_DIR"), settings_folder);
}

std::string instance_folder(const char* xdg_runtime_dir, const std::string& settings_folder) {
  // Unset, empty and relative values all fall back to the settings folder.
  if (xdg_runtime_dir && xdg_runtime_dir[0] == '/') return xdg_runtime_dir;
  return settings_folder;
}

std::unique_ptr<SingleInstance> SingleInstance::claim(std::string_view name, const InstanceOptions& options) {
  if (options.in_process) return std::make_unique<InProcessInstance>(name);
  return std::make_unique<LockedInstance>(name, options.folder);
}

// Meant to be called repeatedly by the holder; signals gathered since the last call become a
// single event, stamped with `now_ms` and not with the time they were sent.
bool post_activate_request(SingleInstance& instance, Events& events, std::uint32_t now_ms) {
  if (!instance.take_signal()) return false;
  Event event;
  event.type = EventType::ActivateRequest;
  event.time_ms = now_ms;
  events.post(event);
  return true;
}

}  // namespace plat
