#include "platform/text/written_words.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace plat::text {

namespace {

// Which languages a letter belongs to, one bit a language.
using Languages = std::vector<std::uint64_t>;

// The letters of every language ICU has data for (its standard exemplar characters).
class LanguageLetters {
 public:
  static const LanguageLetters& get() {
    static const LanguageLetters letters;
    return letters;
  }

  // The languages whose letters hold `code`; every language for a letter this table has not seen yet is
  // looked up once.
  const Languages& languages_of(UChar32 code) const {
    const std::lock_guard lock(mutex_);
    const auto known = by_letter_.find(code);
    if (known != by_letter_.end()) return known->second;
    Languages bits(words(), 0);
    // The sets hold small letters (closing them over case costs more than looking up a small one).
    const UChar32 small = u_tolower(code);
    for (std::size_t i = 0; i < sets_.size(); ++i)
      if (uset_contains(sets_[i], small) || uset_contains(sets_[i], code))
        bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return by_letter_.emplace(code, std::move(bits)).first->second;
  }

  // The index of a language (its ISO 639 code), or -1.
  int index_of(std::string_view language) const {
    const auto found = std::ranges::find(codes_, language);
    return found == codes_.end() ? -1 : static_cast<int>(found - codes_.begin());
  }

  std::size_t count() const { return sets_.size(); }
  std::size_t words() const { return (sets_.size() + 63) / 64; }

  LanguageLetters(const LanguageLetters&) = delete;
  LanguageLetters& operator=(const LanguageLetters&) = delete;

 private:
  LanguageLetters() {
    std::set<std::string> seen;
    const std::int32_t available = uloc_countAvailable();
    for (std::int32_t i = 0; i < available; ++i) {
      const char* locale = uloc_getAvailable(i);
      char language[16] = {};
      char script[16] = {};
      UErrorCode status = U_ZERO_ERROR;
      uloc_getLanguage(locale, language, sizeof language, &status);
      uloc_getScript(locale, script, sizeof script, &status);
      if (U_FAILURE(status)) continue;
      // One set a language and script (Serbian in Cyrillic and in Latin letters); regions share them.
      const std::string base = std::string(language) + (script[0] != '\0' ? std::string("_") + script : "");
      if (!seen.insert(base).second) continue;
      ULocaleData* data = ulocdata_open(base.c_str(), &status);
      if (U_FAILURE(status)) continue;
      USet* set = ulocdata_getExemplarSet(data, nullptr, 0, ULOCDATA_ES_STANDARD, &status);
      ulocdata_close(data);
      if (U_FAILURE(status) || set == nullptr) {
        if (set != nullptr) uset_close(set);
        continue;
      }
      uset_freeze(set);
      sets_.push_back(set);
      codes_.emplace_back(language);
    }
  }
  ~LanguageLetters() {
    for (USet* set : sets_) uset_close(set);
  }

  std::vector<USet*> sets_;
  std::vector<std::string> codes_;
  mutable std::mutex mutex_;
  mutable std::map<UChar32, Languages> by_letter_;
};

// Han and the kana and Hangul written with it are one writing.
UScriptCode writing_of_script(UScriptCode script) {
  switch (script) {
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_BOPOMOFO:
    case USCRIPT_HANGUL:
      return USCRIPT_HAN;
    default:
      return script;
  }
}

// The writing of a character; marks and common signs are their neighbours' (Common, Inherited).
UScriptCode writing_of(UChar32 code) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(code, &status);
  return U_FAILURE(status) ? USCRIPT_COMMON : writing_of_script(script);
}

bool is_ascii_digit(UChar32 code) {
  return code >= '0' && code <= '9';
}

// A letter of a word: the ordinal signs (Nº, 3ªA) are signs, however their letters are classed.
bool is_word_letter(UChar32 code) {
  if (code == 0xAA || code == 0xBA) return false;
  return u_isUAlphabetic(code) || u_charType(code) == U_NON_SPACING_MARK ||
         u_charType(code) == U_COMBINING_SPACING_MARK;
}

// Whether a mark or sign shared by scripts is one `writing` uses: one any script uses, or one whose scripts
// include it.
bool belongs_to(UChar32 code, UScriptCode writing) {
  if (writing == USCRIPT_COMMON) return true;
  UScriptCode scripts[16];
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t count = uscript_getScriptExtensions(code, scripts, 16, &status);
  if (U_FAILURE(status) || count <= 0) return true;
  if (count == 1 && (scripts[0] == USCRIPT_COMMON || scripts[0] == USCRIPT_INHERITED)) return true;
  for (std::int32_t i = 0; i < count; ++i)
    if (writing_of_script(scripts[i]) == writing) return true;
  return false;
}

bool is_cased_writing(UScriptCode script) {
  return script == USCRIPT_LATIN || script == USCRIPT_CYRILLIC || script == USCRIPT_GREEK ||
         script == USCRIPT_ARMENIAN;
}

// A sign or digit past ASCII beside a letter, as a letter read in the wrong code page is (Zo‘, Mü¹ller, a
// Thai digit among letters); an apostrophe or hyphen between two letters (O’Brien) is a name's own.
bool is_stray_sign(const std::vector<UChar32>& codes, std::size_t at) {
  const UChar32 code = codes[at];
  if (code < 0x80 || is_word_letter(code) || u_isUWhiteSpace(code)) return false;
  const bool before = at > 0 && is_word_letter(codes[at - 1]);
  const bool after = at + 1 < codes.size() && is_word_letter(codes[at + 1]);
  if (!before && !after) return false;
  const std::int8_t type = u_charType(code);
  const bool joiner = type == U_DASH_PUNCTUATION || type == U_INITIAL_PUNCTUATION ||
                      type == U_FINAL_PUNCTUATION || type == U_OTHER_PUNCTUATION;
  return !(before && after && joiner);
}

// An ordinal sign where lists write one: beside a number ("3ºA", "1ª") or after a lone N ("Nº", the heading
// over row numbers).
bool is_ordinal_sign(const std::vector<UChar32>& codes, std::size_t at) {
  if (codes[at] != 0xAA && codes[at] != 0xBA) return false;
  if ((at > 0 && is_ascii_digit(codes[at - 1])) || (at + 1 < codes.size() && is_ascii_digit(codes[at + 1])))
    return true;
  return at > 0 && (codes[at - 1] == 'N' || codes[at - 1] == 'n') &&
         (at < 2 || !is_word_letter(codes[at - 2]));
}

struct Word {
  std::size_t letters = 0;
  bool cased = false;  // in Latin, Greek, Cyrillic or Armenian letters
  bool past_ascii = false;
  bool well_formed = true;  // one writing, no capital after a small letter
  bool beside_digit = false;
  Languages languages;  // of its letters past ASCII
};

}  // namespace

WordsReading read_words(std::string_view utf8, std::string_view language) {
  std::vector<UChar32> codes;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
  for (std::int32_t at = 0; at < length;) {
    UChar32 code = 0;
    U8_NEXT(bytes, at, length, code);
    codes.push_back(code < 0 ? 0xFFFD : code);
  }
  WordsReading reading;
  const LanguageLetters* letters = nullptr;
  std::vector<Word> words;
  for (std::size_t at = 0; at < codes.size();) {
    if (is_ordinal_sign(codes, at))
      reading.score += 2;
    else if (is_stray_sign(codes, at))
      --reading.score;
    if (!is_word_letter(codes[at])) {
      ++at;
      continue;
    }
    Word word;
    word.beside_digit = at > 0 && is_ascii_digit(codes[at - 1]);
    // A mark begins no word: it sits on a letter.
    const std::int8_t first_type = u_charType(codes[at]);
    if (first_type == U_NON_SPACING_MARK || first_type == U_COMBINING_SPACING_MARK) word.well_formed = false;
    UScriptCode writing = USCRIPT_COMMON;
    UChar32 previous = 0;
    std::size_t end = at;
    for (; end < codes.size() && is_word_letter(codes[end]); ++end) {
      const UChar32 code = codes[end];
      const UScriptCode script = writing_of(code);
      if (script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
        if (writing != USCRIPT_COMMON && writing != script) word.well_formed = false;
        writing = script;
      } else if (!belongs_to(code, writing)) {
        word.well_formed = false;  // an Arabic vowel sign on a Latin letter
      }
      if (code >= 0x80 || previous >= 0x80) {
        if (is_cased_writing(script) && u_islower(previous) && u_isupper(code)) word.well_formed = false;
      }
      if (code >= 0x80) {
        word.past_ascii = true;
        if (letters == nullptr) letters = &LanguageLetters::get();
        const Languages& of = letters->languages_of(code);
        if (word.languages.empty())
          word.languages = of;
        else
          for (std::size_t i = 0; i < of.size(); ++i) word.languages[i] &= of[i];
      }
      previous = code;
    }
    word.beside_digit = word.beside_digit || (end < codes.size() && is_ascii_digit(codes[end]));
    // An ideograph or a kana is two bytes in the code pages that have it, a letter of an alphabet one: each
    // reading of the same bytes counts alike.
    word.letters = (end - at) * (writing == USCRIPT_HAN ? 2 : 1);
    word.cased = is_cased_writing(writing);
    at = end;
    if (word.past_ascii) words.push_back(std::move(word));
  }
  if (words.empty()) return reading;
  const int hint = language.empty() ? -1 : letters->index_of(language);
  for (const Word& word : words) {
    if (!word.well_formed) {
      reading.score -= 2 * static_cast<int>(word.letters);
      continue;
    }
    const auto in = [&word](std::size_t i) { return ((word.languages[i / 64] >> (i % 64)) & 1U) != 0; };
    if (hint >= 0 && in(static_cast<std::size_t>(hint))) ++reading.in_language;
    // A letter beside a number ("3ºA" read as "3şA") is a class's or a heading's, and a letter alone an
    // initial or a sign's byte read as one: no name's.
    if (word.beside_digit || (word.cased && word.letters == 1)) continue;
    const bool anyLanguage =
        std::ranges::any_of(word.languages, [](std::uint64_t bits) { return bits != 0; });
    reading.score += static_cast<int>(word.letters) * (anyLanguage ? 1 : -2);
  }
  return reading;
}

}  // namespace plat::text
