// The reader of hand-written text on any bytes: it never reads outside the input, bytes it tells as no text
// give no lines, and what it reads can always be written back in the file's own form, and that reads again as
// the same lines in the same form; so does text whose code page is found from its bytes (any code page a
// spreadsheet saves in). Only lines of bytes that are no UTF-8 are told as read in the code page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/files/hand_written_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const plat::HandWrittenText text = plat::read_hand_written_text(bytes);
  for (const std::string& line : text.lines) FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  FUZZ_CHECK(text.read_in_code_page.size() == text.lines.size());
  if (text.not_text) {
    FUZZ_CHECK(text.lines.empty());
    return 0;
  }
  // UTF-8 throughout after a mark or none, UTF-16 or UTF-32: every letter is certain.
  const bool narrow =
      text.form.encoding == plat::TextEncoding::kUtf8 || text.form.encoding == plat::TextEncoding::kCp1252;
  const std::string_view body = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
  if (!narrow || plat::is_utf8(body))
    FUZZ_CHECK(std::ranges::none_of(text.read_in_code_page, [](bool guessed) { return guessed; }));
  const auto written = plat::write_hand_written_text(text.lines, text.form);
  FUZZ_CHECK(written.has_value());
  const plat::HandWrittenText again = plat::read_hand_written_text(*written);
  FUZZ_CHECK(again.lines == text.lines);
  FUZZ_CHECK(again.form == text.form);
  FUZZ_CHECK(again.plain_ascii == text.plain_ascii);
  // Read with its code page found from its bytes (a class list), it differs only where the bytes are code
  // page text; written back in its form, it reads again the same where its code page is found again (a
  // rewrite makes its line ends alike, which may tell another code page on bytes that read as none).
  const plat::HandWrittenText weighed = plat::read_hand_written_text(bytes, true);
  if (std::ranges::none_of(weighed.read_in_code_page, [](bool guessed) { return guessed; })) {
    FUZZ_CHECK(weighed.lines == text.lines);
    FUZZ_CHECK(weighed.form == text.form);
    return 0;
  }
  FUZZ_CHECK(weighed.form.encoding != plat::TextEncoding::kCodePage || !weighed.form.code_page.empty());
  const auto rewritten = plat::write_hand_written_text(weighed.lines, weighed.form);
  FUZZ_CHECK(rewritten.has_value());
  const plat::HandWrittenText weighedAgain = plat::read_hand_written_text(*rewritten, true);
  if (weighedAgain.form == weighed.form) FUZZ_CHECK(weighedAgain.lines == weighed.lines);
  return 0;
}
