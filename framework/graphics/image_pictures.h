// Pictures held as plain rows or as run-length codes, drawable on a canvas. Picture handles draw through
// these.
#pragma once

#include "framework/codecs/rle.h"
#include "framework/graphics/blit_picture.h"
#include "framework/graphics/drawable_picture.h"

// Plain 8-bit rows; with `transparent`, colour 0 is not drawn.
class MMPlainImage : public MMDrawablePicture {
 public:
  MMPlainImage(const MMPixelBuffer& pixels, bool transparent) : pixels_(pixels), transparent_(transparent) {}
  bool IsEmpty() const override {
    return pixels_.base == nullptr || pixels_.width <= 0 || pixels_.height <= 0;
  }
  MMPoint GetSize() const override { return {pixels_.width, pixels_.height}; }
  bool IsOpaque() const override { return !transparent_; }
  // A descriptor that would read outside the rows draws nothing.
  void Draw(const MMBlitDescriptor& blit) const override {
    if (MMBlitStaysInside(blit, pixels_.width, pixels_.height)) MMBlitPicture(blit, pixels_, transparent_);
  }

 private:
  MMPixelBuffer pixels_;
  bool transparent_;
};

// Run-length codes, checked when made: an inconsistent item is empty and draws nothing.
class MMRunLengthImage : public MMDrawablePicture {
 public:
  explicit MMRunLengthImage(const MMRleImage& image) : image_(image) {}
  bool IsEmpty() const override { return !image_.IsValid(); }
  MMPoint GetSize() const override {
    return {static_cast<std::int16_t>(image_.Width()), static_cast<std::int16_t>(image_.Height())};
  }
  bool IsOpaque() const override { return !image_.IsTransparent(); }
  void Draw(const MMBlitDescriptor& blit) const override { MMRleBlit(blit, image_); }

 private:
  MMRleImage image_;
};
