// The surface the paint studio draws on: an 8-bit canvas with a one-bit fill mask of its own size, a colour
// matcher (shared or its own) and a blender. Pixel 0 is blank: brushes, patterns and pictures never write
// their 0 pixels, a fill treats 0 as a colour of its own, and paint over a blank pixel is never mixed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classroom/studio/paint/colour_blender.h"
#include "classroom/studio/paint/colour_matcher.h"
#include "classroom/studio/paint/fill_mask.h"
#include "framework/graphics/canvas.h"

class MMInStream;
class MMOutStream;

class PaintPicture : public MMCanvas {
 public:
  static constexpr int kQueueSize = 4096;

  // A blank surface of the rectangle's size with `palette`; without a matcher it makes (and owns) one that
  // excludes 0 and reserves the twenty system colours. Null when any part cannot be had.
  static std::unique_ptr<PaintPicture> Create(const MMRect& rect, const MMPalette& palette,
                                              ColourMatcher* matcher);
  ~PaintPicture() override;

  FillMask& Mask() { return *mask_; }
  ColourMatcher& Matcher() { return *matcher_; }
  ColourBlender& Blender() { return blender_; }
  std::int16_t StrokePhase() const { return strokePhase_; }
  void AdvanceStrokePhase() { strokePhase_ = static_cast<std::int16_t>((strokePhase_ + 1) & 3); }

  // Flood fill. A reference of -1 (or anything outside 0-255) takes the reference from the seed pixel and
  // fills the region of that colour; 0-255 fills everything up to that colour. Colours count as the reference
  // when no channel differs from it by more than the tolerance (on the pixel or on its 3x3 average); a
  // negative tolerance takes only the exact index. Answers the bounds of the filled pixels (right and bottom
  // exclusive), and leaves exactly the filled pixels set in the mask.
  MMRect FloodFill(MMPoint seed, int tolerance, int reference);
  MMRect FillWithColour(MMPoint seed, std::uint8_t colour, int tolerance, int reference, int opacity);
  MMRect FillWithPattern(MMPoint seed, const MMPixelBuffer& pattern, int tolerance, int reference,
                         int opacity);
  // Paint every pixel of the rectangle whose mask bit is set; answer the rectangle shrunk to the mask.
  MMRect PaintMaskedColour(const MMRect& rect, std::uint8_t colour, int opacity);
  MMRect PaintMaskedPattern(const MMRect& rect, const MMPixelBuffer& pattern, int opacity);
  // The rectangle clipped to the mask and shrunk to the rows and columns that hold a set bit.
  MMRect ShrinkToMask(const MMRect& rect) const;
  // The average colour of the non-blank pixels of the 3x3 block around a point (black when there are none).
  MMPaletteEntry AverageColour(MMPoint point);

  // Brush stamps and strokes. A brush's non-zero pixels are its footprint; a pattern is tiled from the
  // surface's (0, 0). Opacity 255 paints plain indices, any other value mixes. Each answers the rectangle it
  // changed, {0, 0, 0, 0} when nothing.
  static bool ClipStamp(MMPoint point, const MMPixelBuffer& buffer, MMPoint surfaceSize, MMPoint& outPoint,
                        MMPixelBuffer& outBuffer);
  MMRect StampColourOpaque(MMPoint point, const MMPixelBuffer& brush, std::uint8_t colour);
  MMRect StampColour(MMPoint point, const MMPixelBuffer& brush, std::uint8_t colour, int opacity);
  MMRect StampPatternOpaque(MMPoint point, const MMPixelBuffer& brush, const MMPixelBuffer& pattern);
  MMRect StampPattern(MMPoint point, const MMPixelBuffer& brush, const MMPixelBuffer& pattern, int opacity);
  MMRect DrawColourLineOpaque(MMPoint from, MMPoint to, const MMPixelBuffer& brush, std::uint8_t colour,
                              int spacing);
  MMRect DrawColourLine(MMPoint from, MMPoint to, const MMPixelBuffer& brush, std::uint8_t colour,
                        int spacing, int opacity);
  MMRect DrawPatternLineOpaque(MMPoint from, MMPoint to, const MMPixelBuffer& brush,
                               const MMPixelBuffer& pattern, int spacing);
  MMRect DrawPatternLine(MMPoint from, MMPoint to, const MMPixelBuffer& brush, const MMPixelBuffer& pattern,
                         int spacing, int opacity);
  void MarkStamp(MMPoint point, const MMPixelBuffer& brush, bool set);
  MMRect StrokeBounds(MMPoint from, MMPoint to, MMPoint brushSize) const;

  // The page record: the pixels packed (run-length) when that is smaller, else raw. WriteRecord answers the
  // bytes written, 0 on any failure. ReadRecord answers non-zero on success; a record of another size or a
  // damaged one is refused with the surface untouched.
  std::int32_t WriteRecord(MMOutStream& stream);
  std::int32_t ReadRecord(MMInStream& stream);

 private:
  PaintPicture(const MMRect& rect, const MMPalette& palette);

  // Fill state.
  void SetFillReference(MMPoint seed, int tolerance, int reference, const MMPixelBuffer& pixels);
  bool IsFillable(const MMPixelBuffer& pixels, int x, int y);
  void Push(std::int32_t entry);
  void CompactFillQueue(const MMPixelBuffer& pixels);
  // Pushes a seed at the start of every fillable run of columns [from, to] of a row.
  void PushRunStarts(const MMPixelBuffer& pixels, int from, int to, int y);

  // Strokes: the stamped or marked points along a segment.
  template <class StampAt>
  MMRect WalkLine(MMPoint from, MMPoint to, int spacing, int startAt, StampAt&& stamp);
  MMRect BlendedStroke(MMPoint from, MMPoint to, const MMPixelBuffer& brush, int spacing);

  ColourMatcher* matcher_ = nullptr;
  std::unique_ptr<ColourMatcher> ownedMatcher_;
  ColourBlender blender_;
  std::unique_ptr<FillMask> mask_;
  std::int16_t strokePhase_ = 0;

  std::vector<std::int32_t> queue_;
  int pending_ = 0;
  int readIndex_ = 0;
  int writeIndex_ = 0;
  std::uint8_t referenceIndex_ = 0;
  const MMPalette* fillPalette_ = nullptr;
  MMPaletteEntry referenceColour_;
  int tolerance_ = 0;
  bool seedMode_ = false;
};
