/*
 * Draws pictures at a point, optionally mirrored, and decides hits by pixel. Draw hands the canvas
 * either the picture itself or a short-lived wrapper that reverses the sampling direction, while
 * HitTest applies the same reversal to the point so that clicks match what is shown. Bounds depend
 * on the picture's size, so changing the picture can change the area to redraw.
 */
#include "framework/scene/artists/mm_picture_artist.h"

#include "framework/graphics/canvas.h"

namespace {

// Draws a picture turned round left to right and/or top to bottom: a sample at u along a turned axis reads
// the picture at size - u, so pixel k shows pixel size - 1 - k whether the canvas samples pixel edges or
// centres.
class MirroredPicture : public MMDrawablePicture {
 public:
  // Holds a reference, so the wrapper must not outlive the picture it wraps.
  MirroredPicture(const MMDrawablePicture& picture, bool x, bool y) : picture_(picture), x_(x), y_(y) {}
  bool IsEmpty() const override { return picture_.IsEmpty(); }
  MMPoint GetSize() const override { return picture_.GetSize(); }
  bool IsOpaque() const override { return picture_.IsOpaque(); }
  void Draw(const MMBlitDescriptor& blit) const override {
    MMBlitDescriptor turned = blit;
    const MMPoint size = GetSize();
    if (x_) {
      turned.xStep = -blit.xStep;
      // Source positions are 16.16 fixed point. With width 10 and source 0 this gives 655359,
      // which lies in pixel 9; a step of -65536 then reaches pixel 8. Without the - 1 the first
      // sample would fall on pixel 10, past the end.
      turned.sourceX = (size.x << 16) - 1 - blit.sourceX;
    }
    if (y_) {
      turned.yStep = -blit.yStep;
      turned.sourceY = (size.y << 16) - 1 - blit.sourceY;
    }
    picture_.Draw(turned);
  }

 private:
  const MMDrawablePicture& picture_;
  bool x_;
  bool y_;
};

bool SamePicture(const MMPicture& a, const MMPicture& b) {
  // Two empty pictures are the same, and an empty one never equals a filled one; set and index are
  // compared just for filled pictures.
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() == b.IsEmpty();
  return a.Set() == b.Set() && a.Index() == b.Index();
}

}  // namespace

void MMPicturePart::SetPicture(const MMPicture& picture) {
  if (SamePicture(picture, picture_)) return;
  // Marks the area of the old picture's size; the call after the assignment uses the new size.
  Invalidate();
  picture_ = picture;
  Invalidate();
}

int MMPicturePart::HitTest(MMPoint p) {
  const MMRect bounds = GetBounds();
  if (picture_.IsEmpty()) return 0;
  if (!MMRectContains(bounds, p)) return 0;
  // An opaque picture is hit anywhere in its bounds, so no pixel needs reading.
  if (IsOpaque() != 0) return 1;
  const MMPoint at = GetPosition();
  int x = p.x - at.x;
  int y = p.y - at.y;
  // Undoes the mirroring: in a picture 10 wide, a click at x = 2 shows source pixel 7.
  if (mirrorX_ != 0) x = bounds.Width() - x - 1;
  if (mirrorY_ != 0) y = bounds.Height() - y - 1;
  // Pixel value 0 counts as transparent and lets the click through.
  return picture_.GetPixel({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}) != 0 ? 1 : 0;
}

void MMPicturePart::Draw(MMCanvas& canvas) {
  if (picture_.IsEmpty()) return;
  const MMPoint size = picture_.GetSize();
  const MMRect source{0, 0, size.x, size.y};
  const MMRect destination = GetBounds();
  if (mirrorX_ == 0 && mirrorY_ == 0) {
    canvas.DrawPicturePart(picture_, source, destination, colourTable_);
  } else {
    // The canvas takes its source rectangle the right way round; the turn is done by the picture.
    canvas.DrawPicturePart(MirroredPicture(picture_, mirrorX_ != 0, mirrorY_ != 0), source, destination,
                           colourTable_);
  }
}

MMPictureArtist::MMPictureArtist(MMPoint position, std::int16_t layer) : MMPositionedArtist(position) {
  SetLayer(layer);
}

MMPictureArtist::MMPictureArtist(const MMPicture& picture, std::int16_t layer,
                                 const std::uint8_t* colourTable)
    : MMPicturePart(picture, 0, 0, colourTable) {
  SetLayer(layer);
}

MMPictureArtist::MMPictureArtist(const MMPicture& picture, MMPoint position, std::int16_t layer, int mirrorX,
                                 int mirrorY, const std::uint8_t* colourTable)
    : MMPositionedArtist(position), MMPicturePart(picture, mirrorX, mirrorY, colourTable) {
  SetLayer(layer);
}

MMRect MMPictureArtist::GetBounds() {
  if (picture_.IsEmpty()) return {};
  const MMPoint size = picture_.GetSize();
  return {position_.x, position_.y, static_cast<std::int16_t>(position_.x + size.x),
          static_cast<std::int16_t>(position_.y + size.y)};
}

MMRect MMPictureArtist::GetHitBounds() {
  // The empty result does not stop hits on a transparent picture, because the part's HitTest works
  // from GetBounds instead.
  return IsOpaque() != 0 ? GetBounds() : MMRect{};
}
