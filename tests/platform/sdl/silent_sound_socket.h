// A socket that takes connections and never answers them, as a sound server left hanging does (or the socket
// of one whose process is stopped): named by PULSE_SERVER, it is what a title finds at its start.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "datakit/temp_dir.h"

namespace plat::testing {

class SilentSoundSocket {
 public:
  SilentSoundSocket() {
    const std::string path = (dir_.path() / "native").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd_ >= 0 && (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
                     ::listen(fd_, 64) != 0)) {
      ::close(fd_);
      fd_ = -1;
    }
    address_ = "unix:" + path;
  }
  ~SilentSoundSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentSoundSocket(const SilentSoundSocket&) = delete;
  SilentSoundSocket& operator=(const SilentSoundSocket&) = delete;

  bool listening() const { return fd_ >= 0; }
  // The address for PULSE_SERVER.
  const std::string& address() const { return address_; }

 private:
  datakit::TempDir dir_;
  int fd_ = -1;
  std::string address_;
};

}  // namespace plat::testing
