// The lines a program writes on stderr about its sound: that it found no sound device (once in its run), that
// the output went away, and that it does not take the sound (suspended while another program has the sound
// card). The wave-out device and the music device both tell these, and a family reads each once however many
// devices found it; once a device has its output back, a later loss is told again, and once an output took a
// second of sound at its pace, a later stop is told again.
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
  void not_taking();
  void taking();

 private:
  std::mutex mutex_;
  std::function<void(const std::string&)> say_;
  bool told_no_device_ = false;
  bool told_lost_ = false;
  bool told_not_taking_ = false;
};

// The process's notices, written on stderr.
SoundNotices& sound_notices();

}  // namespace plat::sdl
