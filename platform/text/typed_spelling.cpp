/*
 * Spells names in ASCII through two ICU transliterators, each built on first use and kept behind
 * its own mutex. A whole text must first pass a size and UTF-8 check and skips ICU when it is
 * already ASCII. A single code point must be of Latin script, and its spelling counts only if it
 * changed and is made of unaccented letters. No failure is reported: callers get the input back,
 * or an empty string.
 */
#include "platform/text/typed_spelling.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace plat::text {

namespace {

// Making a transliterator takes tens of milliseconds: one of each serves every name, one name at a time.
class Spelling {
 public:
  static Spelling& any_script() {
    static Spelling spelling("Any-Latin; Latin-ASCII");
    return spelling;
  }
  static Spelling& latin() {
    static Spelling spelling("Latin-ASCII");
    return spelling;
  }

  std::string spell(std::string_view utf8) {
    const std::lock_guard lock(mutex_);
    // When ICU could not build the rules the text comes back unchanged, which plain_latin_letters
    // then takes as having no spelling.
    if (!transliterator_) return std::string(utf8);
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    transliterator_->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
  }

 private:
  explicit Spelling(const char* rules) {
    UErrorCode status = U_ZERO_ERROR;
    transliterator_.reset(icu::Transliterator::createInstance(rules, UTRANS_FORWARD, status));
    if (U_FAILURE(status)) transliterator_.reset();
  }

  std::mutex mutex_;
  std::unique_ptr<icu::Transliterator> transliterator_;
};

// Decoding puts U+FFFD in place of malformed bytes, so encoding again gives other bytes than came
// in; well-formed text survives the round trip.
bool is_utf8(std::string_view text) {
  const icu::UnicodeString decoded =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  std::string again;
  decoded.toUTF8String(again);
  return again == text;
}

}  // namespace

std::string spelled_in_ascii(std::string_view utf8) {
  // The limit counts bytes, not characters, and is tested first, which also keeps the sizes cast
  // to int32 in range.
  if (utf8.size() > 4096 || !is_utf8(utf8)) return std::string(utf8);
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(utf8);
  return Spelling::any_script().spell(utf8);
}

std::string plain_latin_letters(char32_t code) {
  UErrorCode status = U_ZERO_ERROR;
  if (code > 0x10FFFF || uscript_getScript(static_cast<UChar32>(code), &status) != USCRIPT_LATIN ||
      U_FAILURE(status))
    return {};
  std::string letter;
  icu::UnicodeString(static_cast<UChar32>(code)).toUTF8String(letter);
  std::string plain = Spelling::latin().spell(letter);
  // Only plain letters: what Latin-ASCII leaves as it was has none.
  if (plain == letter ||
      !std::ranges::all_of(plain, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
    return {};
  return plain;
}

}  // namespace plat::text
