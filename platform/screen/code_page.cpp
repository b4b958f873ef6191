/*
 * Converts text between UTF-8 and Windows-1252 one character at a time. The converters from UTF-8
 * loop over decode_one, which moves the position at least one byte forward per call, and look the
 * result up with cp1252_from_code_point; they differ in what they write for a character that has
 * no byte. The way back uses cp1252_to_unicode and append_utf8, after host_character_at has had
 * the chance to recognise a marked character that utf8_to_box_text kept as raw UTF-8.
 */
#include "platform/screen/code_page.h"

#include "platform/text/typed_spelling.h"

namespace plat {

char32_t cp1252_to_unicode(std::uint8_t byte) {
  // Bytes 0x80-0x9F; the rest are their own code points.
  static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Byte 0x80 reads entry 0 (0x20AC) and 0x9F entry 31 (0x0178). A zero entry marks an undefined
  // byte, so callers must test for 0.
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

namespace {

// Decodes one UTF-8 sequence at `pos`; advances `pos` past it (or past one byte when malformed).
std::optional<char32_t> decode_one(std::string_view s, std::size_t& pos) {
  // The caller must ensure pos < s.size(). The cast keeps bytes from 0x80 up positive where char
  // is signed.
  const auto lead = static_cast<std::uint8_t>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size()) return std::nullopt;
    const auto next = static_cast<std::uint8_t>(s[pos]);
    if ((next & 0xC0) != 0x80) return std::nullopt;  // leave the byte to start the next sequence
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  // Smallest value that needs each length, indexed by the number of continuation bytes. It refuses
  // overlong forms: C0 80 decodes to 0, which is below 0x80. `pos` is already past the whole
  // sequence here, so such a form counts as one malformed character.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

// Expects a valid code point and checks nothing. 0x20AC takes the three-byte branch and becomes E2
// 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::optional<std::uint8_t> cp1252_from_code_point(char32_t cp) {
  // NUL counts as a character without a byte, so utf8_to_cp1252 drops it or writes `missing` in
  // its place.
  if (cp == 0) return std::nullopt;
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<std::uint8_t>(cp);
  // Searches the table backwards: 0x20AC is found at byte 0x80. The code points U+0080 to U+009F
  // match no entry, so byte 0x81, the host character mark, is never returned.
  for (int byte = 0x80; byte < 0xA0; ++byte) {
    if (cp1252_to_unicode(static_cast<std::uint8_t>(byte)) == cp) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

std::string utf8_to_cp1252(std::string_view utf8, std::optional<char> missing) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = decode_one(utf8, pos);
    const auto byte = cp ? cp1252_from_code_point(*cp) : std::nullopt;
    if (byte) {
      out.push_back(static_cast<char>(*byte));
    } else if (missing) {
      out.push_back(*missing);
    }
  }
  return out;
}

std::string plain_letters_of(char32_t code_point) {
  return text::plain_latin_letters(code_point);
}

std::string typed_text_to_cp1252(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = decode_one(utf8, pos);
    // decode_one has already moved `pos`, so skipping a malformed sequence cannot loop forever.
    if (!cp) continue;
    if (const auto byte = cp1252_from_code_point(*cp)) {
      out.push_back(static_cast<char>(*byte));
    } else {
      // One character may add several letters here, or none at all.
      out.append(plain_letters_of(*cp));
    }
  }
  return out;
}

std::string cp1252_to_utf8(std::string_view cp1252) {
  std::string out;
  for (std::size_t pos = 0; pos < cp1252.size();) {
    // The mark has to be tested before the single byte is converted; otherwise each byte of the
    // kept sequence would come out as a character of its own.
    if (const auto kept = host_character_at(cp1252, pos)) {
      append_utf8(out, kept->code_point);
      pos += kept->length;
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(cp1252[pos++]);
    // Undefined bytes keep their C1 control code point, as the Windows conversion does.
    const char32_t cp = cp1252_to_unicode(byte);
    // A lone 0x81 has no table entry and is written as U+0081, the bytes C2 81.
    append_utf8(out, cp != 0 ? cp : byte);
  }
  return out;
}

std::optional<HostCharacter> host_character_at(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] != kHostCharacterMark) return std::nullopt;
  std::size_t next = pos + 1;
  // A mark at the end of the text or before an ASCII byte keeps nothing. The range check also
  // meets decode_one's precondition.
  if (next >= text.size() || static_cast<std::uint8_t>(text[next]) < 0x80) return std::nullopt;
  const auto cp = decode_one(text, next);
  // Only what the code page lacks is ever kept so; anything else is no kept character.
  if (!cp || cp1252_from_code_point(*cp)) return std::nullopt;
  // The length counts the mark: a character of three UTF-8 bytes gives 4, which is how far
  // cp1252_to_utf8 skips.
  return HostCharacter{*cp, next - pos};
}

std::string utf8_to_box_text(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Remembered so that the character's original bytes can be copied behind the mark without
    // encoding them again.
    const std::size_t start = pos;
    const auto cp = decode_one(utf8, pos);
    if (!cp) {
      out.push_back('?');
    } else if (const auto byte = cp1252_from_code_point(*cp)) {
      out.push_back(static_cast<char>(*byte));
    } else {
      out.push_back(kHostCharacterMark);
      out.append(utf8.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace plat
