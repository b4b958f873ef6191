/*
 * Turns the short words used by the rules and pickers into calls on the game, holding no state
 * beyond a reference to it, so a Story can be made for a single click. Lasting values go to the
 * progress record, and values for the current run to the game's story state. Bar changes pass
 * through SetItemSpot, which draws and updates the spots but does not set a plain item's progress
 * value. A rule can send another zone through dispatch(), which re-enters the click handling, so
 * nesting is counted and limited. Some longer steps depend on order: restore_street() relies on
 * the copy kept by save_clean_and_black().
 */
#include "adventure/story/story.h"

#include <algorithm>

#include "adventure/game.h"
#include "adventure/story/flood_fill.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

// Zones dispatched from inside a dispatch (a rule whose clip ends in another rule, and so on) stop here.
constexpr int kMaxDispatchDepth = 16;

}  // namespace

int Story::byte(int n) const {
  return g_.progress_.Byte(n);
}
void Story::set_byte(int n, int v) {
  g_.progress_.SetByte(n, v);
}
int Story::word(int n) const {
  return g_.progress_.Word(n);
}
void Story::set_word(int n, int v) {
  g_.progress_.SetWord(n, v);
}
int Story::item(int k) const {
  return g_.progress_.Item(k);
}
void Story::set_item(int k, int v) {
  g_.progress_.SetItem(k, v);
}
int Story::a_count() const {
  return g_.progress_.CountA();
}
int Story::b_count() const {
  return g_.progress_.CountB();
}
int Story::visits(int scene) const {
  return g_.progress_.Visits(scene);
}

int Story::scene() const {
  return g_.current_scene_;
}
int Story::last_location() const {
  return g_.last_location_;
}
int Story::previous_scene() const {
  return g_.previous_scene_;
}
// An index out of range is pulled to the nearest record: obj(-1) gives record 0. The reference is
// to the scene's own record, so changes to it stay.
ClipRecord& Story::obj(int i) {
  return g_.scene_.objects[static_cast<std::size_t>(std::clamp(i, 0, kObjects - 1))];
}
ClipRecord& Story::cmd(int i) {
  return g_.scene_.commands[static_cast<std::size_t>(std::clamp(i, 0, kCommands - 1))];
}
int& Story::rule_state() {
  return g_.story_.rule_state;
}
int& Story::flag10() {
  return g_.story_.flag10;
}
int& Story::flag11() {
  return g_.story_.flag11;
}
int& Story::repeat_counter() {
  return g_.story_.repeat_counter;
}

int Story::rr(int n, int i) {
  return static_cast<int>(g_.RoundRobin(static_cast<std::uint32_t>(n), i));
}
int Story::rnd(int n) {
  return static_cast<int>(g_.RandomNumber(static_cast<std::uint32_t>(n)));
}

void Story::fill(int x, int y, int v) {
  g_.FillMask(x, y, v);
}
// Channels are counted down from the last: pause(0) means channel kChannels - 1.
void Story::pause(int k) {
  g_.PauseLoopingChannel(kChannels - 1 - k);
}
void Story::pause_all() {
  g_.PauseAllLoopingChannels(true);
}
// Undoes both kinds of pause, the single channel and the one for all, so it can follow either
// pause() or pause_all().
void Story::resume() {
  g_.PauseLoopingChannel(-1);
  g_.PauseAllLoopingChannels(false);
}

void Story::collect_a(int i) {
  g_.SetItemSpot(-1, i, true, 2);
}
void Story::collect_b(int i) {
  g_.SetItemSpot(-1, i, true, 1);
}
// Changes the bar only. Unless the caller also sets the item's value to 1, the next ShowItemsBar
// drops it.
void Story::give(int k) {
  g_.SetItemSpot(-1, k, true, 0);
}
// If the other item is not in the bar, the search gives -1, which SetItemSpot reads as a request
// for the first free spot.
void Story::give_in_spot_of(int k, int other) {
  g_.SetItemSpot(g_.FindItemSpot(other), k, true, 0);
}
void Story::take(int k) {
  const int spot = g_.FindItemSpot(k);
  // The check matters: passing -1 on would make SetItemSpot look for a free spot, and report an
  // error if the bar is full. The progress value is left for the caller to change.
  if (spot >= 0) g_.SetItemSpot(spot, -1, true, 0);
}
bool Story::bar_spot_holds(int zone, int k) const {
  return g_.ItemInSpot(zone) == k;
}

// There is one slot, so a second call before the clip ends replaces the first zone.
void Story::after(int zone) {
  g_.story_.pending_follow_up = zone;
}

void Story::dispatch(int zone) {
  // With 16 dispatches already open, a further zone is dropped silently, which ends rules that
  // keep triggering each other. The count goes up before the click and down after it, so it always
  // equals the open calls.
  if (g_.story_.dispatch_depth >= kMaxDispatchDepth) return;
  ++g_.story_.dispatch_depth;
  g_.HandleZoneClick(zone);
  --g_.story_.dispatch_depth;
}

void Story::play_to_end(ClipRecord& record) {
  // A record without a name has no clip, so the call returns at once and the rule carries on.
  if (record.name.empty()) return;
  g_.PlayZav(g_.FirstFreeChannel(), record);
}

void Story::draw_into_background(ClipRecord& record, bool back) {
  g_.DrawZavFrame(record, g_.background_);
  if (back) g_.DrawZavFrame(record, g_.back_buffer_);
}

void Story::erase_from_background(const ClipRecord& record, bool back) {
  g_.EraseZavSprite(record, g_.background_);
  if (back) g_.EraseZavSprite(record, g_.back_buffer_);
}

void Story::show_picture(const std::string& name) {
  g_.ShowPicture(name, true);
}
void Story::show_background_in_palette(const std::string& name) {
  g_.ShowBackgroundInPalette(name);
}
void Story::start_movie(const std::string& name, int follow_up) {
  g_.StartMovie(name, follow_up);
}
void Story::fade_out() {
  // Each call does one step of the fade and returns true when it is finished, so this blocks until
  // then.
  while (!g_.FadeOut()) {
  }
}

void Story::guide(int n, std::string_view suffix) {
  g_.GuideHint(n, suffix, false);
}
void Story::guide_wait(int n, std::string_view suffix) {
  g_.GuideHint(n, suffix, true);
}
void Story::hero(int n, std::string_view suffix) {
  g_.HeroHint(n, suffix);
}

// After a piece of collection A: a word from the guide at the first and third piece; at the fifth the
// collection is complete and the story goes on in scene 7.
void Story::collection_hint() {
  // Call it after collect_a(), which marks the piece; earlier, the count would miss it. Counts 2
  // and 4 pass without a word.
  const int count = a_count();
  if (count == 1 || count == 3) {
    guide_wait(1);
  } else if (count == 5) {
    guide_wait(2);
    dispatch(7);
  }
}

// Sets the timer active but not yet on, so timer_on() is still false right after this call.
void Story::start_timer(int period) {
  g_.story_.timer = {true, 0, period, false};
}
bool Story::timer_on() const {
  return g_.story_.timer.on;
}
// Changes only the count and, if nonzero, the period. Whether the timer is active or on stays as
// it was.
void Story::restart_timer(int count, int period) {
  g_.story_.timer.count = count;
  if (period != 0) g_.story_.timer.period = period;
}
void Story::clear_timer() {
  g_.story_.timer = {};
}

void Story::end_program() {
  // Set before the destroy request, so that whatever the request sets off already sees the program
  // as quitting.
  g_.quitting_ = true;
  g_.RequestDestroy();
}

void Story::erase_from_back_buffer(const ClipRecord& record) {
  g_.EraseZavSprite(record, g_.back_buffer_);
}
void Story::set_target_scene(int scene) {
  g_.target_scene_ = scene;
}
void Story::set_cursor_state(int state) {
  // Any state other than kInputDisabled enables input, not just 1.
  if (state == kInputDisabled)
    g_.DisableInput();
  else
    g_.EnableInput();
}
void Story::read_into_back_buffer(const std::string& name) {
  g_.ReadPcx(g_.scene_folder_ + name, g_.back_buffer_, false);
}
void Story::redraw_bar() {
  // Rebuilds the spots from the progress record and then blits once, since ShowItemsBar does not
  // blit.
  g_.ShowItemsBar();
  g_.BlitAll();
}
void Story::draw_name(int x, int y, int colour) {
  const auto& bytes = g_.progress_.bytes();
  std::string name;
  // The name sits in progress bytes 0 to 15 and ends at the first zero, or after 16 characters if
  // there is none.
  for (std::size_t i = 0; i < 16 && bytes[i] != 0; ++i) name.push_back(static_cast<char>(bytes[i]));
  g_.DrawText(name, x, y, static_cast<std::uint8_t>(colour), kScreenWidth, g_.back_buffer_);
  g_.BlitAll();
}

// The street goes dark for a clip: what the background showed is kept as the clean background.
void Story::save_clean_and_black() {
  g_.clean_background_ = g_.background_;
  std::ranges::fill(g_.background_, 0);
}

// The street is lit again after the dark clip, with the first item given.
void Story::restore_street() {
  // Needs save_clean_and_black() to have run: the clean background holds the saved street until
  // here. It is copied back first, because the next line reloads the clean background from the
  // picture file.
  g_.background_ = g_.clean_background_;
  g_.ReadPcx("tsl050\\scrn050.pcx", g_.clean_background_, false);
  draw_into_background(cmd(24));
  cmd(3).draw_state = 5;
  draw_into_background(cmd(3));
  draw_into_background(obj(7));
  g_.ShowBackgroundInPalette("tsl050\\scrn050.pcx");
  resume();
  // The bar and the progress value are set separately; without the second, item 0 would be missing
  // from the bar at its next rebuild.
  g_.SetItemSpot(-1, 0, false, 0);
  set_item(0, 1);
  guide_wait(83, "c");
}

// Every colour goes to a dark shade (small components wrap round), at once.
void Story::darken_palette() {
  // The subtraction wraps in eight bits: 0 becomes 185 and 70 becomes 255, while 71 and above all
  // become 253. This overwrites the target palette, so the earlier colours must be loaded again to
  // return.
  for (std::uint8_t& c : g_.target_palette_) c = c <= 70 ? static_cast<std::uint8_t>(c - 71) : 253;
  g_.SetPalette(false, g_.target_palette_);
  g_.WaitMilliseconds(250);
}

void Story::stop_music() {
  g_.StopMidi();
}
void Story::play_music(int track) {
  g_.PlayMidi(track);
}
int Story::peek_rr(int n, int i) const {
  return static_cast<int>(g_.random_.PeekRoundRobin(static_cast<std::uint32_t>(n), i));
}
void Story::show_error(const std::string& text) {
  g_.ShowError(text);
}
void Story::set_cursor(int id) {
  g_.SetCursorId(id);
}
void Story::draw_into_clean_background(ClipRecord& record) {
  g_.DrawZavFrame(record, g_.clean_background_);
}

void Story::greet_with_clip(const std::string& name) {
  // The palette is set to a uniform 1 before the fade-in, and the clip starts only once FadeIn()
  // has returned.
  g_.target_palette_.fill(1);
  g_.SetPalette(true, g_.target_palette_);
  g_.FadeIn();
  ClipRecord& greeting = cmd(0);
  // Command record 0 is borrowed for the greeting and keeps this name afterwards.
  greeting.name = name;
  play_to_end(greeting);
}

}  // namespace vorrit
