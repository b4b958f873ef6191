// A counted handle on one picture of a picture set: while a handle exists the picture counts as used, so the
// scene switch keeps it loaded. Handles draw on the canvas like any other picture.
#pragma once

#include <cstdint>

#include "framework/graphics/drawable_picture.h"
#include "framework/pictures/picture_set.h"

class MMPicture : public MMDrawablePicture {
 public:
  MMPicture() = default;
  // 0xFFFF, or an id whose set is not registered, gives an empty handle.
  explicit MMPicture(std::uint16_t id);
  MMPicture(MMPictureSet* set, std::int16_t index);
  MMPicture(const MMPicture& other) = default;
  MMPicture& operator=(const MMPicture& other) = default;

  bool IsEmpty() const override { return set_ == nullptr || handle_.IsEmpty(); }
  // -1 for an empty handle.
  std::int16_t GetId() const;
  std::int16_t Index() const { return handle_.Index(); }
  MMPictureSet* Set() const { return IsEmpty() ? nullptr : set_; }

  // An empty handle answers 0 and does nothing.
  MMPoint GetSize() const override;
  int ContainsPoint(MMPoint point) const;
  bool IsOpaque() const override;
  std::uint8_t GetPixel(MMPoint point) const;
  void Draw(const MMBlitDescriptor& blit) const override;
  int GetPaletteNumber() const;
  void GetPalette(MMPalette& out) const;
  int IsUncompressed() const;
  int LockPixels(MMPixelBuffer& out) const;
  int LockData(std::span<const std::uint8_t>& out) const;
  void Unlock() const;

  // By id, for callers that keep ids rather than handles.
  static void AddUseById(std::uint16_t id);
  static void ReleaseUseById(std::uint16_t id);
  static int PreloadById(std::uint16_t id);
  static void PurgeById(std::uint16_t id);

 private:
  MMResourceHandle handle_;
  MMPictureSet* set_ = nullptr;
};
