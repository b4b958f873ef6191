// The small builders the scenes share: click areas, and pictures from script item records (the picture in
// row 0, its position in row 1 and its layer in row 2), clickable or not.
#pragma once

#include <cstdint>

#include "framework/util/mm_rect.h"

class MMArtistApplicator;
class MMCommand;
class MMInteractiveApplicator;

// An invisible click box that executes the command on a click inside.
MMInteractiveApplicator* MakeClickArea(const MMRect& rect, std::int16_t layer, MMCommand* command);
// The item's picture at its position and layer, clickable.
MMInteractiveApplicator* MakeClickSprite(std::uint16_t itemRecord, MMCommand* command);
// The same picture, not clickable.
MMArtistApplicator* MakeScriptPicture(std::uint16_t itemRecord);
