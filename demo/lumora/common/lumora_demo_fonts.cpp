/*
 * Keeps one font per pixel height in a map, under a lock that is also held while a font is opened,
 * so threads asking for the same size share one opening.
 */
#include "demo/lumora/common/lumora_demo_fonts.h"

#include <map>
#include <memory>
#include <mutex>

namespace demo::lumora {

const plat::Font* demo_font(int pixel_height) {
  static std::mutex guard;
  static std::map<int, std::unique_ptr<plat::Font>> opened;
  const std::lock_guard lock(guard);
  auto found = opened.find(pixel_height);
  if (found == opened.end()) {
    plat::FontRequest request;
    request.face = "DejaVu Serif";
    request.pixel_height = pixel_height;
    plat::set_bundled_fonts_only(true);  // the same pictures on every machine
    found = opened.emplace(pixel_height, plat::Font::open(request)).first;
  }
  return found->second.get();
}

}  // namespace demo::lumora
