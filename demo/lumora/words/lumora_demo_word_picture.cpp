/*
 * Builds a game in which word tiles are dropped on pictures, in three languages, and the walk that
 * plays it. The table kWords feeds it throughout: add_word_picture_strings puts the texts into the
 * string list, and add_word_picture_data draws a picture per word and writes records that point
 * back to those strings by the same index formula. Both functions are therefore needed for one
 * disc, in step with each other. The tour takes its click positions from the layout used for the
 * records.
 */
#include "demo/lumora/words/lumora_demo_word_picture.h"

#include <array>

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace {

namespace dc = datakit::classroom;
using L = WordPictureLayout;

// The shape picks a case in word_drawing: 0 a disc, 1 a box on two wheels, 2 an upright block,
// other values a triangle. The table must have as many entries as kWordCount: a missing one would
// be zero-filled, with null texts.
struct DemoWord {
  std::array<const char*, 3> texts;  // English, Spanish, French
  std::uint8_t colour;
  int shape;
};
// Three words for each of the initials C, S and D, so that their letter lists give two distractors each.
constexpr std::array<DemoWord, L::kWordCount> kWords{{
    {{"CAT", "GATO", "CHAT"}, 24, 0},
    {{"CAR", "COCHE", "VOITURE"}, 25, 1},
    {{"CUP", "TAZA", "TASSE"}, 23, 2},
    {{"SUN", "SOL", "SOLEIL"}, 26, 0},
    {{"STAR", "ESTRELLA", "ETOILE"}, 27, 3},
    {{"SHIP", "BARCO", "BATEAU"}, 28, 1},
    {{"DOG", "PERRO", "CHIEN"}, 28, 0},
    {{"DUCK", "PATO", "CANARD"}, 26, 2},
    {{"DRUM", "TAMBOR", "TAMBOUR"}, 25, 2},
    {{"BALL", "PELOTA", "BALLE"}, 27, 0},
    {{"FISH", "PEZ", "POISSON"}, 23, 3},
    {{"APPLE", "MANZANA", "POMME"}, 25, 0},
}};
// In the same order as DemoWord's texts, since one language number picks from both.
constexpr const char* kLanguageLabels[3] = {"EN", "ES", "FR"};

// Each word's picture: a shape of its own colour with a mark of the word's number, never its text.
Canvas word_drawing(int n) {
  // n is used as an index without a check, so it has to be 0 to kWordCount - 1.
  const DemoWord& word = kWords[static_cast<std::size_t>(n)];
  Canvas c(L::kPictureW, L::kPictureH, 10);
  switch (word.shape) {
    case 0:
      c.circle(60, 45, 35, word.colour);
      break;
    case 1:
      c.rect(15, 30, 105, 70, word.colour);
      c.circle(35, 72, 10, 11);
      c.circle(85, 72, 10, 11);
      break;
    case 2:
      c.rect(30, 15, 90, 80, word.colour);
      break;
    default:
      // One-pixel rows that grow by a pixel on both sides: nothing at row 0, 1 to 119 at row 59,
      // which makes a triangle standing on its base.
      for (int row = 0; row < 60; ++row) c.rect(60 - row, 15 + row, 60 + row, 16 + row, word.colour);
      break;
  }
  // Draws n % 4 + 1 dots, so DUCK, word 7, has four, at x = 15, 27, 39 and 51. The count repeats
  // after four words: CAT, STAR and DRUM have one dot each and differ by shape and colour.
  for (int dot = 0; dot <= n % 4; ++dot) c.circle(15 + 12 * dot, 10, 4, 11);
  return c;
}

Canvas tile_drawing(std::uint8_t colour) {
  // Two overlapping rectangles, one short of the sides and one short of the top and bottom, leave
  // 2 x 2 pixels of index 0 at each corner, which rounds the tile a little.
  Canvas c(L::kTileW, L::kTileH, 0);
  c.rect(2, 0, L::kTileW - 2, L::kTileH, colour);
  c.rect(0, 2, L::kTileW, L::kTileH - 2, colour);
  return c;
}

Canvas slot_drawing() {
  // Large enough for the picture and the tile placed below it, with 5 pixels to spare on each
  // side. The slot's position and click box further down use the same 5, so the three have to
  // change together.
  constexpr int w = L::kPictureW + 10, h = L::kPlacedDrop + L::kTileH + 10;
  Canvas c(w, h, 0);
  c.rect(0, 0, w, 3, L::kSlotIndex);
  c.rect(0, h - 3, w, h, L::kSlotIndex);
  c.rect(0, 0, 3, h, L::kSlotIndex);
  c.rect(w - 3, 0, w, h, L::kSlotIndex);
  return c;
}

Canvas language_drawing(int language, bool chosen) {
  Canvas c(L::kLanguageW, L::kLanguageH, 0);
  c.rect(0, 0, L::kLanguageW, L::kLanguageH, chosen ? 27 : 26);
  c.text(kLanguageLabels[language], 22, -1, 31, 11);
  return c;
}

Canvas background_drawing() {
  Canvas c(640, 480, L::kBackgroundIndex);
  c.rect(0, 290, 640, 480, L::kFloorIndex);
  return c;
}

// place is 0 to 2 from kPlaceX. The tile's target point and the point in record 1234 both come
// from here, so they agree.
std::int16_t placed_x(int place) {
  return static_cast<std::int16_t>(L::kPlaceX[place] + L::kPlacedInset);
}
constexpr std::int16_t kPlacedY = L::kPlaceY + L::kPlacedDrop;

}  // namespace

std::string word_picture_word(int n) {
  // The English text, whichever language is chosen in the game.
  return kWords[static_cast<std::size_t>(n)].texts[0];
}

void add_word_picture_strings(std::vector<std::string>& strings) {
  // The list is lengthened if it is too short and never cut. New places before kFirstString stay
  // empty strings; whatever stood in the words' own range is overwritten.
  const std::size_t needed = L::kFirstString + 3 * L::kWordCount;
  if (strings.size() < needed) strings.resize(needed);
  // Three strings in a row for each word: the French text of DUCK, word 7, goes to kFirstString +
  // 3 x 7 + 2 = kFirstString + 23.
  for (int n = 0; n < L::kWordCount; ++n)
    for (int language = 0; language < 3; ++language)
      strings[static_cast<std::size_t>(L::kFirstString + 3 * n + language)] =
          kWords[static_cast<std::size_t>(n)].texts[static_cast<std::size_t>(language)];
}

void add_word_picture_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  const int first = static_cast<int>(pictures.size());
  const auto picture = [first](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  // Mirrors the order of the pushes below. The six language pictures take 4 to 9, two per language
  // with the plain one first, so the words start at 10.
  enum : int { kBackground, kTile, kUsedTile, kSlot, kFirstLanguage, kFirstWordPicture = kFirstLanguage + 6 };
  pictures.push_back(background_drawing().picture_spec(false));
  pictures.push_back(tile_drawing(L::kTileIndex).picture_spec(true));
  pictures.push_back(tile_drawing(L::kUsedTileIndex).picture_spec(true));
  pictures.push_back(slot_drawing().picture_spec(true));
  for (int language = 0; language < 3; ++language) {
    pictures.push_back(language_drawing(language, false).picture_spec(false));
    pictures.push_back(language_drawing(language, true).picture_spec(false));
  }
  for (int n = 0; n < L::kWordCount; ++n) pictures.push_back(word_drawing(n).picture_spec(false));
  const std::int32_t voice = sound_id(kShortVoice);

  // The words and their list.
  std::vector<std::int32_t> words;
  for (int n = 0; n < L::kWordCount; ++n) {
    auto& word = script.record(L::kFirstWord + n);
    dc::long_row(word, 0, picture(kFirstWordPicture + n));
    // The texts go under the odd keys 1, 3 and 5, and the rows hold string numbers, not the texts
    // themselves. The formula must stay the one in add_word_picture_strings.
    for (const auto& [language, key] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, 5}})
      dc::long_row(word, static_cast<std::int16_t>(key), L::kFirstString + 3 * n + language);
    for (const std::int16_t key : {8, 4, 6}) dc::long_row(word, key, voice);
    words.push_back(L::kFirstWord + n);
  }
  dc::id_list(script.record(L::kWordList), words);
  // The letter lists by initial: a list for every letter, empty where no word starts with it.
  auto& letters = script.record(1260);
  // List numbers are handed out just to letters that have words. A, B, C and D take the first
  // four, F the fifth and S the sixth, while E and the others share kEmptyList.
  int nextList = L::kFirstLetterList;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::vector<std::int32_t> withLetter;
    // The initial is that of the English text, also for the other languages.
    for (int n = 0; n < L::kWordCount; ++n)
      if (kWords[static_cast<std::size_t>(n)].texts[0][0] == letter) withLetter.push_back(L::kFirstWord + n);
    // A row is written even without words, because the letter is known by the row's position:
    // skipping one would shift the letters after it.
    if (withLetter.empty()) {
      dc::long_row(letters, 0, L::kEmptyList);
      continue;
    }
    dc::id_list(script.record(nextList), withLetter);
    dc::long_row(letters, 0, nextList++);
  }
  script.record(L::kEmptyList);
  // The cat and the dog are never asked together.
  dc::id_list(script.record(L::kGroupList), {L::kGroup});
  // 0 and 6 are positions in kWords and have to be changed if the table is reordered.
  dc::id_list(script.record(L::kGroup), {L::kFirstWord + 0, L::kFirstWord + 6});

  // The tile look.
  auto& look = script.record(L::kTileLook);
  dc::long_row(look, 0, picture(kTile));
  dc::long_row(look, 8, picture(kUsedTile));
  dc::long_row(look, 1, picture_id(kPointerHand));
  dc::point_row(look, 2, {12, 12});
  dc::point_row(look, 6, {L::kTileW / 2, L::kTileH / 2});

  // Three picture places with a drop slot each; a right tile goes below its picture.
  for (int place = 0; place < 3; ++place) {
    const auto x = static_cast<std::int16_t>(L::kPlaceX[place]);
    auto& slot = script.record(L::kFirstSlot + place);
    dc::long_row(slot, 0, picture(kSlot));
    dc::point_row(slot, 1, {static_cast<std::int16_t>(x - 5), L::kPlaceY - 5});
    dc::short_row(slot, 2, 550);
    dc::rect_row(slot, 4, static_cast<std::int16_t>(x - 5), L::kPlaceY - 5,
                 static_cast<std::int16_t>(x + L::kPictureW + 5), kPlacedY + L::kTileH + 5);
    dc::short_row(slot, 5, 650);
    dc::long_row(slot, 6, L::kFirstSlotTargets + place);
    dc::point_row(script.record(L::kFirstSlotTargets + place), 0, {placed_x(place), kPlacedY});
    // The three places share this record, one point and one rectangle each, in the order of the
    // places. The rectangle covers the picture alone, without the slot's margin or the room for
    // the tile.
    auto& hot = script.record(1224);
    dc::point_row(hot, 0, {x, L::kPlaceY});
    dc::rect_row(hot, 1, x, L::kPlaceY, static_cast<std::int16_t>(x + L::kPictureW),
                 static_cast<std::int16_t>(L::kPlaceY + L::kPictureH));
  }
  // A tile placed below the middle picture stands in front of everything.
  dc::point_row(script.record(1234), 0, {placed_x(1), kPlacedY});

  // Per level: the picture places, their slots and the tile places (one picture at the first and third
  // levels, two at the second).
  const std::vector<std::vector<int>> levelPlaces = {{1}, {0, 2}, {1}};
  // The picture point and its slot are written in the same pass, so row k of one belongs to row k
  // of the other. At level 1 that gives places 0 and 2 with slots 0 and 2.
  for (int level = 0; level < 3; ++level) {
    auto& places = script.record(L::kFirstLevelPictures + level);
    auto& slots = script.record(L::kFirstLevelSlots + level);
    for (const int place : levelPlaces[static_cast<std::size_t>(level)]) {
      dc::point_row(places, 0, {static_cast<std::int16_t>(L::kPlaceX[place]), L::kPlaceY});
      dc::long_row(slots, 0, L::kFirstSlot + place);
    }
    auto& tiles = script.record(L::kFirstLevelTiles + level);
    // The six places run row by row, three across and two down.
    if (level == 1) {
      for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
          dc::point_row(tiles, 0,
                        {static_cast<std::int16_t>(L::kSixTileX + L::kSixTileStepX * column),
                         static_cast<std::int16_t>(L::kSixTileY + L::kSixTileStepY * row)});
    } else {
      for (const int x : L::kPairTileX)
        dc::point_row(tiles, 0, {static_cast<std::int16_t>(x), L::kPairTileY});
    }
  }
  dc::id_list(script.record(L::kPictureLists),
              {L::kFirstLevelPictures, L::kFirstLevelPictures + 1, L::kFirstLevelPictures + 2});
  dc::id_list(script.record(L::kSlotLists),
              {L::kFirstLevelSlots, L::kFirstLevelSlots + 1, L::kFirstLevelSlots + 2});
  dc::id_list(script.record(L::kTileLists),
              {L::kFirstLevelTiles, L::kFirstLevelTiles + 1, L::kFirstLevelTiles + 2});
  for (int level = 0; level < 3; ++level) dc::short_row(script.record(L::kMedal), 1, 3);

  auto& activity = script.record(1269);
  dc::long_row(activity, 0, picture(kBackground));
  dc::short_row(activity, 1, 800);
  dc::long_row(activity, 2, L::kTileLook);
  dc::long_row(activity, 3, L::kMedal);
  dc::long_row(activity, 5, L::kSlotLists);
  dc::short_row(activity, 6, 3);
  dc::short_row(activity, 7, 4);
  dc::short_row(activity, 8, 3);
  dc::short_row(activity, 9, 300);
  dc::short_row(activity, 10, 200);
  dc::long_row(activity, 11, L::kTileLists);
  dc::long_row(activity, 12, L::kWordList);
  dc::long_row(activity, 13, L::kPictureLists);
  dc::long_row(activity, 14, L::kGroupList);
  dc::long_row(activity, 15, voice);
  // Targets and distractors together give the tiles of a level: 1 + 1 = 2, 2 + 4 = 6 and 1 + 1 =
  // 2. A change here needs as many tile places in the level's record.
  for (const std::int16_t targets : {1, 2, 1}) dc::short_row(activity, 16, targets);
  for (const std::int16_t distractors : {1, 4, 1}) dc::short_row(activity, 17, distractors);

  script.record(1217);  // the game: no rows of its own
  dc::script_item(script.record(1218), picture_id(kPresenterIdle), {L::kPresenterX, L::kPresenterY}, 100);
  dc::id_list(script.record(1023), {voice});
  dc::id_list(script.record(L::kLanguageAnnouncements), {voice, voice, voice});

  // The language panel and the home button that goes with it.
  std::vector<std::int32_t> buttons;
  // The two pictures of language n are 4 + 2n and the one after it, so French has 8 and 9. The
  // button ids are gathered on the way and become the panel's list.
  for (int language = 0; language < 3; ++language) {
    dc::ButtonSpec button;
    button.off = picture(kFirstLanguage + 2 * language);
    button.on = picture(kFirstLanguage + 2 * language + 1);
    button.position = {static_cast<std::int16_t>(L::kLanguageX + language * L::kLanguageStep), L::kLanguageY};
    button.layer = 150;
    dc::button_record(script.record(L::kFirstLanguageButton + language), button);
    buttons.push_back(L::kFirstLanguageButton + language);
  }
  dc::id_list(script.record(L::kLanguagePanel), buttons);
  dc::ButtonSpec home;
  home.off = picture_id(kHomeOff);
  home.on = picture_id(kHomeOn);
  home.position = {DemoLayout::kHomeX, DemoLayout::kHomeY};
  home.layer = 200;
  dc::button_record(script.record(L::kAlternateHome), home);
}

}  // namespace demo::lumora

namespace demo::lumora {

// The L and kWords of the unnamed namespace above can still be used here, as this reopened
// namespace is in the same source file.
std::pair<std::string, std::string> word_picture_tour() {
  TourScript tour(
      "Sign a child in, switch word and picture to Spanish, drop a wrong word on the picture and then "
      "the right one, go home and leave.");
  const auto click = TourScript::click;
  const auto centre = [](int x, int w) { return x + w / 2; };
  // Place 1 is the middle one, where the first and third levels have their single picture.
  const int pictureX = centre(L::kPlaceX[1], L::kPictureW), pictureY = centre(L::kPlaceY, L::kPictureH);
  const int tileY = centre(L::kPairTileY, L::kTileH);
  tour.sign_in_and_open_door('W', 9);
  tour.line(
      14000,
      click(centre(L::kLanguageX + L::kLanguageStep, L::kLanguageW), centre(L::kLanguageY, L::kLanguageH)),
      "Spanish: the tiles say SOL and PERRO");
  tour.line(14500, "screenshot word-picture-spanish");
  // These clicks fit a deal with SOL on the left and PERRO on the right; another deal would need
  // the two places exchanged.
  tour.line(15000, click(centre(L::kPairTileX[1], L::kTileW), tileY), "picks up PERRO");
  // The pointer is moved before the drop so that the next screenshot shows the tile being carried
  // over the picture.
  tour.line(15300, "move " + std::to_string(pictureX) + " " + std::to_string(pictureY));
  tour.line(15500, "screenshot word-picture-carried");
  tour.line(15600, click(pictureX, pictureY), "on the sun: wrong, the tile is used up");
  tour.line(16500, click(centre(L::kPairTileX[0], L::kTileW), tileY), "picks up SOL");
  tour.line(16800, click(pictureX, pictureY), "on the sun: right, the picture has its word");
  tour.line(17200, "screenshot word-picture-solved");
  tour.line(23000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(28000);
  tour.leaves_progress(4, 0, 1, 1, 1);
  return tour.named("09-word-picture.script");
}

}  // namespace demo::lumora
