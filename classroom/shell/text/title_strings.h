// The title's texts (script record 0, stored in the Macintosh character set) and the small builders the
// scenes share: click areas, clickable pictures and plain pictures from script item records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/util/mm_rect.h"

class MMApplicator;
class MMArtistApplicator;
class MMCommand;
class MMInteractiveApplicator;
class MMScriptRecord;

constexpr int kTitleStringCount = 820;

// Title string n converted to Windows-1252, copied into `buffer` (cut to `size` bytes, terminator included).
// n outside 0..819 gives a shared empty text and leaves the buffer alone; n past the record's strings stores
// an empty text.
const char* GetTitleString(char* buffer, std::size_t size, int n);
// Into TitleTextBuffer.
const char* GetTitleString(int n);
// High-half bytes through the title's Mac Roman table, in place.
void ToAnsiText(char* text);
std::uint8_t ToAnsiByte(std::uint8_t c);
// A to Z become a to z in place; the length.
int LowerCaseString(char* text);

// An invisible click box that executes the command on a click inside.
MMInteractiveApplicator* MakeClickArea(const MMRect& rect, std::int16_t layer, MMCommand* command);
// The item's picture (tag 0) at its position (tag 1) and layer (tag 2), clickable.
MMInteractiveApplicator* MakeClickSprite(std::uint16_t itemRecord, MMCommand* command);
// The same picture, not clickable.
MMArtistApplicator* MakeScriptPicture(std::uint16_t itemRecord);
// Identity map with entries 16-20 from the n-th colour record named by record 32.
void MakePaletteMap(std::uint8_t map[256], int n);
// Stops what plays on the button channel and plays the sound there once.
void PlayButtonSound(std::uint16_t soundId);
