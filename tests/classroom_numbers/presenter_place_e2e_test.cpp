// Where the presenter stands on the demo disc's rule and pattern boards, at every level: wherever his figure
// is drawn, idle or talking, the board under it is bare, so that no instruction, strip, box or item a child
// must read or use is covered while he speaks.
#include <string>
#include <vector>

#include "classroom/numbers/attribute_rule/attribute_rule_scene.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/numbers/patterns/pattern_scene.h"
#include "classroom/numbers/shape_rule/shape_rule_scene.h"
#include "classroom/shell/presenter/presenter.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/numbers/lumora_demo_attribute_rule.h"
#include "demo/lumora/numbers/lumora_demo_patterns.h"
#include "demo/lumora/numbers/lumora_demo_shape_rule.h"
#include "scene_entry.h"

namespace {

struct Board {
  const char* name;
  int slot;
  std::uint8_t bare;  // the board's own colour, where nothing is drawn
};

template <typename Scene>
TitleScene* EnterBoard(ObservedTitleApp& app, int slot, int level) {
  return scene_entry::Enter<Scene>(app, slot, level);
}

TitleScene* Enter(ObservedTitleApp& app, int slot, int level) {
  switch (slot) {
    case kShapeRuleSlot:
      return EnterBoard<ShapeRuleScene>(app, slot, level);
    case kAttributeRuleSlot:
      return EnterBoard<AttributeRuleScene>(app, slot, level);
    default:
      return EnterBoard<PatternScene>(app, slot, level);
  }
}

TEST(PresenterPlace, HeStandsOnlyOnTheBareBoardAtEveryLevel) {
  RegisterNumberScenes();
  const Board boards[] = {
      {"shape rule", kShapeRuleSlot, demo::lumora::ShapeRuleLayout::kBackgroundIndex},
      {"attribute rule", kAttributeRuleSlot, demo::lumora::AttributeRuleLayout::kBackgroundIndex},
      {"patterns", kPatternSlot, demo::lumora::PatternLayout::kBackgroundIndex},
  };
  for (const Board& board : boards) {
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(std::string(board.name) + ", level " + std::to_string(level + 1));
      TitleRun run;
      auto& app = run.Make("", 9000, /*harness=*/true);
      TitleScene* scene = nullptr;
      std::vector<std::uint8_t> quiet;
      std::vector<std::uint8_t> talking;
      app.checks.push_back({100, [&] { scene = Enter(app, board.slot, level); }});
      // The level is set out; whatever he says of it is cut short, so that he stands idle.
      app.checks.push_back({5000, [&] {
                              ASSERT_EQ(app.CurrentScene(), scene);
                              scene->GetPresenter()->Stop();
                            }});
      app.checks.push_back({5500, [&] {
                              ASSERT_EQ(app.CurrentScene(), scene);
                              quiet = run.platform->display().screen();
                              scene->GetPresenter()->TalkOne(
                                  demo::lumora::sound_id(demo::lumora::kShortVoice), nullptr, 0);
                            }});
      app.checks.push_back({5600, [&] {
                              ASSERT_NE(scene->GetPresenter()->IsBusy(), 0);
                              talking = run.platform->display().screen();
                            }});
      EXPECT_EQ(run.Run(), 1);
      ASSERT_EQ(quiet.size(), talking.size());
      // Every pixel that his figure changes, as it goes from idle to talking, shows the bare board in the
      // other picture: what lies under him there is nothing.
      const plat::Display& display = run.platform->display();
      const plat::Point origin = app.CanvasOrigin();
      int changed = 0;
      int covered = 0;
      std::string first;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          const auto at = static_cast<std::size_t>((origin.y + y) * display.width() + origin.x + x);
          if (quiet[at] == talking[at]) continue;
          ++changed;
          if (quiet[at] == board.bare || talking[at] == board.bare) continue;
          if (covered++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
      EXPECT_GT(changed, 0) << "the figure was not seen to change";
      EXPECT_EQ(covered, 0) << "he covers " << covered << " pixels of the board's contents, the first at "
                            << first;
    }
  }
}

}  // namespace
