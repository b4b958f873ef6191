/*
 * Draws a picture stretched by one factor and works out the factor and position that fit it into a
 * box. GetBounds and Draw both take their box from GetScaledBounds, so the area reported is the
 * area painted. FitPictureInBox and FittedFrame share the arithmetic of FitInBox: the first stores
 * the result in the artist, the second only returns the rectangle.
 */
#include "classroom/shell/printing/scaled_picture_artist.h"

#include "framework/graphics/canvas.h"

ScaledPictureArtist::ScaledPictureArtist(const MMPicture& picture, std::int16_t layer)
    : MMPictureArtist(picture, MMPoint{0, 0}, layer) {}

MMRect ScaledPictureArtist::GetBounds() {
  return GetScaledBounds(this);
}

void ScaledPictureArtist::Draw(MMCanvas& canvas) {
  if (picture_.IsEmpty()) return;
  const MMPoint size = picture_.GetSize();
  canvas.DrawPicturePart(picture_, {0, 0, size.x, size.y}, GetScaledBounds(this), nullptr);
}

void ScaledPictureArtist::SetScale(float scale) {
  // The bounds depend on the scale, so they are invalidated at the old size and again at the new
  // one; with the second call alone, a shrinking picture would leave its old edges unrepainted.
  Invalidate();
  scale_ = scale;
  Invalidate();
}

MMRect GetPictureBounds(MMPictureArtist* artist) {
  if (artist == nullptr || artist->GetPicture().IsEmpty()) return {};
  const MMPoint size = artist->GetPicture().GetSize();
  return {0, 0, size.x, size.y};
}

MMRect GetScaledBounds(ScaledPictureArtist* artist) {
  if (artist == nullptr || artist->GetPicture().IsEmpty()) return {};
  const MMPoint size = artist->GetPicture().GetSize();
  const MMPoint p = artist->GetPosition();
  const float scale = artist->GetScale();
  return {p.x, p.y, static_cast<std::int16_t>(p.x + static_cast<int>(static_cast<float>(size.x) * scale)),
          static_cast<std::int16_t>(p.y + static_cast<int>(static_cast<float>(size.y) * scale))};
}

namespace {

struct Fit {
  float scale = 0.0f;
  MMPoint position;
};

// The scale and place of a w x h picture fitted into `box` (w and h above 0).
Fit FitInBox(int w, int h, const MMRect& box, float shareX, float shareY) {
  const int bw = static_cast<std::int16_t>(box.right - box.left);
  const int bh = static_cast<std::int16_t>(box.bottom - box.top);
  const float sx = static_cast<float>(bw) * shareX / static_cast<float>(w);
  const float sy = static_cast<float>(bh) * shareY / static_cast<float>(h);
  // The smaller factor keeps both sides within their shares. A 200 x 100 picture in a box of 300 x
  // 300 at (0, 0) with shares 1 has factors 1.5 and 3; 1.5 gives 300 x 150, placed at (0, 75).
  const float scale = sx < sy ? sx : sy;
  const int sw = static_cast<int>(static_cast<float>(w) * scale);
  const int sh = static_cast<int>(static_cast<float>(h) * scale);
  const int cx = static_cast<int>((box.left + box.right) * 0.5);
  const int cy = static_cast<int>((box.top + box.bottom) * 0.5);
  return {scale, {static_cast<std::int16_t>(cx - sw / 2), static_cast<std::int16_t>(cy - sh / 2)}};
}

}  // namespace

int FitPictureInBox(ScaledPictureArtist* artist, const MMRect& box, float shareX, float shareY) {
  const MMRect picture = GetPictureBounds(artist);
  const int w = picture.right - picture.left;
  const int h = picture.bottom - picture.top;
  // A null artist ends up here too, since GetPictureBounds gives an empty box for it.
  if (w <= 0 || h <= 0) {
    // Dividing by a missing picture's size would give no usable scale.
    if (artist != nullptr) artist->SetScale(0.0f);
    return 0;
  }
  const Fit fit = FitInBox(w, h, box, shareX, shareY);
  artist->SetScale(fit.scale);
  artist->SetPosition(fit.position);
  return 1;
}

MMRect FittedFrame(ScaledPictureArtist* artist, const MMRect& box) {
  const MMRect picture = GetPictureBounds(artist);
  const int w = picture.right - picture.left;
  const int h = picture.bottom - picture.top;
  if (w <= 0 || h <= 0) return box;
  const Fit fit = FitInBox(w, h, box, 1.0f, 1.0f);
  // Sizes are cut toward zero as in GetScaledBounds, so this is the box the artist would get from
  // FitPictureInBox with both shares 1.
  return {fit.position.x, fit.position.y,
          static_cast<std::int16_t>(fit.position.x + static_cast<int>(static_cast<float>(w) * fit.scale)),
          static_cast<std::int16_t>(fit.position.y + static_cast<int>(static_cast<float>(h) * fit.scale))};
}
