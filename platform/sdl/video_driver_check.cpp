/*
 * Decides whether SDL settled on a driver that nobody can see without the user having named it.
 * The driver is first matched against two off-screen names, then looked for in the requested list,
 * ignoring letter case and the spaces around list entries.
 */
#include "platform/sdl/video_driver_check.h"

#include <algorithm>
#include <cctype>

namespace plat::sdl {

namespace {

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool is_off_screen_driver(std::string_view driver) {
  return same_name(driver, "offscreen") || same_name(driver, "dummy");
}

bool off_screen_driver_not_asked_for(std::string_view driver, const char* requested) {
  if (!is_off_screen_driver(driver)) return false;
  std::string_view list = requested != nullptr ? requested : "";
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    // For "x11, Dummy" and the driver "dummy", the first pass fails on "x11", the second trims "
    // Dummy" and matches. Without a comma, substr takes the whole rest.
    if (same_name(trimmed(list.substr(0, comma)), driver)) return false;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace plat::sdl
