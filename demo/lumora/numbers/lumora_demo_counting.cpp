/*
 * Writes the counting game's pictures and records, and a walk that answers one problem. The
 * pictures come in two batches, four plain ones and then the numbered buttons in pairs, and each
 * batch has its own starting offset. A scene record ties the rest together by key: button sets,
 * object places, sounds and the arrangements that say which places are filled. Button n and its
 * crossed-out form share a position in their lists, and the walk uses the same layout constants to
 * click a number.
 */
#include "demo/lumora/numbers/lumora_demo_counting.h"

#include <string>

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/numbers/lumora_demo_kindergarten.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

void add_counting_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = CountingLayout;
  const int first = static_cast<int>(pictures.size());
  pictures.push_back(solid_picture(L::kButtonSize, L::kButtonSize, L::kButtonIndex));
  pictures.push_back(solid_picture(L::kButtonSize, L::kButtonSize, L::kWrongIndex));
  pictures.push_back(solid_picture(L::kObjectSize, L::kObjectSize, L::kObjectIndex));
  pictures.push_back(solid_picture(640, 480, L::kBackgroundIndex));
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };

  auto& scene = script.record(L::kSceneRecord);
  // The position in this array is the key of the row. 0xFFFF is a gap: key 3 gets no row, and the
  // entries after it keep their keys, such as 4 for the places.
  const std::uint16_t keys[] = {L::kBackground, L::kSmallSet, L::kLargeSet, 0xFFFF,          L::kPlaces,
                                L::kObjectSets, L::kGame,     L::kMedal,    L::kNumberSounds};
  for (int key = 0; key < 9; ++key)
    if (keys[key] != 0xFFFF) dc::long_row(scene, static_cast<std::int16_t>(key), keys[key]);
  dc::long_row(scene, 9, L::kQuestionPhrases);
  // Eight rows under key 10, so the arrangement of n objects is entry n - 1 and has the id 1970 +
  // n - 1.
  for (int n = 1; n <= 8; ++n) dc::long_row(scene, 10, L::kArrangementFirst + n - 1);

  auto& background = script.record(L::kBackground);
  dc::long_row(background, 0, picture(3));
  dc::point_row(background, 1, {0, 0});
  // Numbered buttons 1..15 and their crossed-out pictures, after the four pictures above.
  const int numbered = static_cast<int>(pictures.size());
  for (int n = 1; n <= 15; ++n) {
    Canvas button(L::kButtonSize, L::kButtonSize, L::kButtonIndex);
    button.text(std::to_string(n), 22, -1, 26, 11);
    pictures.push_back(button.picture_spec(false));
    Canvas crossed(L::kButtonSize, L::kButtonSize, L::kWrongIndex);
    crossed.text(std::to_string(n), 22, -1, 26, 11);
    // Two diagonals of overlapping 2 x 2 squares, kept 4 pixels from the edge. The second mirrors
    // the first: at d = 4 they cover x 4 to 6 and 30 to 32 of the 36.
    for (int d = 4; d < L::kButtonSize - 4; ++d) {
      crossed.rect(d, d, d + 2, d + 2, 10);
      crossed.rect(L::kButtonSize - d - 2, d, L::kButtonSize - d, d + 2, 10);
    }
    pictures.push_back(crossed.picture_spec(false));
  }
  // The loop above appended plain and crossed pictures in turn, hence the factor 2: number 4 is at
  // numbered + 6 and its crossed form at numbered + 7.
  const auto numberPicture = [&](int n, bool crossed) {
    return static_cast<std::int32_t>(picture_id(numbered + 2 * (n - 1) + (crossed ? 1 : 0)));
  };
  for (const std::uint16_t set : {L::kSmallSet, L::kLargeSet}) {
    auto& buttons = script.record(set);
    // The small set stops at 8, as many as the largest arrangement holds; the large one uses all
    // 15 buttons drawn.
    const int count = set == L::kSmallSet ? 8 : 15;
    for (int n = 1; n <= count; ++n) dc::long_row(buttons, 0, numberPicture(n, false));
    for (int n = 1; n <= count; ++n) dc::long_row(buttons, 1, numberPicture(n, true));
  }
  // Three rows, one per level, name the same record, which keeps the buttons in place from level
  // to level.
  for (int level = 0; level < 3; ++level) dc::long_row(script.record(L::kSmallSet), 2, L::kButtonPlaces);
  auto& buttonPlaces = script.record(L::kButtonPlaces);
  // Number n takes place n - 1. The fifteenth starts at 40 + 38 x 14 = 572 and ends at 608, inside
  // the 640 of the screen.
  for (int j = 0; j < 15; ++j)
    dc::point_row(buttonPlaces, 0,
                  {static_cast<std::int16_t>(L::kButtonX + L::kButtonStep * j), L::kButtonY});
  auto& places = script.record(L::kPlaces);
  // Filled row by row, five to a row: place 7 is column 2 of row 1, at (70 + 90, 110 + 45) = (160,
  // 155).
  for (int p = 0; p < 20; ++p)
    dc::point_row(places, 0,
                  {static_cast<std::int16_t>(L::kPlaceX + L::kPlaceStep * (p % 5)),
                   static_cast<std::int16_t>(L::kPlaceY + L::kPlaceStep * (p / 5))});
  dc::long_row(script.record(L::kObjectSets), 0, L::kObjectSet);
  dc::long_row(script.record(L::kObjectSet), 0, picture(2));
  dc::long_row(script.record(L::kObjectSet), 8, sound_id(kShortVoice));
  // "How many are there?": the longer voice, so that the question is told from the name that follows it.
  dc::long_row(script.record(L::kQuestionPhrases), 0, sound_id(kGreetingSound));
  auto& medal = script.record(L::kMedal);
  dc::point_row(medal, 0, {20, 20});
  // One row per level, all with the same value.
  for (int level = 0; level < 3; ++level) dc::short_row(medal, 1, 1);
  auto& numbers = script.record(L::kNumberSounds);
  for (int n = 1; n <= 15; ++n) dc::long_row(numbers, 0, sound_id(kShortVoice));
  // Arrangements: n objects on the first n places.
  for (int n = 1; n <= 8; ++n) {
    auto& arrangement = script.record(static_cast<std::uint16_t>(L::kArrangementFirst + n - 1));
    // The values are indexes into the places, counted from 0. Four objects fill 0 to 3 in the top
    // row; eight fill that row and three places of the next.
    for (int i = 0; i < n; ++i) dc::short_row(arrangement, 0, static_cast<std::int16_t>(i));
  }
  // The game record: the first hint of a visit.
  dc::long_row(script.record(L::kGame), 9, L::kHintAnimation);
  short_talk(script.record(L::kHintAnimation));
}

std::pair<std::string, std::string> counting_tour() {
  using L = CountingLayout;
  TourScript tour("Sign a child in, count the objects (a wrong number first), go home and leave.");
  // Takes the number itself, since the buttons stand in counting order: 4 is clicked at (40 + 38 x
  // 3 + 18, 420 + 18) = (172, 438).
  const auto button = [](int number) {
    return TourScript::click(L::kButtonX + L::kButtonStep * (number - 1) + L::kButtonSize / 2,
                             L::kButtonY + L::kButtonSize / 2);
  };
  tour.sign_in_and_open_door('C', 2);
  tour.line(11400, TourScript::click(320, 240), "cuts the door line short");
  // The count comes from the clock at the door; this walk's first problem shows four objects.
  tour.line(16000, button(1), "a wrong number: crossed out");
  // The right answer only for a count of four; should the seeding time change, this number has to
  // follow the new count.
  tour.line(17000, button(4), "the right number: spoken and counted");
  tour.line(24000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(29000);
  tour.leaves_progress(1, 0, 1, 1, 1);
  return tour.named("02-counting.script");
}

}  // namespace demo::lumora
