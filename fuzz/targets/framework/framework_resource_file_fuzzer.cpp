// The classroom framework's resource file header (pictures, sounds, movies) on any bytes: a file is refused
// when opened, or every item it lists lies inside it and reads back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/resources/resource_file.h"
#include "fuzz/framework_drive.h"
#include "fuzz/fuzz_check.h"

namespace {

// A kind with the common header and no columns of its own.
class SoundKindFile : public MMResourceFile {
 public:
  const char* TimestampKind() const override { return "SND"; }
  const char* KindName() const override { return "ZUDU Sounds"; }
  std::int16_t Version() const override { return 3; }
};

constexpr std::int32_t kLargestItemRead = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDrive drive;
  drive.put("FUZZ.SND", data, size);
  for (const bool keep_names : {true, false}) {
    SoundKindFile file;
    if (!file.Open("C:\\", "FUZZ.SND", keep_names)) continue;
    for (std::int16_t item = -1; item <= file.ItemCount(); ++item) {
      const std::int32_t offset = file.GetItemOffset(item);
      const std::int32_t item_size = file.GetItemSize(item);
      FUZZ_CHECK(offset >= 0 && item_size >= 0);
      FUZZ_CHECK(static_cast<std::size_t>(offset) + static_cast<std::size_t>(item_size) <= size);
      const char* name = file.GetItemName(item);
      FUZZ_CHECK(name != nullptr && std::strlen(name) < MMResourceFile::kNameSize);
      file.GetItemValue(item);
      if (file.IsValidItem(item) && item_size <= kLargestItemRead) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(item_size));
        FUZZ_CHECK(file.ReadAt(offset, bytes.data(), static_cast<std::uint32_t>(item_size)));
      }
    }
    file.Close(false, false);
  }
  return 0;
}
