/*
 * Starts from the identity map and overwrites entries 16 to 20 from the colour rows, stopping at
 * the first missing one; when record 32 has no row for n, nothing is recoloured.
 */
#include "classroom/shell/colour/palette_map.h"

#include "classroom/shell/records/keyed_rows.h"
#include "framework/resources/script_record.h"

void MakePaletteMap(std::uint8_t map[256], int n) {
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i);
  const MMScriptRecord list(32, kKeyedRowWidth);
  const std::int32_t row = FindTaggedRow(list, 0, n);
  if (row < 0) return;
  const MMScriptRecord colours(list.GetId(row, 2), kKeyedRowWidth);
  for (int i = 0; i < 5; ++i) {
    const std::int32_t colourRow = FindTaggedRow(colours, 0, i);
    if (colourRow < 0) break;
    map[16 + i] = static_cast<std::uint8_t>(colours.GetLong(colourRow, 2) & 0xFF);
  }
}
