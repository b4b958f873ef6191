/*
 * Composes small text files with CRLF line ends. Two functions build their text without touching
 * the disk; the writers pass text to one helper, which makes the directory if needed and returns
 * the file's path, or an empty path on failure.
 */
#include "datakit/preschool_text_files.h"

#include <fstream>

namespace datakit {

namespace {

std::filesystem::path write_text(const std::filesystem::path& directory, const char* name,
                                 const std::string& text) {
  // The code is not looked at: if the directory cannot be made, opening the file fails and the
  // empty path reports it.
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  const std::filesystem::path file = directory / name;
  // Binary mode keeps "\r\n" as it is; text mode on Windows would turn it into "\r\r\n".
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test lets a failed flush count as a failure too.
  out.close();
  return out ? file : std::filesystem::path();
}

}  // namespace

std::string keyed_text(std::span<const KeyedLine> lines) {
  std::string text;
  for (const KeyedLine& line : lines) {
    text += line.key;
    // A branch needs both numbers before it, so a missing one becomes -1: key K, first 3 and
    // branch B give "K 3 -1 B".
    if (line.branch) {
      text += ' ' + std::to_string(line.first.value_or(-1)) + ' ' + std::to_string(line.second.value_or(-1)) +
              ' ' + *line.branch;
    } else if (line.first || line.second) {
      // Without a branch, a missing second number is left out, but a missing first still holds its
      // place: "K -1 7".
      text += ' ' + std::to_string(line.first.value_or(-1));
      if (line.second) text += ' ' + std::to_string(*line.second);
    }
    text += "\r\n";
  }
  return text;
}

std::string memsize_text(const MemorySizes& sizes) {
  std::string text = "; memory the title needs, in KB\r\n";
  if (sizes.with_memsize) {
    text += "MEMSIZE " + std::to_string(sizes.needed_ram) + " " + std::to_string(sizes.needed_total) + "\r\n";
  }
  if (sizes.with_dispsize) {
    text += "DISPSIZE " + std::to_string(sizes.shown_ram) + " " + std::to_string(sizes.shown_total) + "\r\n";
  }
  return text;
}

std::filesystem::path write_memsize_dta(const std::filesystem::path& directory, const MemorySizes& sizes) {
  return write_text(directory, "memsize.dta", memsize_text(sizes));
}

std::filesystem::path write_cary_txt(const std::filesystem::path& directory,
                                     std::span<const KeyedLine> lines) {
  return write_text(directory, "cary.txt", keyed_text(lines));
}

std::filesystem::path write_zep_drv(const std::filesystem::path& directory,
                                    std::string_view container_directory) {
  return write_text(directory, "zep.drv", std::string(container_directory) + "\r\n");
}

}  // namespace datakit
