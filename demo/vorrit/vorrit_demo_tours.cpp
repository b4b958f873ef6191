// The walk-throughs of the activity games: headless scripts that start at the title, type a name, start a new
// game, walk to a game by the scenes' exits, play it to its end without knowing its deal, save from the menu
// and leave through the goodbye.
#include <sstream>
#include <string>

#include "demo/vorrit/vorrit_demo_activities.h"
#include "demo/vorrit/vorrit_demo_disc.h"

namespace demo::vorrit {

namespace {

constexpr int kSceneChangeMs = 4000;
constexpr int kQuietMs = 90000;  // long enough for several idle spells

class Tour {
 public:
  Tour() {
    line("# from the title to the name card, a name, the menu and a new game");
    at(3100, "char 13");
    at(6100, "text \"ab\"");
    at(9100, "char 13");
    click(kMenuNewPoint, 12100);
    t_ = 26000;  // the street, its greeting over
  }
  void line(const std::string& text) { out_ << text << '\n'; }
  void at(std::uint32_t ms, const std::string& what) { out_ << ms << ' ' << what << '\n'; }
  void click(plat::Point p, std::uint32_t ms) {
    at(ms, "move " + std::to_string(p.x) + ' ' + std::to_string(p.y));
    at(ms + 10, "click " + std::to_string(p.x) + ' ' + std::to_string(p.y));
  }
  // A click, then `wait` ms for what it starts.
  void step(plat::Point p, std::uint32_t wait) {
    click(p, t_);
    t_ += wait;
  }
  // Nothing touched for `ms`: the scene's idle spells come and go.
  void quiet(std::uint32_t ms) { t_ += ms; }
  void type(const std::string& text, std::uint32_t wait) {
    at(t_, "text \"" + text + "\"");
    t_ += wait;
  }
  // From a scene with a menu button: save in a slot and say goodbye.
  std::string end(plat::Point menu) {
    line("# save from the menu, then goodbye");
    step(menu, kSceneChangeMs);
    step(kMenuSavePoint, 10000);
    return out_.str();
  }

 private:
  std::ostringstream out_;
  std::uint32_t t_ = 0;
};

// Every pair of `n` places once, in order. With pairs that match one way only, this opens every pair of a
// deal however the clicks on matched places (which do nothing) shift the ones that follow.
template <typename Click>
void EveryPair(int n, Click click) {
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      click(i);
      click(j);
    }
}

std::string RugsTour() {
  Tour tour;
  tour.line(
      "# the hall, then the rugs: every pair turned until the matching one, which leads back to the hall");
  tour.step(kStreetHallPoint, kSceneChangeMs);
  tour.step(kHallRugsPoint, kSceneChangeMs);
  EveryPair(15, [&](int rug) { tour.step(rug_point(rug), 900); });
  tour.step({320, 420}, kSceneChangeMs);  // nothing there: the hall's prompt has its time
  tour.line("# ninety seconds in the hall with nothing touched");
  tour.quiet(kQuietMs);
  return tour.end(kHallMenuPoint);
}

std::string SuitcasesTour() {
  Tour tour;
  tour.line("# the cards, then the suitcases: every pair opened, stage after stage, until the third stage");
  tour.line("# leads back to the cards");
  tour.step(kStreetCardsPoint, kSceneChangeMs + 2000);
  tour.step(kCardsBagsPoint, kSceneChangeMs + 2000);
  // Each click waits out a wrong pair (shown a while, then both shut), so that no click is flushed with it.
  for (int round = 0; round < 4; ++round)
    EveryPair(10, [&](int place) { tour.step(bag_point(place), 2600); });
  tour.step(kCardsLeavePoint, kSceneChangeMs);
  return tour.end(kRoomMenuPoint);
}

std::string CardsTour() {
  Tour tour;
  tour.line(
      "# the cards: each card chosen and its word typed; the letters of every set's word for that card");
  tour.line("# are typed in turn, since a wrong letter does nothing; five words lead on to the suitcases");
  tour.step(kStreetCardsPoint, kSceneChangeMs + 2000);
  for (int card = 0; card < 5; ++card) {
    std::string letters;
    for (const auto& set : demo_card_words()) letters += set[static_cast<std::size_t>(card)][0];
    tour.step(card_point(card), 2500);
    tour.type(letters, 7000);
  }
  tour.step({320, 420}, kSceneChangeMs + 2000);
  tour.step(kBagsCardsPoint, kSceneChangeMs + 2000);
  tour.step(kCardsLeavePoint, kSceneChangeMs);
  return tour.end(kRoomMenuPoint);
}

std::string ClothingTour() {
  Tour tour;
  tour.line("# dressing: each piece of the pile dragged onto a place of the figure in turn");
  tour.step(kStreetDressPoint, kSceneChangeMs + 2000);
  for (int place = 0; place < 6; ++place) {
    tour.step(pile_point(place), 1500);
    tour.step(figure_point(place), 2500);
  }
  tour.step(kDressBackPoint, kSceneChangeMs + 2000);
  return tour.end(kMenuButtonPoint);
}

std::string PlatesTour() {
  Tour tour;
  tour.line("# the plates: one chosen, then another, then on to the kitchen");
  tour.step(kStreetDishesPoint, kSceneChangeMs + 3000);
  tour.step(plate_point(3), 3000);
  tour.step(plate_point(7), 3000);
  tour.step(kDishesKitchenPoint, kSceneChangeMs + 2000);
  tour.line("# ninety seconds in the kitchen with nothing touched");
  tour.quiet(kQuietMs);
  return tour.end(kKitchenMenuPoint);
}

}  // namespace

bool write_tours(const std::filesystem::path& root, std::string& error) {
  const std::pair<const char*, std::string> tours[] = {{"rugs", RugsTour()},
                                                       {"suitcases", SuitcasesTour()},
                                                       {"cards", CardsTour()},
                                                       {"clothing", ClothingTour()},
                                                       {"plates", PlatesTour()}};
  for (const auto& [name, script] : tours) {
    if (!write_disc_file(root / "tours" / (std::string(name) + ".script"),
                         std::vector<std::uint8_t>(script.begin(), script.end()), error))
      return false;
  }
  return true;
}

}  // namespace demo::vorrit
