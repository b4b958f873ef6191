/*
 * SetPalette sorts the allowed palette entries into colour cells, each a linked list that starts
 * in heads_ and runs on through next_. Match turns a colour into its cell and reads the cache; on
 * a miss SearchCell walks the lists in growing shells and stores what it found. The target and the
 * best entry so far are members that SearchCell sets and SearchBox reads and updates, so one
 * object serves one search at a time.
 */
#include "classroom/studio/paint/colour_matcher.h"

#include <algorithm>

const std::uint16_t kSystemColourList[20] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   246,
                                             247, 248, 249, 250, 251, 252, 253, 254, 255, 0xFFFF};

namespace {

// The marks of a reserved list: the indices before its first value of 256 or more.
std::array<std::uint16_t, 256> ReservedMarks(std::span<const std::uint16_t> list) {
  // Marks make the order of the list and its repeats irrelevant, so IsSameMapping can compare two
  // lists as plain arrays.
  std::array<std::uint16_t, 256> marks{};
  for (const std::uint16_t index : list) {
    if (index >= 256) break;
    marks[index] = 1;
  }
  return marks;
}

}  // namespace

ColourMatcher::ColourMatcher(const MMPalette& palette, int excludedIndex,
                             std::span<const std::uint16_t> reserved) {
  SetPalette(palette, excludedIndex, reserved);
}

int ColourMatcher::IsSameMapping(const MMPalette& palette, int excludedIndex,
                                 std::span<const std::uint16_t> reserved) const {
  if (!mapped_) return 0;
  const bool bothNone = excluded_ < 0 && excludedIndex < 0;
  if (!bothNone && excluded_ != excludedIndex) return 0;
  if (ReservedMarks(reserved) != reserved_) return 0;
  for (int i = 0; i < 256; ++i) {
    // Entries that can never be answered may change colour without making the cache stale.
    if (i == excluded_ || reserved_[static_cast<std::size_t>(i)] != 0) continue;
    const MMPaletteEntry& a = palette_.entries[static_cast<std::size_t>(i)];
    const MMPaletteEntry& b = palette.entries[static_cast<std::size_t>(i)];
    if (a.red != b.red || a.green != b.green || a.blue != b.blue) return 0;
  }
  return 1;
}

void ColourMatcher::SetPalette(const MMPalette& palette, int excludedIndex,
                               std::span<const std::uint16_t> reserved) {
  if (IsSameMapping(palette, excludedIndex, reserved)) return;
  palette_ = palette;
  excluded_ = excludedIndex < 0 ? -1 : excludedIndex;
  reserved_ = ReservedMarks(reserved);
  // The cached answers and the lists belong to the old palette, so all of them are emptied before
  // the entries are linked again.
  cache_.fill(kUnknown);
  heads_.fill(-1);
  next_.fill(-1);
  // Each cell's list runs from its highest index down: within a cell the higher index is met first.
  for (int i = 0; i < 256; ++i) {
    if (i == excluded_ || reserved_[static_cast<std::size_t>(i)] != 0) continue;
    const MMPaletteEntry& e = palette_.entries[static_cast<std::size_t>(i)];
    const int cell = CellOf(e.red, e.green, e.blue);
    next_[static_cast<std::size_t>(i)] = heads_[static_cast<std::size_t>(cell)];
    heads_[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(i);
  }
  mapped_ = true;
}

std::uint16_t ColourMatcher::Match(int red, int green, int blue) {
  // The clamp keeps the cell within the 4096: (255, 128, 0) falls into cell 0xF80.
  const int cell = CellOf(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
  const std::uint16_t known = cache_[static_cast<std::size_t>(cell)];
  if (known < 256) return known;
  return SearchCell(cell);
}

std::uint16_t ColourMatcher::SearchCell(int cell) {
  const int r = (cell >> 8) & 0xF;
  const int g = (cell >> 4) & 0xF;
  const int b = cell & 0xF;
  // The search measures from the middle of the cell, not from the colour asked for, so that the
  // answer holds for the whole cell. Red 48 to 63 is cell 3 with target 55.
  targetRed_ = static_cast<std::int16_t>(r * 16 + 7);
  targetGreen_ = static_cast<std::int16_t>(g * 16 + 7);
  targetBlue_ = static_cast<std::int16_t>(b * 16 + 7);
  // This start value exceeds the largest possible distance, 3 * 248 * 248 = 184512, so the first
  // entry met is always taken. If none is met, bestIndex_ stays -1, which turns into 0xFFFF, the
  // same value as kUnknown.
  bestDistance_ = 0x40000;
  bestIndex_ = -1;
  // No cell lies farther than fifteen shells out.
  for (int s = 0; s < 16; ++s) {
    SearchShell(r, g, b, s);
    // An entry in a later shell is at least 16 * s + 8 away on one channel and so cannot win.
    // After shell 0 a best distance of 48 or less ends the search.
    if ((16 * s + 7) * (16 * s + 7) > bestDistance_) break;
  }
  const auto answer = static_cast<std::uint16_t>(bestIndex_);
  cache_[static_cast<std::size_t>(cell)] = answer;
  return answer;
}

void ColourMatcher::SearchShell(int r, int g, int b, int d) {
  auto low = [d](int a) { return std::max(a - d, 0); };
  auto high = [d](int a) { return std::min(a + d, 15); };
  // The inner range leaves out a face that lies inside the grid: that face is searched on its own.
  auto innerLow = [d](int a) { return a - d >= 0 ? a - d + 1 : 0; };
  auto innerHigh = [d](int a) { return a + d <= 15 ? a + d - 1 : 15; };
  // The six faces cover each cell of the shell once: the red faces are full, the green ones leave
  // out the red faces, and the blue ones leave out both. Around cell (5, 5, 5) with d = 1 that is
  // 9 + 9 + 3 + 3 + 1 + 1 = 26 cells. The order of the faces also decides ties.
  if (r - d >= 0) SearchBox(r - d, r - d, low(g), high(g), low(b), high(b));
  if (d == 0) return;
  if (r + d <= 15) SearchBox(r + d, r + d, low(g), high(g), low(b), high(b));
  if (g - d >= 0) SearchBox(innerLow(r), innerHigh(r), g - d, g - d, low(b), high(b));
  if (g + d <= 15) SearchBox(innerLow(r), innerHigh(r), g + d, g + d, low(b), high(b));
  if (b - d >= 0) SearchBox(innerLow(r), innerHigh(r), innerLow(g), innerHigh(g), b - d, b - d);
  if (b + d <= 15) SearchBox(innerLow(r), innerHigh(r), innerLow(g), innerHigh(g), b + d, b + d);
}

void ColourMatcher::SearchBox(int redLow, int redHigh, int greenLow, int greenHigh, int blueLow,
                              int blueHigh) {
  for (int r = redLow; r <= redHigh; ++r) {
    for (int g = greenLow; g <= greenHigh; ++g) {
      for (int b = blueLow; b <= blueHigh; ++b) {
        for (int i = heads_[static_cast<std::size_t>((r << 8) | (g << 4) | b)]; i >= 0;
             i = next_[static_cast<std::size_t>(i)]) {
          const MMPaletteEntry& e = palette_.entries[static_cast<std::size_t>(i)];
          const int dr = e.red - targetRed_;
          const int dg = e.green - targetGreen_;
          const int db = e.blue - targetBlue_;
          const std::int32_t distance = dr * dr + dg * dg + db * db;
          // Strictly nearer only: a tie keeps the entry found first.
          if (distance < bestDistance_) {
            bestDistance_ = distance;
            bestIndex_ = static_cast<std::int16_t>(i);
          }
        }
      }
    }
  }
}
