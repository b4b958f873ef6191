// Frame choice on the real title, headless, through the hub: the demo's walk-through signs a child in, opens
// the frame choice door, drags the pictures of the first level's pile into their frames and goes home; the
// child's progress file then holds the drops on group 2.
#include <string>

#include "classroom/numbers/frames/frame_choice_scene.h"
#include "classroom/numbers/frames/frame_item.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/progress/player_progress.h"
#include "demo/lumora/numbers/lumora_demo_frame_choice.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::FrameChoiceLayout;

struct TourCase {
  const char* name;
  std::vector<std::string> dropped;  // lines of the walk left out
  std::string expected;
};

class FrameChoiceTour : public testing::TestWithParam<TourCase> {};

TEST_P(FrameChoiceTour, TheDropsAreCountedOnGroupTwo) {
  const TourCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  const std::string tour = title_script::Edit(demo::lumora::frame_choice_tour().second, c.dropped);
  const bool wrongFirst = c.dropped.empty();
  const int firstPickUp = title_script::TimeOf(tour, "click 260 190");
  const int secondPickUp = title_script::TimeOf(tour, "the square picture again");
  const int lastDrop = title_script::TimeOf(tour, "the puzzle is done");
  ASSERT_GT(firstPickUp, 0);
  auto& app = run.Make(tour, 60000);
  FrameChoiceScene* scene = nullptr;
  app.checks = {
      {static_cast<std::uint32_t>(firstPickUp - 200),
       [&] {
         scene = dynamic_cast<FrameChoiceScene*>(app.CurrentScene());
         ASSERT_NE(scene, nullptr) << "the hub's door did not open frame choice";
         ASSERT_EQ(scene->Level(), 0);
         ASSERT_EQ(scene->Pictures().size(), 2u);
         ASSERT_EQ(scene->Frames().size(), 2u);
         // Both pictures lie centred on the pile, the square one (frame 1) on top.
         for (const FrameItem* item : scene->Pictures()) {
           const MMPoint at = item->Artist()->GetPosition();
           EXPECT_EQ(at.x, FrameChoiceLayout::kPileX - FrameChoiceLayout::kPictureWidth / 2);
           EXPECT_EQ(at.y, FrameChoiceLayout::kPileY - FrameChoiceLayout::kPictureHeight / 2);
         }
         EXPECT_GT(scene->Pictures()[1]->Artist()->GetLayer(), scene->Pictures()[0]->Artist()->GetLayer());
         EXPECT_EQ(scene->Pictures()[1]->RightFrame(), 1);
       }},
      {static_cast<std::uint32_t>(firstPickUp + 300),
       [&] {
         // The square picture is carried by its centre; its place is empty.
         ASSERT_EQ(scene->Dragged(), 1);
         EXPECT_NE(scene->Pictures()[1]->Artist()->IsHidden(), 0);
         const MMPoint sprite = scene->GetTracker()->Sprite()->GetPosition();
         EXPECT_EQ(sprite.x, FrameChoiceLayout::kPileX - FrameChoiceLayout::kPictureWidth / 2);
         EXPECT_EQ(sprite.y, FrameChoiceLayout::kPileY - FrameChoiceLayout::kPictureHeight / 2);
       }},
      {static_cast<std::uint32_t>(secondPickUp - 200),
       [&] {
         // A wrong frame: counted wrong, the picture back on the pile and out of every frame.
         EXPECT_EQ(CurrentProgress->GetWrong(2, 0), wrongFirst ? 1 : 0);
         EXPECT_EQ(scene->Dragged(), -1);
         EXPECT_EQ(scene->Pictures()[1]->Frame(), frames::kNoFrame);
         EXPECT_EQ(scene->Pictures()[1]->Artist()->IsHidden(), 0);
       }},
      {static_cast<std::uint32_t>(lastDrop + 300),
       [&] {
         // Both pictures in their frames, each at its frame's first slot (the next puzzle follows the
         // praise).
         ASSERT_EQ(app.CurrentScene(), scene);
         for (int k = 0; k < 2; ++k) {
           const FrameItem* item = scene->Pictures()[static_cast<std::size_t>(k)];
           EXPECT_EQ(item->Frame(), k);
           EXPECT_EQ(
               item->Artist()->GetPosition().x,
               FrameChoiceLayout::kFrameX + k * FrameChoiceLayout::kFrameStep + FrameChoiceLayout::kTargetX);
         }
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "F.DAT", 2, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FrameChoice, FrameChoiceTour,
    testing::Values(TourCase{"WrongFrameFirst", {}, "2,1,0,1"},
                    TourCase{"RightDropsOnly", {"on top of the pile", ": wrong"}, "2,0,0,1"}),
    [](const testing::TestParamInfo<TourCase>& info) { return std::string(info.param.name); });

}  // namespace
