// The save file: the 242-byte progress record, ten u32 packed sizes, then the ten scrapbook page blocks
// packed one after the other. The reader trusts nothing in the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adventure/progress_record.h"
#include "adventure/saves/packbits.h"

namespace vorrit {

inline constexpr int kSaveSlots = 10;
inline constexpr int kScrapbookPages = 10;
// A page moves as its BMP file plus two bytes.
inline constexpr std::size_t kPageBlockBytes = 211080;
// The most bytes one packed page takes.
inline constexpr std::size_t kMaxPackedPage = PackBitsWorstCase(kPageBlockBytes);
inline constexpr std::size_t kSaveHeaderBytes = ProgressRecord::kBytes + 4 * kScrapbookPages;

using PageBlocks = std::array<std::vector<std::uint8_t>, kScrapbookPages>;

// Appends the ten u32 packed sizes and the ten packed page blocks to `out`. Blocks shorter than a page
// block are padded with zeros, longer ones cut.
void SaveScrapbookPages(std::vector<std::uint8_t>& out, const PageBlocks& pages,
                        std::array<std::uint32_t, kScrapbookPages>* packed_sizes = nullptr);

// Reads the size table and the ten packed pages that fill `section` (the file after the progress record)
// into `pages`: each page must lie within the section and unpack to exactly one block, whatever its packed
// size, and nothing may follow the last one. Answers why it was refused, or empty.
std::string LoadScrapbookPages(std::span<const std::uint8_t> section, PageBlocks& pages);

// The bytes of a save file: the record, then SaveScrapbookPages.
std::vector<std::uint8_t> EncodeSaveFile(const ProgressRecord& record, const PageBlocks& pages,
                                         std::array<std::uint32_t, kScrapbookPages>* packed_sizes = nullptr);

struct SaveFileLoad {
  bool ok = false;
  std::string problem;  // why the file was refused
  ProgressRecord record;
  PageBlocks pages;  // each kPageBlockBytes long when ok
};

// The length of the whole save file that starts with `header` (the record and the size table): the header
// and the packed pages its table promises. Nullopt when `header` is shorter than that.
std::optional<std::uint64_t> WholeSaveLength(std::span<const std::uint8_t> header);

// Reads a whole save file: the record, then LoadScrapbookPages; the record's fields that choose scenes,
// pages, sets and screens must be in their ranges.
SaveFileLoad DecodeSaveFile(std::span<const std::uint8_t> file);

// Why a progress record cannot be played from, or empty when it can.
std::string ProgressRecordProblem(const ProgressRecord& record);

}  // namespace vorrit
