#include "platform/process/instance_socket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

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

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// The address of a socket file, or of an abstract name (a leading NUL byte); none when it does not fit.
std::optional<SocketAddress> socket_address(const std::string& text, bool abstract) {
  SocketAddress result;
  result.address.sun_family = AF_UNIX;
  const std::size_t start = abstract ? 1 : 0;
  const std::size_t end = start + text.size() + (abstract ? 0 : 1);  // a file name keeps its ending NUL
  if (end > sizeof result.address.sun_path) return std::nullopt;
  std::memcpy(result.address.sun_path + start, text.data(), text.size());
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + end);
  return result;
}

const sockaddr* as_sockaddr(const SocketAddress& address) {
  return reinterpret_cast<const sockaddr*>(&address.address);
}

std::optional<uid_t> peer_uid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
    return std::nullopt;
  return credentials.uid;
}

int new_socket() {
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Connects to the listener at `address`; the connected socket when that listener is a process of this user,
// else -1.
int connect_to_own(const SocketAddress& address) {
  const int fd = new_socket();
  if (fd < 0) return -1;
  if (::connect(fd, as_sockaddr(address), address.length) != 0 || peer_uid(fd) != ::getuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True when `path` still names the file open at `fd` (a holder that ended may have removed it meanwhile).
bool still_named(int fd, const std::string& path) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Connections of this user's that have said nothing yet are kept at most this many, the oldest let go first.
constexpr std::size_t kMostWaiting = 16;

class SocketInstance final : public SingleInstance {
 public:
  SocketInstance(std::string_view name, std::string_view scope, const std::optional<std::string>& folder) {
    if (folder) {
      claim_in_folder(name, scope, *folder);
    } else {
      claim_abstract(name, scope);
    }
  }

  ~SocketInstance() override {
    // A holder that ends in order leaves nothing behind; one that is killed leaves files the next one takes
    // over. The lock is let go last, so that whoever gets it next finds the socket gone.
    for (const int fd : waiting_) ::close(fd);
    if (listen_fd_ >= 0) {
      if (!socket_file_.empty()) ::unlink(socket_file_.c_str());
      ::close(listen_fd_);
    }
    if (lock_fd_ >= 0) {
      ::unlink(lock_file_.c_str());
      ::close(lock_fd_);
    }
  }

  InstanceState state() const override { return state_; }
  const std::string& message() const override { return message_; }

  bool signal_holder() override {
    if (state_ != InstanceState::Elsewhere) return false;
    const int fd = connect_to_own(holder_);
    if (fd < 0) return false;
    const char request = 'A';
    const bool sent = ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    ::close(fd);
    return sent;
  }

  bool take_signal() override {
    if (listen_fd_ < 0) return false;
    for (;;) {
      const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR) continue;
        break;
      }
      // Another account's connection is dropped unread.
      if (peer_uid(fd) != ::getuid()) {
        ::close(fd);
        continue;
      }
      if (waiting_.size() >= kMostWaiting) {
        ::close(waiting_.front());
        waiting_.erase(waiting_.begin());
      }
      waiting_.push_back(fd);
    }
    // The signal is the byte, not the connection: a claimer also connects only to see whose listener this is,
    // and closes without a word. A connection that has said nothing yet waits for the next call.
    bool signalled = false;
    std::erase_if(waiting_, [&signalled](int fd) {
      char received[16];
      const ssize_t count = ::recv(fd, received, sizeof received, 0);
      if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
      if (count > 0) signalled = true;
      ::close(fd);
      return true;
    });
    return signalled;
  }

 private:
  void claim_in_folder(std::string_view name, std::string_view scope, const std::string& folder) {
    const std::string stem = folder + "/" + (scope.empty() ? "" : file_stem(scope) + ".") + file_stem(name);
    socket_file_ = stem + ".socket";
    lock_file_ = stem + ".lock";
    const auto address = socket_address(socket_file_, false);
    if (!address) {
      fail("the instance socket " + socket_file_ + " has too long a name");
      socket_file_.clear();
      return;
    }
    holder_ = *address;
    // The lock file a holder removes as it ends may be the one just opened: then the lock is taken again on
    // the file now in its place.
    for (int attempt = 0; lock_fd_ < 0; ++attempt) {
      const int fd = ::open(lock_file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0) {
        fail("cannot open the instance lock " + lock_file_ + ": " + std::strerror(errno));
        return;
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
          state_ = InstanceState::Elsewhere;
        } else {
          fail("cannot lock " + lock_file_ + ": " + std::strerror(error));
        }
        return;
      }
      if (still_named(fd, lock_file_)) {
        lock_fd_ = fd;
      } else {
        ::close(fd);
        if (attempt >= 8) {
          fail("the instance lock " + lock_file_ + " keeps being replaced");
          return;
        }
      }
    }
    ::unlink(socket_file_.c_str());  // left by a copy that was killed
    const int error = listen_on(holder_);
    if (error != 0) {
      fail("cannot listen on the instance socket " + socket_file_ + ": " + std::strerror(error));
      socket_file_.clear();
    }
  }

  void claim_abstract(std::string_view name, std::string_view scope) {
    for (int index = 0; index < kAbstractNameTries; ++index) {
      const std::string abstract = abstract_instance_name(name, scope, index);
      const auto address = socket_address(abstract, true);
      if (!address) {
        fail("the instance name " + abstract + " is too long for a socket name");
        return;
      }
      const int error = listen_on(*address);
      if (error == 0) return;
      if (error != EADDRINUSE) {
        fail("cannot claim the instance name " + abstract + ": " + std::strerror(error));
        return;
      }
      // Taken: by a copy of this user's, or by another account, whose name is passed over.
      const int fd = connect_to_own(*address);
      if (fd >= 0) {
        ::close(fd);
        holder_ = *address;
        state_ = InstanceState::Elsewhere;
        return;
      }
    }
    fail("other accounts hold every instance name of " + abstract_instance_name(name, scope, 0));
  }

  // Binds and listens at `address` and becomes the holder; the error number otherwise.
  int listen_on(const SocketAddress& address) {
    const int fd = new_socket();
    if (fd < 0) return errno;
    if (::bind(fd, as_sockaddr(address), address.length) != 0 || ::listen(fd, 16) != 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    listen_fd_ = fd;
    state_ = InstanceState::Holder;
    return 0;
  }

  void fail(std::string message) {
    state_ = InstanceState::Failed;
    message_ = std::move(message);
  }

  InstanceState state_ = InstanceState::Failed;
  std::string message_;
  SocketAddress holder_;     // where the holder listens, for a claimer's signal
  std::string socket_file_;  // in a folder: the socket file this holder removes as it ends
  std::string lock_file_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  std::vector<int> waiting_;  // connections of this user's that have not said anything yet
};

}  // namespace

std::string abstract_instance_name(std::string_view name, std::string_view scope, int index) {
  std::string full = "children-titles/" + std::to_string(::getuid()) + "/";
  if (!scope.empty()) full += file_stem(scope) + "/";
  full += file_stem(name);
  if (index > 0) full += "#" + std::to_string(index + 1);
  return full;
}

std::unique_ptr<SingleInstance> claim_socket_instance(std::string_view name, std::string_view scope,
                                                      const std::optional<std::string>& folder) {
  return std::make_unique<SocketInstance>(name, scope, folder);
}

}  // namespace plat
