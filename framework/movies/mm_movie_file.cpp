/*
 * Extends the common resource file with two columns, one value per movie in each. Reading and
 * writing both run the base header first and then locations before sizes, so the two orders must
 * stay the same. Lookups check the index against the column length and return zero or empty values
 * outside it.
 */
#include "framework/movies/mm_movie_file.h"

#include <array>

bool MMMovieFile::AllocateTables() {
  if (!MMResourceFile::AllocateTables()) return false;
  locations_.assign(static_cast<std::size_t>(ItemCount()), 0);
  sizes_.assign(static_cast<std::size_t>(ItemCount()), 0);
  return true;
}

bool MMMovieFile::ReadHeader() {
  if (!MMResourceFile::ReadHeader()) return false;
  // The count comes from the columns, so AllocateTables must have sized them by the time the base
  // ReadHeader returns.
  const auto count = static_cast<std::uint32_t>(locations_.size());
  Stream().ReadUnsignedLongs(locations_.data(), count);
  Stream().ReadUnsignedLongs(sizes_.data(), count);
  return Stream().Error() == 0;
}

bool MMMovieFile::WriteHeader() {
  if (!MMResourceFile::WriteHeader()) return false;
  const auto count = static_cast<std::uint32_t>(locations_.size());
  Stream().WriteUnsignedLongs(locations_.data(), count);
  Stream().WriteUnsignedLongs(sizes_.data(), count);
  return Stream().Error() == 0;
}

// Once the columns are cleared no index passes IsMovie, so lookups after closing give the empty
// values.
bool MMMovieFile::Close(bool delete_file, bool mark_failed) {
  locations_.clear();
  sizes_.clear();
  return MMResourceFile::Close(delete_file, mark_failed);
}

std::uint32_t MMMovieFile::GetLocation(std::int16_t movie) const {
  return IsMovie(movie) ? locations_[static_cast<std::size_t>(movie)] : 0;
}

MMPoint MMMovieFile::GetSize(std::int16_t movie) const {
  if (!IsMovie(movie)) return {};
  const std::uint32_t size = sizes_[static_cast<std::size_t>(movie)];
  // A stored 0x00F00140 gives width 0x0140, which is 320, and height 0x00F0, which is 240.
  return {static_cast<std::int16_t>(size & 0xFFFF), static_cast<std::int16_t>(size >> 16)};
}

// Also moves the item's start in the base file's offsets, so that the location and the item it
// belongs to are set together.
int MMMovieFile::SetLocation(std::int16_t movie, std::uint32_t location, std::int32_t itemStart) {
  if (!IsMovie(movie)) return 0;
  locations_[static_cast<std::size_t>(movie)] = location;
  SetItemOffset(movie, itemStart);
  return Good() ? 1 : 0;
}

int MMMovieFile::SetSize(std::int16_t movie, std::int16_t width, std::int16_t height) {
  if (!IsMovie(movie)) return 0;
  // The casts through uint16_t stop a negative width from spreading sign bits into the height
  // half.
  sizes_[static_cast<std::size_t>(movie)] =
      static_cast<std::uint16_t>(width) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(height)) << 16);
  return Good() ? 1 : 0;
}

// Uses the names in memory when the file keeps them, and otherwise reads one fixed-size field
// straight from the file. The fixed 32 in the position is the 28 header bytes plus the one extra
// offset: with 10 movies the names begin at 32 + 40 = 72.
std::string MMMovieFile::ReadName(std::int16_t movie) {
  if (!IsMovie(movie)) return {};
  if (KeepsNames()) return GetItemName(movie);
  // The names follow the header's fixed fields (28 bytes) and its count + 1 item offsets.
  const std::int32_t position = 32 + 4 * static_cast<std::int32_t>(ItemCount()) + kNameSize * movie;
  std::array<char, kNameSize> field{};
  if (!ReadAt(position, field.data(), static_cast<std::uint32_t>(field.size()))) return {};
  std::string name;
  // The range test casts to unsigned char, so bytes from 0x80 up are kept as part of the name even
  // where char is signed.
  for (const char c : field) {
    if (c == '\0') return name;
    // A control character is no part of a name: the field is damaged.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
    name.push_back(c);
  }
  return {};  // no end inside the field
}
