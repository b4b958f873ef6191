// Font files found through fontconfig: the file that stands for a face of the titles (its free look-alike),
// and the file, as like a given one as can be, that has every character of a group.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct FaceFile {
  std::string path;
  int index = 0;
  bool bold = false;    // the file's own weight is bold
  bool italic = false;  // the file's own slant is italic
  friend bool operator==(const FaceFile&, const FaceFile&) = default;
};

// Fontconfig's best file for the face (through substitute_face), weight and slant; nothing when fontconfig
// cannot answer.
std::optional<FaceFile> match_face(std::string_view face, bool bold, bool italic);

// A file of the family, weight and slant of the file `like` where one has every character of `characters`,
// else any installed file that has them all; nothing when no installed font has them.
std::optional<FaceFile> font_file_with(std::u32string_view characters, const FaceFile& like);

}  // namespace plat
