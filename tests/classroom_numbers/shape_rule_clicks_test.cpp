// The picture rule game on the real title (harness start), second level: no example stands in the frame,
// and a shape clicked a second time, right or wrong, counts nothing more.
#include "classroom/numbers/number_scenes.h"
#include "classroom/numbers/shape_rule/rule_shape.h"
#include "classroom/numbers/shape_rule/shape_rule_scene.h"
#include "classroom/shell/app/title_globals.h"
#include "scene_entry.h"

namespace {

TEST(ShapeRuleClicks, ASecondClickOnAShapeCountsNothing) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", 8000, /*harness=*/true);
  ShapeRuleScene* scene = nullptr;
  int wrongShape = -1, rightShape = -1;
  // The click goes straight to the scene's event handler with the shape's index in Shapes(), so
  // the test doesn't depend on where the shapes are drawn.
  const auto click = [&](int i) {
    scene->HandleEvent(shape_rule::kShapeClicked, static_cast<std::int16_t>(i));
  };
  app.checks = {
      {100, [&] { scene = scene_entry::Enter<ShapeRuleScene>(app, kShapeRuleSlot, 1); }},
      {3000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Found(), 0) << "no example at the second level";
         // With two or more to find, the single right shape clicked below leaves the problem
         // unsolved, which the played count of 0 at the end relies on.
         EXPECT_GE(scene->ToFind(), 2);
         for (std::size_t i = 0; i < scene->Shapes().size(); ++i) {
           const RuleShape* shape = scene->Shapes()[i];
           EXPECT_EQ(shape->FollowsRule(), shape_rule::Follows(shape->Attributes(), scene->Rule()));
           (shape->FollowsRule() ? rightShape : wrongShape) = static_cast<int>(i);
         }
         // The loop overwrites each index as it goes, so these are the last wrong and last right
         // shape; -1 means the board had none of that kind.
         ASSERT_GE(wrongShape, 0);
         ASSERT_GE(rightShape, 0);
         click(wrongShape);
       }},
      {3400, [&] { click(wrongShape); }},
      {3800,
       [&] {
         // The mark must outlast the second click at 3400.
         EXPECT_TRUE(scene->Shapes()[static_cast<std::size_t>(wrongShape)]->Marked());
         click(rightShape);
       }},
      {4200,
       [&] {
         EXPECT_EQ(scene->Found(), 1);
         click(rightShape);
       }},
      {4600,
       [&] {
         EXPECT_EQ(scene->Found(), 1);
         // Group 0, level 1: two clicks on each shape leave one wrong and one right answer.
         EXPECT_EQ(CurrentProgress->GetWrong(0, 1), 1);
         EXPECT_EQ(CurrentProgress->GetRight(0, 1), 1);
         EXPECT_EQ(CurrentProgress->GetPlayed(0, 1), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
