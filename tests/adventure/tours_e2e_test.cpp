// The demo disc's walk-throughs, each run by the program itself: from the title by the scenes' exits into
// its game, through to the game's end, a save from the menu and out through goodbye.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "adventure/saves/progress_fields.h"
#include "datakit/temp_dir.h"
#include "demo/vorrit/vorrit_demo_creative.h"
#include "demo/vorrit/vorrit_demo_disc.h"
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

TEST(Tours, EachGameIsPlayedToItsEndSavedAndLeftThroughGoodbye) {
  const struct {
    const char* game;
    std::vector<int> scenes;  // shown on the way
    int offset, value;        // a word of the saved progress that only the game's end sets
  } cases[] = {
      {"scrapbook", {dv::kScrapbookScene, dv::kDecoratingScene}, 116 + 2 * dv::kDecoratingScene, 1},
      {"flags", {dv::kFlagChoiceScene, dv::kFlagsScene}, 116 + 2 * dv::kFlagsScene, 1},
      {"stamps", {dv::kStampsScene}, 72 + 2 * 12, 1},
      {"postcard", {dv::kPostOfficeScene, dv::kPostcardScene}, 38, 1},
  };
  for (const auto& c : cases) {
    datakit::TempDir dir;
    dv::DemoPaths paths;
    std::string error;
    ASSERT_TRUE(dv::build_demo(dir.path() / "demo", paths, error)) << error;
    const fs::path script = dir.path() / "demo" / "tours" / (std::string(c.game) + ".script");
    ASSERT_TRUE(fs::exists(script)) << c.game;
    const fs::path shots = dir.path() / "shots";
    // The end time only stops a walk that went astray; a walk that ends well is gone long before.
    const std::string command = "timeout " + std::to_string(testing_titles::kRunRealTimeLimit.count()) +
                                " '" + VORRIT_PROGRAM + "' --headless --disc '" + paths.disc.string() +
                                "' --config-dir '" + paths.config.string() + "' --script '" +
                                script.string() + "' --screenshot '" + shots.string() +
                                "' --until 1800000 2>'" + (dir.path() / "boxes.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.game;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.game;
    for (int scene : c.scenes) {
      const std::string shot = "scene-" + std::string(scene < 10 ? "0" : "") + std::to_string(scene) + ".png";
      EXPECT_TRUE(fs::exists(shots / shot)) << c.game << " reached scene " << scene;
    }
    EXPECT_TRUE(fs::exists(shots / "scene-13.png")) << c.game << " said goodbye";
    // The only box on the way is the question before printing.
    const auto boxes = datakit::read_file(dir.path() / "boxes.txt");
    const std::string said(boxes.begin(), boxes.end());
    std::size_t count = 0;
    for (std::size_t at = said.find("message box"); at != std::string::npos;
         at = said.find("message box", at + 1))
      ++count;
    const bool prints = c.game == std::string("scrapbook") || c.game == std::string("postcard");
    EXPECT_EQ(count, prints ? 1u : 0u) << c.game << ": " << said;
    const auto save = datakit::read_file(paths.install / "0.sav");
    ASSERT_GE(save.size(), std::size_t{242}) << c.game << " saved";
    EXPECT_EQ(Word(save, c.offset), c.value) << c.game;
    EXPECT_EQ(Word(save, vorrit::kResumeSceneOffset),
              c.game == std::string("postcard") ? dv::kPostOfficeScene : dv::kStreetScene)
        << c.game;
    if (c.game == std::string("scrapbook")) {
      // Page 2 (file 5, the right page of the second spread) as the walk left it: the box filled with the
      // mixed orange, the paper round it white.
      const auto page = SavedPage(save, 5);
      EXPECT_EQ(PagePixel(page, 382, 188), 205);
      EXPECT_EQ(PagePixel(page, 82, 318), 158);
    }
  }
}

}  // namespace
