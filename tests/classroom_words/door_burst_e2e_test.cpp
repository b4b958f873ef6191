// A door of the hub clicked three times 50 ms apart, as a hurried child clicks: the first click opens the
// door, the second cuts the hub's line short, and the third, made on the same spot as the activity opens,
// belongs to the door, not to the button of the activity that lies under it. The walk through the activity
// then counts only the answers it gives.
#include <functional>
#include <string>
#include <utility>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/general_store/general_store_scene.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/words/lumora_demo_general_store.h"
#include "demo/lumora/words/lumora_demo_story_reader.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

struct DoorBurstCase {
  const char* name;
  std::function<std::pair<std::string, std::string>()> walk;
  int slot;
  int group;
  const char* firstAnswer;  // a word of the walk's line of its first answer
  const char* file;
  const char* expected;  // the walk's own counts on its group at level 0
};

class DoorBurst : public testing::TestWithParam<DoorBurstCase> {};

TEST_P(DoorBurst, TheLaterClicksAreTheDoorsAndTheActivityCountsOnlyTheWalksAnswers) {
  const DoorBurstCase& c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  const std::string walk = c.walk().second;
  const int door = title_script::TimeOf(walk, "the door of slot");
  const int firstAnswer = title_script::TimeOf(walk, c.firstAnswer);
  ASSERT_GT(door, 0);
  ASSERT_GT(firstAnswer, door + 1000);
  const int x = demo::lumora::door_x(c.slot) + 10, y = demo::lumora::door_y(c.slot) + 10;
  auto& app =
      run.Make(title_script::Edit(
                   walk, {}, {title_script::Click(door + 50, x, y), title_script::Click(door + 100, x, y)}),
               60000);
  const auto checkedAt = static_cast<std::uint32_t>(firstAnswer - 100);
  app.checks.emplace_back(checkedAt, [&] {
    ASSERT_EQ(app.CurrentScene(), SceneAt(c.slot));
    EXPECT_EQ(CurrentProgress->GetRight(c.group, 0), 0);
    EXPECT_EQ(CurrentProgress->GetWrong(c.group, 0), 0);
  });
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / c.file, c.group, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, DoorBurst,
    testing::Values(DoorBurstCase{"StoryReader", demo::lumora::story_reader_tour, kStoryReaderSlot,
                                  StoryReaderScene::kProgressGroup, "a word button", "R.DAT", "1,1,0,1"},
                    DoorBurstCase{"GeneralStore", demo::lumora::general_store_tour, kGeneralStoreSlot,
                                  GeneralStoreScene::kProgressGroup, "wrong", "S.DAT", "2,1,0,1"}),
    [](const testing::TestParamInfo<DoorBurstCase>& info) { return std::string(info.param.name); });

}  // namespace
