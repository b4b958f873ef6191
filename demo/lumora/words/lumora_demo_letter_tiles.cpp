/*
 * Builds the pictures and script records of a spelling game, and the scripted clicks that play it.
 * add_letter_tiles_data draws a block of pictures, appends it to the shared list and then finds
 * its pictures by their place in that block, while its records refer to each other by fixed record
 * numbers. letter_tiles_tour works from the same LetterTilesLayout, so its clicks follow the tiles
 * and slots when the layout moves. The letter sounds are not written here: add_letter_sounds has
 * to run for the same script.
 */
#include "demo/lumora/words/lumora_demo_letter_tiles.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_strings.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/words/lumora_demo_missing_letters.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

constexpr std::uint16_t kActivityRecord = 1563;
// The level, 0 to 2, is added to this number. A fourth list would land on 1563, the activity's
// record.
constexpr std::uint16_t kWordLists = 1560;  // 1560, 1561, 1562
// The four layouts fill their range too: a fifth would run into the letter points at 1552.
constexpr std::uint16_t kLayouts = 1548;    // 1548 to 1551
constexpr std::uint16_t kSlotList = 1559;
constexpr std::uint16_t kLetterPoints = 1552;
constexpr std::uint16_t kLetterPictures = 1564;
constexpr std::uint16_t kPresenterRecord = 1546;
constexpr std::uint16_t kGameRecord = 1547;

// Places within this game's own block of pictures, not picture ids. kFirstLetter is 6, so A is 6,
// Z is 31 and the block has 32 pictures. A new entry belongs before kFirstLetter, so that the run
// of 26 letters and the count still come out right.
enum Picture : int {
  kBackground,
  kSpeaker,
  kBlank,
  kSlot,
  kTilesCard,   // the word's card with how it is spelled at the levels with tiles
  kTypingCard,  // and at the level where it is typed
  kFirstLetter,
  kTilesPictureCount = kFirstLetter + 26
};

// The word's card with a line under it that says how the word is spelled at its level.
Canvas word_card(std::string_view how) {
  using M = MissingLettersLayout;
  // The strip of 30 rows under the cat's 120 makes the card 150 high, and the text's baseline at
  // 142 falls in that strip.
  Canvas card(M::kPictureW, M::kPictureH + 30, kSkyIndex);
  const Canvas cat = cat_card(false);
  // The pixels lie row by row, so a pixel's place is y x width + x. Each side uses its own
  // canvas's width, so the copy would still hold if the card became wider than the cat.
  for (int y = 0; y < M::kPictureH; ++y)
    for (int x = 0; x < M::kPictureW; ++x)
      card.pixels[static_cast<std::size_t>(y * card.width + x)] =
          cat.pixels[static_cast<std::size_t>(y * cat.width + x)];
  card.text(how, 18, -1, M::kPictureH + 22, 11);
  return card;
}

Canvas letter_tile(char c) {
  using L = LetterTilesLayout;
  // The canvas starts filled with 11, and the inner rectangle from 3 to 57 leaves a frame of that
  // colour, 3 pixels wide.
  Canvas tile(L::kTileSize, L::kTileSize, 11);
  tile.rect(3, 3, L::kTileSize - 3, L::kTileSize - 3, L::kTileIndex);
  tile.text(std::string(1, c), 40, -1, 46, 11);
  return tile;
}

}  // namespace

void add_letter_tiles_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = LetterTilesLayout;
  // Taken before the insert below, because it is where this block will start. With 40 pictures in
  // the list already, the letter A is picture_id(40 + 6).
  const int first = static_cast<int>(pictures.size());
  // Sized up front so that pictures are stored by their enum value, whatever the order of the
  // drawing steps.
  std::vector<datakit::PictureSpec> added(kTilesPictureCount);
  Canvas background(640, 480, kSkyIndex);
  background.rect(0, 400, 640, 480, 21);
  // The same board at every level: at the third there are no tiles, and the word is typed.
  background.text("Spell the word", 24, -1, 96, 11);
  added[kBackground] = background.picture_spec(false);
  Canvas speaker(60, 50, 0);
  speaker.rect(6, 16, 22, 34, 11);
  for (int row = 0; row < 30; ++row)
    speaker.rect(22, 10 + row / 2 + (row % 2), 22 + row / 2 + 6, 11 + row / 2, 11);
  speaker.rect(22, 6, 38, 44, 11);
  speaker.circle(48, 25, 4, 27);
  added[kSpeaker] = speaker.picture_spec(true);
  Canvas blank(L::kTileSize, L::kTileSize, kSkyIndex);
  blank.rect(6, L::kTileSize - 8, L::kTileSize - 6, L::kTileSize - 4, 11);
  added[kBlank] = blank.picture_spec(false);
  Canvas slot(L::kSlotSize, L::kSlotSize, 11);
  slot.rect(3, 3, L::kSlotSize - 3, L::kSlotSize - 3, L::kSlotIndex);
  added[kSlot] = slot.picture_spec(false);
  added[kTilesCard] = word_card("Use the tiles").picture_spec(false);
  added[kTypingCard] = word_card("Type its letters").picture_spec(false);
  for (int n = 0; n < 26; ++n)
    added[static_cast<std::size_t>(kFirstLetter + n)] =
        letter_tile(static_cast<char>('A' + n)).picture_spec(false);
  pictures.insert(pictures.end(), added.begin(), added.end());
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);

  auto& activity = script.record(kActivityRecord);
  dc::long_row(activity, 0, picture(kBackground));
  dc::short_row(activity, 1, 700);  // the carried tile above everything of the board
  dc::short_row(activity, 2, 100);
  dc::long_row(activity, 3, picture(kSpeaker));
  dc::long_row(activity, 4, picture(kBlank));
  dc::point_row(activity, 5, {L::kPictureX, L::kPictureY});
  dc::point_row(activity, 6, {L::kSpeakerX, L::kSpeakerY});
  dc::short_row(activity, 7, 100);
  dc::short_row(activity, 8, 100);
  dc::long_row(activity, 9, voice);
  for (int level = 0; level < 3; ++level) dc::short_row(activity, 10, 3);
  for (int row = 0; row < 2; ++row) dc::short_row(activity, 11, L::kExtraLetters);
  for (int level = 0; level < 3; ++level) dc::long_row(activity, 12, voice);

  // The cat of the missing letters, on a card for each level.
  const std::int16_t catText = add_title_string(script, "CAT");
  // Each level has a word record of its own, 4293 to 4295, although the text is the same, because
  // the card differs: levels 0 and 1 show the tiles card, level 2 the typing card.
  for (int level = 0; level < 3; ++level) {
    const auto id = static_cast<std::uint16_t>(L::kFirstWord + level);
    auto& word = script.record(id);
    dc::long_row(word, 0, picture(level < 2 ? kTilesCard : kTypingCard));
    dc::short_row(word, 1, catText);
    dc::long_row(word, 8, voice);
    dc::long_row(script.record(kWordLists + level), 0, id);
  }
  // Layouts: 3 tiles (3-letter words at level 0), 6 (others), 6 (4-letter words at level 1 with two extra
  // letters), 5 (others at level 1).
  const int rows[4] = {3, 6, 6, 3 + L::kExtraLetters};
  // Tile i stands at x = 60 + 90 x i, so the sixth runs from 510 to 570, inside the 640-pixel
  // board.
  for (int layout = 0; layout < 4; ++layout)
    for (int i = 0; i < rows[layout]; ++i)
      dc::point_row(
          script.record(kLayouts + layout), 0,
          {static_cast<std::int16_t>(L::kRowX + L::kRowStep * i), static_cast<std::int16_t>(L::kRowY)});
  // Letter points are written for six places, but slots just for the three letters of CAT. The
  // slot records are 4290 to 4292; a fourth would be 4293, the first word's record.
  for (int j = 0; j < 6; ++j) {
    const auto x = static_cast<std::int16_t>(L::kSlotX + L::kSlotStep * j);
    if (j < 3) {
      auto& item = script.record(L::kSlotItems + j);
      dc::long_row(item, 0, picture(kSlot));
      dc::point_row(item, 1, {x, L::kSlotY});
      // The slot's picture lies under the placed letters; its click box above the put-back area.
      dc::short_row(item, 2, 50);
      dc::rect_row(item, 4, x, L::kSlotY, static_cast<std::int16_t>(x + L::kSlotSize),
                   static_cast<std::int16_t>(L::kSlotY + L::kSlotSize));
      dc::short_row(item, 5, 600);
      dc::long_row(script.record(kSlotList), 0, L::kSlotItems + j);
    }
    // A 60-pixel letter in a 70-pixel slot leaves (70 - 60) / 2 = 5 on each side: the first letter
    // goes to (405, 145).
    dc::point_row(script.record(kLetterPoints), 0, {static_cast<std::int16_t>(x + 5), L::kSlotY + 5});
  }
  // The rows carry no letter of their own, so their order is what ties them to A to Z.
  for (int n = 0; n < 26; ++n) dc::long_row(script.record(kLetterPictures), 0, picture(kFirstLetter + n));
  dc::script_item(script.record(kPresenterRecord), picture_id(kPresenterIdle),
                  {DemoLayout::kPresenterX, DemoLayout::kPresenterY}, 100);
  script.record(kGameRecord);
}

std::pair<std::string, std::string> letter_tiles_tour() {
  using L = LetterTilesLayout;
  TourScript tour(
      "Sign a child in, spell CAT with the letter tiles (one on a wrong slot first), go home and leave.");
  const auto click = TourScript::click;
  // The same 19 begins the script's name at the end of the walk.
  tour.sign_in_and_open_door('T', 19);
  // Half a tile is 30 and half a slot 35, which puts the clicks in the middle: tile 2 is pressed
  // at (270, 360), slot 0 at (435, 175).
  const auto tileAt = [&](int place) { return click(L::kRowX + L::kRowStep * place + 30, L::kRowY + 30); };
  const auto slotAt = [&](int j) { return click(L::kSlotX + L::kSlotStep * j + 35, L::kSlotY + 35); };
  tour.line(15000, "screenshot letter-tiles");
  // This run deals A, T, C from the left.
  tour.line(15500, tileAt(0), "picks up A first");
  tour.line(16000, slotAt(0), "drops it on the place of C: wrong, it goes back");
  tour.line(16500, tileAt(2), "picks up C");
  tour.line(17000, slotAt(0), "right");
  // A is at place 0 again, since the wrong drop sent it back there.
  tour.line(17500, tileAt(0), "picks up A");
  tour.line(18000, slotAt(1), "right");
  tour.line(18500, tileAt(1), "picks up T");
  tour.line(19000, slotAt(2), "right: the word is spelled");
  tour.line(19200, "screenshot letter-tiles-done");
  tour.line(22000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(26000);
  tour.leaves_progress(3, 0, 3, 1, 1);
  return tour.named("19-letter-tiles.script");
}

}  // namespace demo::lumora
