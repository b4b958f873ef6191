// The start-up palette, the screen palette and the off-screen canvas of the application.
#include <vector>

#include "framework/app/mm_application.h"
#include "framework/memory/mm_safe_heap.h"

namespace {

// The display's fixed colours sit at both ends of a palette display's table.
constexpr int kFixedLow = 10;
constexpr int kFixedHigh = 246;

}  // namespace

int MMApplication::GetInitialPalette(MMPalette&) {
  return 0;
}

int MMApplication::InitPalette() {
  MMPalette initial;
  if (GetInitialPalette(initial) == 0) return 0;
  return SetPalette(&initial);
}

int MMApplication::UninitPalette() {
  SetPalette(nullptr);  // gives 0 by design: forgetting the palette is no failure of the undo step
  return 1;
}

int MMApplication::SetPalette(const MMPalette* palette) {
  if (palette == nullptr) return 0;
  plat::Display& display = platform_.display();
  const bool keepFixed = display.caps().palettized;
  const auto& fixed = plat::fixed_system_colours();
  std::vector<plat::Rgb> colours(MMPalette::kEntries);
  for (int i = 0; i < MMPalette::kEntries; ++i) {
    if (keepFixed && i < kFixedLow) {
      colours[i] = fixed[i];
    } else if (keepFixed && i >= kFixedHigh) {
      colours[i] = fixed[i - kFixedHigh + kFixedLow];
    } else {
      const MMPaletteEntry& entry = palette->entries[i];
      colours[i] = {entry.red, entry.green, entry.blue};
    }
  }
  display.set_palette(0, colours);
  return 1;
}

int MMApplication::InitCanvas() {
  MMPalette initial;
  GetInitialPalette(initial);
  int width = 0, height = 0;
  GetCanvasSize(width, height);
  const MMRect bounds{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  canvasOwner_ = MMCanvas::Create(bounds, initial);
  if (canvasOwner_ == nullptr) {
    SetErrorCode(kErrorMemory);
    return 0;
  }
  canvas = canvasOwner_.get();
  canvas->FillRect(bounds, 0);
  canvasRoot = CreateCanvasRoot(canvas);
  // The root owns the canvas from now on and deletes it with itself.
  if (canvasRoot != nullptr) canvasOwner_.release();
  return 1;
}

MMCanvasRoot* MMApplication::CreateCanvasRoot(MMCanvas* newCanvas) {
  return new (MMDefaultHeap)
      MMCanvasRoot(MMScreenDC{&platform_.display(), &platform_.clock(), canvasOrigin}, newCanvas);
}

int MMApplication::UninitCanvas() {
  delete canvasRoot;
  canvasRoot = nullptr;
  canvas = nullptr;
  canvasOwner_.reset();
  return 1;
}

void MMApplication::ChangePalette(const MMPalette& palette) {
  if (canvas == nullptr) return;
  const MMPalette& shown = palettePending != 0 ? pendingPalette : canvas->GetPalette();
  if (MMPalette::Equals(palette, shown) != 0) return;
  canvas->SetPalette(palette);
  palettePending = 1;
  pendingPalette.Assign(palette);
}
