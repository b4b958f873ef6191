// A canvas root over a headless screen, with a datakit-built picture file registered as set 2 (ids 0x8000
// on): the pictures the picture artists, buttons and containers are tested with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/data/data_drives_fixture.h"
#include "datakit/picture_file_writer.h"
#include "framework/graphics/canvas.h"
#include "framework/pictures/picture.h"
#include "framework/pictures/picture_heap.h"
#include "framework/scene/mm_canvas_root.h"
#include "framework/transitions/mm_transition.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace scene_pictures {

// A w x h picture of one colour.
inline datakit::PictureSpec Solid(int width, int height, std::uint8_t colour) {
  datakit::PictureSpec picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width * height), colour);
  return picture;
}

// Ids of the fixture's pictures.
enum : std::uint16_t {
  kOff = 0x8000,    // 20 x 10 of colour 5
  kOn = 0x8001,     // 20 x 10 of colour 6
  kHalf = 0x8002,   // 10 x 10, colour 0 not drawn: left half 0, right half 8
  kRamp = 0x8003,   // 4 x 3, colour 0 not drawn: 1 + x + 10 y with a 0 at (1, 1)
  kLarge = 0x8004,  // 400 x 300 of colour 3
};

inline std::vector<std::uint8_t> FixtureFile() {
  datakit::PictureFileLayout layout;
  layout.file_id = 0x8000;
  datakit::PictureSpec half = Solid(10, 10, 8);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 5; ++x) half.pixels[static_cast<std::size_t>(y * 10 + x)] = 0;
  }
  half.transparent = true;
  datakit::PictureSpec ramp;
  ramp.width = 4;
  ramp.height = 3;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) ramp.pixels.push_back(static_cast<std::uint8_t>(1 + x + 10 * y));
  }
  ramp.pixels[5] = 0;
  ramp.transparent = true;
  ramp.run_length = true;
  datakit::PictureSpec large = Solid(400, 300, 3);
  large.lzss = true;
  layout.pictures = {Solid(20, 10, 5), Solid(20, 10, 6), half, ramp, large};
  datakit::PaletteBytes palette{};
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                            static_cast<std::uint8_t>(i), 0};
  }
  layout.palettes = {palette};
  return datakit::write_picture_file(layout);
}

}  // namespace scene_pictures

class ScenePicturesTest : public DataDrivesTest {
 protected:
  void SetUp() override {
    DataDrivesTest::SetUp();
    MMResetTransitionMeasurements();
    WriteDisc("SCENE.PIC", scene_pictures::FixtureFile());
    MMPictureHeap* heap = MMPictureHeap::Open("D:\\", "SCENE.PIC", false);
    ASSERT_NE(heap, nullptr);
    ASSERT_TRUE(heap->Register());
    ASSERT_TRUE(platform().display().open(640, 480, "scene"));
    MMPalette palette;
    auto canvas = MMCanvas::Create(R(0, 0, 640, 480), palette);
    ASSERT_NE(canvas, nullptr);
    root = std::make_unique<MMCanvasRoot>(MMScreenDC{&platform().display(), &platform().clock(), {0, 0}},
                                          canvas.release());
  }
  void TearDown() override {
    root.reset();
    MMPictureSet::UnregisterAll();
    DataDrivesTest::TearDown();
  }
  std::uint8_t CanvasAt(int x, int y) {
    MMPixelBuffer pixels;
    root->GetCanvas()->LockPixels(pixels);
    const std::uint8_t v = *pixels.PixelAddress(P(x, y));
    root->GetCanvas()->UnlockPixels();
    return v;
  }
  std::vector<MMRect> DirtyRects() const {
    std::vector<MMRect> rects;
    for (int i = 0; i < root->GetDirty().GetCount(); ++i) rects.push_back(root->GetDirty().GetRect(i));
    return rects;
  }

  std::unique_ptr<MMCanvasRoot> root;
};
