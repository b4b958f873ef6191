/*
 * Paints the demo's pictures as 8-bit index images, with one shared palette so that an index means
 * the same colour in each. A picture starts filled with a single index, receives the palette, and
 * is then painted back to front, so later shapes cover earlier ones. The functions keep no state
 * of their own and return a fresh picture on every call.
 */
#include "demo/pebbrin/pebbrin_demo_pictures.h"

#include <memory>

#include "platform/screen/fonts.h"
#include "platform/screen/raster.h"

namespace demo {

namespace {

// The pixels within r + 1/2 of the centre: a plain "<= r * r" leaves a lone pixel sticking out at the top,
// bottom, left and right.
void fill_circle(datakit::preschool::IndexedPicture& picture, int cx, int cy, int r, std::uint8_t index) {
  // The bounds test lets a circle hang over the edge: the hill at 470,470 with radius 200 runs to
  // 670 both ways.
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
          (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r)
        picture.at(x, y) = index;
}

}  // namespace

std::array<plat::Rgb, 256> pebbrin_palette() {
  std::array<plat::Rgb, 256> p{};
  // A grey ramp first, so an index without a colour of its own below still shows as a grey.
  for (int i = 0; i < 256; ++i)
    p[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
  p[0] = {0, 0, 0};
  p[255] = {255, 255, 255};
  p[kSkyIndex] = {120, 190, 250};
  p[kGrassIndex] = {70, 170, 60};
  p[kSunIndex] = {250, 215, 60};
  p[kBallIndex] = {220, 40, 40};
  p[kHillIndex] = {40, 130, 70};
  p[kLogoGroundIndex] = {30, 30, 90};
  p[kLogoTextIndex] = {250, 200, 40};
  p[kHostSkinIndex] = {240, 190, 150};
  p[kHostShirtIndex] = {60, 90, 200};
  p[kHostTrousersIndex] = {50, 50, 70};
  p[kShelfIndex] = {140, 90, 40};
  // Indices 200 to 205 run from {255, 230, 120} to {255, 180, 220}, within a byte throughout.
  for (int i = 0; i < 6; ++i)
    p[200 + i] = {255, static_cast<std::uint8_t>(230 - i * 10), static_cast<std::uint8_t>(120 + i * 20)};
  return p;
}

datakit::preschool::IndexedPicture pebbrin_background() {
  datakit::preschool::IndexedPicture picture(640, 480, kSkyIndex);
  picture.palette = pebbrin_palette();
  fill_circle(picture, 540, 90, 50, kSunIndex);
  fill_circle(picture, 150, 440, 160, kHillIndex);
  fill_circle(picture, 470, 470, 200, kHillIndex);
  // Must follow the hills, whose circles reach below row 440.
  picture.fill_rect(0, 440, 640, 480, kGrassIndex);
  // The shelf: a plank just below the line things stand on, held by a bracket at each end.
  picture.fill_rect(kShelfLeft, kShelfTop + 1, kShelfLeft + kShelfWidth, kShelfTop + 9, kShelfIndex);
  picture.fill_rect(kShelfLeft + 10, kShelfTop + 9, kShelfLeft + 16, kShelfTop + 30, kShelfIndex);
  picture.fill_rect(kShelfLeft + kShelfWidth - 16, kShelfTop + 9, kShelfLeft + kShelfWidth - 10,
                    kShelfTop + 30, kShelfIndex);
  return picture;
}

datakit::preschool::IndexedPicture pebbrin_logo() {
  datakit::preschool::IndexedPicture picture(320, 240, kLogoGroundIndex);
  picture.palette = pebbrin_palette();
  fill_circle(picture, 160, 60, 30, kSunIndex);
  plat::FontRequest request;
  request.face = "DejaVu Serif";
  request.pixel_height = 48;
  plat::set_bundled_fonts_only(true);  // the same picture on every machine
  // Without the font the logo is still returned, just without its text.
  if (const std::unique_ptr<plat::Font> font = plat::Font::open(request)) {
    const plat::Surface8 surface{picture.pixels.data(), picture.width, picture.height, picture.width};
    const std::string_view name = "Pebbrin";
    const int x = (picture.width - font->text_width(name)) / 2;
    font->draw(surface, {0, 0, picture.width, picture.height}, {x, 170}, kLogoTextIndex, name);
  }
  return picture;
}

datakit::preschool::IndexedPicture pebbrin_ball() {
  datakit::preschool::IndexedPicture picture(40, 40, 255);
  picture.palette = pebbrin_palette();
  fill_circle(picture, 20, 20, 19, kBallIndex);
  // Index 255 would turn transparent; 254 takes its near white from the grey ramp.
  picture.fill_rect(12, 10, 18, 16, 255 - 1);  // a shine, nearly white
  return picture;
}

}  // namespace demo
