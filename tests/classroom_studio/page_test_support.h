// What the page view and drawing page tests share: a bitmap picture heap to make pictures from rows of
// letters, and an enclosure that records what it is asked to redraw.
#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/region.h"
#include "framework/pictures/bitmap_picture_heap.h"
#include "framework/scene/mm_enclosure.h"
#include "tests/classroom_studio/paint_test_support.h"

namespace paint_test {

class PictureMaker {
 public:
  PictureMaker() : heap_(32, 0x8000, TestPalette()) { heap_.Register(); }
  ~PictureMaker() { heap_.Unregister(); }
  // A plain picture; colour 0 drawn (opaque) unless `transparent`.
  MMPicture Make(const Rows& rows, bool transparent = false) {
    const Buffer b = BufferOf(rows);
    return heap_.AddPicture(heap_.FindFreeSlot(), b.pixels, transparent, MMBitmapPictureHeap::kStorePlain);
  }
  MMBitmapPictureHeap& Heap() { return heap_; }

 private:
  MMBitmapPictureHeap heap_;
};

inline Rows PictureRows(const MMPicture& picture) {
  Rows rows;
  const MMPoint size = picture.GetSize();
  for (int y = 0; y < size.y; ++y) {
    std::string row;
    for (int x = 0; x < size.x; ++x)
      row += LetterOf(picture.GetPixel({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}));
    rows.push_back(row);
  }
  return rows;
}

class RecordingEnclosure : public MMArtistEnclosure {
 public:
  void Invalidate(const MMRect& rect) override { rects.push_back(rect); }
  void InvalidateRegion(const MMRegion&) override {}
  std::vector<MMRect> rects;
};

}  // namespace paint_test
