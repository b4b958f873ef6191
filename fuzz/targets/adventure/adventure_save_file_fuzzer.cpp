// The adventure title's save-file reader on any file: a refusal says why; an accepted file gives ten whole
// page blocks and a record whose chosen fields are in range, and saving them again gives a file that loads
// back to the same record and pages, each page packed within the encoder's worst case.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/saves/save_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorrit::SaveFileLoad load = vorrit::DecodeSaveFile(std::span<const std::uint8_t>(data, size));
  if (!load.ok) {
    FUZZ_CHECK(!load.problem.empty());
    return 0;
  }
  FUZZ_CHECK(vorrit::ProgressRecordProblem(load.record).empty());
  for (const auto& page : load.pages) FUZZ_CHECK(page.size() == vorrit::kPageBlockBytes);
  std::array<std::uint32_t, vorrit::kScrapbookPages> sizes{};
  const std::vector<std::uint8_t> saved = vorrit::EncodeSaveFile(load.record, load.pages, &sizes);
  for (const std::uint32_t packed : sizes) FUZZ_CHECK(packed > 0 && packed <= vorrit::kMaxPackedPage);
  const vorrit::SaveFileLoad again = vorrit::DecodeSaveFile(saved);
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.record.bytes() == load.record.bytes());
  FUZZ_CHECK(again.pages == load.pages);
  return 0;
}
