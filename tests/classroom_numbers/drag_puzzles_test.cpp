// Frame choice and the attribute rule game on the real title (harness start): what happens to a carried
// picture when another is taken, when the level changes, and which wrong drops at the third level of the
// attribute rule game count as a mix-up of the two-rule box.
#include <set>

#include "classroom/numbers/attribute_rule/attribute_rule_scene.h"
#include "classroom/numbers/attribute_rule/rule_object.h"
#include "classroom/numbers/frames/frame_choice_scene.h"
#include "classroom/numbers/frames/frame_item.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/tracker.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "scene_entry.h"

namespace {

TEST(FrameChoiceDrag, ASecondPictureTakenOrALevelChangePutsTheCarriedOneBack) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", 9000, /*harness=*/true);
  FrameChoiceScene* scene = nullptr;
  app.checks = {
      {100, [&] { scene = scene_entry::Enter<FrameChoiceScene>(app, kFrameChoiceSlot, 0); }},
      {3000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_EQ(scene->Pictures().size(), 2u);
         scene->HandleEvent(frames::kPictureClicked, 1);
         ASSERT_EQ(scene->Dragged(), 1);
         EXPECT_NE(scene->Pictures()[1]->Artist()->IsHidden(), 0);
         // Taking the other picture while carrying one: the first is back in its place, the second goes up.
         scene->HandleEvent(frames::kPictureClicked, 0);
         EXPECT_EQ(scene->Dragged(), 0);
         EXPECT_EQ(scene->Pictures()[1]->Artist()->IsHidden(), 0);
         EXPECT_NE(scene->Pictures()[0]->Artist()->IsHidden(), 0);
         // A drop beside every frame puts it back and counts nothing.
         scene->HandleEvent(frames::kDropAnywhere, -1);
         EXPECT_EQ(scene->Dragged(), -1);
         EXPECT_EQ(scene->Pictures()[0]->Artist()->IsHidden(), 0);
         scene->HandleEvent(frames::kPictureClicked, 0);
         // The level changes while a picture is carried: the tracker stops before the puzzle goes.
         scene->HandleEvent(SceneEvent::kSetLevel, 2);
         EXPECT_EQ(scene->Dragged(), -1);
         EXPECT_NE(scene->GetTracker()->Sprite()->IsHidden(), 0);
       }},
      {8000,
       [&] {
         // The third level's puzzle: two groups, each in one colour set of its own.
         ASSERT_EQ(scene->Level(), 2);
         ASSERT_EQ(scene->Pictures().size(), 4u);
         for (std::size_t g = 0; g < 4; g += 2) {
           const std::uint8_t* first = scene->Pictures()[g]->ColourMap();
           const std::uint8_t* second = scene->Pictures()[g + 1]->ColourMap();
           ASSERT_NE(first, nullptr);
           ASSERT_NE(second, nullptr);
           for (int i = 16; i <= 20; ++i)
             EXPECT_EQ(first[i], second[i]) << "group " << g / 2 << " index " << i;
         }
         EXPECT_EQ(CurrentProgress->GetWrong(2, 0), 0);
         EXPECT_EQ(CurrentProgress->GetRight(2, 0), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

TEST(AttributeRuleDrag, AtTheThirdLevelOnlyMixUpsOfTheTwoRuleBoxSetTheRemark) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", 9500, /*harness=*/true);
  AttributeRuleScene* scene = nullptr;
  const auto drop = [&](int rightBox, int box) {
    for (std::size_t i = 0; i < scene->Objects().size(); ++i) {
      const RuleObject* object = scene->Objects()[i];
      if (object->RightBox() != rightBox || !object->Clickable() || object->Box() != attribute_rule::kNoBox)
        continue;
      scene->HandleEvent(attribute_rule::kObjectClicked, static_cast<std::int16_t>(i));
      scene->HandleEvent(attribute_rule::kBoxClicked, static_cast<std::int16_t>(box));
      return object;
    }
    return static_cast<const RuleObject*>(nullptr);
  };
  app.checks = {
      {100, [&] { scene = scene_entry::Enter<AttributeRuleScene>(app, kAttributeRuleSlot, 2); }},
      {3000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_EQ(scene->Boxes().size(), 3u);
         ASSERT_EQ(scene->Examples().size(), 3u);
       }},
  };
  // One drop at a time, each judged by the game before the next.
  struct Row {
    int rightBox, box;
    bool confused;
  };
  const Row rows[] = {{0, 2, true}, {2, 0, true}, {1, 0, false}, {attribute_rule::kNoBox, 2, false}};
  std::uint32_t at = 3300;
  int wrongDrops = 0;
  for (const Row r : rows) {
    app.checks.push_back({at, [&, r] {
                            const RuleObject* object = drop(r.rightBox, r.box);
                            // Every box has members; objects that belong nowhere there may be none.
                            if (r.rightBox == attribute_rule::kNoBox && object == nullptr) return;
                            ASSERT_NE(object, nullptr);
                            ++wrongDrops;
                            EXPECT_EQ(scene->VennConfused(), r.confused) << r.rightBox << " on " << r.box;
                            // At the third level a wrong drop neither marks the object nor takes it out of
                            // play.
                            EXPECT_FALSE(object->Marked());
                            EXPECT_TRUE(object->Clickable());
                            EXPECT_EQ(object->Box(), attribute_rule::kNoBox);
                          }});
    at += 400;
  }
  app.checks.push_back({at, [&] {
                          // A right drop clears the remark.
                          ASSERT_NE(drop(1, 1), nullptr);
                          EXPECT_FALSE(scene->VennConfused());
                        }});
  app.checks.push_back({at + 400, [&] {
                          // A level change while an object is carried stops the tracker before the puzzle is
                          // replaced.
                          for (std::size_t i = 0; i < scene->Objects().size(); ++i) {
                            if (!scene->Objects()[i]->Clickable()) continue;
                            scene->HandleEvent(attribute_rule::kObjectClicked, static_cast<std::int16_t>(i));
                            break;
                          }
                          ASSERT_GE(scene->Dragged(), 0);
                          scene->HandleEvent(SceneEvent::kSetLevel, 0);
                          EXPECT_EQ(scene->Dragged(), -1);
                          EXPECT_NE(scene->GetTracker()->Sprite()->IsHidden(), 0);
                        }});
  app.checks.push_back({9000, [&] {
                          EXPECT_GE(wrongDrops, 3);
                          EXPECT_EQ(CurrentProgress->GetWrong(0, 2), wrongDrops);
                          EXPECT_EQ(CurrentProgress->GetRight(0, 2), 1);
                          ASSERT_EQ(scene->Level(), 0);
                          EXPECT_EQ(scene->Boxes().size(), 1u);
                        }});
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
