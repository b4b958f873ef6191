// The back buffer reaching the screen, and the palette: only entries 10 to 245 ever change.
#include <algorithm>

#include "adventure/game.h"
#include "adventure/pictures/palette_steps.h"

namespace vorrit {

namespace {

constexpr std::uint32_t kFadeStepMs = 15;
constexpr int kMostFadeInPasses = 301;

}  // namespace

void Game::SetPalette(bool /*animate*/, const PaletteBytes& rgb) {
  // The display recolours the screen at once, which is what animating the entries achieved.
  std::array<plat::Rgb, kChangeableEntries> entries;
  for (int i = 0; i < kChangeableEntries; ++i) {
    // rgb holds three bytes per entry counted from entry 0, so entry 10 comes from bytes 30 to 32.
    const int at = (kFirstChangeableEntry + i) * 3;
    entries[i] = {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
  platform_.display().set_palette(kFirstChangeableEntry, entries);
}

void Game::BlitRect(int x, int y, int width, int height, int source_x, int source_y) {
  if (!display_open_) return;
  // The widening applies to the source rectangle too: a request 1 pixel wide presents 4 columns.
  width = std::max(width, 4);
  const plat::Pixels8View view{back_buffer_.data(), kScreenWidth, kScreenHeight, kScreenWidth};
  platform_.display().present(view, {source_x, source_y, source_x + width, source_y + height},
                              {x + screen_offset_.x, y + screen_offset_.y});
}

// Takes one step per call, so the caller repeats it until it returns true, as NewGame does.
bool Game::FadeOut() {
  if (palette_less_) {
    working_palette_.fill(0);
    SetPalette(false, working_palette_);
    return true;
  }
  plat::Clock& clock = platform_.clock();
  const std::uint32_t began = clock.now_ms();
  const bool black = FadeOutStep(working_palette_);
  SetPalette(true, working_palette_);
  clock.wait_until(began + kFadeStepMs);
  if (!black) return false;
  // Cleared only once the palette is black, so the picture is not seen vanishing.
  std::fill(back_buffer_.begin(), back_buffer_.end(), 0);
  BlitAll();
  return true;
}

// Runs the whole fade before returning, unlike FadeOut; only the palette-less branch blits.
void Game::FadeIn() {
  if (palette_less_) {
    SetPalette(false, working_palette_);
    BlitAll();
    scene_change_pending_ = false;
    return;
  }
  plat::Clock& clock = platform_.clock();
  target_palette_ = working_palette_;
  working_palette_.fill(1);
  // The cap ends the fade after 301 waits of 15 ms, about 4.5 seconds, even if FadeInStep never
  // reports arrival.
  for (int pass = 0; pass < kMostFadeInPasses; ++pass) {
    const std::uint32_t began = clock.now_ms();
    SetPalette(true, working_palette_);
    const bool arrived = FadeInStep(working_palette_, target_palette_);
    clock.wait_until(began + kFadeStepMs);
    if (arrived) break;
  }
  // The fixed entries were never moved; the working palette is the picture's again.
  working_palette_ = target_palette_;
  // Each pass shows the palette before stepping it, so the final colours reach the screen only
  // here.
  SetPalette(true, working_palette_);
  scene_change_pending_ = false;
}

void Game::CyclePalette(const CycleRange& range, bool set) {
  CyclePaletteStep(working_palette_, range);
  // Without set, the step stays in working_palette_ until that is next shown.
  if (set) SetPalette(true, working_palette_);
}

}  // namespace vorrit
