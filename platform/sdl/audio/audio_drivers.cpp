/*
 * Splits a request for audio drivers between the sound server and SDL. Both public functions
 * resolve the asked names through the same matching, so they agree on what a name means: one looks
 * for the PulseAudio driver among the matches, the other lists the matches without it.
 */
#include "platform/sdl/audio/audio_drivers.h"

#include <string_view>

namespace plat::sdl {
namespace {

constexpr std::string_view kPulseAudio = "pulseaudio";

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool begins(std::string_view name, std::string_view start) {
  // An empty name would begin every driver; refused here, a stray comma in the list selects
  // nothing.
  if (start.empty() || start.size() > name.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (lower(name[i]) != lower(start[i])) return false;
  return true;
}

bool none_asked(const char* drivers_asked) {
  return drivers_asked == nullptr || *drivers_asked == '\0';
}

// The available drivers the asked names match, in the order asked (as SDL matches them).
std::vector<std::string_view> matched(std::string_view asked, const std::vector<std::string>& available) {
  // These views point into the strings of `available`, which must outlive them. A driver matched
  // by two names is listed twice.
  std::vector<std::string_view> drivers;
  while (true) {
    const std::size_t comma = asked.find(',');
    const std::string_view name = asked.substr(0, comma);
    for (const std::string& driver : available) {
      if (begins(driver, name)) {
        drivers.push_back(driver);
        break;
      }
    }
    if (comma == std::string_view::npos) return drivers;
    asked.remove_prefix(comma + 1);
  }
}

}  // namespace

bool sound_server_allowed(const char* drivers_asked, const std::vector<std::string>& available) {
  if (none_asked(drivers_asked)) return true;
  for (std::string_view driver : matched(drivers_asked, available))
    if (driver == kPulseAudio) return true;
  return false;
}

std::string sdl_drivers_to_try(const char* drivers_asked, const std::vector<std::string>& available) {
  std::vector<std::string_view> drivers;
  if (none_asked(drivers_asked)) {
    for (const std::string& driver : available)
      if (driver != "dummy" && driver != "disk") drivers.push_back(driver);
  } else {
    drivers = matched(drivers_asked, available);
  }
  std::string list;
  for (std::string_view driver : drivers) {
    // Matches carry SDL's own spelling, so "PULSE,al" with pulseaudio and alsa available drops
    // pulseaudio here and leaves "alsa".
    if (driver == kPulseAudio) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

}  // namespace plat::sdl
