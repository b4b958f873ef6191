// Verbs on the scene as a whole and the screen: scene change, backgrounds, holding and releasing updates,
// pausing, the cursor, containers, the ambients switch, the end of the game and two developer verbs.
#include <string>

#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/verbs/verb_helpers.h"

namespace pebbrin {

namespace {

// Leaves a request with the global data and returns; the handler does not switch scenes itself.
// Without global data the verb does nothing.
std::uint16_t change_scene_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  if (global_data* globals = globals_of(call.current)) globals->request_scene_change(*args.first());
  return 0;
}

// The background name goes into G_currentBack first, where scripts can read it. The display is
// then held, if it is not already, and the plays are waited for before the picture changes. The
// hold is not released here; SWAPSCREEN does that.
std::uint16_t change_back_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  scene& current = call.current;
  const std::string background = *args.first();
  set_variable(current, "G_currentBack", background);
  MediaInterface& media = current.media();
  if (!media.display_held()) {
    media.hold_display();
    current.wait_for_plays();
  }
  media.change_background(background);
  return 0;
}

// Raises a flag on the window and returns normally, so the handler itself ends nothing.
std::uint16_t exit_game_verb(verb_call& call) {
  call.current.engine().window.quit_requested = true;
  return 0;
}

// The counterpart of the hold taken by CHANGEBACK and DRAWTOBACKGROUND: it releases the display
// first and then waits for the plays.
std::uint16_t swap_screen_verb(verb_call& call) {
  call.current.media().release_display();
  call.current.wait_for_plays();
  return 0;
}

std::uint16_t draw_to_background_verb(verb_call& call) {
  MediaInterface& media = call.current.media();
  // A display that is already held is left alone, so DRAWTOBACKGROUND after CHANGEBACK adds no
  // second hold and does not wait again.
  if (media.display_held()) return 0;
  media.hold_display();
  call.current.wait_for_plays();
  return 0;
}

std::uint16_t pause_game_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  call.current.media().pause_seconds(arg_number(args, true));
  return 0;
}

std::uint16_t set_cursor_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  const std::optional<std::int32_t> cursor = keyword_value(kCursorKeywords, *args.first());
  if (!cursor) {
    trace(1, "Invalid cursor in ", call.name());
    return 0;
  }
  // The cursor is recorded in the script state as well as passed to the media. An unknown word
  // returns above this line and leaves both as they were.
  call.current.engine().script.current_cursor = *cursor;
  call.current.media().choose_cursor(*cursor);  // shown when the outermost set ends
  return 0;
}

std::uint16_t load_container_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  call.current.media().open_container(*args.first());
  return 0;
}

// Serves two codes: 83, DISABLEAMBIENTS, sets the flag and 84, ENABLEAMBIENTS, clears it.
// Registering it under another code would make that code enable the ambients.
std::uint16_t ambients_verb(verb_call& call) {
  call.current.engine().script.ambients_disabled = call.code == 83;
  return 0;
}

// Takes its two words from the argument text and writes nothing.
std::uint16_t write_to_log_file_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  args.first();
  args.next(true);
  return 0;
}

std::uint16_t timestamp_verb(verb_call& call) {
  arg_list_processor args = arguments_of(call);
  Engine& engine = call.current.engine();
  const std::uint32_t now = engine.platform.clock().now_ms();
  // The subtraction is unsigned, so it stays right when the millisecond counter wraps: from
  // 4294967290 to 10 gives 16. The time is measured from the previous TIMESTAMP, whose value is
  // replaced on the next line.
  trace(1, *args.first() + "---Time since last Tick " + std::to_string(now - engine.script.last_timestamp));
  engine.script.last_timestamp = now;
  return 0;
}

}  // namespace

// Codes 83 and 84 share one handler, which tells them apart by call.code.
void add_scene_verbs(verb_table& table) {
  table.add(11, change_scene_verb);
  table.add(12, change_back_verb);
  table.add(13, exit_game_verb);
  table.add(40, swap_screen_verb);
  table.add(61, draw_to_background_verb);
  table.add(31, pause_game_verb);
  table.add(79, set_cursor_verb);
  table.add(80, load_container_verb);
  table.add(83, ambients_verb);
  table.add(84, ambients_verb);
  table.add(86, write_to_log_file_verb);
  table.add(87, timestamp_verb);
}

}  // namespace pebbrin
