// Everything that moves on the picture is a sprite: a still picture, the cursor follower, an animation of
// numbered frames or a stream, or a sparkle. Each owns its frame cells (one per frame number) with the
// frame's picture and the rectangles last drawn for it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preschool/core/path.h"
#include "preschool/runtime/display/dib.h"
#include "preschool/runtime/display/rect32.h"

namespace pebbrin {

enum sprite_kind : std::uint8_t { kStill = 0, kCursorFollower = 1, kAnimation = 2, kSparkle = 3 };

inline constexpr std::uint16_t kNoFrame = 0xFFFF;

// play_flags
inline constexpr std::uint8_t kPlayRecentre = 1, kPlayRunning = 2, kPlayVisible = 4, kPlayEnded = 8,
                              kPlayLoop = 16, kPlayDue = 32, kPlaySound = 128;
// link_flags
inline constexpr std::uint8_t kLinkLinked = 1, kLinkShowWhenEnded = 2, kLinkSoundPending = 4,
                              kLinkNameMode = 8, kLinkHandOver = 16, kLinkRelease = 32, kLinkFirstHidden = 64;
// state_flags
inline constexpr std::uint8_t kStateShifted = 1, kStateSparkle = 4, kStateRestart = 8, kStateRestart2 = 16,
                              kStateFrontLevel = 32, kStateHidden2 = 64, kStateOwnPosition = 128;
// succession_flags
inline constexpr std::uint8_t kSuccHasSuccessor = 2, kSuccDelete = 4, kSuccSecond = 8, kSuccFrameReady = 16,
                              kSuccStreamed = 32, kSuccSpeech = 64, kSuccPlainStream = 128;
// motion_flags
inline constexpr std::uint8_t kMotionRedraw = 1, kMotionNotComposed = 2, kMotionPendingOffset = 4,
                              kMotionStarted = 8, kMotionWalking = 16, kMotionCarrying = 32,
                              kMotionHostStill = 64, kMotionHostActor = 128;
// walk_flags: how the walking motion moves the sprite toward its target
inline constexpr std::uint8_t kWalkHorizontal = 1, kWalkPut = 2, kWalkForward = 4, kWalkSnapOffset = 64,
                              kWalkXReached = 128;
// host_marks
inline constexpr std::uint8_t kHostVerticalWalk = 1, kHostEyesOnly = 2, kHostCarryOrder = 4,
                              kHostArrivalDue = 8, kHostMove = 16, kHostCycleBegun = 32, kHostArrived = 64;
// draw_flags
inline constexpr std::uint8_t kDrawVerticalDown = 1, kDrawNotDrawn = 2, kDrawSuccessorAtLast = 4,
                              kDrawWaiting = 8;

struct frame_cell {
  std::shared_ptr<Dib> picture;  // shared with the frame cache or another sprite of the same name
  std::int32_t number = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::vector<Rect32> drawn;  // the rectangles last drawn for this frame
  Rect32 rect() const { return {x, y, right, bottom}; }
};

struct end_record {
  std::int16_t handle = -1;  // the other sprite's name handle
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t priority = 0;
  std::uint16_t flags = 0;
};

// What runs when a sprite's animation completes: three values given at its creation.
struct play_callback {
  std::array<std::uint32_t, 3> values{};
  friend bool operator==(const play_callback&, const play_callback&) = default;
};

struct sprite {
  path name;
  std::string second_name;
  std::string link_name;       // at most 14 characters
  std::string alternate_name;  // at most 14 characters
  std::uint8_t play_flags = 0;
  std::uint8_t link_flags = 0;
  std::uint8_t state_flags = 0;
  std::uint8_t succession_flags = 0;
  std::uint8_t motion_flags = 0;
  std::uint8_t walk_flags = 0;
  std::uint8_t draw_flags = 0;
  std::uint8_t kind = kStill;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t pending_dx = 0;
  std::int16_t pending_dy = 0;
  std::int16_t offset_x = 0, offset_y = 0, target_x = 0, target_y = 0, start_x = 0, start_y = 0;
  std::uint32_t last_tick = 0;
  std::uint32_t created_tick = 0;
  std::uint32_t interval = 0;
  std::int32_t order_stamp = -1;
  std::uint16_t current_frame = kNoFrame;
  std::uint16_t previous_frame = kNoFrame;
  std::uint16_t priority = 0;
  std::uint32_t stream = 0;
  std::optional<play_callback> callback;
  bool listed_places = false;  // numbered frames placed by a frame list (a frame at -1 takes the sprite's)
  bool fetch_mark = false;     // started by a fetch: read by the stream update
  // Run by the animate step once the sprite's animation has ended (the play request's completion).
  std::function<void()> completion;
  std::vector<end_record> end_records;
  std::list<frame_cell> cells;  // newest first
  sprite* linked = nullptr;
  sprite* end_deleted = nullptr;
  sprite* second_successor = nullptr;
  sprite* hand_over = nullptr;
  sprite* carried = nullptr;  // the object's sprite carried with this one (it follows the carrier)
  // The host actor's own marks and the walking motion's figures.
  std::uint8_t host_marks = 0;
  std::int16_t hand_x = -1, hand_y = -1;    // the carrying hand within the host's picture
  std::int16_t first_dx = 0, first_dy = 0;  // a host still's first frame offset; a walk cycle's first place
  // A fetch's depths before it began: the host's and the object's (which then takes the fetch's depth).
  std::int16_t host_priority_before = -1, object_priority_before = -1;

  bool visible() const { return (play_flags & kPlayVisible) != 0; }
  bool running() const { return (play_flags & kPlayRunning) != 0; }
};

// The cell of frame `number`, or null (also for -1).
frame_cell* cell(sprite& s, std::int32_t number);
// The cell shown now: a still's first cell, else the cell of the current frame number.
frame_cell* current_cell(sprite& s);
// The cell of `number`, made (empty, put first) when missing.
frame_cell& new_cell(sprite& s, std::int32_t number);
// Removes the cell of `number` with its drawn rectangles; its picture goes only when nothing else (the frame
// cache, another sprite) still holds it.
void delete_cell(sprite& s, std::int32_t number);
// Sets a cell's place; with a picture its right and bottom follow from the picture's size.
void set_cell_place(sprite& s, std::int32_t number, std::int16_t x, std::int16_t y);

}  // namespace pebbrin
