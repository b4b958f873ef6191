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

#include "platform/process/runtime_folder.h"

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

// The address of the socket file `file` in `folder` (open at `folder_fd`). Where the folder's path leaves no
// room for the name, the folder is reached through this process's descriptor of it, which every process
// has under a short name of its own.
std::optional<SocketAddress> socket_address(const std::string& folder, int folder_fd,
                                            const std::string& file) {
  for (const std::string& path :
       {folder + "/" + file, "/proc/self/fd/" + std::to_string(folder_fd) + "/" + file}) {
    SocketAddress result;
    result.address.sun_family = AF_UNIX;
    if (path.size() + 1 > sizeof result.address.sun_path) continue;
    std::memcpy(result.address.sun_path, path.c_str(), path.size() + 1);
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return result;
  }
  return std::nullopt;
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

// True when the file open at `fd` is a plain file of this user's that no other account can open.
bool ours_alone(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// True when `file` in the folder still names the file open at `fd` (a holder that ended may have removed
// it meanwhile).
bool still_named(int folder_fd, const std::string& file, int fd) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 &&
         ::fstatat(folder_fd, file.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Connections of this user's that have said nothing yet are kept at most this many, the oldest let go first.
constexpr std::size_t kMostWaiting = 16;

// What a lock name gave.
enum class LockTaken : std::uint8_t { Holder, HeldElsewhere, NotOurs, Failed };

class SocketInstance final : public SingleInstance {
 public:
  SocketInstance(std::string_view name, std::string_view scope, const RuntimeFolder& folder) {
    if (folder.path.empty()) {
      fail("no folder of this user's alone for the lock: " + folder.problem);
      return;
    }
    folder_ = folder.path;
    folder_fd_ = open_private_folder(folder_);
    if (folder_fd_ < 0) {
      fail("the folder " + folder_ + " is not this user's alone");
      return;
    }
    const std::string stem = (scope.empty() ? "" : file_stem(scope) + ".") + file_stem(name);
    // Every lock name is taken in turn and kept, not only the first one free: a running copy that had to
    // pass over names a stranger's files stood at holds the rest, so a later start that finds one of those
    // names free again still meets it at the next. Two starts at once take the names in the same order, so
    // the one that loses a name to the other leaves.
    for (int index = 0; index < kLockNameTries; ++index) {
      const std::string entry = index == 0 ? stem : stem + "#" + std::to_string(index + 1);
      int fd = -1;
      switch (take_lock(entry + ".lock", fd)) {
        case LockTaken::Holder:
          held_.push_back({entry, fd});
          continue;
        case LockTaken::HeldElsewhere:
          let_go();
          socket_file_ = entry + ".socket";
          state_ = InstanceState::Elsewhere;
          return;
        case LockTaken::NotOurs:
          continue;
        case LockTaken::Failed:
          let_go();
          return;
      }
    }
    if (held_.empty()) {
      fail("files of other accounts stand at every lock name of " + stem + " in " + folder_);
      return;
    }
    state_ = InstanceState::Holder;
    socket_file_ = held_.front().entry + ".socket";
    listen();
  }

  ~SocketInstance() override {
    // A holder that ends in order leaves nothing behind; one that is killed leaves files the next one takes
    // over. The lock is let go last, so that whoever gets it next finds the socket gone.
    for (const int fd : waiting_) ::close(fd);
    if (listen_fd_ >= 0) {
      ::unlinkat(folder_fd_, socket_file_.c_str(), 0);
      ::close(listen_fd_);
    }
    // The first name last, so that a start meanwhile meets it held and leaves.
    for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
      ::unlinkat(folder_fd_, (held->entry + ".lock").c_str(), 0);
      ::close(held->fd);
    }
    if (folder_fd_ >= 0) ::close(folder_fd_);
  }

  InstanceState state() const override { return state_; }
  const std::string& message() const override { return message_; }

  bool signal_holder() override {
    if (state_ != InstanceState::Elsewhere) return false;
    const auto address = socket_address(folder_, folder_fd_, socket_file_);
    if (!address) return false;
    const int fd = connect_to_own(*address);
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
    // The signal is the byte, not the connection. A connection that has said nothing yet waits for the next
    // call.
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
  // Lets go of the names taken so far, leaving their files: a start that opened one meanwhile may lock it
  // next.
  void let_go() {
    for (const HeldName& held : held_) ::close(held.fd);
    held_.clear();
  }

  // Locks the file `lock_file` (into `lock_fd`), made where it is missing.
  LockTaken take_lock(const std::string& lock_file, int& lock_fd) {
    // The lock file a holder removes as it ends may be the one just opened: then the lock is taken again on
    // the file now in its place.
    for (int attempt = 0; attempt < 8; ++attempt) {
      const int fd = ::openat(folder_fd_, lock_file.c_str(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
      if (fd < 0) {
        const int error = errno;
        struct stat status {};
        if (::fstatat(folder_fd_, lock_file.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
          return LockTaken::NotOurs;
        if (error == ENOENT) continue;
        fail("cannot open the instance lock " + folder_ + "/" + lock_file + ": " + std::strerror(error));
        return LockTaken::Failed;
      }
      // Only a file nobody else can open is a lock of this user's: another account may hold one it left.
      if (!ours_alone(fd)) {
        ::close(fd);
        return LockTaken::NotOurs;
      }
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return LockTaken::HeldElsewhere;
        fail("cannot lock " + folder_ + "/" + lock_file + ": " + std::strerror(error));
        return LockTaken::Failed;
      }
      if (still_named(folder_fd_, lock_file, fd)) {
        lock_fd = fd;
        return LockTaken::Holder;
      }
      ::close(fd);
    }
    fail("the instance lock " + folder_ + "/" + lock_file + " keeps being replaced");
    return LockTaken::Failed;
  }

  // Listens for signals on the socket file beside the lock, replacing one a killed copy (or, while the folder
  // was open, another account) left. Without it the holder still holds the name; it only hears no signal.
  void listen() {
    ::unlinkat(folder_fd_, socket_file_.c_str(), 0);
    const auto address = socket_address(folder_, folder_fd_, socket_file_);
    if (!address) return;
    const int fd = new_socket();
    if (fd < 0) return;
    if (::bind(fd, as_sockaddr(*address), address->length) != 0 || ::listen(fd, 16) != 0) {
      ::close(fd);
      return;
    }
    listen_fd_ = fd;
  }

  void fail(std::string message) {
    state_ = InstanceState::Failed;
    message_ = std::move(message);
  }

  InstanceState state_ = InstanceState::Failed;
  std::string message_;
  std::string folder_;
  int folder_fd_ = -1;  // the private folder, open for the life of the claim
  struct HeldName {
    std::string entry;  // the lock name without ".lock"
    int fd = -1;        // its lock file, locked
  };
  std::vector<HeldName> held_;  // the holder's names, in the order taken
  std::string socket_file_;     // the holder's socket (beside its first name), or the one a claimer signals
  int listen_fd_ = -1;
  std::vector<int> waiting_;  // connections of this user's that have not said anything yet
};

}  // namespace

std::unique_ptr<SingleInstance> claim_socket_instance(std::string_view name, std::string_view scope,
                                                      const RuntimeFolder& folder) {
  return std::make_unique<SocketInstance>(name, scope, folder);
}

}  // namespace plat
