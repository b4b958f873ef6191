/*
 * Adds four per-picture columns and a list of palettes to the common resource file. The header
 * calls let the base class handle its part first, then read or write the columns and the palette
 * count in one fixed order. Palettes are read and written singly, at offsets worked out from the
 * item and palette numbers.
 */
#include "framework/pictures/picture_file.h"

#include "framework/util/mm_diagnostics.h"

bool MMPictureFile::AllocateTables() {
  if (!MMResourceFile::AllocateTables()) return false;
  // All four columns get the same length, which lets IsPicture test an index against just one of
  // them.
  const auto n = static_cast<std::size_t>(ItemCount());
  flags_.assign(n, 0);
  sizes_.assign(n, 0);
  unpacked_sizes_.assign(n, 0);
  palette_numbers_.assign(n, 0);
  return true;
}

bool MMPictureFile::ReadHeader() {
  if (!MMResourceFile::ReadHeader()) return false;
  const auto n = static_cast<std::uint32_t>(ItemCount());
  MMCDFileStream& stream = Stream();
  // The reads go straight into the columns, which must already hold ItemCount entries. Their order
  // must match WriteHeader.
  stream.Read(flags_.data(), n);
  stream.ReadUnsignedLongs(sizes_.data(), n);
  stream.ReadLongs(unpacked_sizes_.data(), n);
  stream.Read(palette_numbers_.data(), n);
  // Cleared first, so a failed read cannot leave an earlier count standing.
  palette_count_ = 0;
  stream.ReadShorts(&palette_count_, 1);
  if (stream.Error() != 0 || palette_count_ <= 0) {
    MMDiagnostic("Invalid picture file");
    // A stream error just fails; a header that was read well but has no palettes is refused with a
    // reason.
    return stream.Error() != 0 ? false : Refuse("holds no palettes");
  }
  return true;
}

bool MMPictureFile::WriteHeader() {
  if (!MMResourceFile::WriteHeader()) return false;
  const auto n = static_cast<std::uint32_t>(ItemCount());
  MMCDFileStream& stream = Stream();
  stream.Write(flags_.data(), n);
  stream.WriteUnsignedLongs(sizes_.data(), n);
  stream.WriteLongs(unpacked_sizes_.data(), n);
  stream.Write(palette_numbers_.data(), n);
  stream.WriteShorts(&palette_count_, 1);
  if (stream.Error() != 0) {
    MMDiagnostic("Error writing picture file header info");
    return false;
  }
  return true;
}

// With the columns empty, every index is out of range and the getters answer 0.
bool MMPictureFile::Close(bool delete_file, bool mark_failed) {
  flags_.clear();
  sizes_.clear();
  unpacked_sizes_.clear();
  palette_numbers_.clear();
  return MMResourceFile::Close(delete_file, mark_failed);
}

std::uint8_t MMPictureFile::GetFlags(std::int16_t picture) const {
  return IsPicture(picture) ? flags_[static_cast<std::size_t>(picture)] : 0;
}
std::uint32_t MMPictureFile::GetSize(std::int16_t picture) const {
  return IsPicture(picture) ? sizes_[static_cast<std::size_t>(picture)] : 0;
}
std::int32_t MMPictureFile::GetUnpackedSize(std::int16_t picture) const {
  return IsPicture(picture) ? unpacked_sizes_[static_cast<std::size_t>(picture)] : 0;
}
std::uint8_t MMPictureFile::GetPaletteNumber(std::int16_t picture) const {
  return IsPicture(picture) ? palette_numbers_[static_cast<std::size_t>(picture)] : 0;
}

// The setters change only the columns in memory and ignore an index outside them.
void MMPictureFile::SetFlags(std::int16_t picture, std::uint8_t flags) {
  if (IsPicture(picture)) flags_[static_cast<std::size_t>(picture)] = flags;
}
void MMPictureFile::SetSize(std::int16_t picture, std::uint32_t size) {
  if (IsPicture(picture)) sizes_[static_cast<std::size_t>(picture)] = size;
}
void MMPictureFile::SetUnpackedSize(std::int16_t picture, std::int32_t size) {
  if (IsPicture(picture)) unpacked_sizes_[static_cast<std::size_t>(picture)] = size;
}
void MMPictureFile::SetPaletteNumber(std::int16_t picture, std::uint8_t number) {
  if (IsPicture(picture)) palette_numbers_[static_cast<std::size_t>(picture)] = number;
}

bool MMPictureFile::ReadPalette(std::int16_t palette, MMPalette& out) {
  MMCDFileStream& stream = Stream();
  // An error from an earlier read must not spoil this one.
  stream.ClearError();
  if (IsOpen() && palette >= 0 && palette < palette_count_ &&
      stream.Seek(static_cast<std::int32_t>(PaletteOffset(palette)), kMMSeekStart) &&
      MMReadPalette(stream, out) != 0) {
    return true;
  }
  out.entries.fill(MMPaletteEntry{});
  return false;
}

bool MMPictureFile::WritePalette(std::int16_t palette, const MMPalette& in) {
  MMCDFileStream& stream = Stream();
  // The palette count must be set before palettes are written, since a number at or above it is
  // refused.
  if (IsOpen() && palette >= 0 && palette < palette_count_ &&
      stream.Seek(static_cast<std::int32_t>(PaletteOffset(palette)), kMMSeekStart) &&
      MMWritePalette(stream, in) != 0) {
    return true;
  }
  MMDiagnostic("Error writing picture file palette");
  return false;
}
