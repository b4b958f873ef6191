// A text that stands in a box by its top-left corner, as a line stands in a list row or a label strip: the
// text's cell (its ascent and descent) hangs from the corner. Text artists place a text by its baseline
// (vertical alignment 0), and a font knows its ascent only on a canvas, so the artist is placed once it is in
// an enclosure, by the box it measures there.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_rect.h"

inline void HangTextFrom(MMStringArtist& text, MMPoint corner) {
  // The measured box stands around the artist's position: its top is the ascent above the baseline.
  const MMRect box = text.MeasuredBox();
  text.MoveTo({corner.x, static_cast<std::int16_t>(corner.y - box.top)});
}
