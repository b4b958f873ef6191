// The demo disc's walk-throughs, each run by the program itself: from the title by the scenes' exits into
// its game, through to the game's end, a save from the menu and out through goodbye, leaving the mark of the
// game's end in the save; loaded back, the game is as the walk left it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "adventure/saves/progress_fields.h"
#include "adventure/story/items_bar.h"
#include "datakit/temp_dir.h"
#include "demo/vorrit/vorrit_demo_activities.h"
#include "demo/vorrit/vorrit_demo_creative.h"
#include "demo/vorrit/vorrit_demo_disc.h"
#include "demo/vorrit/vorrit_demo_items.h"
#include "media_scene.h"
#include "platform/files/files.h"
#include "tests/run_limits.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;

// Page n of a save, unpacked here apart from the title's own code; empty when the file is short.
std::vector<std::uint8_t> SavedPage(const std::vector<std::uint8_t>& save, int n) {
  std::size_t at = 282;
  const auto size = [&](int i) {
    const std::size_t s = 242 + 4 * static_cast<std::size_t>(i);
    return static_cast<std::size_t>(save[s] | save[s + 1] << 8 | save[s + 2] << 16 | save[s + 3] << 24);
  };
  if (save.size() < 282) return {};
  for (int i = 0; i < n; ++i) at += size(i);
  const std::size_t end = at + size(n);
  std::vector<std::uint8_t> out;
  while (at + 1 < end && end <= save.size()) {
    const int c = static_cast<std::int8_t>(save[at]);
    if (c >= 0) {
      out.insert(out.end(), save.begin() + static_cast<long>(at + 1),
                 save.begin() + static_cast<long>(at + 2 + c));
      at += 2 + static_cast<std::size_t>(c);
    } else {
      out.insert(out.end(), static_cast<std::size_t>(1 - c), save[at + 1]);
      at += 2;
    }
  }
  return out;
}

int PagePixel(const std::vector<std::uint8_t>& page, int x, int y) {
  const std::size_t at = 1078 + static_cast<std::size_t>(349 - y) * 600 + x;
  return at < page.size() ? page[at] : -1;
}

int Word(const std::vector<std::uint8_t>& save, int offset) {
  return static_cast<std::int16_t>(save.at(static_cast<std::size_t>(offset)) |
                                   save.at(static_cast<std::size_t>(offset) + 1) << 8);
}

struct Walk {
  const char* game;
  std::vector<int> scenes;  // shown on the way
  int offset, value;        // a word of the saved progress that only the game's end sets
  bool prints;              // the walk prints: the question before printing is its only box
  int resume;               // the scene the save resumes in
  // The bar once the save is loaded back.
  std::array<std::int16_t, 5> bar = {-1, -1, -1, -1, -1};
};

void PrintTo(const Walk& walk, std::ostream* out) {
  *out << walk.game;
}

// Every walk-through of the demo disc, each on a fresh disc.
const Walk kWalks[] = {
    {"scrapbook",
     {dv::kScrapbookScene, dv::kDecoratingScene},
     116 + 2 * dv::kDecoratingScene,
     1,
     true,
     dv::kStreetScene},
    {"flags", {dv::kFlagChoiceScene, dv::kFlagsScene}, 116 + 2 * dv::kFlagsScene, 1, false, dv::kStreetScene},
    {"stamps", {dv::kStampsScene}, 72 + 2 * 12, 1, false, dv::kStreetScene, {12, -1, -1, -1, -1}},
    {"postcard", {dv::kPostOfficeScene, dv::kPostcardScene}, 38, 1, true, dv::kPostOfficeScene},
    // The pair of rugs found.
    {"rugs", {dv::kHallScene, dv::kRugsScene}, 54, 2, false, dv::kHallScene},
    // The suitcases' three stages entered (visits of their scene), the cards' suitcase reached.
    {"suitcases", {dv::kRoomScene, dv::kCardsScene, dv::kBagsScene}, 188, 3, false, dv::kStreetScene},
    {"cards", {dv::kRoomScene, dv::kCardsScene, dv::kBagsScene}, 188, 1, false, dv::kStreetScene},
    // The plate chosen, and carried on.
    {"plates",
     {dv::kKitchenScene, dv::kDishesScene},
     108,
     103,
     false,
     dv::kKitchenScene,
     {4, -1, -1, -1, -1}},
    // The set dealt (a visit of the dressing scene, which takes no screenshot of its own).
    {"clothing", {}, 128, 1, false, dv::kStreetScene},
};

class Tours : public ::testing::TestWithParam<Walk> {};

void CharAt(vorrit_test::TitleRun& run, std::uint8_t ch, std::uint32_t time_ms) {
  plat::Event key;
  key.type = plat::EventType::Char;
  key.ch = ch;
  run.headless().schedule(time_ms, key);
}

// A fresh run on its own demo disc with `save` as slot 0: the title, the name "ab" the walks type, the menu
// and LOAD, and a few seconds in the scene it resumes in.
void LoadBack(vorrit_test::TitleRun& run, const std::vector<std::uint8_t>& save) {
  ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), save), plat::FileError::None);
  ASSERT_TRUE(run.Start());
  CharAt(run, 13, 3100);
  CharAt(run, 'a', 6100);
  CharAt(run, 'b', 6300);
  CharAt(run, 13, 6600);
  run.RunUntil(9500);
  ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.ClickAt(dv::kMenuLoadPoint, 9600);
  run.RunUntil(18000);
}

TEST_P(Tours, EachGameIsPlayedToItsEndSavedLeftThroughGoodbyeAndLoadsBack) {
  const Walk& c = GetParam();
  datakit::TempDir dir;
  dv::DemoPaths paths;
  std::string error;
  ASSERT_TRUE(dv::build_demo(dir.path() / "demo", paths, error)) << error;
  const fs::path script = dir.path() / "demo" / "tours" / (std::string(c.game) + ".script");
  ASSERT_TRUE(fs::exists(script));
  const fs::path shots = dir.path() / "shots";
  // The end time only stops a walk that went astray; a walk that ends well is gone long before.
  const std::string command = "timeout " + std::to_string(testing_titles::kRunRealTimeLimit.count()) + " '" +
                              VORRIT_PROGRAM + "' --headless --disc '" + paths.disc.string() +
                              "' --config-dir '" + paths.config.string() + "' --script '" + script.string() +
                              "' --screenshot '" + shots.string() + "' --until 1800000 2>'" +
                              (dir.path() / "boxes.txt").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int scene : c.scenes) {
    const std::string shot = "scene-" + std::string(scene < 10 ? "0" : "") + std::to_string(scene) + ".png";
    EXPECT_TRUE(fs::exists(shots / shot)) << "reached scene " << scene;
  }
  EXPECT_TRUE(fs::exists(shots / "scene-13.png")) << "said goodbye";
  const auto boxes = datakit::read_file(dir.path() / "boxes.txt");
  const std::string said(boxes.begin(), boxes.end());
  std::size_t count = 0;
  for (std::size_t at = said.find("message box"); at != std::string::npos;
       at = said.find("message box", at + 1))
    ++count;
  EXPECT_EQ(count, c.prints ? 1u : 0u) << said;
  const auto save = datakit::read_file(paths.install / "0.sav");
  ASSERT_GE(save.size(), std::size_t{242}) << "nothing saved";
  EXPECT_EQ(Word(save, c.offset), c.value);
  EXPECT_EQ(Word(save, vorrit::kResumeSceneOffset), c.resume);
  if (c.game == std::string("scrapbook")) {
    // Page 2 (file 5, the right page of the second spread) as the walk left it: the box filled with the
    // mixed orange, the paper round it white.
    const auto page = SavedPage(save, 5);
    EXPECT_EQ(PagePixel(page, 382, 188), 205);
    EXPECT_EQ(PagePixel(page, 82, 318), 158);
  }

  // Loaded back, the game is where the walk left it, with what it carried in the bar, each item in its
  // picture, and nothing to tell.
  vorrit_test::TitleRun run;
  LoadBack(run, save);
  EXPECT_EQ(run.game().current_scene(), c.resume);
  EXPECT_EQ(run.game().item_spots(), c.bar);
  for (int spot = 0; spot < 5; ++spot) {
    const int item = c.bar[static_cast<std::size_t>(spot)];
    if (item < 0) continue;
    const plat::Point at = vorrit::SpotPosition(spot);
    EXPECT_EQ(vorrit_test::ScreenAt(run, at.x + 20, at.y + 20), dv::bar_item_colour(item)) << "item " << item;
  }
  EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
}

INSTANTIATE_TEST_SUITE_P(Walks, Tours, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.game); });

}  // namespace
