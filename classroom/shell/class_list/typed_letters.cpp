#include "classroom/shell/class_list/typed_letters.h"

#include <array>

namespace {

// U+0410 to U+042F (upper case; the lower-case letters follow 32 places on).
constexpr std::array<std::string_view, 32> kCyrillic = {
    "A", "B", "V", "G", "D", "E",  "ZH", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "KH", "TS", "CH", "SH", "SHCH", "",  "Y", "",  "E", "YU", "YA"};

// U+0400 to U+040F: the letters of the other Cyrillic alphabets (Ѐ Ё Ђ Ѓ Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ѝ Ў Џ).
constexpr std::array<std::string_view, 16> kCyrillicOther = {"E", "YO", "DJ", "GJ", "YE", "DZ", "I", "YI",
                                                             "J", "LJ", "NJ", "C",  "KJ", "I",  "U", "DZ"};

// U+0391 to U+03A9 (upper case; U+03A2 is no letter).
constexpr std::array<std::string_view, 25> kGreek = {"A", "V", "G", "D", "E",  "Z",  "I", "TH", "I",
                                                     "K", "L", "M", "N", "X",  "O",  "P", "R",  "",
                                                     "S", "T", "Y", "F", "CH", "PS", "O"};

// U+05D0 to U+05EA.
constexpr std::array<std::string_view, 27> kHebrew = {"A", "B",  "G", "D",  "H",  "V", "Z", "CH", "T",
                                                      "Y", "KH", "K", "L",  "M",  "M", "N", "N",  "S",
                                                      "A", "F",  "P", "TS", "TS", "K", "R", "SH", "T"};

// U+0621 to U+064A.
constexpr std::array<std::string_view, 42> kArabic = {
    "",  "A",  "A", "U", "I", "I",  "A", "B", "A", "T", "TH", "J",  "H", "KH",
    "D", "DH", "R", "Z", "S", "SH", "S", "D", "T", "Z", "A",  "GH", "",  "",
    "",  "",   "",  "",  "F", "Q",  "K", "L", "M", "N", "H",  "W",  "A", "Y"};

}  // namespace

std::string OtherScriptLetters(char32_t code) {
  if (code >= 0x05D0 && code <= 0x05EA) return std::string(kHebrew[code - 0x05D0]);
  if (code >= 0x0621 && code <= 0x064A) return std::string(kArabic[code - 0x0621]);
  switch (code) {
    case 0x067E:
      return "P";
    case 0x0686:
      return "CH";
    case 0x0698:
      return "ZH";
    case 0x06A9:
      return "K";
    case 0x06AF:
      return "G";
    case 0x06CC:
      return "Y";
    default:
      break;
  }
  // The points and vowel signs of both scripts, and their other marks, are no letters.
  if ((code >= 0x0590 && code <= 0x05FF) || (code >= 0x0600 && code <= 0x06FF)) return {};
  std::string letters(4, 'A');
  for (std::size_t i = 4; i-- > 0; code /= 26) letters[i] = static_cast<char>('A' + code % 26);
  return letters;
}

std::string_view LatinLettersOf(char32_t code) {
  if (code >= 0x0430 && code <= 0x044F) code -= 0x20;
  if (code >= 0x0450 && code <= 0x045F) code -= 0x50;
  if (code >= 0x0410 && code <= 0x042F) return kCyrillic[code - 0x0410];
  if (code >= 0x0400 && code <= 0x040F) return kCyrillicOther[code - 0x0400];
  if (code == 0x0490 || code == 0x0491) return "G";  // Ukrainian Ґ
  // Greek lower case, final sigma and the letters with an accent (Ά Έ Ή Ί Ό Ύ Ώ and their small forms).
  if (code == 0x03C2) return "S";
  if (code >= 0x03B1 && code <= 0x03C9) code -= 0x20;
  switch (code) {
    case 0x0386:
    case 0x03AC:
      return "A";
    case 0x0388:
    case 0x03AD:
      return "E";
    case 0x0389:
    case 0x038A:
    case 0x03AE:
    case 0x03AF:
    case 0x03AA:
    case 0x03CA:
    case 0x0390:
      return "I";
    case 0x038C:
    case 0x03CC:
    case 0x038F:
    case 0x03CE:
      return "O";
    case 0x038E:
    case 0x03CD:
    case 0x03AB:
    case 0x03CB:
    case 0x03B0:
      return "Y";
    default:
      break;
  }
  if (code >= 0x0391 && code <= 0x03A9) return kGreek[code - 0x0391];
  return {};
}
