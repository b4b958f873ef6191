// The classroom framework's sound file and sound heap on any bytes: a file is refused when opened, or every
// sound it lists reads back whole, its resident part through the heap and its tail from the file, each byte
// the file's own (16-bit pairs in this machine's order, a last odd byte as it stands), and its play pin holds
// exactly the resident bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/sound/sound_heap.h"
#include "fuzz/framework_drive.h"
#include "fuzz/framework_quiet.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr std::int32_t kLargestSoundRead = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QuietFramework quiet;
  static const FuzzDrive drive;
  drive.put("FUZZ.SND", data, size);
  MMSoundHeap* heap = MMSoundHeap::Open("C:\\", "FUZZ.SND", false);
  if (heap == nullptr) return 0;
  for (std::int16_t index = -1; index <= heap->ItemCount(); ++index) {
    const std::int32_t length = heap->GetLength(index);
    const std::int32_t resident = heap->GetResidentSize(index);
    FUZZ_CHECK(length >= 0 && static_cast<std::size_t>(length) <= size);
    FUZZ_CHECK(resident >= 0 && resident <= length);
    FUZZ_CHECK(heap->GetDuration(index) >= 0);
    if (!heap->IsSound(index) || length > kLargestSoundRead) continue;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length) + 1);
    // In pieces that cross the end of the resident part, as a ring refill reads.
    for (std::int32_t at = 0; at < length;) {
      const std::int32_t count = std::min(length - at, 4093);
      FUZZ_CHECK(heap->ReadSamples(index, bytes.data() + at, at, count) == 1);
      at += count;
    }
    FUZZ_CHECK(heap->ReadSamples(index, bytes.data(), length, 1) == 0);
    const std::int32_t offset = heap->File().GetItemOffset(index);
    FUZZ_CHECK(offset >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) <= size);
    std::vector<std::uint8_t> expected(data + offset, data + offset + length);
    if (heap->File().Is16Bit(index) != 0 && heap->File().Stream().Swaps()) {
      for (std::size_t i = 0; i + 1 < expected.size(); i += 2) std::swap(expected[i], expected[i + 1]);
    }
    FUZZ_CHECK(std::equal(expected.begin(), expected.end(), bytes.begin()));
    const auto block = heap->LockForPlay(index);
    FUZZ_CHECK(block.size() == static_cast<std::size_t>(resident));
    FUZZ_CHECK(std::equal(block.begin(), block.end(), expected.begin()));
    heap->UnlockForPlay(index);
    heap->PurgeItem(index);
  }
  delete heap;
  return 0;
}
