// Writes the adventure title's save files: the 242-byte progress record, ten u32 packed sizes and the ten
// packed page blocks. Also its own run-length packer, and options that damage the file on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datakit::adv {

inline constexpr std::size_t kSaveRecordBytes = 242;
inline constexpr std::size_t kSavePageBlockBytes = 211080;

// A progress record with the fields the flow reads; everything else zero.
struct SaveRecordFields {
  std::string name = "ab";
  int resume_scene = 22;
  int card_return = 0;
  int in_progress = 1;
  int finished = 0;
  std::array<int, 45> visits{};
  // Raw byte overrides applied last: offset, value.
  std::vector<std::pair<std::size_t, std::uint8_t>> poke;
};

std::vector<std::uint8_t> write_progress_record(const SaveRecordFields& record);

// Runs of equal bytes (two or more, at most 128) as control 1 - n, other bytes as literal stretches of at
// most 128 with control n - 1. Not byte for byte the title's own packing, but read back the same.
std::vector<std::uint8_t> pack_runs(const std::vector<std::uint8_t>& block);

struct SaveFileOptions {
  std::array<std::optional<std::uint32_t>, 10> size_override{};  // a false size in the table
  std::size_t cut_to = 0;                                        // cut the file to this many bytes (0: whole)
  std::vector<std::uint8_t> trailing;                            // bytes after the last page
};

// `pages` are the raw blocks (each padded with zeros or cut to 211080 bytes).
std::vector<std::uint8_t> write_save_file(const std::vector<std::uint8_t>& record,
                                          const std::array<std::vector<std::uint8_t>, 10>& pages,
                                          const SaveFileOptions& options = {});

}  // namespace datakit::adv
