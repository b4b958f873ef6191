/*
 * Writes the pictures and script records of the frame choice activity, and the timed clicks of a
 * walk through it. The data function first appends its pictures to the shared list, noting where
 * each batch begins, then writes records that name those positions through picture_id. Records
 * refer to one another by number: the scene names three puzzles, a puzzle its places, groups and
 * frame list, a group two picture records, and a frame its target places. The walk aims with the
 * same layout constants, so moving the pile or a frame moves the clicks too.
 */
#include "demo/lumora/numbers/lumora_demo_frame_choice.h"

#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_drawing.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_colour_sets.h"

namespace demo::lumora {

namespace dc = datakit::classroom;

namespace {

using L = FrameChoiceLayout;
using C = ColourSetLayout;

// The order carries meaning. Even values are round pictures and odd ones square, and values 2g and
// 2g + 1 form group g, so kDisc (4) and kTile (5) make up group 2. kShapeCount must stay last
// because it bounds the loops over the shapes.
enum Shape : int { kBall, kBox, kSun, kWindow, kDisc, kTile, kRing, kHollow, kShapeCount };

// Paints from back to front, each call covering what lies beneath. The outer circles of radius 22
// and the outer rectangles from (8, 3) to (52, 47) share the centre (30, 25), so round and square
// pictures have the same extent.
Canvas shape_picture(int shape) {
  Canvas c(L::kPictureWidth, L::kPictureHeight, 0);
  const int cx = L::kPictureWidth / 2, cy = L::kPictureHeight / 2;
  switch (shape) {
    case kBall:
      c.circle(cx, cy, 22, 25);
      c.circle(cx - 7, cy - 8, 5, 10);
      break;
    case kBox:
      c.rect(8, 3, 52, 47, 28);
      c.rect(8, 22, 52, 27, 26);
      break;
    case kSun:
      c.circle(cx, cy, 22, 26);
      c.circle(cx, cy, 16, 30);
      break;
    case kWindow:
      c.rect(8, 3, 52, 47, 23);
      c.rect(28, 3, 32, 47, 10);
      c.rect(8, 23, 52, 27, 10);
      break;
    case kDisc:
      c.circle(cx, cy, 22, C::kRecolourLine);
      c.circle(cx, cy, 19, C::kRecolourBody);
      c.circle(cx - 7, cy - 8, 4, C::kRecolourLight);
      break;
    case kTile:
      c.rect(8, 3, 52, 47, C::kRecolourLine);
      c.rect(11, 6, 49, 44, C::kRecolourBody);
      c.rect(14, 9, 22, 15, C::kRecolourLight);
      break;
    case kRing:
      c.circle(cx, cy, 22, C::kRecolourLine);
      c.circle(cx, cy, 19, C::kRecolourBody);
      c.circle(cx, cy, 9, C::kRecolourLine);
      // Index 0 cuts the hole out of the inner line, leaving it 2 wide (9 less 7); drawn any
      // earlier, the hole would be painted over.
      c.circle(cx, cy, 7, 0);
      break;
    default:
      c.rect(8, 3, 52, 47, C::kRecolourLine);
      c.rect(11, 6, 49, 44, C::kRecolourBody);
      c.rect(20, 15, 40, 35, C::kRecolourLine);
      c.rect(22, 17, 38, 33, 0);
      break;
  }
  return c;
}

// Fills the canvas with the border index, then clears all but a rim 6 wide. The label must come
// last, or the clearing would erase it.
Canvas frame_picture(const char* label, std::uint8_t border) {
  Canvas c(L::kFrameWidth, L::kFrameHeight, 0);
  c.rect(0, 0, L::kFrameWidth, L::kFrameHeight, border);
  c.rect(6, 6, L::kFrameWidth - 6, L::kFrameHeight - 6, 0);
  c.text(label, 16, -1, 24, 11);
  return c;
}

}  // namespace

// The list may already hold pictures, so positions come from its size and not from fixed numbers.
// With 100 pictures present, the shapes take 100 to 107, the frames 108 to 111, the background 112
// and the banner 113.
void add_frame_choice_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures) {
  const int first = static_cast<int>(pictures.size());
  for (int shape = 0; shape < kShapeCount; ++shape)
    pictures.push_back(shape_picture(shape).picture_spec(true));
  const int frames = static_cast<int>(pictures.size());
  // Plain, then lit, for each label: the frame loop below looks for frame k's pair at frames + 2 *
  // k and the position after it.
  pictures.push_back(frame_picture("Round", L::kFrameIndex).picture_spec(true));
  pictures.push_back(frame_picture("Round", L::kFrameLitIndex).picture_spec(true));
  pictures.push_back(frame_picture("Square", L::kFrameIndex).picture_spec(true));
  pictures.push_back(frame_picture("Square", L::kFrameLitIndex).picture_spec(true));
  const int background = static_cast<int>(pictures.size());
  Canvas board(640, 480, L::kBackgroundIndex);
  board.text("Drag each picture into its frame", 22, -1, 92, 11);
  pictures.push_back(board.picture_spec(false));
  Canvas banner(200, 36, 0);
  banner.text("Round or square?", 20, -1, 26, 28);
  pictures.push_back(banner.picture_spec(true));

  auto& scene = script.record(L::kSceneRecord);
  dc::long_row(scene, 0, L::kBackgroundItem);
  dc::long_row(scene, 1, L::kLevelPictureItem);
  dc::long_row(scene, 3, L::kPresenterRecord);
  dc::long_row(scene, 5, sound_id(kClickSoundIndex));
  dc::long_row(scene, 6, sound_id(kClickSoundIndex));
  dc::long_row(scene, 7, L::kFirstPuzzle);
  dc::long_row(scene, 8, L::kSecondPuzzle);
  dc::long_row(scene, 9, L::kThirdPuzzle);
  script.record(L::kGameRecord);
  dc::script_item(script.record(L::kBackgroundItem), picture_id(background), {0, 0}, 1);
  dc::script_item(script.record(L::kLevelPictureItem), picture_id(background + 1), {220, 30}, 2);
  dc::point_row(script.record(L::kPresenterRecord), 1, {L::kPresenterX, L::kPresenterY});

  // Picture records: the round picture of each group, then the square one, the square one a layer higher so
  // that it lies on top in the pile.
  for (int shape = 0; shape < kShapeCount; ++shape) {
    auto& record = script.record(static_cast<std::uint16_t>(L::kFirstPictureRecord + shape));
    dc::long_row(record, 0, picture_id(first + shape));
    dc::short_row(record, 1, static_cast<std::int16_t>(shape % 2 == 0 ? 500 : 510));
  }
  for (int group = 0; group < 4; ++group) {
    // Group 3 ends at picture record 3998 + 7 = 4005, directly before kFrameList at 4006, so
    // further shapes would need other record numbers.
    auto& record = script.record(static_cast<std::uint16_t>(L::kFirstGroup + group));
    dc::long_row(record, 0, L::kFirstPictureRecord + 2 * group);
    dc::long_row(record, 0, L::kFirstPictureRecord + 2 * group + 1);
  }
  // Writing the same point twice, once for each picture of the first puzzle, is what makes the
  // pile.
  for (int i = 0; i < 2; ++i) dc::point_row(script.record(L::kPilePlaces), 0, {L::kPileX, L::kPileY});
  for (const auto& [x, y] : {std::pair{110, 150}, std::pair{210, 150}, std::pair{310, 150},
                             std::pair{410, 150}, std::pair{160, 225}, std::pair{450, 225}})
    dc::point_row(script.record(L::kScatteredPlaces), 0,
                  {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  // Writes one puzzle record, with the number of groups derived from count: 2 pictures take one
  // group, more take two. The third puzzle, with count 4 and firstGroup 2, therefore lists groups
  // 2 and 3, the ones drawn in the recolour indices.
  const auto puzzle = [&](std::uint16_t id, std::uint16_t places, std::int16_t count, int firstGroup) {
    auto& record = script.record(id);
    dc::long_row(record, 0, places);
    dc::short_row(record, 1, count);
    for (int g = firstGroup; g < firstGroup + (count > 2 ? 2 : 1); ++g)
      dc::long_row(record, 2, L::kFirstGroup + g);
    dc::long_row(record, 3, L::kFrameList);
  };
  puzzle(L::kFirstPuzzle, L::kPilePlaces, 2, 0);
  puzzle(L::kSecondPuzzle, L::kScatteredPlaces, 4, 0);
  puzzle(L::kThirdPuzzle, L::kScatteredPlaces, 4, 2);

  for (int k = 0; k < 2; ++k) {
    const auto id = static_cast<std::uint16_t>(L::kFirstFrame + k);
    const auto targets = static_cast<std::uint16_t>(L::kFirstTargets + k);
    dc::long_row(script.record(L::kFrameList), 0, id);
    auto& frame = script.record(id);
    const auto left = static_cast<std::int16_t>(L::kFrameX + k * L::kFrameStep);
    dc::long_row(frame, 0, picture_id(frames + 2 * k));
    dc::point_row(frame, 1, {left, L::kFrameY});
    dc::short_row(frame, 2, 400);
    dc::long_row(frame, 3, picture_id(frames + 2 * k + 1));
    dc::rect_row(frame, 4, left, L::kFrameY, static_cast<std::int16_t>(left + L::kFrameWidth),
                 L::kFrameY + L::kFrameHeight);
    dc::short_row(frame, 5, 700);
    dc::long_row(frame, 6, targets);
    // Row by row, frame 0 gets x 50, 120 and 190, first at y 341 and then at y 401. Six places are
    // ample, as no puzzle here has more than two pictures of one kind.
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column)
        dc::point_row(script.record(targets), 0,
                      {static_cast<std::int16_t>(left + L::kTargetX + L::kTargetStepX * column),
                       static_cast<std::int16_t>(L::kFrameY + L::kTargetY + L::kTargetStepY * row)});
  }
}

// Times run on from the value sign_in_and_open_door returns, and each step adds to t, so
// lengthening one wait shifts the steps after it. Moving a picture takes two clicks, one on the
// pile and one on a frame 700 later.
std::pair<std::string, std::string> frame_choice_tour() {
  TourScript tour("Sign a child in, sort the pile of pictures into their frames, go home and leave.");
  const auto click = TourScript::click;
  const int door = tour.sign_in_and_open_door('F', 16);
  int t = door + 6000;
  const auto pile = click(L::kPileX, L::kPileY);
  tour.line(t, pile, "the square picture on top of the pile");
  tour.line(t += 700, click(L::frame_centre_x(0), L::frame_centre_y()), "the round frame: wrong");
  // Counts on the square picture being back on top of the pile after the wrong frame; otherwise
  // this click would pick up the round one.
  tour.line(t += 2500, pile, "the square picture again");
  tour.line(t += 700, click(L::frame_centre_x(1), L::frame_centre_y()), "the square frame");
  tour.line(t += 2500, pile, "the round picture");
  tour.line(t += 700, click(L::frame_centre_x(0), L::frame_centre_y()),
            "the round frame: the puzzle is done");
  tour.line(t += 2000, "screenshot frame-choice-done");
  tour.line(t += 6000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  tour.leave_from_hub(t + 4000);
  tour.leaves_progress(2, 0, 2, 1, 1);
  return tour.named("16-frame-choice.script");
}

}  // namespace demo::lumora
