/*
 * Asks fontconfig for a font file, either by face name and style or by the characters the file
 * must have. Both lookups build a pattern, apply the configured substitutions and the defaults,
 * take the single best match and copy its details into a FaceFile, so the caller has no fontconfig
 * object to release. Each passes fontconfig_ready before it touches the library.
 */
#include "platform/screen/font_match.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "platform/screen/fonts.h"

namespace plat {
namespace {

// Fontconfig's configuration, loaded at the first lookup and released when the program ends.
bool fontconfig_ready() {
  // A static local is initialised once even when two threads arrive together. A failed start is
  // remembered too and not tried again.
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  return ready;
}

std::optional<FaceFile> face_file_of(FcPattern* match) {
  FcChar8* file = nullptr;
  // The string belongs to the pattern, so it is copied into `path` before the caller destroys the
  // match.
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  FaceFile f;
  f.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
  // A property the pattern lacks leaves its default in place: regular, roman and, above, index 0.
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // Semi-bold files already count as bold and oblique ones as italic; Font::open_unprepared then
  // does not thicken or slant them again.
  f.bold = weight >= FC_WEIGHT_DEMIBOLD;
  f.italic = slant != FC_SLANT_ROMAN;
  return f;
}

// Asks for the family, weight and slant of the font file `like`.
void ask_alike(FcPattern* pattern, const FaceFile& like) {
  int count = 0;
  FcPattern* own =
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(like.path.c_str()), like.index, nullptr, &count);
  // With an unreadable file the pattern stays without family and style, and the search goes by
  // characters alone.
  if (own == nullptr) return;
  FcChar8* family = nullptr;
  int value = 0;
  // Adding a string to a pattern copies it, so `own` can be destroyed at the end although it owns
  // `family`.
  if (FcPatternGetString(own, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
    FcPatternAddString(pattern, FC_FAMILY, family);
  if (FcPatternGetInteger(own, FC_WEIGHT, 0, &value) == FcResultMatch)
    FcPatternAddInteger(pattern, FC_WEIGHT, value);
  if (FcPatternGetInteger(own, FC_SLANT, 0, &value) == FcResultMatch)
    FcPatternAddInteger(pattern, FC_SLANT, value);
  FcPatternDestroy(own);
}

bool has_all(FcPattern* match, std::u32string_view characters) {
  FcCharSet* has = nullptr;
  // The set still belongs to `match` and must not be destroyed here. A font that reports no
  // character set counts as lacking them all.
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) != FcResultMatch) return false;
  for (const char32_t c : characters) {
    if (!FcCharSetHasChar(has, c)) return false;
  }
  return true;
}

}  // namespace

std::optional<FaceFile> match_face(std::string_view face, bool bold, bool italic) {
  if (!fontconfig_ready()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  // Fontconfig needs a terminated string, which a string_view does not promise.
  const std::string family(substitute_face(face));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch relies on both substitutions having been applied, the configuration's first and
  // then the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  std::optional<FaceFile> found = face_file_of(match);
  FcPatternDestroy(match);
  return found;
}

std::optional<FaceFile> font_file_with(std::u32string_view characters, const FaceFile& like) {
  // has_all would accept any font for an empty group, so that case is answered before the search.
  if (characters.empty() || !fontconfig_ready()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  std::optional<FaceFile> found;
  // Turns false at the first failed allocation and stays so; the search is then skipped, but both
  // objects are still released below.
  bool added = pattern != nullptr && wanted != nullptr;
  for (const char32_t c : characters) added = added && FcCharSetAddChar(wanted, c);
  if (added) {
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    ask_alike(pattern, like);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      // The best match may still lack a character when no installed font has it.
      if (has_all(match, characters)) found = face_file_of(match);
      FcPatternDestroy(match);
    }
  }
  if (wanted != nullptr) FcCharSetDestroy(wanted);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  return found;
}

}  // namespace plat
