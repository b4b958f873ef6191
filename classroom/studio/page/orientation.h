// The eight orientations of a turned or mirrored picture: o mod 4 quarter turns counter-clockwise, and o >= 4
// adds a left-to-right mirror after the turn (4 mirrored, 6 upside down, 7 the transpose).
#pragma once

#include "framework/pictures/bitmap_picture_heap.h"
#include "framework/pictures/picture.h"

// 1 for the orientations that swap width and height (1, 3, 5, 7).
int IsOddOrientation(int orientation);
// The same turn with the mirror toggled; values outside 0-7 unchanged.
int FlipOrientation(int orientation);
// A further quarter turn within its half (0-3 or 4-7); values outside 0-7 unchanged.
int RotateOrientation(int orientation);
// The picture in the orientation, stored in the heap; an empty handle for an empty picture, an orientation
// outside 0-7, or when no surface can be had.
MMPicture MakeTurnedPicture(const MMPicture& picture, MMBitmapPictureHeap& heap, int orientation);
