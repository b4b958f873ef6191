// The preschool demo's pictures, drawn by program: the background, the start-up logo and the ball.
#pragma once

#include "datakit/preschool/preschool_bmp.h"

namespace demo {

// The demo palette: 0 black, 255 white, and the colours the pictures below use.
std::array<plat::Rgb, 256> pebbrin_palette();
// 640x480: sky, sun, hills, a shelf and a floor line.
datakit::preschool::IndexedPicture pebbrin_background();
// 320x240 with the title's name.
datakit::preschool::IndexedPicture pebbrin_logo();
// 40x40: a red ball; its corners are index 255 (transparent once run-length encoded).
datakit::preschool::IndexedPicture pebbrin_ball();

// The indices the pictures use.
inline constexpr std::uint8_t kSkyIndex = 20;
inline constexpr std::uint8_t kGrassIndex = 21;
inline constexpr std::uint8_t kSunIndex = 22;
inline constexpr std::uint8_t kBallIndex = 23;
inline constexpr std::uint8_t kHillIndex = 24;
inline constexpr std::uint8_t kLogoGroundIndex = 25;
inline constexpr std::uint8_t kLogoTextIndex = 26;
inline constexpr std::uint8_t kHostSkinIndex = 27;
inline constexpr std::uint8_t kHostShirtIndex = 28;
inline constexpr std::uint8_t kHostTrousersIndex = 29;
inline constexpr std::uint8_t kShelfIndex = 30;

// The shelf the host puts the ball on: its top edge, where things stand, and its width.
inline constexpr int kShelfLeft = 420, kShelfTop = 260, kShelfWidth = 160;

}  // namespace demo
