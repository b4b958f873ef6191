// What the canvas needs of a picture to draw it: its size and a draw through a blit descriptor that the
// canvas has already clipped. Picture handles, plain images and run-length images provide it.
#pragma once

#include "framework/graphics/pixel_buffer.h"
#include "framework/util/mm_rect.h"

class MMDrawablePicture {
 public:
  virtual ~MMDrawablePicture() = default;
  // An empty handle: nothing to draw.
  virtual bool IsEmpty() const = 0;
  // Width and height in pixels.
  virtual MMPoint GetSize() const = 0;
  // False when colour 0 is not drawn (a transparent picture).
  virtual bool IsOpaque() const { return true; }
  // Draws the area the descriptor names; draws nothing when the pixels cannot be had.
  virtual void Draw(const MMBlitDescriptor& blit) const = 0;
};
