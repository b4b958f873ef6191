// A title started with a display (even SDL's dummy one) claims its single instance for the whole user, so two
// test processes that start the same title that way at once would see "already running". Such tests hold this
// lock, one per title, while their program runs.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_titles {

class WindowedTitleLock {
 public:
  explicit WindowedTitleLock(std::string_view title) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("children-titles-" + std::to_string(::getuid()) + "-" +
                                        std::string(title) + "-window.lock");
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);  // without the file the tests run as they did: unguarded
  }
  ~WindowedTitleLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
  }
  WindowedTitleLock(const WindowedTitleLock&) = delete;
  WindowedTitleLock& operator=(const WindowedTitleLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace testing_titles
