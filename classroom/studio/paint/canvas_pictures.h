// Pictures cut from a canvas into the first free slot of a bitmap picture heap (stored plain, colour 0 not
// drawn). Each answers an empty handle when nothing was made.
#pragma once

#include "framework/graphics/canvas.h"
#include "framework/pictures/bitmap_picture_heap.h"
#include "framework/pictures/picture.h"

class PaintPicture;

MMPicture CopyPicture(MMCanvas& canvas, MMBitmapPictureHeap& heap);
// The rectangle (canvas coordinates) cut to the canvas.
MMPicture CropPicture(MMCanvas& canvas, MMBitmapPictureHeap& heap, const MMRect& rect);
// The rectangle scaled down to `size` (never up: a larger size gives the crop itself); with `keepAspect` the
// scaled picture keeps the rectangle's proportions in the top-left of a blank picture of `size`. Size (0, 0)
// is the plain crop; a negative side gives an empty handle.
MMPicture CropAndScalePicture(PaintPicture& picture, MMBitmapPictureHeap& heap, MMPoint topLeft,
                              MMPoint bottomRight, MMPoint size, bool keepAspect);
