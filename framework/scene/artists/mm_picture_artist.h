// Artists that show a picture at a point. The picture part is the content half shared with the two-state
// artist: drawing, mirroring and the pixel-exact hit test (transparent pixels let clicks fall through).
#pragma once

#include <cstdint>

#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_artist.h"

class MMPicturePart : public virtual MMArtist {
 public:
  MMPicturePart() = default;
  // The handle is copied (a use of the picture is taken).
  MMPicturePart(const MMPicture& picture, int mirrorX, int mirrorY, const std::uint8_t* colourTable)
      : picture_(picture),
        mirrorX_(mirrorX != 0 ? 1 : 0),
        mirrorY_(mirrorY != 0 ? 1 : 0),
        colourTable_(colourTable) {}
  // Releases the handle.
  virtual ~MMPicturePart() = default;

  // The same picture changes nothing; else the old and the new place are redrawn.
  virtual void SetPicture(const MMPicture& picture);
  virtual const MMPicture& GetPicture() const { return picture_; }
  int HitTest(MMPoint p) override;
  virtual int IsOpaque() const { return !picture_.IsEmpty() && picture_.IsOpaque() ? 1 : 0; }
  void Draw(MMCanvas& canvas) override;

  int MirrorX() const { return mirrorX_; }
  int MirrorY() const { return mirrorY_; }

 protected:
  MMPicture picture_;
  std::int32_t mirrorX_ = 0;
  std::int32_t mirrorY_ = 0;
  const std::uint8_t* colourTable_ = nullptr;
};

class MMPictureArtist : public MMPositionedArtist, public MMPicturePart {
 public:
  MMPictureArtist() = default;
  MMPictureArtist(MMPoint position, std::int16_t layer);
  MMPictureArtist(const MMPicture& picture, std::int16_t layer, const std::uint8_t* colourTable = nullptr);
  MMPictureArtist(const MMPicture& picture, MMPoint position, std::int16_t layer, int mirrorX = 0,
                  int mirrorY = 0, const std::uint8_t* colourTable = nullptr);

  // The picture's rectangle at the position; empty without a picture.
  MMRect GetBounds() override;
  // The bounds when the picture is opaque; a transparent one is hit-tested pixel by pixel instead.
  MMRect GetHitBounds() override;
};
