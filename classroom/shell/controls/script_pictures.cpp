/*
 * Builds ready-wired applicators for scenes. The two clickable builders make an artist, give it to
 * a hit interactor together with the command, and wrap both in one applicator. The two picture
 * builders share ReadScriptItem, so they place the same record in the same way. Each call makes
 * new objects, and the caller receives just the applicator.
 */
#include "classroom/shell/controls/script_pictures.h"

#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/records/keyed_rows.h"
#include "framework/pictures/picture.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_interactor.h"

namespace {

struct ScriptItem {
  std::uint16_t picture = kNoId;
  MMPoint position;
  std::int16_t layer = 0;
};

ScriptItem ReadScriptItem(std::uint16_t recordId) {
  // The record is a local that ends with this call; the item carries away only the three values
  // read from it.
  const MMScriptRecord record(recordId, kKeyedRowWidth);
  return {MediaRow(record, 0), PointRow(record, 1), ShortRow(record, 2)};
}
}  // namespace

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

MMArtistApplicator* MakeScriptPicture(std::uint16_t itemRecord) {
  const ScriptItem item = ReadScriptItem(itemRecord);
  // No interactor is made, so this picture has no command to run.
  return new MMArtistApplicator(item.picture, item.position, item.layer);
}
