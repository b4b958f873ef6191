// The story's vocabulary over the game: progress bytes, words and items, records, mask fills, pauses, the
// bar, hints and dispatching. The rule tables are written in these words.
#pragma once

#include <string>
#include <string_view>

#include "adventure/world/clip_record.h"

namespace vorrit {

class Game;

class Story {
 public:
  explicit Story(Game& game) : g_(game) {}

  // Progress record.
  int byte(int n) const;
  void set_byte(int n, int v);
  int word(int n) const;
  void set_word(int n, int v);
  int item(int k) const;
  void set_item(int k, int v);
  int a_count() const;
  int b_count() const;
  int visits(int scene) const;

  // Scenes.
  int scene() const;
  int last_location() const;
  int previous_scene() const;
  ClipRecord& obj(int i);
  ClipRecord& cmd(int i);
  int& rule_state();
  int& flag10();
  int& flag11();
  int& repeat_counter();

  // Random numbers.
  int rr(int n, int i);
  int rnd(int n);

  // The mask: the zone under (x, y) becomes v (0 removes it).
  void fill(int x, int y, int v);
  // Looping clips: the one on channel 5 - k, all of them, none.
  void pause(int k);
  void pause_all();
  void resume();

  // The bar.
  void collect_a(int i);
  void collect_b(int i);
  void give(int k);
  void give_in_spot_of(int k, int other);
  void take(int k);
  bool bar_spot_holds(int zone, int k) const;

  // The follow-up zone the after-clip step will receive.
  void after(int zone);
  // A zone sent as a click.
  void dispatch(int zone);
  // A record's clip played to its end.
  void play_to_end(ClipRecord& record);
  // A record's still picture drawn into (or erased from) the background; with `back` also the back buffer.
  void draw_into_background(ClipRecord& record, bool back = false);
  void erase_from_background(const ClipRecord& record, bool back = false);
  // A picture from the disc shown with fades.
  void show_picture(const std::string& name);
  void show_background_in_palette(const std::string& name);
  void start_movie(const std::string& name, int follow_up);
  void fade_out();

  // Hints and their pickers.
  void guide(int n, std::string_view suffix = {});
  void guide_wait(int n, std::string_view suffix = {});
  void hero(int n, std::string_view suffix = {});
  void collection_hint();
  void H1(int& z);
  void H2(int& z);
  void H3(int& z);
  void H4(int& z);
  void H5(int& z);

  // The timer of scenes 12 and 24.
  void start_timer(int period);
  bool timer_on() const;
  void restart_timer(int count, int period = 0);  // period 0 keeps it
  void clear_timer();

  void end_program();

  // Single steps of a few scenes.
  void erase_from_back_buffer(const ClipRecord& record);
  void set_target_scene(int scene);
  void set_cursor_state(int state);                     // 0 input disabled, 1 enabled
  void read_into_back_buffer(const std::string& name);  // a picture of the scene's folder
  void redraw_bar();
  void draw_name(int x, int y, int colour);
  void save_clean_and_black();
  void restore_street();
  void darken_palette();
  void stop_music();
  void play_music(int track);
  int peek_rr(int n, int i) const;
  void show_error(const std::string& text);
  void set_cursor(int id);
  void draw_into_clean_background(ClipRecord& record);
  // A greeting clip of the scene's folder played on a freshly faded-in screen.
  void greet_with_clip(const std::string& name);

 private:
  Game& g_;
};

}  // namespace vorrit
