// The walking motion of a streamed host picture: when the target counts as reached (by the carry table's
// distance tunings) and where the walker is then put, in both directions, across and up and down; the walk
// base and the arrival chosen for a walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/host/arrival_choice.h"
#include "preschool/runtime/host/walk_base.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {
namespace {

// Checks three things a walk needs: the place where a streamed frame is drawn, the carry-table key
// that picks the walk, and the key that picks the arrival. The motion tests hand
// stream_frame_place a bare sprite and a hand-made frame, then read the returned point and the
// flags the call changed. The choice tests pass plain numbers to key functions and then look keys
// up in small tables read from text. Most cases sit on either side of a limit.
constexpr std::uint8_t H = kWalkHorizontal, F = kWalkForward, P = kWalkPut, O = kWalkSnapOffset,
                       X = kWalkXReached;

// A frame and a sprite's walk state going in, the place and the state coming out. A target of -1
// means no target on that axis, and offset_x is added to the frame's x before the distance is
// judged.
struct motion_row {
  const char* what;
  std::uint8_t walk, draw;
  int target_x, target_y;
  int offset_x;
  int frame_x, frame_y;
  int place_x, place_y;
  bool reached;
  int offset_after;
};

// In each tuning pair the first number serves left or up, the second right or down. Rightward to
// 200 with near distance 6, x 194 is still short and 195 arrives, then snaps to 200 - 30 = 170, or
// to 200 - 12 = 188 when putting down. Leftward, 203 is inside 200 + 4 and snaps to 200 - 20 =
// 180. With the snap-offset flag the offset becomes 170 - 185 = -15, so frame x plus offset still
// gives the snapped place.
TEST(WalkMotion, TheTargetCountsAsReachedByTheCarryTablesTunings) {
  // nearlr 4 6, getgdxy 20 30, putgdxy 10 12, nearud 3 7, getgdxyy 2 5, putgdxyy 8 9.
  const std::vector<motion_row> rows = {
      {"right, short of the target", H | F, 0, 200, -1, 0, 190, 50, 190, 50, false, 0},
      {"right, at the near distance", H | F, 0, 200, -1, 0, 194, 50, 194, 50, false, 0},
      {"right, reached: snapped to the grip", H | F, 0, 200, -1, 0, 195, 50, 170, 50, true, 0},
      {"right, reached with the offset", H | F, 0, 200, -1, 10, 185, 50, 170, 50, true, 10},
      {"right, the snap moves the offset", H | F | O, 0, 200, -1, 10, 185, 50, 170, 50, true, -15},
      {"left, short of the target", H, 0, 200, -1, 0, 204, 50, 204, 50, false, 0},
      {"left, reached", H, 0, 200, -1, 0, 203, 50, 180, 50, true, 0},
      {"right, putting down", H | F | P, 0, 200, -1, 0, 195, 50, 188, 50, true, 0},
      {"left, putting down", H | P, 0, 200, -1, 0, 203, 50, 190, 50, true, 0},
      {"down, short of the target", X, kDrawVerticalDown, -1, 300, 0, 100, 293, 100, 293, false, 0},
      {"down, reached", X, kDrawVerticalDown, -1, 300, 0, 100, 294, 100, 295, true, 0},
      {"up, reached", X, 0, -1, 300, 0, 100, 302, 100, 298, true, 0},
      {"up, short of the target", X, 0, -1, 300, 0, 100, 303, 100, 303, false, 0},
      {"down, putting down", X | P, kDrawVerticalDown, -1, 300, 0, 100, 296, 100, 291, true, 0},
      {"down, y reached but not x", 0, kDrawVerticalDown, -1, 300, 0, 100, 294, 100, 295, false, 0},
      {"down, x displaced far enough", 0, kDrawVerticalDown, 20, 300, 0, 125, 294, 125, 295, true, 0},
  };
  HostHarness host;
  Media& media = host.start();
  for (const motion_row& r : rows) {
    SCOPED_TRACE(r.what);
    // The sprite is made anew for each row because arriving clears its walking flag and may
    // rewrite its offset.
    sprite s;
    s.motion_flags = kMotionWalking;
    s.walk_flags = r.walk;
    s.draw_flags = r.draw;
    s.target_x = static_cast<std::int16_t>(r.target_x);
    s.target_y = static_cast<std::int16_t>(r.target_y);
    // For a vertical walk target_x is a distance from here: frame x 125 is 25 px across, which
    // passes a target of 20. Until x is done the walk goes on, though y already snaps to 295.
    s.start_x = 100;
    s.offset_x = static_cast<std::int16_t>(r.offset_x);
    STREAM_HANDLE::frame frame;
    frame.x = r.frame_x;
    frame.y = r.frame_y;
    const Point16 place = stream_frame_place(media, s, frame);
    EXPECT_EQ(place.x, r.place_x);
    EXPECT_EQ(place.y, r.place_y);
    // Arrival shows in two marks that must change together: walking is cleared and the arrival
    // becomes due.
    EXPECT_EQ((s.motion_flags & kMotionWalking) == 0, r.reached);
    EXPECT_EQ((s.host_marks & kHostArrivalDue) != 0, r.reached);
    EXPECT_EQ(s.offset_x, r.offset_after);
  }
}

// Frame x 199 is past 194, so the walk arrives at 200 - 30 = 170 and the successor is put there.
// With kStateOwnPosition it gets the sprite's own x and y, 77 and 88, instead of the frame's
// place.
TEST(WalkMotion, AWalkThatArrivesPutsItsSecondSuccessorOnItsPlace) {
  HostHarness host;
  Media& media = host.start();
  sprite* next = host.object("BOX.BMP", 10, 10);
  for (const bool own_place : {false, true}) {
    SCOPED_TRACE(own_place);
    sprite s;
    s.x = 77;
    s.y = 88;
    s.motion_flags = kMotionWalking;
    s.walk_flags = H | F;
    s.target_x = 200;
    s.second_successor = next;
    if (own_place) s.state_flags |= kStateOwnPosition;
    STREAM_HANDLE::frame frame;
    frame.x = 199;
    frame.y = 50;
    stream_frame_place(media, s, frame);
    EXPECT_EQ(next->x, own_place ? 77 : 170);
    EXPECT_EQ(next->y, own_place ? 88 : 50);
  }
}

// With no tunings in the table the near distance and the grip are both zero, and the comparison is
// strict: 200 is not yet past 200, while 201 arrives and is pulled back to 200. The two calls
// share one sprite, so the order matters.
TEST(WalkMotion, WithoutTheTuningsTheTargetItselfCounts) {
  HostHarness host;
  Media& media = host.start("actstand 0 0 STAND.WF\n");
  sprite s;
  s.motion_flags = kMotionWalking;
  s.walk_flags = H | F;
  s.target_x = 200;
  STREAM_HANDLE::frame frame;
  frame.x = 200;
  EXPECT_EQ(stream_frame_place(media, s, frame).x, 200);
  EXPECT_NE(s.motion_flags & kMotionWalking, 0);  // not past the target yet
  frame.x = 201;
  EXPECT_EQ(stream_frame_place(media, s, frame).x, 200);
  EXPECT_EQ(s.motion_flags & kMotionWalking, 0);
}

// From and to points of a walk, with -1 on the axis that is not used, and the table key expected
// for them.
struct base_row {
  int from_x, from_y, to_x, to_y, mode, style;
  const char* key;
};

// A nonzero mode decides before the style does: mode 1 with style 7 gives actwlkreo, not actwlkrs.
// Standing still counts as left or up, since right and down need a strictly greater target.
TEST(WalkBase, TheBaseFollowsTheDirectionTheBodyAndTheStyle) {
  const std::vector<base_row> rows = {
      {100, -1, 200, -1, 0, 4, "actwlkrt"},  {100, -1, 200, -1, 0, 7, "actwlkrs"},
      {100, -1, 200, -1, 0, 8, "actwlkrm"},  {100, -1, 200, -1, 1, 7, "actwlkreo"},
      {100, -1, 200, -1, 8, 4, "actgetur"},  {200, -1, 100, -1, 0, 4, "actwlklf"},
      {200, -1, 100, -1, 0, 7, "actwlkls"},  {200, -1, 100, -1, 0, 8, "actwlklm"},
      {200, -1, 100, -1, 1, 4, "actwlkleo"}, {200, -1, 100, -1, 8, 4, "actgetul"},
      {150, -1, 150, -1, 0, 4, "actwlklf"},  {-1, 100, -1, 200, 0, 4, "actwlkdn"},
      {-1, 200, -1, 100, 0, 4, "actwlkup"},  {-1, 200, -1, 200, 0, 4, "actwlkup"},
  };
  for (const base_row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(walk_base_key(r.from_x, r.from_y, r.to_x, r.to_y, r.mode, r.style), r.key);
  }
  // A key that is missing gives null, with no fall back to the opposite direction, and so does a
  // null table.
  carylist_table table;
  table.read_text("actwlkrt 0 0 WALKR.WF\n");
  const carylist* found = choose_walk_base(&table, 100, -1, 200, -1, 0, 4);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(carylist_branch(found), "WALKR.WF");
  EXPECT_EQ(choose_walk_base(&table, 200, -1, 100, -1, 0, 4), nullptr);
  EXPECT_EQ(choose_walk_base(nullptr, 100, -1, 200, -1, 0, 4), nullptr);
}

struct arrival_row {
  bool put, rightward;
  int host_bottom, host_priority, object_bottom, object_priority;
  const char* key;
};

// Heights within 50 px count as level: bottoms 360 and 310 are level, 360 and 309 are not. On the
// level a pick-up goes by depth, where the lower priority is in front, and a put-down by the
// walk's direction.
TEST(ArrivalChoice, ThePickUpAndThePutDownFollowTheObjectsPlace) {
  const std::vector<arrival_row> rows = {
      {false, true, 360, 10, 360, 12, "actgetdb"},   // level, the host in front
      {false, true, 360, 12, 360, 10, "actpickup"},  // level, the object in front
      {false, true, 360, 10, 310, 12, "actgetdb"},   // 50 px higher is still level
      {false, true, 360, 10, 309, 12, "actgetur"},   // higher up, after a walk to the right
      {false, false, 360, 10, 309, 12, "actgetul"},  // ... after one to the left
      {false, true, 360, 10, 411, 12, "actpickup"},  // lower down
      {true, true, 360, 0, 360, 0, "PUTRLE"},       {true, false, 360, 0, 360, 0, "PUTLLE"},
      {true, true, 360, 0, 309, 0, "PUTRTT"},       {true, false, 360, 0, 309, 0, "PUTLTT"},
      {true, true, 360, 0, 410, 0, "PUTRLE"},       {true, true, 360, 0, 411, 0, "actdroph"},
  };
  for (const arrival_row& r : rows) {
    SCOPED_TRACE(r.key);
    // The four numbers are filled in by position, so their order must match the fields of
    // arrival_view.
    arrival_view view{r.rightward, r.host_bottom, r.host_priority, r.object_bottom, r.object_priority};
    EXPECT_EQ(r.put ? put_arrival_key(view) : pickup_arrival_key(view), r.key);
  }
  carylist_table table;
  table.read_text(host_carry_text());
  EXPECT_EQ(arrival_file(&table, "PUTRLE", true), "PUTRLE.WF");
  EXPECT_EQ(arrival_file(&table, "PUTLTT", true), "DROPH.WF");  // not in the table: the drop
  EXPECT_EQ(arrival_file(&table, "actgetul", false), "PICKUP.WF");
  // A table with neither the key nor a drop gives an empty name.
  carylist_table bare;
  bare.read_text("actstand 0 0 STAND.WF\n");
  EXPECT_EQ(arrival_file(&bare, "PUTRLE", true), "");
}

}  // namespace
}  // namespace pebbrin::testing
