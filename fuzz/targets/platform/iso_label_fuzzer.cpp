// The ISO 9660 volume label reader on any disc image: no label, or at most 32 characters without trailing
// blanks or NULs, taken from a primary volume descriptor that lies inside the image.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "datakit/temp_dir.h"
#include "fuzz/fuzz_check.h"
#include "platform/files/volumes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const datakit::TempDir folder;
  const std::string image = folder.write("image.iso", std::span(data, size)).string();
  const auto label = plat::read_iso_label(image);
  if (!label) return 0;
  FUZZ_CHECK(label->size() <= 32);
  FUZZ_CHECK(label->empty() || (label->back() != ' ' && label->back() != '\0'));
  FUZZ_CHECK(size >= 17 * 2048);  // the first descriptor is sector 16
  return 0;
}
