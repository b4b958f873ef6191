// Boxes of the start-up that wait until the title knows whether it goes on. A box that promises play, or one
// that tells a file this account may not read (the cause a later end would tell again), is held until the
// play is on the screen; an end before that tells what was held in its own one box instead.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pebbrin {

class Engine;

struct StartupNotice {
  std::string caption;
  std::string text;     // the whole box
  std::string trouble;  // the file and what is wrong with it ("PATH cannot be read (WHY)"), for an end's box
};

class StartupNotices {
 public:
  void begin_holding() { holding_ = true; }
  bool holding() const { return holding_; }
  void hold(StartupNotice notice) { held_.push_back(std::move(notice)); }
  // Stops holding and hands over what was held.
  std::vector<StartupNotice> stop_holding() {
    holding_ = false;
    return std::exchange(held_, {});
  }

 private:
  bool holding_ = false;
  std::vector<StartupNotice> held_;
};

// Shows the box now (over the main window when there is one, for the engine's own caption), or holds it while
// the start-up holds boxes and it promises play or tells something a parent must ask the computer's keeper
// for.
void tell_at_start(Engine& engine, StartupNotice notice, bool promises_play);
// The play is on the screen: the held boxes are shown in their order, and later ones at once.
void tell_held_notices(Engine& engine);
// For the box of an end during the start-up: what was held that a parent must ask for ("This account may not
// read A and B" and the advice, but none that `end_text` names already nor `advice_given`), beginning with a
// blank; empty when nothing is. A held box that only said what the game does without its file is left
// untold. Nothing held is shown later.
std::string held_troubles_for_end(Engine& engine, std::string_view end_text,
                                  std::string_view advice_given = {});

}  // namespace pebbrin
