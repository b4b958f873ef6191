// A stream player on the headless clock and sound device, reading stream files from memory by name, with its
// messages and log kept.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datakit/preschool/preschool_bmp.h"
#include "datakit/preschool/stream_file.h"
#include "platform/headless/headless_platform.h"
#include "preschool/runtime/streams/stream_handle.h"

namespace pebbrin::testing {

// Supplies what a stream needs from its surroundings, with maps and lists in place of files and
// windows. A test fills files and cache, passes services() to a STREAM_HANDLE, moves the clock
// with wait() and then reads messages, log, redraws or played(). The services hold pointers into
// this object, so it must outlive the streams that use them.
class StreamFixture {
 public:
  StreamFixture() {
    std::string error;
    platform = plat::headless::HeadlessPlatform::create({}, error);
    platform->wave_out().open({22050, 8, 1});
    sound = std::make_unique<wave_output>(platform->wave_out(), platform->clock());
  }

  stream_services services(int display_factor = 100) {
    stream_services s;
    s.clock = &platform->clock();
    s.sound = sound.get();
    // The map is searched at each opening, so files added after services() was called are found
    // too. A name that is not in it gives null, which stands for a missing file.
    s.open = [this](const std::string& name) -> std::unique_ptr<stream_source> {
      const auto it = files.find(name);
      if (it == files.end()) return nullptr;
      return std::make_unique<memory_stream_source>(it->second);
    };
    s.cached_picture = [this](const std::string& name) -> std::shared_ptr<Dib> {
      const auto it = cache.find(name);
      return it == cache.end() ? nullptr : it->second;
    };
    // Looks only at cache_damage, and cached_picture looks only at cache. A test that wants a
    // damaged picture has to set up the two maps to agree.
    s.cached_picture_damage = [this](const std::string& name) -> std::optional<std::string> {
      const auto it = cache_damage.find(name);
      return it == cache_damage.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // Notes the name whatever the answer is, so a test can also check that the question was put.
    s.unreadable = [this](const std::string& name) {
      asked_unreadable.push_back(name);
      return unreadable.contains(name);
    };
    s.show_message = [this](const std::string& text) { messages.push_back(text); };
    s.log = [this](const std::string& text) { log.push_back(text); };
    s.redraw = [this] { ++redraws; };
    s.display_factor = display_factor;
    return s;
  }

  std::uint32_t now() { return platform->clock().now_ms(); }
  // Only moves the clock; pumping, playing and servicing the sound slots are left to the caller.
  void wait(std::uint32_t ms) { platform->clock().sleep_ms(ms); }
  const std::vector<std::uint8_t>& played() { return platform->headless_wave_out().played(); }

  static std::vector<std::uint8_t> bmp(std::uint8_t index, int width = 8, int height = 6) {
    return datakit::preschool::write_picture(datakit::preschool::filled_picture(width, height, index));
  }

  // Declared before sound, so it is destroyed after it: the wave output uses this platform's
  // device and clock.
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<wave_output> sound;
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, std::shared_ptr<Dib>> cache;
  std::map<std::string, std::string> cache_damage;  // why a picture of the cache cannot be had, by name
  std::set<std::string> unreadable;                 // stream files that are there but cannot be read
  std::vector<std::string> asked_unreadable;
  std::vector<std::string> messages;
  std::vector<std::string> log;
  int redraws = 0;
};

}  // namespace pebbrin::testing
