/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it when the
 * object is destroyed. Both ways of writing a file go through file(), which makes missing parent
 * folders first, so a nested name works at once.
 */
#include "datakit/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace datakit {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "titles-XXXXXX").string();
  // mkdtemp replaces the six X in place, so the pattern must be writable and holds the real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::file(std::string_view relative) const {
  std::filesystem::path p = path_ / std::filesystem::path(relative);
  std::filesystem::create_directories(p.parent_path());
  return p;
}

std::filesystem::path TempDir::write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
  std::filesystem::path p = file(relative);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
  return p;
}

std::filesystem::path TempDir::write(std::string_view relative, std::string_view text) const {
  return write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace datakit
