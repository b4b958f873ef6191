// A picture artist that draws its picture stretched by one scale for both directions, and the operation that
// fits such a picture into a box, keeping its proportions and centring it.
#pragma once

#include "framework/scene/artists/mm_picture_artist.h"

class ScaledPictureArtist : public MMPictureArtist {
 public:
  // At (0, 0), not mirrored, no colour table, scale 1.
  ScaledPictureArtist(const MMPicture& picture, std::int16_t layer);

  MMRect GetBounds() override;
  // The whole picture stretched to its scaled box.
  void Draw(MMCanvas& canvas) override;

  float GetScale() const { return scale_; }
  void SetScale(float scale);

 private:
  float scale_ = 1.0f;
};

// (0, 0, picture width, picture height); empty when the artist has no picture.
MMRect GetPictureBounds(MMPictureArtist* artist);
// The picture's box at the artist's position, its sizes times the scale cut toward zero; empty without a
// picture.
MMRect GetScaledBounds(ScaledPictureArtist* artist);
// Scales the picture to fill `box`'s width or height times the shares, whichever is reached first, and
// centres it in the box. A picture without size gets scale 0 (it draws nothing) and 0 is returned; else 1.
int FitPictureInBox(ScaledPictureArtist* artist, const MMRect& box, float shareX, float shareY);
// Where the artist's picture lies when fitted into `box` whole (both shares 1), leaving the artist as it is;
// `box` itself when there is no picture. A printout lays its texts out in this frame, so that they keep
// their places on the picture whatever the shape of the paper.
MMRect FittedFrame(ScaledPictureArtist* artist, const MMRect& box);
