// The picture rule game on the real title, headless, through the hub: the demo's walk-through signs a child
// in, opens the game, clicks the near miss and the shapes that follow the rule and goes home; the child's
// progress file then holds one right answer per shape found and one problem played on group 0.
#include <string>

#include "classroom/numbers/number_scenes.h"
#include "classroom/numbers/shape_rule/rule_shape.h"
#include "classroom/numbers/shape_rule/shape_rule_scene.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "demo/lumora/numbers/lumora_demo_shape_rule.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::ShapeRuleLayout;

struct TourCase {
  const char* name;
  std::vector<std::string> dropped;
  std::string expected;
};

class ShapeRuleTour : public testing::TestWithParam<TourCase> {};

MMPoint Slot(int i) {
  return {static_cast<std::int16_t>(ShapeRuleLayout::row_x(i, ShapeRuleLayout::kFirstLevelShapes)),
          static_cast<std::int16_t>(ShapeRuleLayout::kRowY)};
}

TEST_P(ShapeRuleTour, EachShapeFoundIsARightAnswerOnGroupZero) {
  const TourCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  const std::string tour = title_script::Edit(demo::lumora::shape_rule_tour().second, c.dropped);
  const bool wrongFirst = c.dropped.empty();
  const int firstRight = title_script::TimeOf(tour, "a shape that follows the rule");
  const int last = title_script::TimeOf(tour, "the problem is solved");
  ASSERT_GT(firstRight, 0);
  auto& app = run.Make(tour, 60000);
  ShapeRuleScene* scene = nullptr;
  RuleShape* nearMiss = nullptr;
  app.checks = {
      {static_cast<std::uint32_t>(firstRight - 1800),
       [&] {
         scene = dynamic_cast<ShapeRuleScene*>(app.CurrentScene());
         ASSERT_NE(scene, nullptr) << "the hub's door did not open the picture rule game";
         ASSERT_EQ(scene->Level(), 0);
         // Three shapes in the row and the example already in the frame.
         ASSERT_EQ(scene->Shapes().size(), 4u);
         EXPECT_EQ(scene->ToFind(), 2);
         EXPECT_EQ(scene->Found(), 1);
         const RuleShape* example = scene->Shapes().back();
         EXPECT_TRUE(example->Answered());
         EXPECT_TRUE(example->FollowsRule());
         EXPECT_EQ(example->Position().x, shape_rule::FramePlace(0, 1, 50, 50).x);
         // The walk clicks slot 1 first, then slots 0 and 2: the near miss goes to slot 1, whatever the draw.
         const int rightSlots[] = {0, 2};
         int next = 0;
         for (std::size_t i = 0; i + 1 < scene->Shapes().size(); ++i) {
           RuleShape* shape = scene->Shapes()[i];
           EXPECT_TRUE(shape->IsShown());
           if (shape->FollowsRule()) {
             if (next < 2) shape->MoveTo(Slot(rightSlots[next]));
             ++next;
           } else {
             nearMiss = shape;
             shape->MoveTo(Slot(1));
           }
         }
         ASSERT_NE(nearMiss, nullptr);
         EXPECT_EQ(next, 2);
       }},
      {static_cast<std::uint32_t>(firstRight - 200),
       [&] {
         // The near miss is marked and counted wrong; clicked again it would count nothing more.
         EXPECT_EQ(nearMiss->Marked(), wrongFirst);
         EXPECT_EQ(CurrentProgress->GetWrong(0, 0), wrongFirst ? 1 : 0);
         EXPECT_EQ(CurrentProgress->GetRight(0, 0), 0);
       }},
      {static_cast<std::uint32_t>(last + 300),
       [&] {
         // Solved: three shapes spread over the frame, the near miss hidden.
         EXPECT_EQ(scene->ToFind(), 0);
         EXPECT_EQ(scene->Found(), 3);
         int j = 0;
         for (const RuleShape* shape : scene->Shapes()) {
           if (!shape->FollowsRule()) {
             EXPECT_FALSE(shape->IsShown());
             continue;
           }
           EXPECT_EQ(shape->Position().x, shape_rule::FramePlace(j++, 3, 50, 50).x);
         }
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "R.DAT", 0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ShapeRule, ShapeRuleTour,
                         testing::Values(TourCase{"NearMissFirst", {}, "2,1,0,1"},
                                         TourCase{"RightShapesOnly", {": wrong"}, "2,0,0,1"}),
                         [](const testing::TestParamInfo<TourCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
