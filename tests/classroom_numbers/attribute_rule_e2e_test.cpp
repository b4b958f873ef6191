// The attribute rule game on the real title, headless, through the hub: the demo's walk-through signs a child
// in, opens the game, drops an object that does not follow the first level's rule on the box, then each one
// that does, and goes home; the child's progress file then holds the drops on group 0.
#include <algorithm>
#include <string>

#include "classroom/numbers/attribute_rule/attribute_rule_scene.h"
#include "classroom/numbers/attribute_rule/rule_object.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/progress/player_progress.h"
#include "demo/lumora/numbers/lumora_demo_attribute_rule.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::AttributeRuleLayout;

struct TourCase {
  const char* name;
  std::vector<std::string> dropped;
  std::string expected;
};

class AttributeRuleTour : public testing::TestWithParam<TourCase> {};

MMPoint Place(int i) {
  return {static_cast<std::int16_t>(AttributeRuleLayout::place_x(i)),
          static_cast<std::int16_t>(AttributeRuleLayout::place_y(i))};
}

TEST_P(AttributeRuleTour, EachMemberDroppedOnTheBoxCountsOnGroupZero) {
  const TourCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  const std::string tour = title_script::Edit(demo::lumora::attribute_rule_tour().second, c.dropped);
  const bool wrongFirst = c.dropped.empty();
  const std::string firstClick = wrongFirst ? "does not follow the rule" : "an object that follows the rule";
  const int start = title_script::TimeOf(tour, firstClick);
  const int firstMember = title_script::TimeOf(tour, "an object that follows the rule");
  const int solved = title_script::TimeOf(tour, "the puzzle is solved");
  ASSERT_GT(start, 0);
  auto& app = run.Make(tour, 80000);
  AttributeRuleScene* scene = nullptr;
  RuleObject* stray = nullptr;
  constexpr auto kMembers = std::size(AttributeRuleLayout::kMembers);
  app.checks = {
      {static_cast<std::uint32_t>(start - 300),
       [&] {
         scene = dynamic_cast<AttributeRuleScene*>(app.CurrentScene());
         ASSERT_NE(scene, nullptr) << "the hub's door did not open the attribute rule game";
         ASSERT_EQ(scene->Level(), 0);
         ASSERT_EQ(scene->Objects().size(), 12u);
         ASSERT_EQ(scene->Boxes().size(), 1u);
         ASSERT_EQ(scene->Examples().size(), 1u);
         // The walk drops the object of place kStray first, then those of kMembers: the objects are moved so
         // that this holds whichever puzzle the run drew.
         std::vector<RuleObject*> members, others;
         for (RuleObject* object : scene->Objects())
           (object->RightBox() == 0 ? members : others).push_back(object);
         std::string where;
         for (const RuleObject* object : scene->Objects())
           for (int i = 0; i < 12; ++i)
             if (object->Position() == Place(i))
               where += (object->RightBox() == 0 ? " member@" : " stray@") + std::to_string(i);
         ASSERT_EQ(members.size(), kMembers) << "the walk drops " << kMembers << " members; places:" << where;
         std::vector<bool> used(12, false);
         for (std::size_t i = 0; i < kMembers; ++i) {
           members[i]->MoveTo(Place(AttributeRuleLayout::kMembers[i]));
           used[static_cast<std::size_t>(AttributeRuleLayout::kMembers[i])] = true;
         }
         stray = others.front();
         stray->MoveTo(Place(AttributeRuleLayout::kStray));
         used[AttributeRuleLayout::kStray] = true;
         std::size_t next = 0;
         for (std::size_t o = 1; o < others.size(); ++o) {
           while (used[next]) ++next;
           others[o]->MoveTo(Place(static_cast<int>(next)));
           used[next] = true;
         }
       }},
      {static_cast<std::uint32_t>(firstMember - 200),
       [&] {
         // Dropped on the wrong box at the first level the object is marked for good and stays in its place.
         EXPECT_EQ(stray->Marked(), wrongFirst);
         EXPECT_EQ(stray->Clickable(), !wrongFirst);
         EXPECT_EQ(stray->Box(), attribute_rule::kNoBox);
         EXPECT_EQ(CurrentProgress->GetWrong(0, 0), wrongFirst ? 1 : 0);
       }},
      {static_cast<std::uint32_t>(firstMember + 900),
       [&] {
         // The member carried into the box stands at the box's next target, after the example.
         const RuleObject* first = nullptr;
         for (const RuleObject* object : scene->Objects())
           if (object->Box() == 0) first = object;
         ASSERT_NE(first, nullptr);
         EXPECT_EQ(first->Position().x,
                   AttributeRuleLayout::kBoxX[0] + 8 + AttributeRuleLayout::kTargetStepX);
         EXPECT_EQ(first->Position().y, AttributeRuleLayout::kBoxY + 20);
       }},
      {static_cast<std::uint32_t>(solved + 200),
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_EQ(scene->Objects().size(), 12u);
         // Sorted: nothing takes a drop any more, so no late drop can replace the solving answer, and the
         // objects that belong nowhere are hidden while the rule is said.
         for (const RuleObject* object : scene->Objects()) {
           EXPECT_EQ(object->IsShown(), object->RightBox() == 0);
           EXPECT_FALSE(object->Clickable());
         }
         EXPECT_FALSE(scene->SpokenRule().empty());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "A.DAT", 0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    AttributeRule, AttributeRuleTour,
    testing::Values(TourCase{"StrayFirst", {}, "7,1,0,1"},
                    TourCase{"MembersOnly", {"does not follow the rule", ": wrong"}, "7,0,0,1"}),
    [](const testing::TestParamInfo<TourCase>& info) { return std::string(info.param.name); });

}  // namespace
