// What the scene tests share: a canvas root over a headless screen, and box artists that record where they
// were drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/graphics/region.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_canvas_root.h"
#include "framework/transitions/mm_transition.h"
#include "platform/headless/headless_platform.h"
#include "tests/framework/graphics/graphics_test_support.h"

// A filled box that logs the clip rectangle of every draw under its name.
class LoggingBox : public MMHitBoxArtist {
 public:
  LoggingBox(std::vector<std::string>& log, std::string name, const MMRect& box, std::uint8_t colour = 1,
             std::int16_t layer = 0)
      : log_(log), name_(std::move(name)), colour_(colour) {
    box_ = box;
    SetLayer(layer);
  }
  void Draw(MMCanvas& canvas) override {
    const MMRect c = canvas.GetClipRect();
    log_.push_back(name_ + " " + std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                   std::to_string(c.right) + "," + std::to_string(c.bottom));
    canvas.FillRect(box_, colour_);
  }
  const std::string& Name() const { return name_; }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::uint8_t colour_;
};

inline MMPalette GreyRamp() {
  MMPalette palette;
  for (int i = 0; i < MMPalette::kEntries; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    palette.entries[i] = {level, level, level, 0};
  }
  return palette;
}

// A 640 x 480 canvas root on a headless screen of the same size (canvas window at 0,0).
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MMResetTransitionMeasurements();
    std::string error;
    platform = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_TRUE(platform->display().open(640, 480, "scene"));
    auto canvas = MMCanvas::Create(R(0, 0, 640, 480), GreyRamp());
    ASSERT_NE(canvas, nullptr);
    root = std::make_unique<MMCanvasRoot>(Screen(), canvas.release());
  }
  MMScreenDC Screen() { return MMScreenDC{&platform->display(), &platform->clock(), {0, 0}}; }
  // The canvas pixel at a point.
  std::uint8_t CanvasAt(int x, int y) {
    MMPixelBuffer pixels;
    root->GetCanvas()->LockPixels(pixels);
    const std::uint8_t v = *pixels.PixelAddress(P(x, y));
    root->GetCanvas()->UnlockPixels();
    return v;
  }
  std::uint8_t ScreenAt(int x, int y) { return platform->display().screen()[y * 640 + x]; }
  // Forgets the damage of set-up.
  void ClearDamage() { root->Update(nullptr, nullptr); }
  std::vector<MMRect> DirtyRects() const {
    std::vector<MMRect> rects;
    for (int i = 0; i < root->GetDirty().GetCount(); ++i) rects.push_back(root->GetDirty().GetRect(i));
    return rects;
  }

  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  std::unique_ptr<MMCanvasRoot> root;
  std::vector<std::string> log;
};
