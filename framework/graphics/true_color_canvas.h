// A 24-bit canvas (blue, green, red per pixel, rows top-down) for printing. Pictures and 8-bit canvases are
// first drawn into an 8-bit work canvas of the same area and then converted through the colour table; lines,
// polygons, fills and text are drawn in the colour their index names.
#pragma once

#include <memory>

#include "framework/graphics/canvas.h"

class MMTrueColorCanvas : public MMCanvas {
 public:
  // `withWork`: make the 8-bit work canvas (top-down or bottom-up as asked) that pictures are drawn through;
  // without it pictures and 8-bit canvases draw nothing. Null when either cannot be made.
  static std::unique_ptr<MMTrueColorCanvas> Create(const MMRect& rect, const MMPalette& palette,
                                                   bool withWork, bool bottomUp = false);

  void SetPixel(MMPoint p, std::uint8_t colour) override;
  void FillRect(const MMRect& rect, std::uint8_t colour) override;
  void FrameRect(const MMRect& rect, std::uint8_t colour) override;
  void DrawPicture(const MMDrawablePicture& picture, MMPoint at,
                   const std::uint8_t* colourMap = nullptr) override;
  void DrawPictureStretched(const MMDrawablePicture& picture, const MMRect& destination,
                            const std::uint8_t* colourMap = nullptr) override;
  void DrawPicturePart(const MMDrawablePicture& picture, const MMRect& source, const MMRect& destination,
                       const std::uint8_t* colourMap = nullptr) override;
  void DrawCanvas(MMCanvas& source, MMPoint at, bool transparent,
                  const std::uint8_t* colourMap = nullptr) override;
  void DrawLine(MMPoint from, MMPoint to, std::uint8_t colour, int width) override;
  void DrawPolyline(std::span<const MMPoint> points, std::uint8_t colour, int width) override;
  void DrawPolygon(std::span<const MMPoint> points, std::uint8_t colour) override;
  void DrawPolyPolygon(std::span<const MMPoint> points, std::span<const int> counts,
                       std::uint8_t colour) override;
  void StretchCanvas(MMCanvas& source, const MMRect& sourceRect, const MMRect& destinationRect) override;
  void PushClip(const MMRect& rect) override;
  void PopClip() override;
  void SetOrigin(MMPoint origin) override;
  int GetBitsPerPixel() const override { return 24; }

  // Each pixel of rect (clipped) takes the colour of the work canvas's index there; with `transparent`, index
  // 0 leaves the pixel as it is.
  void ConvertFromWork(const MMRect& rect, bool transparent);
  // Copies a 24-bit canvas's pixels to `at`; with `transparent`, white source pixels are skipped.
  void CopyTrueColor(MMCanvas& source, MMPoint at, bool transparent);
  MMCanvas* GetWorkCanvas() const { return work_.get(); }

 private:
  MMTrueColorCanvas(const MMRect& rect, const MMPalette& palette) : MMCanvas(rect, palette, false, 3) {}
  // Clears the work canvas to index 0 so that only what is drawn next shows.
  bool ClearWork();

  std::unique_ptr<MMCanvas> work_;
};
