// The reader of hand-written text on any bytes: it never reads outside the input, bytes it tells as no text
// give no lines, and what it reads can always be written back in the file's own form, and that reads again as
// the same lines in the same form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/files/hand_written_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const plat::HandWrittenText text =
      plat::read_hand_written_text(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& line : text.lines) FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  if (text.not_text) {
    FUZZ_CHECK(text.lines.empty());
    return 0;
  }
  const auto written = plat::write_hand_written_text(text.lines, text.form);
  FUZZ_CHECK(written.has_value());
  const plat::HandWrittenText again = plat::read_hand_written_text(*written);
  FUZZ_CHECK(again.lines == text.lines);
  FUZZ_CHECK(again.form == text.form);
  FUZZ_CHECK(again.plain_ascii == text.plain_ascii);
  return 0;
}
