/*
 * Draws the pictures and writes the records of a game that asks for the blanked letters of CAT,
 * and scripts a walk through it. Two of its functions serve other games as well: cat_card supplies
 * the face that the letter tiles put on their cards, and add_letter_sounds writes the shared
 * letter sounds. add_missing_letters_data calls both, appends its pictures first and then refers
 * to them by the order in which they were appended.
 */
#include "demo/lumora/words/lumora_demo_missing_letters.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_strings.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

constexpr std::uint16_t kActivityRecord = 3106;
// Indexed by adding the level; a fourth list would land on 3106, the activity's record.
constexpr std::uint16_t kWordLists = 3103;  // 3103, 3104, 3105
constexpr std::uint16_t kAnswerPictures = 3102;
constexpr std::uint16_t kLetterSounds = 3098;
constexpr std::uint16_t kGameRecord = 3097;
constexpr std::uint16_t kPresenterRecord = 3096;

Canvas tile(std::uint8_t fill) {
  using L = MissingLettersLayout;
  // The tile's frame is what the fill leaves uncovered of the 11 underneath, 3 pixels on each
  // side, so a used tile keeps the same frame and changes just its inside.
  Canvas c(L::kTileW, L::kTileH, 11);
  c.rect(3, 3, L::kTileW - 3, L::kTileH - 3, fill);
  return c;
}

}  // namespace

// A cat's face on a card: the word's picture; with a smile for the praise.
Canvas cat_card(bool smiling) {
  using L = MissingLettersLayout;
  // Later shapes cover earlier ones, so the order matters: the frame and ears, then the face, then
  // the features on top of it.
  Canvas c(L::kPictureW, L::kPictureH, 10);
  c.rect(0, 0, L::kPictureW, 4, 11);
  c.rect(0, L::kPictureH - 4, L::kPictureW, L::kPictureH, 11);
  c.rect(0, 0, 4, L::kPictureH, 11);
  c.rect(L::kPictureW - 4, 0, L::kPictureW, L::kPictureH, 11);
  // The ears are stacks of one-pixel rows that widen by a pixel on both sides at every second row.
  // The left one grows around x = 50, from 48..52 at the tip to 38..62 at row 21; the right one is
  // the same 60 pixels further on. The face, drawn next, overlaps their lower ends.
  for (int row = 0; row < 22; ++row) {
    c.rect(48 - row / 2, 20 + row, 52 + row / 2, 21 + row, 28);
    c.rect(108 - row / 2, 20 + row, 112 + row / 2, 21 + row, 28);
  }
  c.circle(80, 66, 38, 28);
  c.circle(66, 58, 5, 11);
  c.circle(94, 58, 5, 11);
  c.circle(80, 74, 4, 25);
  if (smiling) c.rect(66, 86, 94, 90, 11);
  return c;
}

void add_letter_sounds(datakit::ScriptFileWriter& script) {
  auto& sounds = script.record(kLetterSounds);
  // A letter is known by its row's position, so there are 26 rows even though the sound is the
  // same in each. add_missing_letters_data calls this function itself, so a script it has filled
  // needs no second call.
  for (int n = 0; n < 26; ++n) dc::long_row(sounds, 0, sound_id(kShortVoice));
}

void add_missing_letters_data(datakit::ScriptFileWriter& script,
                              std::vector<datakit::PictureSpec>& pictures) {
  using L = MissingLettersLayout;
  // Read before the pushes that follow, whose order fixes the numbers given to picture(): 0
  // background, 1 cat, 2 smiling cat, 3 tile, 4 used tile. A picture pushed in between would shift
  // the later ones.
  const int first = static_cast<int>(pictures.size());
  Canvas background(640, 480, kSkyIndex);
  background.rect(0, 400, 640, 480, 21);
  background.text("Find the missing letters", 24, -1, 96, 11);
  pictures.push_back(background.picture_spec(false));
  pictures.push_back(cat_card(false).picture_spec(false));
  pictures.push_back(cat_card(true).picture_spec(false));
  pictures.push_back(tile(L::kTileIndex).picture_spec(false));
  pictures.push_back(tile(L::kUsedTileIndex).picture_spec(false));
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };
  const std::int32_t voice = sound_id(kShortVoice);

  // The word's text is the next title string.
  const std::int16_t catText = add_title_string(script, "CAT");
  auto& cat = script.record(L::kCatWord);
  dc::long_row(cat, 0, picture(1));
  dc::short_row(cat, 1, catText);
  dc::long_row(cat, 8, voice);

  add_letter_sounds(script);
  // The three lists name the same word record; the third gets one more row below, with the text
  // that has its blanks.
  for (int level = 0; level < 3; ++level) dc::long_row(script.record(kWordLists + level), 0, L::kCatWord);
  // At the third level the data leaves A and T blank.
  script.record(kWordLists + 2).tagged(1).text_at(2, "C  ");
  // Ties the word to its smiling picture: the rows under 0, 1 and 2 belong together, the last with
  // -1 in place of an id.
  auto& answers = script.record(kAnswerPictures);
  dc::long_row(answers, 0, L::kCatWord);
  dc::long_row(answers, 1, picture(2));
  dc::long_row(answers, 2, -1);

  auto& activity = script.record(kActivityRecord);
  dc::long_row(activity, 0, picture(0));
  dc::long_row(activity, 3, sound_id(kClickSoundIndex));
  dc::long_row(activity, 4, picture(3));
  dc::long_row(activity, 5, picture(4));
  dc::short_row(activity, 6, L::kUsedLetterIndex);
  dc::short_row(activity, 7, L::kTileGap);
  activity.tagged(8).text_at(2, "Arial");
  dc::short_row(activity, 10, 44);
  dc::short_row(activity, 11, L::kBlankIndex);
  dc::short_row(activity, 12, L::kShadowIndex);
  dc::short_row(activity, 13, L::kLightIndex);
  dc::point_row(activity, 14, {2, 2});
  dc::point_row(activity, 15, {-1, -1});
  dc::point_row(activity, 16, {L::kPictureX, L::kPictureY});
  dc::point_row(activity, 17, {L::kWordX, L::kWordY});
  dc::point_row(activity, 18, {L::kRowCentreX, L::kRowY});
  dc::short_row(activity, 19, L::kLetterIndex);
  for (int row = 0; row < 3; ++row) dc::long_row(activity, 22, voice);
  // Missing letters plus extra ones: 1 + 2, 1 + 2 and 2 + 2.
  for (const int tiles : L::kTiles) dc::short_row(activity, 25, static_cast<std::int16_t>(tiles));
  for (int level = 0; level < 3; ++level) dc::short_row(activity, 26, 3);
  // The game record: no animations of its own.
  script.record(kGameRecord);
  dc::script_item(script.record(kPresenterRecord), picture_id(kPresenterIdle),
                  {L::kPresenterX, L::kPresenterY}, 100);
}

std::pair<std::string, std::string> missing_letters_tour() {
  TourScript tour("Sign a child in, find the missing letter of CAT (a wrong tile first), go home and leave.");
  using L = MissingLettersLayout;
  const auto click = TourScript::click;
  tour.sign_in_and_open_door('L', 3);
  tour.line(12500, click(320, 150), "shows the tiles at once");
  // The row's three tiles lie at slots 0, 1 and 2 from the left; this run deals C, X, Z.
  const auto tileCentre = [](int slot) { return L::kRowCentreX - 80 + L::kTileW * slot + L::kTileW / 2; };
  // The press is at x = 330 - 80 + 50 + 25 = 325 and y = 320 + 30 = 350; the one for slot 0 is at
  // x = 275.
  tour.line(13000, click(tileCentre(1), L::kRowY + L::kTileH / 2), "X: wrong, it greys out");
  tour.line(13200, "screenshot missing-letters");
  // The wrong tile has to come before this one, because C is the one letter missing and completes
  // the word.
  tour.line(13500, click(tileCentre(0), L::kRowY + L::kTileH / 2), "C: the word is whole");
  tour.line(17000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(21000);
  tour.leaves_progress(3, 0, 1, 1, 1);
  return tour.named("03-missing-letters.script");
}

}  // namespace demo::lumora
