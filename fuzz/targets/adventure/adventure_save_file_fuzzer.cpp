// The adventure title's save-file reader on any file: a refusal says why; an accepted file gives ten whole
// page blocks and a record whose chosen fields are in range.
#include <cstddef>
#include <cstdint>
#include <span>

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
  return 0;
}
