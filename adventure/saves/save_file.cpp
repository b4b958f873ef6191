/*
 * Turns a progress record and its scrapbook pages into one run of bytes and back. No page offsets
 * are stored: the reader finds each page by adding up the packed sizes before it, so writer and
 * reader must keep the same page order. Checks answer with a problem text in which empty means
 * success, and the first one to fail decides what is told. The expected file length can be worked
 * out from the header alone, without unpacking a page.
 */
#include "adventure/saves/save_file.h"

#include <algorithm>

#include "adventure/saves/progress_fields.h"
#include "platform/files/byte_reader.h"

namespace vorrit {

namespace {

// Lowest byte first: 0x0102 is stored as 02 01 00 00. It overwrites, so `out` must already reach
// `at + 4`.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

void SaveScrapbookPages(std::vector<std::uint8_t>& out, const PageBlocks& pages,
                        std::array<std::uint32_t, kScrapbookPages>* packed_sizes) {
  const std::size_t table = out.size();
  // The table is reserved before the pages because each size is known only after packing. It is
  // reached by index, since the inserts below may move the vector's storage.
  out.resize(table + 4 * kScrapbookPages, 0);
  std::vector<std::uint8_t> block(kPageBlockBytes);
  for (int i = 0; i < kScrapbookPages; ++i) {
    const auto& page = pages[static_cast<std::size_t>(i)];
    // The block is reused, so without this a short page would keep the tail of the page before it.
    std::fill(block.begin(), block.end(), 0);
    std::copy_n(page.begin(), std::min(page.size(), kPageBlockBytes), block.begin());
    const std::vector<std::uint8_t> packed = PackBitsEncode(block);
    Put32(out, table + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(packed.size()));
    if (packed_sizes)
      (*packed_sizes)[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(packed.size());
    out.insert(out.end(), packed.begin(), packed.end());
  }
}

std::vector<std::uint8_t> EncodeSaveFile(const ProgressRecord& record, const PageBlocks& pages,
                                         std::array<std::uint32_t, kScrapbookPages>* packed_sizes) {
  const auto& bytes = record.bytes();
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  SaveScrapbookPages(out, pages, packed_sizes);
  return out;
}

std::string ProgressRecordProblem(const ProgressRecord& record) {
  const auto& b = record.bytes();
  if (std::find(b.begin(), b.begin() + kNameBytes, 0) == b.begin() + kNameBytes) return "name not terminated";
  if (!InRange(ProgressWord(record, kResumeSceneOffset), 1, 44)) return "scene to resume out of range";
  const int card_return = ProgressWord(record, kCardReturnOffset);
  if (!InRange(card_return, 0, 44) && card_return != kNameEntryReturn)
    return "card return scene out of range";
  if (ProgressByte(record, kScrapbookPageOffset) > 9) return "scrapbook page out of range";
  if (ProgressByte(record, kClothingSetOffset) > 5) return "clothing set out of range";
  if (ProgressByte(record, kCardSetOffset) > 10) return "card set out of range";
  if (ProgressByte(record, kLanguageOffset) > 1) return "language out of range";
  const int target = ProgressWord(record, kTargetObjectOffset);
  if (target != 0 && !InRange(target, 96, 101)) return "target object out of range";
  const int plate = ProgressWord(record, kChosenPlateOffset);
  if (plate != 0 && !InRange(plate, 96, 107)) return "chosen plate out of range";
  // ScanSaveSlots tests this field itself before it decodes a file, so a finished game is not
  // listed there as unreadable.
  if (ProgressWord(record, kFinishedOffset) != 0) return "the game was finished";
  return {};
}

// Pages unpacked before a failure stay in `pages`, so its contents count only when the answer is
// empty.
std::string LoadScrapbookPages(std::span<const std::uint8_t> section, PageBlocks& pages) {
  const plat::ByteReader reader(section);
  if (!reader.has(0, 4 * kScrapbookPages)) return "file too short";
  std::size_t offset = 4 * kScrapbookPages;
  for (int i = 0; i < kScrapbookPages; ++i) {
    // Any packed size is taken as long as the page lies within the file and fills exactly one block.
    const std::uint32_t size = *reader.u32(4 * static_cast<std::size_t>(i));
    if (size == 0) return "packed page size out of range";
    const auto packed = reader.bytes(offset, size);
    if (!packed) return "file too short";
    auto& block = pages[static_cast<std::size_t>(i)];
    block.assign(kPageBlockBytes, 0);
    const PackBitsResult unpacked = PackBitsDecode(block, *packed);
    if (!unpacked.ok || unpacked.produced != kPageBlockBytes) return "packed page damaged";
    offset += size;
  }
  // With ten sizes of 100 the offset ends at 40 + 1000 = 1040, so a section of 1041 bytes is
  // refused.
  if (offset != section.size()) return "bytes after the last page";
  return {};
}

std::optional<std::uint64_t> WholeSaveLength(std::span<const std::uint8_t> header) {
  const plat::ByteReader reader(header);
  if (!reader.has(0, kSaveHeaderBytes)) return std::nullopt;
  // Summed in 64 bits because ten u32 sizes can pass 42 billion, which would wrap in 32 bits and
  // could match a short file.
  std::uint64_t length = kSaveHeaderBytes;
  for (int i = 0; i < kScrapbookPages; ++i)
    length += *reader.u32(ProgressRecord::kBytes + 4 * static_cast<std::size_t>(i));
  return length;
}

SaveFileLoad DecodeSaveFile(std::span<const std::uint8_t> file) {
  SaveFileLoad load;
  // Both the copy and the `subspan` below need at least a full record.
  if (file.size() < ProgressRecord::kBytes) {
    load.problem = "file too short";
    return load;
  }
  std::copy_n(file.begin(), ProgressRecord::kBytes, load.record.bytes().begin());
  load.problem = LoadScrapbookPages(file.subspan(ProgressRecord::kBytes), load.pages);
  // The record is judged only once the pages hold, so a page problem hides a record problem.
  // `load.record` is filled either way.
  if (load.problem.empty()) load.problem = ProgressRecordProblem(load.record);
  load.ok = load.problem.empty();
  return load;
}

}  // namespace vorrit
