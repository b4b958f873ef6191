/*
 * Writes a sorting game's pictures and records, and a scripted walk that plays it. The data
 * function appends its pictures to the caller's list first and remembers the index where each
 * group starts; the records turn those indexes into picture ids, so the order of appending and the
 * index sums must change together. Records refer to one another by number: the scene names the
 * levels, a level its boxes, and a box its list of drop places. The walk takes its click positions
 * from the same layout constants, so it follows objects and boxes that are moved.
 */
#include "demo/lumora/numbers/lumora_demo_attribute_rule.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_colour_sets.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

using L = AttributeRuleLayout;
using C = ColourSetLayout;
// Sizes the object pictures (4 x 7 = 28), their records and the figure words alike. The record
// numbers set aside in the header allow for 28, so a larger count needs more room there.
constexpr int kFigures = 7;

// Figure f, big (feature A) or small, dotted (feature B) or plain, drawn to be recoloured.
Canvas object_picture(int figure, bool big, bool dotted) {
  const int s = L::kObjectSize;
  Canvas c(s, s, 0);
  // The big reach of 19 about the centre 20 just fits: the widest row of the triangle or diamond
  // ends at 20 + 19 + 1 = 40, the canvas edge.
  const int r = big ? 19 : 12;
  const int m = s / 2;
  // Draws the figure with its reach shortened by `inset`; a second, smaller call in another colour
  // leaves a rim of the first. The rim is not even: the big plus has arms of half width 19 / 3 = 6
  // outside and 17 / 3 = 5 inside, so it is one pixel along their sides but two at their ends.
  const auto body = [&](int inset, std::uint8_t colour) {
    const int q = r - inset;
    switch (figure) {
      case 0:
        c.circle(m, m, q, colour);
        break;
      case 1:
        c.rect(m - q, m - q, m + q, m + q, colour);
        break;
      case 2:
        // Triangle, row by row: the half width grows from 0 at the top to q at the bottom. With q
        // = 19, row y = 0 has half width 9 and runs from 11 up to 30.
        for (int y = -q; y <= q; ++y) c.rect(m - (y + q) / 2, m + y, m + (y + q) / 2 + 1, m + y + 1, colour);
        break;
      case 3:
        // Diamond: the half width is q less the distance from the middle row, so both tips are one
        // pixel wide.
        for (int y = -q; y <= q; ++y)
          c.rect(m - (q - (y < 0 ? -y : y)), m + y, m + (q - (y < 0 ? -y : y)) + 1, m + y + 1, colour);
        break;
      case 4:
        c.rect(m - q, m - q / 3, m + q, m + q / 3, colour);
        c.rect(m - q / 3, m - q, m + q / 3, m + q, colour);
        break;
      case 5:
        c.rect(m - q, m - q / 2, m + q, m + q / 2, colour);
        break;
      // Figure 6 lands here, and so would a higher number: a new figure needs its own case as well
      // as a larger kFigures.
      default:
        c.rect(m - q / 2, m - q, m + q / 2, m + q, colour);
        break;
    }
  };
  // Each step paints over part of the one before, so the order is rim, body, dot.
  body(0, C::kRecolourLine);
  body(2, C::kRecolourBody);
  if (dotted) c.circle(m, m, big ? 5 : 3, C::kRecolourLight);
  return c;
}

Canvas box_picture(const char* label, std::uint8_t border) {
  Canvas c(L::kBoxWidth, L::kBoxHeight, 0);
  c.rect(0, 0, L::kBoxWidth, L::kBoxHeight, border);
  // Puts the middle back to index 0, which leaves a border five pixels wide.
  c.rect(5, 5, L::kBoxWidth - 5, L::kBoxHeight - 5, 0);
  c.text(label, 14, -1, 18, 11);
  return c;
}

}  // namespace

void add_attribute_rule_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  const int first = static_cast<int>(pictures.size());
  // `dotted` runs fastest and `figure` slowest; the list of picture records at the end counts on
  // this order.
  for (int figure = 0; figure < kFigures; ++figure)
    for (int big = 0; big < 2; ++big)
      for (int dotted = 0; dotted < 2; ++dotted)
        pictures.push_back(object_picture(figure, big == 1, dotted == 1).picture_spec(true));
  const int mark = static_cast<int>(pictures.size());
  Canvas cross(L::kObjectSize, L::kObjectSize, 0);
  // The bounds keep the four-pixel squares on the canvas: i runs from 3 to 36, so they reach from
  // 1 to 38 on one diagonal and from 2 to 39 across on the other.
  for (int i = 3; i < L::kObjectSize - 3; ++i) {
    cross.rect(i - 2, i - 2, i + 2, i + 2, 11);
    cross.rect(L::kObjectSize - i - 2, i - 2, L::kObjectSize - i + 2, i + 2, 11);
  }
  pictures.push_back(cross.picture_spec(true));
  const int boxes = static_cast<int>(pictures.size());
  // Each label gives a plain picture and then a lit one, so box k finds its pair at boxes + 2k and
  // boxes + 2k + 1. The labels follow the order of kBoxX, which is not left to right.
  for (const char* label : {"Rule A", "Rule B", "Both"}) {
    pictures.push_back(box_picture(label, L::kBoxIndex).picture_spec(true));
    pictures.push_back(box_picture(label, L::kBoxLitIndex).picture_spec(true));
  }
  const int background = static_cast<int>(pictures.size());
  Canvas board(640, 480, L::kBackgroundIndex);
  board.text("Drag the objects that follow a box's rule into it", 18, -1, 190, 11);
  pictures.push_back(board.picture_spec(false));
  // Must come directly after the board, because its item is written with background + 1.
  Canvas banner(240, 30, 0);
  banner.text("Find each box's rule", 18, -1, 22, 28);
  pictures.push_back(banner.picture_spec(true));
  const std::int32_t voice = sound_id(kShortVoice);

  auto& scene = script.record(L::kSceneRecord);
  dc::long_row(scene, 0, L::kBackgroundItem);
  dc::long_row(scene, 1, L::kPresenterRecord);
  dc::short_row(scene, 3, 500);
  dc::short_row(scene, 4, 450);
  dc::short_row(scene, 5, 10000);
  for (int level = 0; level < 3; ++level) dc::long_row(scene, 6, L::kFirstLevel + level);
  // Place 7, for example, is column 1 of row 1: (60 + 80, 84 + 44) = (140, 128).
  for (int i = 0; i < 12; ++i)
    dc::point_row(scene, 7,
                  {static_cast<std::int16_t>(L::place_x(i)), static_cast<std::int16_t>(L::place_y(i))});
  script.record(L::kGameRecord);
  dc::script_item(script.record(L::kBackgroundItem), picture_id(background), {0, 0}, 1);
  dc::point_row(script.record(L::kPresenterRecord), 1, {560, 150});
  dc::script_item(script.record(L::kBoxPictureItem), picture_id(background + 1), {180, 36}, 2);

  // Box rows: 0 "Rule A", 1 "Rule B", 2 "Both"; the third level puts "Both" third, the second level uses the
  // outer two and the first level the first.
  for (int k = 0; k < 3; ++k) {
    const auto id = static_cast<std::uint16_t>(L::kFirstBox + k);
    const auto targets = static_cast<std::uint16_t>(L::kFirstTargets + k);
    // Narrowed here because braces refuse a non-constant int where a 16-bit value is wanted; the
    // constant kBoxY converts by itself.
    const auto x = static_cast<std::int16_t>(L::kBoxX[k]);
    auto& box = script.record(id);
    dc::long_row(box, 0, picture_id(boxes + 2 * k));
    dc::point_row(box, 1, {x, L::kBoxY});
    dc::short_row(box, 2, 400);
    dc::long_row(box, 3, picture_id(boxes + 2 * k + 1));
    dc::rect_row(box, 4, x, L::kBoxY, static_cast<std::int16_t>(x + L::kBoxWidth), L::kBoxY + L::kBoxHeight);
    dc::short_row(box, 5, 700);
    dc::long_row(box, 6, targets);
    // Twelve places, filled row by row. The last starts at x + 8 + 123 = x + 131 and y 320 + 20 +
    // 84 = 424, so a 40-pixel object ends at x + 171 and 464, just inside the box's x + 172 and
    // 470.
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column)
        dc::point_row(script.record(targets), 0,
                      {static_cast<std::int16_t>(x + 8 + L::kTargetStepX * column),
                       static_cast<std::int16_t>(L::kBoxY + 20 + L::kTargetStepY * row)});
  }
  for (int level = 0; level < 3; ++level) {
    auto& record = script.record(static_cast<std::uint16_t>(L::kFirstLevel + level));
    dc::long_row(record, 1, L::kBoxPictureItem);
    dc::long_row(record, 0, L::kFirstBox);
    if (level >= 1) dc::long_row(record, 0, L::kFirstBox + 1);
    if (level == 2) dc::long_row(record, 0, L::kFirstBox + 2);
  }

  // Record 1712: row 4 x figure + 2 x big + dotted names the picture record of that object.
  auto& rows = script.record(L::kObjectPictures);
  // The same i picks the record and the picture: a big, dotted figure 2 is row 8 + 2 + 1 = 11,
  // record 4050 and picture first + 11. The cross is shared by all 28 records.
  for (int i = 0; i < 4 * kFigures; ++i) {
    const auto id = static_cast<std::uint16_t>(L::kFirstPictureRecord + i);
    dc::long_row(rows, 0, id);
    dc::long_row(script.record(id), 0, picture_id(first + i));
    dc::long_row(script.record(id), 1, picture_id(mark));
  }

  auto& words = script.record(L::kRuleWords);
  dc::long_row(words, 0, voice);
  // Rows repeated under one key form a list with an entry per value, so the counts here must keep
  // up with the colour sets and the figures.
  for (int c = 0; c < C::kSets; ++c) dc::long_row(words, 1, voice);
  for (int f = 0; f < kFigures; ++f) dc::long_row(words, 2, voice);
  for (int key = 3; key <= 4; ++key)
    for (int v = 0; v < 2; ++v) dc::long_row(words, static_cast<std::int16_t>(key), voice);
  for (int entry = 0; entry < 6; ++entry) dc::long_row(words, 5, L::kPhrases);
  dc::long_row(script.record(L::kPhrases), 0, voice);
}

std::pair<std::string, std::string> attribute_rule_tour() {
  TourScript tour("Sign a child in, sort the objects that follow the rule into the box, go home and leave.");
  const auto click = TourScript::click;
  const int door = tour.sign_in_and_open_door('A', 1);
  // Times count from the value the sign-in returns, so a longer sign-in moves the whole walk
  // along.
  int t = door + 7000;
  // Places are top-left corners; half the object size moves the click to the middle, (80, 104) for
  // place 0.
  const auto place = [&](int i) {
    return click(L::place_x(i) + L::kObjectSize / 2, L::place_y(i) + L::kObjectSize / 2);
  };
  const auto box = click(L::kBoxX[0] + L::kBoxWidth / 2, L::kBoxY + L::kBoxHeight / 2);
  tour.line(t, place(L::kStray), "an object that does not follow the rule");
  tour.line(t += 600, box, "into the box: wrong");
  // Each object takes 2100 in all, 1500 before it is picked up and 600 before the drop. After
  // seven of them t stands at door + 22300.
  for (const int i : L::kMembers) {
    tour.line(t += 1500, place(i), "an object that follows the rule");
    tour.line(t += 600, box, "into the box");
  }
  tour.line(t += 1000, "screenshot attribute-rule-done", "the puzzle is solved");
  tour.line(t += 8000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(t + 4000);
  tour.leaves_progress(0, 0, 7, 1, 1);
  return tour.named("01-attribute-rule.script");
}

}  // namespace demo::lumora
