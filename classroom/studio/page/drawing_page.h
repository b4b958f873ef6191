// The paint page as the studio's tools see it: it owns the page view and keeps the painting state the tools
// share (brush, colour, key value, opacity, optional pattern). Tools call it with screen points; it converts
// them to page points and paints the shown surface, asking for the changed rectangle to be redrawn.
// Painting before a page was started or loaded, or without a brush, does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/studio/page/page_view.h"
#include "framework/pictures/bitmap_picture_heap.h"
#include "framework/scene/mm_object.h"

class MMInStream;
class MMOutStream;

class DrawingPage : public MMObject {
 public:
  static constexpr std::uint16_t kPictureSetId = 0xC000;

  // Pictures made from the page go to `heap` (not owned).
  DrawingPage(MMBitmapPictureHeap* heap, ColourMatcher* matcher);
  // Makes, registers and owns a bitmap picture heap of `slotCount` slots.
  DrawingPage(std::int16_t slotCount, ColourMatcher* matcher);
  ~DrawingPage() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  virtual int StartWithPicture(MMPoint topLeft, MMPoint bottomRight, const MMPicture& picture);
  virtual int StartWithColour(MMPoint topLeft, MMPoint bottomRight, std::uint8_t colour, MMPoint size);
  virtual int LoadPage(MMPoint topLeft, MMPoint bottomRight, MMInStream& stream);
  int ReadPage(MMInStream& stream, MMPoint topLeft, MMPoint bottomRight) {
    return LoadPage(topLeft, bottomRight, stream);
  }
  int SavePage(MMOutStream& stream);
  MMPicture CropPage(MMPoint topLeft, MMPoint bottomRight, MMPoint size, bool keepAspect);

  // Painting; each answers the changed rectangle in page coordinates ({0, 0, 0, 0}: nothing).
  MMRect Stamp(MMPoint point);
  MMRect StrokeTo(MMPoint from, MMPoint to, int spacing);
  MMRect Fill(MMPoint point, int tolerance, int reference);
  // colour -1 is the current colour; a colour outside 0-255 draws the picture in its own colours.
  void PlacePicture(MMPoint point, const MMPicture& picture, bool mirrorLeftRight, bool mirrorTopBottom,
                    int colour);
  void DrawText(const char* text, MMPoint point, const MMTextStyle& style);

  // A brush of size x size: a disc (shape 0, mod 5), or a disc with one quarter square filled (1 top-left,
  // 2 top-right, 3 bottom-right, 4 bottom-left).
  void SetBrush(int size, int shape);
  void SetBrushFromPicture(const MMPicture& picture);
  void SetColour(std::uint8_t colour);
  // The pattern's key pixels take the current colour.
  void SetPattern(const MMPicture& picture);
  void ClearPattern();
  void SetKeyValue(std::uint8_t key) { keyValue_ = key; }
  void SetOpacity(std::uint8_t opacity) { opacity_ = opacity; }

  PageView& View() { return *view_; }
  MMBitmapPictureHeap& PictureHeap() { return *heap_; }
  MMCanvas* Brush() const { return brush_.get(); }
  MMCanvas* Pattern() const { return pattern_.get(); }
  int DiscSize() const { return discSize_; }
  int IsPageReady() const { return pageReady_; }
  std::uint8_t Colour() const { return colour_; }
  std::uint8_t KeyValue() const { return keyValue_; }
  std::uint8_t Opacity() const { return opacity_; }
  ColourMatcher& Matcher() { return *matcher_; }

 private:
  void CommonSetup(ColourMatcher* matcher);
  void RebuildPattern();
  bool CanPaint() const { return pageReady_ && view_->Shown() != nullptr; }

  MMBitmapPictureHeap* heap_ = nullptr;
  std::unique_ptr<MMBitmapPictureHeap> ownedHeap_;
  std::unique_ptr<PageView> view_;
  int pageReady_ = 0;
  std::unique_ptr<ColourMatcher> ownedMatcher_;
  ColourMatcher* matcher_ = nullptr;
  std::unique_ptr<MMCanvas> brush_;
  int discSize_ = 0;
  MMPicture patternPicture_;
  std::unique_ptr<MMCanvas> pattern_;
  std::uint8_t colour_ = 11;
  std::uint8_t keyValue_ = 11;
  std::uint8_t opacity_ = 255;
};
