// What the picture readers and writer say when they fail.
#pragma once

#include <string>

namespace vorrit {

inline constexpr const char* kPcxCannotOpen = "Can't open this .pcx file";
inline constexpr const char* kPcxNot256Colours = "This is not a 256 color pcx image";
inline constexpr const char* kPcxDamaged = "This .pcx file is damaged";
// PcxWrongWidth(640) gives "This .pcx image is not 640 pixels wide".
inline std::string PcxWrongWidth(int width) {
  return "This .pcx image is not " + std::to_string(width) + " pixels wide";
}

// ReadBmp passes the name it was asked for, not the path it resolved to, so the player sees the
// file's own name.
inline std::string BmpCannotOpen(const std::string& name) {
  return "Can't open " + name;
}
inline constexpr const char* kBmpWrongSize = "failure: This is not a 640X400 or 640X480 BMP file";
inline constexpr const char* kBmpNot256Colours = "failure: This is not a 256 color BMP file";
inline constexpr const char* kBmpCompressed = "failure: This BMP file is compressed";
inline constexpr const char* kBmpDamaged = "failure: This BMP file is damaged";

// WritePageBmp hands this to PaintingNotKept together with the path and the cause of the failed
// write.
inline constexpr const char* kPageCannotWrite = "CAN'T OPEN THIS FILE!!!";

}  // namespace vorrit
