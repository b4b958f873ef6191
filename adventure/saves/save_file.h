// The save file: the 242-byte progress record, ten u32 packed sizes, then the ten scrapbook page blocks
// packed one after the other. The reader trusts nothing in the file.
#pragma once

#include <array>
#include <cstdint>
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
inline constexpr std::size_t kMaxPackedPage = PackBitsWorstCase(kPageBlockBytes);
inline constexpr std::size_t kSaveHeaderBytes = ProgressRecord::kBytes + 4 * kScrapbookPages;

using PageBlocks = std::array<std::vector<std::uint8_t>, kScrapbookPages>;

// The bytes of a save file. Blocks shorter than a page block are padded with zeros, longer ones cut.
std::vector<std::uint8_t> EncodeSaveFile(const ProgressRecord& record, const PageBlocks& pages,
                                         std::array<std::uint32_t, kScrapbookPages>* packed_sizes = nullptr);

struct SaveFileLoad {
  bool ok = false;
  std::string problem;  // why the file was refused
  ProgressRecord record;
  PageBlocks pages;  // each kPageBlockBytes long when ok
};

// Reads a whole save file: its length must be what the sizes say, each page must unpack to exactly one
// block, and the record's fields that choose scenes, pages, sets and screens must be in their ranges.
SaveFileLoad DecodeSaveFile(std::span<const std::uint8_t> file);

// Why a progress record cannot be played from, or empty when it can.
std::string ProgressRecordProblem(const ProgressRecord& record);

}  // namespace vorrit
