/*
 * Keeps the painting state and applies it to the page that the view shows. Starting or loading a
 * page sets pageReady_, without which the painting calls return early. The brush canvas gives the
 * shape of a stamp or stroke, and the paint is the pattern if one is set, else the current colour.
 * Brush and pattern are drawn in advance as canvases and locked only while a paint call reads
 * them. keyValue_ ties them together: brushes made by size are drawn in it, and pattern pixels of
 * that value are replaced by the current colour.
 */
#include "classroom/studio/page/drawing_page.h"

#include <cmath>

#include "classroom/studio/paint/canvas_pictures.h"
#include "classroom/studio/paint/studio_palette.h"
#include "framework/scene/mm_enclosure.h"

namespace {

// A canvas's pixels, locked for the length of one paint call.
class LockedPixels {
 public:
  // Locking in the constructor and unlocking in the destructor covers every way out of a paint
  // call. Copying is deleted because a copy would unlock the same canvas a second time. The buffer
  // may be used only while this object lives.
  explicit LockedPixels(MMCanvas& canvas) : canvas_(canvas) { canvas_.LockPixels(buffer_); }
  ~LockedPixels() { canvas_.UnlockPixels(); }
  LockedPixels(const LockedPixels&) = delete;
  LockedPixels& operator=(const LockedPixels&) = delete;
  const MMPixelBuffer& Buffer() const { return buffer_; }

 private:
  MMCanvas& canvas_;
  MMPixelBuffer buffer_;
};

// A blank canvas with the picture drawn at its top-left; null when it cannot be had.
std::unique_ptr<MMCanvas> CanvasOfPicture(const MMPicture& picture) {
  const MMPoint size = picture.GetSize();
  auto canvas = MMCanvas::Create({0, 0, size.x, size.y}, StudioCanvasPalette());
  if (canvas == nullptr) return nullptr;
  // Cleared first, so that pixels the picture does not draw are 0 rather than whatever the new
  // canvas held.
  canvas->FillRect(canvas->GetBounds(), 0);
  canvas->DrawPicture(picture, {0, 0});
  return canvas;
}

}  // namespace

DrawingPage::DrawingPage(MMBitmapPictureHeap* heap, ColourMatcher* matcher) : heap_(heap) {
  CommonSetup(matcher);
}

DrawingPage::DrawingPage(std::int16_t slotCount, ColourMatcher* matcher) {
  ownedHeap_ = std::make_unique<MMBitmapPictureHeap>(slotCount, kPictureSetId, StudioCanvasPalette());
  ownedHeap_->Register();
  heap_ = ownedHeap_.get();
  CommonSetup(matcher);
}

// The order matters: SetBrush draws with keyValue_, so the key has to be set before it. SetColour
// can come first because there is no pattern to rebuild yet.
void DrawingPage::CommonSetup(ColourMatcher* matcher) {
  pageReady_ = 0;
  SetColour(11);
  keyValue_ = 11;
  opacity_ = 255;
  SetBrush(5, 1);
  // A matcher passed in stays the caller's and must outlive the page; only one made here is owned.
  if (matcher == nullptr) {
    ownedMatcher_ = std::make_unique<ColourMatcher>(StudioCanvasPalette(), 0, kSystemColourList);
    matcher = ownedMatcher_.get();
  }
  matcher_ = matcher;
  view_ = std::make_unique<PageView>(StudioCanvasPalette());
  view_->SetLayer(0);
}

DrawingPage::~DrawingPage() {
  // The enclosure holds a plain pointer to the view, so the view is taken out before the members
  // are destroyed.
  if (view_->GetEnclosure() != nullptr) view_->GetEnclosure()->RemoveArtist(view_.get());
  if (ownedHeap_ != nullptr) ownedHeap_->Unregister();
  pageReady_ = 0;
}

void DrawingPage::AttachToEnclosure(MMEnclosure* enclosure) {
  if (enclosure != nullptr) enclosure->AddArtist(view_.get());
}

void DrawingPage::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (enclosure != nullptr) enclosure->RemoveArtist(view_.get());
}

int DrawingPage::StartWithPicture(MMPoint topLeft, MMPoint bottomRight, const MMPicture& picture) {
  pageReady_ = view_->StartWithPicture(topLeft, bottomRight, picture);
  return pageReady_;
}

int DrawingPage::StartWithColour(MMPoint topLeft, MMPoint bottomRight, std::uint8_t colour, MMPoint size) {
  pageReady_ = view_->StartWithColour(topLeft, bottomRight, colour, size) ? 1 : 0;
  return pageReady_;
}

int DrawingPage::LoadPage(MMPoint topLeft, MMPoint bottomRight, MMInStream& stream) {
  if (!view_->LoadPage(topLeft, bottomRight, stream)) {
    // A failed load also blocks painting on a page that was ready before.
    pageReady_ = 0;
    return 0;
  }
  // The heap keeps a copy of the loaded page; the page itself does not use it.
  CopyPicture(*view_->Shown(), *heap_);
  pageReady_ = 1;
  return 1;
}

int DrawingPage::SavePage(MMOutStream& stream) {
  return view_->SavePage(stream);
}

// Screen corners become page corners by subtracting the view's position: with the view at (20,
// 30), a corner at (120, 80) becomes (100, 50). The cropped picture is made in heap_, and without
// a shown page the result is an empty picture.
MMPicture DrawingPage::CropPage(MMPoint topLeft, MMPoint bottomRight, MMPoint size, bool keepAspect) {
  if (view_->Shown() == nullptr) return {};
  const MMPoint at = view_->GetPosition();
  const MMPoint from{static_cast<std::int16_t>(topLeft.x - at.x),
                     static_cast<std::int16_t>(topLeft.y - at.y)};
  const MMPoint to{static_cast<std::int16_t>(bottomRight.x - at.x),
                   static_cast<std::int16_t>(bottomRight.y - at.y)};
  return CropAndScalePicture(*view_->Shown(), *heap_, from, to, size, keepAspect);
}

// A pattern takes precedence over the colour. The returned rectangle is the one handed to the view
// for redrawing, so both are in page coordinates.
MMRect DrawingPage::Stamp(MMPoint point) {
  if (!CanPaint() || brush_ == nullptr) return {};
  PaintPicture& page = *view_->Shown();
  const MMPoint at = view_->ScreenToPage(point);
  const LockedPixels brush(*brush_);
  MMRect changed;
  if (pattern_ != nullptr) {
    const LockedPixels pattern(*pattern_);
    changed = page.StampPattern(at, brush.Buffer(), pattern.Buffer(), opacity_);
  } else {
    changed = page.StampColour(at, brush.Buffer(), colour_, opacity_);
  }
  view_->Invalidate(changed);
  return changed;
}

MMRect DrawingPage::StrokeTo(MMPoint from, MMPoint to, int spacing) {
  // A stroke without length is painted as one stamp, so a click without movement still leaves a
  // mark.
  if (from == to) return Stamp(from);
  if (!CanPaint() || brush_ == nullptr) return {};
  PaintPicture& page = *view_->Shown();
  const MMPoint a = view_->ScreenToPage(from);
  const MMPoint b = view_->ScreenToPage(to);
  const LockedPixels brush(*brush_);
  MMRect changed;
  if (pattern_ != nullptr) {
    const LockedPixels pattern(*pattern_);
    changed = page.DrawPatternLine(a, b, brush.Buffer(), pattern.Buffer(), spacing, opacity_);
  } else {
    changed = page.DrawColourLine(a, b, brush.Buffer(), colour_, spacing, opacity_);
  }
  view_->Invalidate(changed);
  return changed;
}

// Unlike Stamp and StrokeTo this needs no brush, so it works after SetBrush with size 0.
MMRect DrawingPage::Fill(MMPoint point, int tolerance, int reference) {
  if (!CanPaint()) return {};
  PaintPicture& page = *view_->Shown();
  const MMPoint at = view_->ScreenToPage(point);
  // Tolerance and reference arrive as 16-bit values.
  const auto tol = static_cast<std::int16_t>(tolerance);
  // The narrowing wraps values beyond the 16-bit range: 65535 arrives as -1.
  const auto ref = static_cast<std::int16_t>(reference);
  MMRect changed;
  if (pattern_ != nullptr) {
    const LockedPixels pattern(*pattern_);
    changed = page.FillWithPattern(at, pattern.Buffer(), tol, ref, opacity_);
  } else {
    changed = page.FillWithColour(at, colour_, tol, ref, opacity_);
  }
  view_->Invalidate(changed);
  return changed;
}

void DrawingPage::PlacePicture(MMPoint point, const MMPicture& picture, bool mirrorLeftRight,
                               bool mirrorTopBottom, int colour) {
  if (!CanPaint()) return;
  view_->DrawPicture(point, picture, mirrorLeftRight, mirrorTopBottom, colour == -1 ? colour_ : colour,
                     keyValue_);
}

void DrawingPage::DrawText(const char* text, MMPoint point, const MMTextStyle& style) {
  if (!CanPaint()) return;
  view_->DrawText(text, point, style);
}

// The old brush goes first, so a size of 0 or less, or a canvas that cannot be made, leaves no
// brush and strokes do nothing.
void DrawingPage::SetBrush(int size, int shape) {
  brush_.reset();
  // Adding 5 before the second remainder brings negative shapes into 0-4: -1 gives 4, and 7 gives
  // 2.
  const int s = ((shape % 5) + 5) % 5;
  discSize_ = s == 0 ? size : 0;
  if (size <= 0) return;
  brush_ = MMCanvas::Create({0, 0, static_cast<std::int16_t>(size), static_cast<std::int16_t>(size)},
                            StudioCanvasPalette());
  if (brush_ == nullptr) return;
  MMCanvas& b = *brush_;
  b.FillRect(b.GetBounds(), 0);
  const int c = size;
  // Half the size rounded down, so the quarters of an odd brush differ. For size 5, n is 2: the
  // top-left square is 2 x 2, the bottom-right one 3 x 3, and the other two are 2 by 3 pixels.
  const int n = c / 2;
  auto rect = [](int l, int t, int r, int bt) {
    return MMRect{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
                  static_cast<std::int16_t>(bt)};
  };
  // Fills the square corner, if the shape has one; the disc is then drawn over it in the same
  // value, so the result is their union.
  switch (s) {
    case 1:
      b.FillRect(rect(0, 0, n, n), keyValue_);
      break;
    case 2:
      b.FillRect(rect(n, 0, c, n), keyValue_);
      break;
    case 3:
      b.FillRect(rect(n, n, c, c), keyValue_);
      break;
    case 4:
      b.FillRect(rect(0, n, n, c), keyValue_);
      break;
    default:
      break;
  }
  // Rows from column `from` to column `to` inclusive.
  auto row = [&](int y, int from, int to) { b.FillRect(rect(from, y, to + 1, y + 1), keyValue_); };
  const double r = c / 2.0;
  // An odd disc is centred on a pixel, and k is a row's distance from the middle. For size 5, k =
  // 2 gives g = 1 and columns 1-3, while k = 1 and k = 0 give g = 2 and columns 0-4. Adding 0.499
  // rather than 0.5 keeps the middle row inside: 2.5 + 0.5 would give g = 3 and columns -1 to 5.
  if (c % 2 == 1) {
    for (int k = n; k >= 0; --k) {
      const int g = static_cast<int>(std::sqrt(r * r - static_cast<double>(k) * k) + 0.499);
      row(n - k, n - g, n + g);
      if (k != 0) row(n + k, n - g, n + g);
    }
  } else {
    // An even disc is centred between pixels, so the distances are halves and the rows come in
    // mirrored pairs. For size 4, k = 1.5 fills columns 1-2 of rows 0 and 3, and k = 0.5 fills
    // columns 0-3 of rows 1 and 2.
    const double f = c / 2.0;
    for (double k = f - 0.5; k > 0; k -= 1.0) {
      const double h = std::sqrt(r * r - k * k) - 0.5;
      const int from = static_cast<int>(std::floor(f - h));
      const int to = static_cast<int>(std::floor(f + h));
      row(static_cast<int>(std::floor(f - k)), from, to);
      row(static_cast<int>(std::floor(f + k)), from, to);
    }
  }
}

void DrawingPage::SetBrushFromPicture(const MMPicture& picture) {
  brush_.reset();
  // A picture brush is no plain disc, so DiscSize answers 0 for it. An empty picture leaves no
  // brush at all.
  discSize_ = 0;
  if (picture.IsEmpty()) return;
  brush_ = CanvasOfPicture(picture);
}

void DrawingPage::SetColour(std::uint8_t colour) {
  colour_ = colour;
  // The key pixels of the finished pattern already carry the old colour, so they are found again
  // by rebuilding from the kept picture.
  if (pattern_ != nullptr) RebuildPattern();
}

void DrawingPage::SetPattern(const MMPicture& picture) {
  patternPicture_ = picture;
  RebuildPattern();
}

void DrawingPage::RebuildPattern() {
  pattern_.reset();
  if (patternPicture_.IsEmpty()) return;
  pattern_ = CanvasOfPicture(patternPicture_);
  // With key 0 the pattern stays as drawn, since 0 is also the value of the blank canvas and
  // recolouring would fill the background too.
  if (pattern_ == nullptr || keyValue_ == 0) return;
  const LockedPixels pixels(*pattern_);
  const MMPixelBuffer& p = pixels.Buffer();
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* row = p.PixelAddress({0, static_cast<std::int16_t>(y)});
    for (int x = 0; x < p.width; ++x) {
      // With key 11 and colour 40, pixels of 11 become 40 and the others keep the picture's own
      // values.
      if (row[x] == keyValue_) row[x] = colour_;
    }
  }
}

// Painting falls back to the plain colour from here on, and later calls of SetColour have no
// pattern to rebuild.
void DrawingPage::ClearPattern() {
  pattern_.reset();
  patternPicture_ = MMPicture();
}
