/*
 * Writes the pictures and records of a multiplication drill with the single problem 2 x 3, and a
 * walk that answers it wrongly and then rightly. The activity record holds the timings and names
 * lists for levels, sentence layouts, column offsets and row positions. An array cell's place is
 * split between two of these lists: one gives the row's point, the other the column's distance
 * from it.
 */
#include "demo/lumora/numbers/lumora_demo_multiplication.h"

#include "classroom/numbers/multiplication/multiplication_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

void add_multiplication_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  using L = MultiplicationLayout;
  const int first = static_cast<int>(pictures.size());
  pictures.push_back(solid_picture(L::kButtonW, L::kButtonH, L::kButtonIndex));
  pictures.push_back(solid_picture(L::kCellSize, L::kCellSize, L::kCellIndex));
  pictures.push_back(solid_picture(30, 30, L::kItemIndex));
  pictures.push_back(solid_picture(640, 480, L::kBackgroundIndex));
  // A wrong answer's button, marked: crossed out in grey.
  Canvas marked(L::kButtonW, L::kButtonH, L::kMarkedIndex);
  // Draws both diagonals with 2 x 2 squares. Multiplying before dividing keeps the slope, since
  // kButtonH / kButtonW alone is 0 in integers. At x = 30, y is 20, and the squares start at
  // heights 20 and 18.
  for (int x = 0; x < L::kButtonW; ++x) {
    const int y = x * L::kButtonH / L::kButtonW;
    marked.rect(x, y, x + 2, y + 2, L::kButtonIndex);
    marked.rect(x, L::kButtonH - 2 - y, x + 2, L::kButtonH - y, L::kButtonIndex);
  }
  pictures.push_back(marked.picture_spec(false));
  using namespace multiplication;
  const auto picture = [&](int i) { return static_cast<std::int32_t>(picture_id(first + i)); };

  auto& activity = script.record(kActivityRecord);
  dc::long_row(activity, kBackground, picture(3));
  dc::long_row(activity, kGridPictures, L::kGridList);
  dc::short_row(activity, 2, 25);
  dc::short_row(activity, 3, 5);
  dc::long_row(activity, multiplication::kLevelTable, L::kLevelTable);
  dc::short_row(activity, kFirstBuildDelay, 100);
  dc::short_row(activity, kStepPause, 50);
  dc::short_row(activity, kColumnPause, 50);
  dc::short_row(activity, kFlashTime, 30);
  dc::short_row(activity, kLabelPause, 50);
  dc::long_row(activity, kColumnPictures, picture(2));
  dc::long_row(activity, kLayouts, L::kLayout);
  dc::long_row(activity, kLayouts, L::kLayout);
  // The place in the list stands for the factor b, so the offset records must be added in the
  // order 1 to 5.
  for (int b = 1; b <= 5; ++b) dc::long_row(activity, kColumnOffsets, L::kOffsetsFirst + b - 1);
  dc::long_row(activity, kRowPositions, L::kRowsOfTwo);  // a = 1
  dc::long_row(activity, kRowPositions, L::kRowsOfTwo);  // a = 2
  dc::long_row(script.record(L::kGridList), 0, picture(1));
  // All three levels name the same record, so a change to the problem reaches each of them.
  for (int n = 0; n < 3; ++n) dc::long_row(script.record(L::kLevelTable), 0, L::kLevelProblems);
  auto& problems = script.record(L::kLevelProblems);
  dc::short_row(problems, kMaxDistractor, 9);
  dc::short_row(problems, kWrongChoices, 2);
  // The product 6 and the two wrong choices asked for above make three answers, one for each of
  // the button positions that follow.
  dc::point_row(problems, kProblems, {2, 3});
  for (const dc::Point& at : L::kButtonAt) dc::point_row(problems, kButtonPositions, at);
  auto& layout = script.record(L::kLayout);
  // a x b = ?, left to right: first factor, times, second factor, equals, answer.
  const std::int16_t order[5] = {kFirstFactorAt, kTimesAt, kSecondFactorAt, kEqualsAt, kAnswerAt};
  for (int place = 0; place < 5; ++place)
    dc::point_row(layout, order[place], {static_cast<std::int16_t>(150 + 60 * place), 60});
  for (int b = 1; b <= 5; ++b) {
    auto& offsets = script.record(static_cast<std::uint16_t>(L::kOffsetsFirst + b - 1));
    // Record b holds b offsets: for b = 3 they are 60, 105 and 150. Added to the first row's x of
    // 200, the columns stand at 260, 305 and 350, and the step of 45 leaves 5 between cells 40
    // wide.
    for (int j = 0; j < b; ++j)
      dc::point_row(offsets, 0, {static_cast<std::int16_t>(L::kFirstColumn + L::kColumnStep * j), 0});
  }
  auto& rows = script.record(L::kRowsOfTwo);
  dc::point_row(rows, 0, L::kFirstRow);
  dc::point_row(rows, 0, L::kSecondRow);
  auto& button = script.record(kAnswerButtonRecord);
  dc::long_row(button, 0, picture(0));
  dc::short_row(button, 1, 500);
  dc::long_row(button, 5, picture(4));
  auto& label = script.record(kSentenceLabelRecord);
  dc::short_row(label, 1, 500);
  dc::point_row(script.record(kPresenterRecord), 1, {560, 20});
}

std::pair<std::string, std::string> multiplication_tour() {
  using L = MultiplicationLayout;
  TourScript tour("Sign a child in, answer 2 x 3 (5 first), go home and leave.");
  // Takes a place on screen, 0 to 2, and not an answer: place 0 gives (180, 350) and place 1 (320,
  // 350). Which number stands there depends on the shuffle, so a change in timing can make the two
  // answers below miss.
  const auto button = [](int place) {
    return TourScript::click(L::kButtonAt[place].x + L::kButtonW / 2,
                             L::kButtonAt[place].y + L::kButtonH / 2);
  };
  tour.sign_in_and_open_door('X', 12);
  tour.line(11400, TourScript::click(320, 240), "cuts the door line short");
  // The buttons' places are shuffled from the clock; in this walk 5 stands first and 6 second.
  tour.line(29000, button(0), "5: its button is marked");
  tour.line(30500, button(1), "6: the sentence is spoken");
  tour.line(38000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(43000);
  tour.leaves_progress(0, 0, 1, 1, 1);
  return tour.named("12-multiplication.script");
}

}  // namespace demo::lumora
