/*
 * Writes the pictures and records of the pattern activity, and a walk that fills the line of its
 * first level. Six pictures are appended first, and the records then refer to them by their noted
 * positions. The activity names one pattern record for each of three levels, and each pattern
 * names the shared tray places and a set of items. A separate animation moves a star along the
 * line and posts a data slot at each stop. Drawing, records and clicks take their coordinates from
 * the same layout constants and functions, so they move together.
 */
#include "demo/lumora/numbers/lumora_demo_patterns.h"

#include "datakit/classroom/classroom_records.h"
#include "datakit/framework/animation_record_builder.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_colour_sets.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

using L = PatternLayout;
using C = ColourSetLayout;

// Draws each shape twice, first full size in the line index and then shrunk by an inset of 3 in
// the body index, which leaves the first pass showing as an outline. Reversing the passes would
// hide the body.
Canvas item_picture(int shape) {
  const int s = L::kItemSize;
  Canvas c(s, s, 0);
  for (const auto& [inset, colour] : {std::pair{0, C::kRecolourLine}, std::pair{3, C::kRecolourBody}}) {
    switch (shape) {
      case 0:
        c.circle(s / 2, s / 2, s / 2 - 1 - inset, colour);
        break;
      case 1:
        c.rect(2 + inset, 2 + inset, s - 2 - inset, s - 2 - inset, colour);
        break;
      default:
        // Builds a triangle from strips one pixel high, growing by one pixel on each side every
        // second row. Without inset it starts at y = 2 with half 0, a single pixel. With inset 3
        // it starts at y = 5, again with half 0, where the outer triangle is already 3 wide.
        for (int y = 2 + inset; y < s - 2 - inset / 2; ++y) {
          const int half = (y - 2) / 2 - inset / 2;
          if (half >= 0) c.rect(s / 2 - half, y, s / 2 + half + 1, y + 1, colour);
        }
        break;
    }
  }
  return c;
}

}  // namespace

void add_patterns_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  const int first = static_cast<int>(pictures.size());
  for (int shape = 0; shape < 3; ++shape) pictures.push_back(item_picture(shape).picture_spec(true));
  const int mark = static_cast<int>(pictures.size());
  Canvas cross(L::kItemSize, L::kItemSize, 0);
  // Lays 4 x 4 squares along both diagonals. Starting at 4 and stopping 4 short of the edge keeps
  // them at least 2 pixels inside the picture.
  for (int i = 4; i < L::kItemSize - 4; ++i) {
    cross.rect(i - 2, i - 2, i + 2, i + 2, 11);
    cross.rect(L::kItemSize - i - 2, i - 2, L::kItemSize - i + 2, i + 2, 11);
  }
  pictures.push_back(cross.picture_spec(true));
  const int star = static_cast<int>(pictures.size());
  Canvas spark(L::kItemSize, L::kItemSize, 0);
  spark.circle(L::kItemSize / 2, L::kItemSize / 2, 8, kPointerIndex);
  pictures.push_back(spark.picture_spec(true));
  const int background = static_cast<int>(pictures.size());
  Canvas board(640, 480, L::kBackgroundIndex);
  board.text("Continue the pattern", 24, -1, 104, 11);
  // The strip leaves a margin of 8 around the slots and is sized for kMaxSlots, so shorter
  // patterns leave part of it empty.
  board.rect(L::kLineX - 8, L::kLineY - 8, L::slot_x(L::kMaxSlots - 1) + L::kItemSize + 8,
             L::kLineY + L::kItemSize + 8, L::kLineIndex);
  board.text("Click the item that comes next", 18, -1, 336, 11);
  pictures.push_back(board.picture_spec(false));
  const std::int32_t voice = sound_id(kShortVoice);

  auto& activity = script.record(L::kActivityRecord);
  dc::long_row(activity, 0, picture_id(background));
  dc::long_row(activity, 2, L::kPresenterRecord);
  dc::long_row(activity, 3, L::kSlotLayers);
  for (int level = 0; level < 3; ++level)
    dc::long_row(activity, static_cast<std::int16_t>(4 + level), L::kFirstPattern + level);
  script.record(L::kGameRecord);
  // Right of the strip's end.
  dc::point_row(script.record(L::kPresenterRecord), 1, {560, 200});
  for (int k = 0; k < L::kMaxSlots; ++k)
    dc::short_row(script.record(L::kSlotLayers), 0, static_cast<std::int16_t>(k));
  // The hint: the opening phrase, the closing phrase, then the numbers 1 to 3 at rows 2 to 4.
  for (int row = 0; row < 5; ++row) dc::long_row(script.record(L::kHintRecord), 0, voice);

  // Holds what differs between the levels; rows 6, 10, 11 and 12 are the same for each and are
  // written directly. The initialisers go by position, so a new field must be added at the same
  // place in all three lines. Level 0 has 2 slots with 1 given, which is why a single right item
  // fills its line.
  struct Pattern {
    std::int16_t shortest, longest, tray, given, slots, allDifferent, extraRight, nearWrong, shapes;
    std::uint16_t itemSet;
  };
  const Pattern levels[3] = {{1, 1, 2, 1, 2, 0, 0, 0, 0, L::kCirclesSet},
                             {2, 2, 4, 2, 5, 1, 0, 0, 1, L::kShapesSet},
                             {2, 3, 6, 3, 7, 1, 1, 1, 1, L::kShapesSet}};
  for (int level = 0; level < 3; ++level) {
    const Pattern& p = levels[level];
    auto& record = script.record(static_cast<std::uint16_t>(L::kFirstPattern + level));
    dc::short_row(record, 0, p.shortest);
    dc::short_row(record, 1, p.longest);
    dc::short_row(record, 2, p.tray);
    dc::short_row(record, 3, p.given);
    dc::short_row(record, 4, p.slots);
    dc::short_row(record, 5, p.allDifferent);
    dc::short_row(record, 6, 1);
    dc::short_row(record, 7, p.extraRight);
    dc::short_row(record, 8, p.nearWrong);
    dc::short_row(record, 9, p.shapes);
    dc::short_row(record, 10, 1);
    dc::short_row(record, 11, 0);
    dc::long_row(record, 12, L::kTrayPlaces);
    dc::long_row(record, 13, p.itemSet);
  }
  for (int i = 0; i < L::kTrayPlaceCount; ++i)
    dc::point_row(script.record(L::kTrayPlaces), 0, {static_cast<std::int16_t>(L::tray_x(i)), L::kTrayY});
  // The circles set shares the first item record with the shapes set, so a change to that item
  // shows in every level.
  dc::long_row(script.record(L::kCirclesSet), 0, L::kFirstItemRecord);
  for (int shape = 0; shape < 3; ++shape) {
    const auto id = static_cast<std::uint16_t>(L::kFirstItemRecord + shape);
    dc::long_row(script.record(L::kShapesSet), 0, id);
    auto& item = script.record(id);
    dc::long_row(item, 0, picture_id(first + shape));
    // Stores the shape number, 0 to 2, next to the picture drawn for it; the cross picture in row
    // 3 is common to the three items.
    dc::short_row(item, 1, static_cast<std::int16_t>(shape));
    dc::long_row(item, 3, picture_id(mark));
  }

  // The carrying move: a star along the line, at slot k (label k + 1) when data slot k + 1 is posted, and
  // data slot 99 once it has left the line.
  datakit::AnimationRecordBuilder move(script.record(L::kAnimation));
  // Frame k + 1 puts the star at slot k and posts data slot k + 1, so the first frame is slot 0
  // with data slot 1. The 100 data slots leave room for the closing 99.
  move.layers(3).data_slots(100);
  for (int k = 0; k < L::kMaxSlots; ++k) {
    move.frame(static_cast<std::int16_t>(k + 1), 120)
        .layer(2, 3000, static_cast<std::int16_t>(L::slot_x(k)), L::kLineY)
        .picture(picture_id(star))
        .data_command(static_cast<std::int16_t>(k + 1));
  }
  // The closing frame sets no picture. Its numbers, 20 and 99, must stay above those the loop
  // uses, or the end could not be told from a stop at a slot.
  move.frame(20, 60).layer(2, -1, 0, 0).data_command(99);
}

std::pair<std::string, std::string> patterns_tour() {
  TourScript tour("Sign a child in, continue a pattern with the right tray item, go home and leave.");
  const auto click = TourScript::click;
  const int door = tour.sign_in_and_open_door('P', 7);
  int t = door + 7000;
  // Clicks the middle of tray place i, using the same tray_x and kTrayY that set the tray records.
  const auto place = [&](int i) {
    return click(L::tray_x(i) + L::kItemSize / 2, L::kTrayY + L::kItemSize / 2);
  };
  // The wrong item comes first and must leave the line open, since the right one is clicked 1500
  // later and is expected to fill it. Times count from the returned door time, so they follow a
  // longer sign-in.
  tour.line(t, place(L::kWrongPlace), "the item that does not come next: wrong");
  tour.line(t += 1500, place(L::kRightPlace), "the item that comes next: the line is full");
  tour.line(t += 1500, "screenshot patterns-done");
  tour.line(t += 7000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(t + 4000);
  tour.leaves_progress(1, 0, 1, 1, 1);
  return tour.named("07-patterns.script");
}

}  // namespace demo::lumora
