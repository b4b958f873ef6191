// Text in the code pages editors and spreadsheets save in (the Windows, Mac, ISO, Shift-JIS, GBK, Big5 and
// EUC ones), converted and recognised through ICU's converters and charset detector. Code pages are named as
// ICU names them ("windows-1251", "Shift_JIS", "macintosh").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::text {

// The bytes in `code_page` as UTF-8; nullopt for an unknown code page, or for bytes it has no character for
// (or that give a control character other than the tab and the line ends: they were not written in it).
std::optional<std::string> decode(std::string_view bytes, std::string_view code_page);

// UTF-8 text in `code_page`; nullopt for an unknown code page, text that is no UTF-8, or a character the code
// page has not.
std::optional<std::string> encode(std::string_view utf8, std::string_view code_page);

// The code pages ICU's detector finds the bytes may be in, likeliest first, each with its confidence (0 to
// 100).
struct DetectedCodePage {
  std::string name;
  int confidence = 0;
};
std::vector<DetectedCodePage> detect_code_pages(std::string_view bytes);

}  // namespace plat::text
