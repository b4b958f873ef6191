/*
 * Fetches the title's texts from script record 0 and builds clickable areas, sprites and pictures
 * from script items. A text is cut to its buffer first and converted there byte for byte, so its
 * length does not change. The builders that take an item record read picture, position and layer
 * through one helper. Palette maps and button sounds are served here too, the sounds all through
 * the one ButtonChannel.
 */
#include "classroom/shell/text/title_strings.h"

#include <cstring>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_interactor.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

namespace {

// Indexed by the byte less 0x80, so the 128 entries cover 0x80 to 0xFF. No entry is 0, so a
// conversion cannot end a text early.
constexpr std::uint8_t kHighHalf[128] = {
    0xC4, 0xC2, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,  // 8_
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,  // 9_
    0x88, 0xB0, 0xA2, 0xA3, 0xA7, 0x95, 0xB6, 0xDF, 0xAE, 0xA9, 0x99, 0xB4, 0xA8, 0x81, 0xC6, 0xD8,  // A_
    0x81, 0xB1, 0x81, 0x81, 0xA5, 0xB5, 0xF0, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xE6, 0xF8,  // B_
    0xBF, 0xA1, 0xAC, 0x81, 0x83, 0x81, 0x81, 0xAB, 0xBB, 0x85, 0xA0, 0xC0, 0xC3, 0xD5, 0x8C, 0x9C,  // C_
    0x96, 0xAD, 0x93, 0x94, 0x91, 0x92, 0xF7, 0x81, 0xFF, 0x9F, 0x2F, 0xA4, 0x3C, 0x3E, 0x3F, 0x3F,  // D_
    0x87, 0x95, 0x82, 0x84, 0x89, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCC, 0xCE, 0xCF, 0xCD, 0xD3, 0xD4,  // E_
    0xA9, 0xD2, 0xDA, 0xDB, 0xD9, 0x31, 0x5E, 0x5F, 0x7E, 0xAF, 0xAF, 0xB7, 0xBA, 0xB8, 0x94, 0xB8,  // F_
};

char emptyText[1] = {0};

MMCursor* StandardCursor() {
  return MMTheCursorManager != nullptr ? MMTheCursorManager->defaultCursor : nullptr;
}

struct ScriptItem {
  std::uint16_t picture = 0xFFFF;
  MMPoint position;
  std::int16_t layer = 0;
};

// The item's rows are tagged 0 for the picture, 1 for the position and 2 for the layer.
ScriptItem ReadScriptItem(std::uint16_t recordId) {
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  return {MediaRow(record, 0), PointRow(record, 1), ShortRow(record, 2)};
}

}  // namespace

std::uint8_t ToAnsiByte(std::uint8_t c) {
  return c < 0x80 ? c : kHighHalf[c - 0x80];
}

// Run it once per text: a second pass would send converted bytes through the table again.
void ToAnsiText(char* text) {
  for (; *text != '\0'; ++text) *text = static_cast<char>(ToAnsiByte(static_cast<std::uint8_t>(*text)));
}

// Only the 26 plain letters change; accented bytes stay as they are.
int LowerCaseString(char* text) {
  int length = 0;
  for (; text[length] != '\0'; ++length) {
    if (text[length] >= 'A' && text[length] <= 'Z') text[length] = static_cast<char>(text[length] + 32);
  }
  return length;
}

const char* GetTitleString(char* buffer, std::size_t size, int n) {
  if (n < 0 || n >= kTitleStringCount || buffer == nullptr || size == 0) return emptyText;
  const MMScriptRecord record(0, kKeyedRowWidth);
  const char* text = TextRow(record, 0, n);
  std::strncpy(buffer, text, size - 1);
  // strncpy writes no terminator when the text fills the space: with size 4, "Hello" becomes "Hel"
  // only through this byte.
  buffer[size - 1] = '\0';
  ToAnsiText(buffer);
  return buffer;
}

// Each successful call overwrites the same buffer, so a caller that needs two texts at once must
// copy the first.
const char* GetTitleString(int n) {
  if (TitleTextBuffer == nullptr) return emptyText;
  return GetTitleString(TitleTextBuffer, kTitleTextBufferSize, n);
}

MMInteractiveApplicator* MakeClickArea(const MMRect& rect, std::int16_t layer, MMCommand* command) {
  auto* area = new MMHotSpotArtist(rect, layer);
  auto* interactor = new MMHitInteractor(area, command, StandardCursor());
  return new MMInteractiveApplicator(interactor, area);
}

MMInteractiveApplicator* MakeClickSprite(std::uint16_t itemRecord, MMCommand* command) {
  const ScriptItem item = ReadScriptItem(itemRecord);
  auto* artist = new MMPictureArtist(MMPicture(item.picture), item.position, item.layer);
  auto* interactor = new MMHitInteractor(artist, command, StandardCursor());
  return new MMInteractiveApplicator(interactor, artist);
}

// The result belongs to the caller; PaintPots, for one, deletes its background itself.
MMArtistApplicator* MakeScriptPicture(std::uint16_t itemRecord) {
  const ScriptItem item = ReadScriptItem(itemRecord);
  return new MMArtistApplicator(item.picture, item.position, item.layer);
}

// Starts as the identity map, and stays so when record 32 has no row n. Otherwise that row names a
// colour record whose rows 0 to 4 replace entries 16 to 20. The first missing row ends the
// replacement, and only the low byte of a value counts: 300 in row 2 puts 44 into map[18].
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

void PlayButtonSound(std::uint16_t soundId) {
  if (ButtonChannel == nullptr) return;
  // A sound still playing is cut off, so the newest press is the one heard.
  if (!ButtonChannel->IsSilent()) ButtonChannel->Stop();
  ButtonChannel->Play(MMSoundHandle(soundId), 0);
}
