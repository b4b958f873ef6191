// What the title's full-screen overlays share: the command that takes an overlay away on the next task pass,
// the centred one- or two-line message text, and the buttons built from button records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/util/mm_rect.h"

class EventTarget;
class MMCommand;
class MMContainerMolecule;
class MMFont;
class MMMolecule;
class MMScriptRecord;
class MMSoundChannel;

// Removes the overlay from its owner and deletes it, unless the overlay is already gone (its owner's Exit
// took it) by the time the command runs.
MMCommand* MakeCloseOverlayCommand(MMContainerMolecule* overlay, MMMolecule* owner,
                                   std::weak_ptr<char> alive);
// The text split to fit the rectangle's width: two lines hanging from the top and the middle, or one line
// hanging from a quarter of the height; centred on the rectangle's middle, colour 11, layer 10000.
void AddMessageText(MMMolecule* overlay, const char* text, const MMRect& rect, MMFont* font);
// The text and, under it in the smaller `detailFont`, a detail (where a failure happened and why), each split
// to fit the rectangle's width, their lines stacked from the rectangle's top and centred on its middle.
void AddMessageTextAndDetail(MMMolecule* overlay, const char* text, const std::string& detail,
                             const MMRect& rect, MMFont* font, MMFont* detailFont);
// One toggle control per row with `tag`, in row order, from the button record the row names; its tag-9 value
// (low 8 bits) and tag-10 value are the event the button sends to `target`.
void AddOverlayButtons(MMMolecule* overlay, const MMScriptRecord& record, int tag, EventTarget* target,
                       MMSoundChannel* channel);
