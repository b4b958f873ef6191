/*
 * Converts text between UTF-8 and named code pages, and lists the code pages a run of bytes may be
 * in. Both conversions pass through UTF-16 and use a strict converter, so one byte or character
 * without a counterpart fails the whole call rather than leaving a substitute in the text. That
 * lets a caller take an empty result as a sign that the code page does not fit. Each call opens
 * its own ICU converter or detector and closes it on return.
 */
#include "platform/text/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/utf8.h>

#include <limits>
#include <memory>

namespace plat::text {

namespace {

struct ConverterClose {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

struct DetectorClose {
  void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

// A converter that stops at the first byte or character it has nothing for.
Converter strict_converter(std::string_view code_page) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(std::string(code_page).c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU's default callbacks put in substitute characters. Its functions do nothing once the status
  // holds a failure, so one check after both calls covers them.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

bool fits_int(std::size_t size) {
  // ICU takes lengths as 32-bit signed integers. The largest size let through, 536,870,911, makes
  // decode's buffer 1,073,741,824 units, still within range.
  return size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 4);
}

// A control character no text holds (all but the tab and the line ends).
bool is_control(UChar32 code) {
  // The second range takes in DELETE (0x7F) and the C1 controls, which a wrong code page often
  // yields for bytes of 0x80 to 0x9F.
  return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

std::optional<std::string> decode(std::string_view bytes, std::string_view code_page) {
  if (!fits_int(bytes.size())) return std::nullopt;
  const Converter converter = strict_converter(code_page);
  if (!converter) return std::nullopt;
  std::u16string units(bytes.size() * 2 + 2, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t length =
      ucnv_toUChars(converter.get(), units.data(), static_cast<std::int32_t>(units.size()), bytes.data(),
                    static_cast<std::int32_t>(bytes.size()), &status);
  // A missing terminator is only a warning to ICU, which U_FAILURE lets pass, so it is tested
  // separately.
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  std::string out;
  out.reserve(static_cast<std::size_t>(length) * 2);
  for (std::int32_t at = 0; at < length;) {
    UChar32 code = 0;
    U16_NEXT(units.data(), at, length, code);
    // U16_NEXT returns an unpaired surrogate as it stands, and UTF-8 has no form for one.
    if (is_control(code) || U_IS_SURROGATE(code)) return std::nullopt;
    char buffer[4];
    std::int32_t size = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<std::uint8_t*>(buffer), size, 4, code, error);
    if (error) return std::nullopt;
    out.append(buffer, static_cast<std::size_t>(size));
  }
  return out;
}

std::optional<std::string> encode(std::string_view utf8, std::string_view code_page) {
  if (!fits_int(utf8.size())) return std::nullopt;
  std::u16string units;
  units.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 code = 0;
    U8_NEXT(bytes, at, length, code);
    // Malformed UTF-8 refuses the whole text; nothing is skipped.
    if (code < 0) return std::nullopt;
    if (U_IS_BMP(code)) {
      units += static_cast<char16_t>(code);
    } else {
      // Characters above U+FFFF take two units: U+1F600 becomes D83D DE00.
      units += static_cast<char16_t>(U16_LEAD(code));
      units += static_cast<char16_t>(U16_TRAIL(code));
    }
  }
  const Converter converter = strict_converter(code_page);
  if (!converter) return std::nullopt;
  std::string out(units.size() * 4 + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t written =
      ucnv_fromUChars(converter.get(), out.data(), static_cast<std::int32_t>(out.size()), units.data(),
                      static_cast<std::int32_t>(units.size()), &status);
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  // Cuts the buffer from its worst-case size to the bytes written.
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::vector<DetectedCodePage> detect_code_pages(std::string_view bytes) {
  std::vector<DetectedCodePage> found;
  if (bytes.empty() || !fits_int(bytes.size())) return found;
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UCharsetDetector, DetectorClose> detector(ucsdet_open(&status));
  if (U_FAILURE(status)) return found;
  // ICU keeps a pointer to the bytes rather than a copy, so they must stay in place until
  // detection is over.
  ucsdet_setText(detector.get(), bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
  std::int32_t count = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
  if (U_FAILURE(status) || matches == nullptr) return found;
  for (std::int32_t i = 0; i < count; ++i) {
    // A status of its own for each match, so that one failure does not lose the matches after it.
    UErrorCode one = U_ZERO_ERROR;
    const char* name = ucsdet_getName(matches[i], &one);
    const std::int32_t confidence = ucsdet_getConfidence(matches[i], &one);
    // The matches belong to the detector and go when it closes; the name is copied into a string
    // here.
    if (U_SUCCESS(one) && name != nullptr) found.push_back({name, confidence});
  }
  return found;
}

}  // namespace plat::text
