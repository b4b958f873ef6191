// The 8-bit off-screen drawing surface: its own colour table, local coordinates with a movable origin, a
// stack of clip rectangles, a current font and nestable access to its pixels. Pixel primitives, pictures and
// canvas copies write the memory directly; lines, polygons and stretched copies go through the platform
// raster service; text through the current font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/graphics/drawable_picture.h"
#include "framework/graphics/palette.h"
#include "framework/graphics/pixel_buffer.h"
#include "framework/util/mm_rect.h"

class MMFont;

// Factor [a][c] = c - a: where point c of a text lies relative to the reference point of alignment code a
// (0 = left end or baseline, 1 = middle, 2 = right end or cap top), in half widths or half cap heights.
extern const std::int16_t MMAlignmentTable[3][3];

struct MMTextStyle {
  MMFont* font = nullptr;
  std::uint16_t colour = 0;
  std::uint8_t horizontalAlignment = 0;
  std::uint8_t verticalAlignment = 0;
};

// The drawing state that text and lines share: the current position (where the next text starts, on its
// baseline).
struct MMCanvasDC {
  MMPoint position;
};

class MMCanvas {
 public:
  static constexpr int kClipDepth = 10;
  static constexpr int kMaxPoints = 1024;
  static constexpr int kMaxPolygons = 256;
  enum Access : std::uint8_t { kAccessNone = 0, kAccessPixels = 1, kAccessDC = 2 };

  // A canvas covering `rect` in local coordinates (its origin is (-left, -top)); null when the rectangle is
  // empty or its memory cannot be had.
  static std::unique_ptr<MMCanvas> Create(const MMRect& rect, const MMPalette& palette,
                                          bool bottomUp = false);
  virtual ~MMCanvas() = default;
  MMCanvas(const MMCanvas&) = delete;
  MMCanvas& operator=(const MMCanvas&) = delete;

  // Coordinates and clipping.
  MMRect GetBounds() const;
  MMPoint GetOrigin() const { return origin_; }
  const MMRect& GetClipRect() const { return clip_[top_]; }
  virtual void PushClip(const MMRect& rect);
  virtual void PopClip();
  virtual void SetOrigin(MMPoint origin);

  // Access; each lock is paired with its unlock.
  void LockPixels(MMPixelBuffer& out);
  void UnlockPixels();
  MMCanvasDC* GetDC();
  void ReleaseDC();
  void Hold();
  void Release();
  Access GetAccessState() const { return access_; }

  void SetPalette(const MMPalette& palette) { palette_.Assign(palette); }
  const MMPalette& GetPalette() const { return palette_; }

  // Pixel primitives, in local coordinates, clipped.
  virtual void SetPixel(MMPoint p, std::uint8_t colour);
  virtual void FillRect(const MMRect& rect, std::uint8_t colour);
  virtual void FrameRect(const MMRect& rect, std::uint8_t colour);
  virtual void DrawPicture(const MMDrawablePicture& picture, MMPoint at,
                           const std::uint8_t* colourMap = nullptr);
  virtual void DrawPictureStretched(const MMDrawablePicture& picture, const MMRect& destination,
                                    const std::uint8_t* colourMap = nullptr);
  virtual void DrawPicturePart(const MMDrawablePicture& picture, const MMRect& source,
                               const MMRect& destination, const std::uint8_t* colourMap = nullptr);
  virtual void DrawCanvas(MMCanvas& source, MMPoint at, bool transparent,
                          const std::uint8_t* colourMap = nullptr);

  // Raster primitives (the line's end point is not drawn; polygons fill by the alternate rule).
  virtual void DrawLine(MMPoint from, MMPoint to, std::uint8_t colour, int width);
  virtual void DrawPolyline(std::span<const MMPoint> points, std::uint8_t colour, int width);
  virtual void DrawPolygon(std::span<const MMPoint> points, std::uint8_t colour);
  virtual void DrawPolyPolygon(std::span<const MMPoint> points, std::span<const int> counts,
                               std::uint8_t colour);
  virtual void StretchCanvas(MMCanvas& source, const MMRect& sourceRect, const MMRect& destinationRect);

  // Text.
  virtual void SetFont(MMFont* font);
  void ReleaseFont();
  MMFont* GetFont() const { return font_; }
  virtual void MoveTo(MMPoint p);
  virtual void DrawText(std::uint8_t colour, const char* text, int length);
  std::int16_t GetFontCapHeight() const;
  std::int16_t GetFontAscent() const;
  std::int16_t GetFontDescent() const;
  std::int16_t GetFontLineHeight() const;
  std::int16_t MeasureText(const char* text, int length) const;
  std::int16_t GetLeadingOverhang(const char* text) const;
  std::int16_t GetTrailingOverhang(const char* text, int length) const;
  MMPoint GetTextPosition() const;
  int AlignTextHorizontally(int x, int code, int column, const char* text, int length) const;
  static int AlignMeasuredText(int x, int code, int column, int width);
  int AlignTextVertically(int y, int code, int column) const;
  void DrawAlignedText(const char* text, MMPoint at, const MMTextStyle& style);
  MMRect MeasureAlignedText(const char* text, MMPoint at, const MMTextStyle& style);

  virtual int GetBitsPerPixel() const { return 8; }

  // The top clip rectangle in buffer pixels, also kept inside the buffer.
  MMRect DeviceClip() const;

 protected:
  MMCanvas(const MMRect& rect, const MMPalette& palette, bool bottomUp, int bytesPerPixel = 1);

 private:
  void UpdateAccess();

  MMPalette palette_;
  std::array<MMRect, kClipDepth> clip_{};
  int top_ = 0;
  int clipOverflow_ = 0;  // pushes past the stack's depth, undone by as many pops
  MMPoint origin_;
  MMFont* font_ = nullptr;
  std::vector<std::uint8_t> memory_;
  MMPixelBuffer pixels_;
  std::int16_t pixelLocks_ = 0;
  std::int16_t dcLocks_ = 0;
  std::int16_t holds_ = 0;
  Access access_ = kAccessNone;
  MMCanvasDC dc_;
};
