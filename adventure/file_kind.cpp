/*
 * Sorts a file name into a kind by its letters alone, without opening the file.
 */
#include "adventure/file_kind.h"

#include <cctype>
#include <string>

namespace vorrit {

FileKind GetFileKind(std::string_view name) {
  constexpr std::size_t kSearched = 25;
  // The first dot decides, not the last: "a.old.pcx" yields "OLD" and so kOtherFile.
  const std::size_t dot = name.substr(0, kSearched).find('.');
  if (dot == std::string_view::npos) return kOtherFile;
  std::string letters;
  for (char c : name.substr(dot + 1, 3))
    letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (letters == "PCX") return kPcxFile;
  if (letters == "BMP") return kBmpFile;
  if (letters == "RSL") return kRslFile;
  if (letters == "AVC") return kAvcFile;
  return kOtherFile;
}

}  // namespace vorrit
