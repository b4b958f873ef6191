// A folder of its own for one test, removed with everything in it when the object goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datakit {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // `relative` below this folder; makes the parent folders.
  std::filesystem::path file(std::string_view relative) const;
  // Writes a file below this folder (parents made) and returns its path.
  std::filesystem::path write(std::string_view relative, std::span<const std::uint8_t> bytes) const;
  std::filesystem::path write(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

// Reads a whole file; empty when it cannot be read.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path);

}  // namespace datakit
