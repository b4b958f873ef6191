// The picture file: the common resource header, then per picture a flag byte, its size, its unpacked size and
// its palette number, then the palette count and the palettes themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/palette.h"
#include "framework/resources/resource_file.h"

class MMPictureFile : public MMResourceFile {
 public:
  // Flag bits.
  static constexpr std::uint8_t kFlagTransparent = 4;
  static constexpr std::uint8_t kFlagRunLength = 8;

  MMPictureFile* AsPictureFile() override { return this; }
  const char* TimestampKind() const override { return "PIC"; }
  const char* KindName() const override { return "ZUDU Pictures"; }
  std::int16_t Version() const override { return 3; }
  bool Close(bool delete_file, bool mark_failed) override;

  // Column entries of a picture; 0 for an index outside the file.
  std::uint8_t GetFlags(std::int16_t picture) const;
  // Width in the low 16 bits, height in the high 16 bits.
  std::uint32_t GetSize(std::int16_t picture) const;
  std::int16_t GetWidth(std::int16_t picture) const { return static_cast<std::int16_t>(GetSize(picture)); }
  std::int16_t GetHeight(std::int16_t picture) const {
    return static_cast<std::int16_t>(GetSize(picture) >> 16);
  }
  // > 0: the item is LZSS-packed and unpacks to this many bytes; else it is stored as is.
  std::int32_t GetUnpackedSize(std::int16_t picture) const;
  std::uint8_t GetPaletteNumber(std::int16_t picture) const;
  std::int16_t GetPaletteCount() const { return palette_count_; }

  // For the format's writer: set before FinishWrite, which writes the header again.
  void SetFlags(std::int16_t picture, std::uint8_t flags);
  void SetSize(std::int16_t picture, std::uint32_t size);
  void SetUnpackedSize(std::int16_t picture, std::int32_t size);
  void SetPaletteNumber(std::int16_t picture, std::uint8_t number);
  void SetPaletteCount(std::int16_t count) { palette_count_ = count; }

  // Palette p of the file. A failed read (or a palette the file does not have) gives all zeros and false.
  bool ReadPalette(std::int16_t palette, MMPalette& out);
  bool WritePalette(std::int16_t palette, const MMPalette& in);

 protected:
  bool ReadHeader() override;
  bool WriteHeader() override;
  bool AllocateTables() override;
  // The item data lies behind the palettes.
  std::int64_t DataStart() const override { return PaletteOffset(palette_count_); }

 private:
  std::int64_t PaletteOffset(std::int16_t palette) const {
    return 34 + 50 * static_cast<std::int64_t>(ItemCount()) + 1024 * static_cast<std::int64_t>(palette);
  }
  bool IsPicture(std::int16_t picture) const {
    return picture >= 0 && static_cast<std::size_t>(picture) < flags_.size();
  }

  std::vector<std::uint8_t> flags_;
  std::vector<std::uint32_t> sizes_;
  std::vector<std::int32_t> unpacked_sizes_;
  std::vector<std::uint8_t> palette_numbers_;
  std::int16_t palette_count_ = 0;
};
