// The lines a program writes on stderr about its sound: that it found no sound device (once in its run), and
// that the output went away. The wave-out device and the music device both tell a loss, and a family reads it
// once however many devices found the output gone; once a device has its output back, a later loss is told
// again.
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace plat::sdl {

class SoundNotices {
 public:
  explicit SoundNotices(std::function<void(const std::string&)> say) : say_(std::move(say)) {}
  void no_device(const std::string& why);
  void lost();
  void back();

 private:
  std::mutex mutex_;
  std::function<void(const std::string&)> say_;
  bool told_no_device_ = false;
  bool told_lost_ = false;
};

// The process's notices, written on stderr.
SoundNotices& sound_notices();

}  // namespace plat::sdl
