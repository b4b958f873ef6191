// Writers of the preschool title's small text files: the keyed files "memsize.dta" and "cary.txt", and
// "zep.drv", whose first word names the container directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace datakit {

// One line of a keyed file: a key, up to two numbers and a branch name.
struct KeyedLine {
  std::string key;
  std::optional<std::int32_t> first;
  std::optional<std::int32_t> second;
  std::optional<std::string> branch;
};

// The text of a keyed file, one line per entry. A line with a branch carries both numbers (absent ones as -1)
// so that the branch is always the fourth word, whatever it looks like.
std::string keyed_text(std::span<const KeyedLine> lines);

// The memory figures the start-up checks, in KB: what is compared and what is shown.
struct MemorySizes {
  std::int32_t needed_ram = 0;
  std::int32_t needed_total = 0;
  std::int32_t shown_ram = 0;
  std::int32_t shown_total = 0;
  bool with_memsize = true;   // write the MEMSIZE line
  bool with_dispsize = true;  // write the DISPSIZE line
};
std::string memsize_text(const MemorySizes& sizes);

// Writes "memsize.dta", "cary.txt" or "zep.drv" into `directory`; the path written, empty when it failed.
std::filesystem::path write_memsize_dta(const std::filesystem::path& directory, const MemorySizes& sizes);
std::filesystem::path write_cary_txt(const std::filesystem::path& directory,
                                     std::span<const KeyedLine> lines);
// `container_directory` as the program will use it (ending with a separator).
std::filesystem::path write_zep_drv(const std::filesystem::path& directory,
                                    std::string_view container_directory);

}  // namespace datakit
