// Rug pairs (scene 26): fifteen rugs lie face down and exactly two of them share a pattern; the player turns
// them over two at a time until that pair is found.
#include <string>

#include "adventure/activities/activity.h"
#include "adventure/activities/activity_games.h"
#include "adventure/activities/activity_rules.h"
#include "adventure/game.h"
#include "adventure/story/story.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr int kFirstRugZone = 96;
constexpr int kHallZone = 25;
constexpr int kHallVisitsWord = ProgressRecord::kVisitsOffset + 2 * kHallZone;

void FaceDown(Activity& a, int rug) {
  a.obj(rug).name = "drug" + std::to_string(a.state().rugs.pattern[static_cast<std::size_t>(rug)]) + ".zav";
}

void FaceUp(Activity& a, int rug) {
  ClipRecord& record = a.obj(rug);
  a.Erase(record, false);
  record.name = "brug" + std::to_string(a.state().rugs.pattern[static_cast<std::size_t>(rug)]) + ".zav";
  a.Draw(record, false);
  a.BlitAll();
}

}  // namespace

void RugsSetup(Activity& a) {
  RugState& s = a.state().rugs;
  Story story = a.story();
  story.stop_music();
  story.play_music(1);
  s.pattern = DealRugPatterns([&story](int n) { return story.rnd(n); });
  for (int rug = 0; rug < kRugs; ++rug) FaceDown(a, rug);
  s.open = -1;
  // Coming back from the rugs is not a new visit of the hall.
  story.set_word(kHallVisitsWord, story.visits(kHallZone) - 1);
}

int RugsClick(Activity& a, int& zone) {
  RugState& s = a.state().rugs;
  Story story = a.story();
  if (zone == kHallZone) {
    story.stop_music();
    return 0;
  }
  if (zone == kNoZone || IsExitZone(zone)) return 0;
  if (zone < kFirstRugZone || zone >= kFirstRugZone + kRugs) return 1;
  const int rug = zone - kFirstRugZone;
  if (s.open == -1) {
    s.open = rug;
    FaceUp(a, rug);
    return 1;
  }
  if (s.open == rug) return 1;
  FaceUp(a, rug);
  if (s.pattern[static_cast<std::size_t>(rug)] != s.pattern[static_cast<std::size_t>(s.open)]) {
    a.Erase(a.obj(rug), false);
    a.Erase(a.obj(s.open), false);
    a.PlayToEnd(a.cmd(1 + static_cast<int>(a.game().RoundRobin(7, 4))));
    for (int r : {rug, s.open}) {
      a.Erase(a.obj(r), false);
      FaceDown(a, r);
      a.Draw(a.obj(r), false);
    }
    a.BlitAll();
    s.open = -1;
    return 1;
  }
  a.PlayToEnd(a.cmd(0));
  zone = kHallZone;
  story.set_byte(54, 1);
  story.stop_music();
  return 0;
}

}  // namespace vorrit
