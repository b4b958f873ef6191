// Where the presenter stands on a board of the demo disc: the board is entered directly at a level, what he
// says of it is cut short, and he is made to speak one line. The places his figure takes, idle and talking,
// must be bare board in a picture of the board without him, so that nothing a child must read or use lies
// under him, nor over him hiding him while he speaks.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom/title_run.h"

namespace presenter_place {

struct Board {
  const char* name;
  int slot;
  int levels;                // the levels the board is laid out for
  std::uint8_t bare;         // the board's own colour, where nothing is drawn
  std::uint8_t floor = 255;  // a second bare colour (a floor below a wall), or 255 for none
};

// Names the board in a failing case's title.
inline void PrintTo(const Board& board, std::ostream* out) {
  *out << board.name;
}

// The board's name without its blanks, as a parameterised case's name.
inline std::string CaseName(const testing::TestParamInfo<Board>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    if (*c != ' ') name += *c;
  return name;
}

inline std::string Describe(const MMRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
         ", " + std::to_string(r.bottom) + ")";
}

// Enters `board` at `level` with ABCD signed in, lets him speak a line, and checks where he stands.
inline void ExpectBareUnderHim(const Board& board, int level) {
  SCOPED_TRACE(std::string(board.name) + ", level " + std::to_string(level + 1));
  TitleRun run;
  auto& app = run.Make("", 9000, /*harness=*/true);
  TitleScene* scene = nullptr;
  std::vector<std::uint8_t> quiet;
  std::vector<std::uint8_t> without;
  MMPoint idleAt{};
  std::vector<MMRect> places;  // each shown layer of his talk, then his idle figure
  app.checks.push_back({100, [&] {
                          ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
                          PlayerLevel = static_cast<std::uint8_t>(level);
                          scene = SceneAt(board.slot);
                          ASSERT_NE(scene, nullptr);
                          MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
                          change->Post();
                          delete change;
                        }});
  // The level is set out; whatever he says of it is cut short, so that he stands idle; then the board is seen
  // without him.
  app.checks.push_back({5000, [&] {
                          ASSERT_EQ(app.CurrentScene(), scene);
                          Presenter* presenter = scene->GetPresenter();
                          ASSERT_NE(presenter, nullptr);
                          presenter->Stop();
                          ASSERT_NE(presenter->Figure(), nullptr);
                          idleAt = presenter->Figure()->GetArtist()->GetPosition();
                        }});
  app.checks.push_back({5300, [&] {
                          ASSERT_EQ(app.CurrentScene(), scene);
                          quiet = run.platform->display().screen();
                          scene->GetPresenter()->HideFigure();
                        }});
  app.checks.push_back({5500, [&] {
                          ASSERT_EQ(app.CurrentScene(), scene);
                          without = run.platform->display().screen();
                          scene->GetPresenter()->TalkOne(demo::lumora::sound_id(demo::lumora::kShortVoice),
                                                         nullptr, 0);
                        }});
  app.checks.push_back({5600, [&] {
                          Presenter* presenter = scene->GetPresenter();
                          ASSERT_NE(presenter->IsBusy(), 0);
                          MMAnimation* talk = presenter->TalkingAnimation();
                          ASSERT_NE(talk, nullptr);
                          for (std::int16_t i = 0; i < talk->GetLayerCount(); ++i)
                            if (talk->IsLayerShown(i) != 0) places.push_back(talk->GetLayer(i)->GetBounds());
                        }});
  EXPECT_EQ(run.Run(), 1);
  ASSERT_FALSE(places.empty()) << "he was not seen talking";
  const plat::Display& display = run.platform->display();
  ASSERT_EQ(quiet.size(), display.screen().size());
  ASSERT_EQ(without.size(), display.screen().size());
  const plat::Point origin = app.CanvasOrigin();
  // His idle figure, drawn from the same figure as his talk, where hiding it changed the board (a figure
  // without a picture is not drawn while he is idle).
  const MMRect talk = places.front();
  const MMRect idle{idleAt.x, idleAt.y, static_cast<std::int16_t>(idleAt.x + talk.Width()),
                    static_cast<std::int16_t>(idleAt.y + talk.Height())};
  bool idleSeen = false;
  for (int y = std::max<int>(idle.top, 0); y < std::min<int>(idle.bottom, 480); ++y)
    for (int x = std::max<int>(idle.left, 0); x < std::min<int>(idle.right, 640); ++x) {
      const auto at = static_cast<std::size_t>((origin.y + y) * display.width() + origin.x + x);
      if (quiet[at] != without[at]) idleSeen = true;
    }
  if (idleSeen) places.push_back(idle);
  for (const MMRect& place : places) {
    int covered = 0;
    std::string first;
    for (int y = std::max<int>(place.top, 0); y < std::min<int>(place.bottom, 480); ++y) {
      for (int x = std::max<int>(place.left, 0); x < std::min<int>(place.right, 640); ++x) {
        const std::uint8_t shown =
            without[static_cast<std::size_t>((origin.y + y) * display.width() + origin.x + x)];
        if (shown == board.bare || shown == board.floor) continue;
        if (covered++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    EXPECT_EQ(covered, 0) << "where he stands, " << Describe(place) << ", " << covered
                          << " pixels of the board are not bare, the first at " << first;
  }
}

}  // namespace presenter_place
