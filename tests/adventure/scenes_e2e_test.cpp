// The title on the demo disc: the first scene fades in, exits change scenes through black, zone 55 goes back,
// the cursor follows the zones.
#include <gtest/gtest.h>

#include "adventure/media/media_texts.h"
#include "adventure/texts.h"
#include "adventure/world/zones.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_scene_records.h"
#include "platform/files/files.h"
#include "platform/process/termination.h"
#include "tests/adventure/expected_texts.h"
#include "tests/run_limits.h"
#include "title_run.h"

namespace {

using demo::vorrit::backdrop_colour;
using vorrit_test::TitleRun;
namespace dv = demo::vorrit;

// A spot of plain backdrop in every demo scene.
constexpr plat::Point kBackdropSpot{320, 400};

class Scenes : public ::testing::Test {
 protected:
  // As a member of the fixture it is built before a test's body and destroyed after it, so it
  // spans every TitleRun the test creates.
  testing_titles::RunWatchdog watchdog_{"an adventure scenes test"};
};

// Compares with a value-initialised colour, whose components are 0. An empty list counts as black.
bool IsBlack(const std::vector<plat::Rgb>& colours) {
  for (const plat::Rgb& c : colours) {
    if (c != plat::Rgb{}) return false;
  }
  return true;
}

// The fade is judged from the display's recorded palette changes, not from the final picture,
// because only the record shows the steps and their times.
TEST_F(Scenes, StartsAndFadesIntoTheFirstScene) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  EXPECT_EQ(run.scenes_shown, std::vector<int>{0});
  EXPECT_TRUE(run.BoxTexts().empty());
  EXPECT_EQ(run.game().current_scene(), 0);
  EXPECT_EQ(run.game().progress().Visits(0), 1);
  EXPECT_EQ(run.ShownColour(kBackdropSpot), backdrop_colour(dv::kTitleScene));

  // The backdrop entry rose in steps at least 15 ms apart, from almost black to its colour.
  std::vector<std::pair<std::uint32_t, plat::Rgb>> steps;
  for (const auto& change : run.display().changes) {
    // A list of 236 colours from entry 10 covers entries 10 to 245, leaving the fixed ten at each
    // end alone. Its colours[10] is therefore palette entry 20, which is followed here up to the
    // backdrop's colour. Changes of another extent are not fade steps and are left out.
    if (change.first == 10 && change.colours.size() == 236)
      steps.push_back({change.time_ms, change.colours[10]});
  }
  std::size_t first_dark = 0;
  while (first_dark < steps.size() && steps[first_dark].second != plat::Rgb{1, 1, 1}) ++first_dark;
  // This must stop the test when no dark step is found: the subtractions below would give 0, and
  // steps.back() needs a list that is not empty.
  ASSERT_LT(first_dark, steps.size()) << "the fade-in starts from components of 1";
  const plat::Rgb goal = backdrop_colour(dv::kTitleScene);
  // Between 6 and 59 steps are accepted, counting the dark one. Six steps have five gaps of at
  // least 15 ms, so the shortest accepted fade lasts 75 ms.
  EXPECT_GT(steps.size() - first_dark, 5u);
  EXPECT_LT(steps.size() - first_dark, 60u) << "the fade-in ends once the changeable entries arrive";
  for (std::size_t i = first_dark + 1; i < steps.size(); ++i) {
    EXPECT_GE(steps[i].first - steps[i - 1].first, 15u);
    // Blue stands for the whole colour here; it may stay level between two steps but must not
    // fall.
    EXPECT_GE(steps[i].second.b, steps[i - 1].second.b);
  }
  EXPECT_EQ(steps.back().second, goal);

  // The fixed colours were never touched.
  const plat::Palette fixed = plat::system_palette();
  for (int i : {0, 5, 9, 246, 250, 255}) EXPECT_EQ(run.display().palette()[i], fixed[i]) << i;
}

// The title's START is an exit in its mask, to the name card.
TEST_F(Scenes, AnExitFadesToBlackAndShowsTheNextScene) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  // The start has already recorded its own fade, so the search for black begins at the changes
  // made after this point.
  const std::size_t before = run.display().changes.size();
  run.ClickAt(dv::kTitleStartPoint, 3100);
  run.RunUntil(8000);

  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, dv::kTitleCardScene}));
  EXPECT_EQ(run.game().current_scene(), dv::kTitleCardScene);
  EXPECT_EQ(run.game().progress().Visits(dv::kTitleCardScene), 1);
  EXPECT_EQ(run.ShownColour({30, 300}), backdrop_colour(dv::kTitleCardScene));

  // Between the click and the new scene the palette went all the way to black.
  bool went_black = false;
  for (std::size_t i = before; i < run.display().changes.size(); ++i) {
    // One wholly black change anywhere in the range is enough. The palette has its colours back by
    // the time the run stops, so the end state could not show this.
    went_black = went_black || IsBlack(run.display().changes[i].colours);
  }
  EXPECT_TRUE(went_black);
}

// Zone 55 has no fixed target; it leads to the last location, which changes with each move. Going
// 0, 5, 22 makes it 5, and going back to 5 makes it 22, so using zone 55 twice swaps between the
// two scenes.
TEST_F(Scenes, ZoneFiftyFiveGoesBackToTheLastLocation) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  run.ExitTo(dv::kStreetScene, 3100);     // 0 -> 5
  run.ClickAt(dv::kStreetOnPoint, 8000);  // 5 -> 22
  run.RunUntil(12000);
  EXPECT_EQ(run.game().current_scene(), 22);
  EXPECT_EQ(run.game().last_location(), 5);
  run.ClickAt(dv::kHarbourBackPoint, 12100);  // back: 5
  run.RunUntil(16000);
  EXPECT_EQ(run.game().current_scene(), 5);
  EXPECT_EQ(run.game().previous_scene(), 22);
  // Coming back counts as a visit too: one from the exit out of scene 0 and one from zone 55.
  EXPECT_EQ(run.game().progress().Visits(5), 2);
  EXPECT_EQ(run.ShownColour(kBackdropSpot), backdrop_colour(dv::kStreetScene));
  // Scene 22 is now the last location, so zone 55 in scene 5 leads there.
  run.ClickAt(dv::kStreetBackPoint, 16100);
  run.RunUntil(20000);
  EXPECT_EQ(run.game().current_scene(), 22);
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5, 22, 5, 22}));
}

TEST_F(Scenes, AClickOnNoZoneChangesNothing) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  // Counted after the start's fade. A scene change would fade and so add palette changes, which
  // makes an equal count at 6000 ms a sign that none began.
  const std::size_t changes = run.display().changes.size();
  run.ClickAt(dv::kBlankPoint, 3100);
  run.RunUntil(6000);
  EXPECT_EQ(run.scenes_shown, std::vector<int>{0});
  EXPECT_EQ(run.display().changes.size(), changes);
}

TEST_F(Scenes, TheCursorFollowsTheZoneCursorTable) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  run.MoveTo(dv::kTitleStartPoint, 3100);
  EXPECT_EQ(run.LastCursorId(), vorrit::kCursorArrow) << "scene 0 leaves the cursor alone";
  run.ExitTo(dv::kStreetScene, 3200);
  run.RunUntil(8000);
  // The table below describes the zones of scene 5, so its cursors mean nothing in another scene.
  ASSERT_EQ(run.game().current_scene(), 5);
  struct Step {
    plat::Point at;
    int cursor;
  };
  const Step steps[] = {
      {dv::kStreetOnPoint, vorrit::kCursorExitRight},   // zone 22, right half
      {dv::kBlankPoint, vorrit::kCursorArrow},          // no zone
      {dv::kStreetBackPoint, vorrit::kCursorExitLeft},  // zone 55, left half
      {{700, 100}, vorrit::kCursorArrow},               // off the picture
  };
  // The run has already reached 8000 ms, so the moves are timed after that, each 200 ms behind the
  // one before. The cursor is read straight after MoveTo, with no further RunUntil.
  std::uint32_t t = 8100;
  for (const Step& step : steps) {
    run.MoveTo(step.at, t);
    EXPECT_EQ(run.LastCursorId(), step.cursor) << step.at.x << "," << step.at.y;
    t += 200;
  }
}

TEST_F(Scenes, ExitsToScenesThatDoNotExistDoNothing) {
  TitleRun run;
  // Scene 5's right-hand exit leads to scene 45, beyond the last scene.
  const datakit::adv::ZoneRect zones[] = {{420, 140, 620, 340, 45}};
  datakit::TempDir scratch;
  // The new mask has this one rectangle and replaces the whole file, so the scene's other zones
  // are gone as well. It covers the place of the usual exit to scene 22, which lets the same click
  // point be used below.
  const auto mask = datakit::adv::write_pcx(datakit::adv::zone_mask(zones));
  scratch.write("mask.pcx", mask);
  // A scene's folder and files carry ten times its number in three digits: scene 5 uses 050 and
  // scene 22 uses 220. The copy has to allow overwriting, since the disc already has this mask.
  std::filesystem::copy_file(scratch.path() / "mask.pcx", run.paths.disc / "tsl050" / "mask050.pcx",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(run.game().Create());
  run.ExitTo(dv::kStreetScene, 3000);
  run.RunUntil(7000);
  ASSERT_EQ(run.game().current_scene(), 5);
  // Taken once scene 5 is fully shown, so that its own fade is not counted against the click.
  const std::size_t changes = run.display().changes.size();
  run.ClickAt(dv::kStreetOnPoint, 7100);
  run.RunUntil(10000);
  EXPECT_EQ(run.game().current_scene(), 5);
  EXPECT_FALSE(run.game().destroyed());
  EXPECT_EQ(run.display().changes.size(), changes);
  EXPECT_EQ(run.game().progress().Visits(5), 1);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST_F(Scenes, AMaskThatFailsToLoadLeavesNoZonesOfTheSceneBefore) {
  TitleRun run;
  // The mask goes before the title is created, while scene 22 is still two moves away. Its loss
  // must be met on entering that scene and must not end the program.
  std::filesystem::remove(run.paths.disc / "tsl220" / "mask220.pcx");
  ASSERT_TRUE(run.game().Create());
  run.ExitTo(dv::kStreetScene, 3000);     // 0 -> 5
  run.ClickAt(dv::kStreetOnPoint, 7000);  // 5 -> 22, whose mask is missing
  run.RunUntil(11000);
  ASSERT_EQ(run.game().current_scene(), 22);
  // A failed picture is told in two boxes, first the general words and then the file's name. The
  // scene is entered all the same.
  EXPECT_EQ(run.BoxTexts(), (std::vector<std::string>{"Can't open this .pcx file",
                                                      expected::MaskMissing("tsl220\\mask220.pcx")}));
  // Where scene 5 had its exit to 22, scene 22 now has nothing.
  run.ClickAt(dv::kStreetOnPoint, 11100);
  run.ClickAt(dv::kStreetBackPoint, 12200);
  run.RunUntil(15000);
  EXPECT_EQ(run.game().current_scene(), 22);
  // Had the zones of scene 5 stayed, the click on its way back would lead to scene 5 and lengthen
  // this list.
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5, 22}));
  EXPECT_FALSE(run.game().destroyed());
}

// A scene whose record file is missing or damaged ends the program with the title's message, and the message
// names the file, whichever scene it is.
TEST_F(Scenes, ARecordFileThatCannotBeReadIsNamed) {
  // Each case names its scene, its file and the words expected. The two cut files differ in where
  // the half falls: one inside the body of a record, the other where no complete record follows.
  const struct {
    const char* what;
    int scene;
    const char* file;
    bool remove;  // else cut in half
    std::string said;
  } cases[] = {
      {"the street's removed", 5, "tsl050/tsl050.DAT", true, expected::kCannotOpenScript},
      {"the street's cut in half", 5, "tsl050/tsl050.DAT", false,
       "This script file is damaged: a record of type 20 runs past the end."},
      {"the stamps' removed", 7, "tsl070/tsl070.DAT", true, expected::kCannotOpenScript},
      {"the menu's cut in half", 38, "tsl380/tsl380.DAT", false,
       "This script file is damaged: it has no end record."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    // The title starts with the disc whole and the file is spoiled afterwards, so the failure
    // belongs to entering the scene and not to the start.
    ASSERT_TRUE(run.Start());
    const std::filesystem::path file = run.paths.disc / c.file;
    if (c.remove) {
      ASSERT_TRUE(std::filesystem::remove(file));
    } else {
      std::vector<std::uint8_t> bytes = datakit::read_file(file);
      bytes.resize(bytes.size() / 2);
      ASSERT_EQ(plat::write_file_atomic(file.string(), bytes), plat::FileError::None);
    }
    run.ExitTo(c.scene, 3100);
    run.RunUntil(8000);
    EXPECT_TRUE(run.game().destroyed());
    // Tells this end apart from a close by the player, which also leaves the game destroyed.
    EXPECT_TRUE(run.game().ended_by_error());
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{c.said + "\n" + file.string()});
  }
}

TEST_F(Scenes, PicturesShorterThanTheScreenLeaveNothingOfTheSceneBefore) {
  TitleRun run;
  // Scene 22's background and mask have only their top 100 rows; below them scene 5 had its exits.
  datakit::adv::IndexedPicture short_picture(640, 100, dv::kBackdropIndex);
  short_picture.palette = datakit::adv::ramp_palette(22);
  // The same picture serves as background and as mask. Its 100 rows end above both the backdrop
  // spot at row 400 and the exits of scene 5, so whatever is found there would be left over from
  // the scene before.
  for (const char* name : {"scrn220.pcx", "mask220.pcx"}) {
    ASSERT_EQ(plat::write_file_atomic((run.paths.disc / "tsl220" / name).string(),
                                      datakit::adv::write_pcx(short_picture)),
              plat::FileError::None);
  }
  ASSERT_TRUE(run.game().Create());
  run.ExitTo(dv::kStreetScene, 3000);     // 0 -> 5
  run.ClickAt(dv::kStreetOnPoint, 7000);  // 5 -> 22
  run.RunUntil(11000);
  ASSERT_EQ(run.game().current_scene(), 22);
  // A picture with too few rows is accepted without a message; the rest of the screen and of the
  // mask is blanked.
  EXPECT_TRUE(run.BoxTexts().empty());
  EXPECT_EQ(run.ShownColour(kBackdropSpot), plat::Rgb{}) << "below the picture the screen is blank";
  // Where scene 5 had its exits, scene 22 has nothing.
  run.ClickAt(dv::kStreetOnPoint, 11100);
  run.ClickAt(dv::kStreetBackPoint, 12200);
  run.RunUntil(15000);
  EXPECT_EQ(run.scenes_shown, (std::vector<int>{0, 5, 22}));
}

TEST_F(Scenes, ClosingAsksFirst) {
  // Each answer needs a run of its own, because Yes ends the game.
  for (plat::Answer answer : {plat::Answer::No, plat::Answer::Yes}) {
    TitleRun run;
    ASSERT_TRUE(run.Start());
    // The answer is queued before the close event is scheduled, so it is waiting when the question
    // appears.
    run.headless().queue_answer(answer);
    plat::Event close;
    close.type = plat::EventType::Close;
    run.headless().schedule(3100, close);
    run.RunUntil(4000);
    // On the title no game is going on: nothing is lost by leaving, and the question says nothing of saving.
    ASSERT_EQ(run.BoxTexts(), std::vector<std::string>{expected::kCloseQuestionNoGame});
    EXPECT_EQ(run.headless().boxes()[0].first.caption, expected::kQuestionCaption);
    EXPECT_EQ(run.game().destroyed(), answer == plat::Answer::Yes);
  }
}

// SIGTERM or SIGINT end the program as a close that asks nothing; the shutdown still closes the sound device.
TEST_F(Scenes, ATerminationRequestClosesWithoutTheQuestion) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  // Checked first, so that finding the device closed at the end shows the shutdown closed it.
  ASSERT_TRUE(run.headless().wave_out().is_open());
  plat::request_termination();
  run.RunUntil(4000);
  EXPECT_TRUE(run.BoxTexts().empty());
  EXPECT_TRUE(run.game().destroyed());
  EXPECT_FALSE(run.headless().wave_out().is_open());
}

TEST_F(Scenes, PictureNamesCannotLeaveTheDisc) {
  TitleRun run;
  // A picture beside the disc, and scene 5 naming it through "..".
  std::filesystem::copy_file(run.paths.disc / "tsl050" / "scrn050.pcx",
                             run.paths.disc.parent_path() / "secret.pcx");
  // From the folder tsl050 the background's name climbs to the folder that holds the disc, where
  // the copy really exists, so it is refused for its place and not for being missing. The mask's
  // name also uses "..", but ends up inside the disc and raises no message.
  const auto records = datakit::adv::SceneRecordWriter()
                           .background("..\\..\\secret.pcx")
                           .mask("..\\tsl050\\mask050.pcx")
                           .end()
                           .bytes();
  datakit::TempDir scratch;
  std::filesystem::copy_file(scratch.write("records", records), run.paths.disc / "tsl050" / "tsl050.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(run.game().Create());
  run.ExitTo(dv::kStreetScene, 3000);
  run.RunUntil(7000);
  // The scene is entered without its background: the refusal is handled like a picture that cannot
  // be opened.
  EXPECT_EQ(run.game().current_scene(), 5);
  // The first visit's greeting then asks for command 183, which these records lack: nothing plays, and
  // nothing more is told.
  EXPECT_EQ(run.BoxTexts(),
            (std::vector<std::string>{"Can't open this .pcx file",
                                      expected::BackgroundMissing("tsl050\\..\\..\\secret.pcx")}));
  EXPECT_EQ(run.ShownColour(kBackdropSpot), plat::Rgb{})
      << "nothing of the picture outside the disc is shown";
}

TEST_F(Scenes, PageFilesAreWrittenWholeIntoTheRunsOwnPagesFolder) {
  TitleRun run;
  ASSERT_TRUE(run.game().Create());
  std::vector<std::uint8_t> page(600 * 350, 77);
  ASSERT_EQ(run.game().WritePageBmp("SCRATCH3.TMP", page), plat::FileError::None);
  const std::filesystem::path pages = run.game().pages_dir();
  EXPECT_EQ(pages.parent_path(), run.paths.install) << "in the installation folder";
  const auto written = datakit::read_file(pages / "SCRATCH3.TMP");
  // A BMP with 256 colours has 14 + 40 + 1024 = 1078 bytes before its pixels, and 600 * 350 adds
  // 210000. Rows of 600 bytes need no padding, as 600 is a multiple of 4.
  ASSERT_EQ(written.size(), 211078u);
  EXPECT_EQ(written[1078], 77);
  EXPECT_TRUE(run.BoxTexts().empty());

  // A page name may not contain a folder, whether it leads up or down. Each refusal is both
  // returned to the caller and told in a box.
  EXPECT_EQ(run.game().WritePageBmp("..\\SCRATCH4.TMP", page), plat::FileError::InvalidName);
  EXPECT_EQ(run.game().WritePageBmp("nofolder\\SCRATCH5.TMP", page), plat::FileError::InvalidName);
  EXPECT_EQ(
      run.BoxTexts(),
      (std::vector<std::string>{
          "CAN'T OPEN THIS FILE!!!\n..\\SCRATCH4.TMP: invalid name.\nThis painting cannot be kept.",
          "CAN'T OPEN THIS FILE!!!\nnofolder\\SCRATCH5.TMP: invalid name.\nThis painting cannot be kept."}));
  // One step up from the pages folder is the installation folder, so a file written through "..",
  // had the name been accepted, would be here.
  EXPECT_FALSE(std::filesystem::exists(run.paths.install / "SCRATCH4.TMP"));
}

TEST_F(Scenes, ABlitNarrowerThanFourPixelsCopiesFour) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  const plat::Point spot{100, 400};
  // Clears ten pixels on the screen while the picture behind it keeps the backdrop, so any pixel
  // the blit copies can be told from one it leaves.
  run.display().fill({spot.x, spot.y, spot.x + 10, spot.y + 1}, 0);
  run.game().BlitRect(spot.x, spot.y, 1, 1, spot.x, spot.y);
  const auto& screen = run.display().screen();
  // The screen is one array with 640 bytes to a row, so row 400 starts at 256000. Pixels 256100 to
  // 256103 must be copied and 256104 must still be 0.
  const std::size_t row = static_cast<std::size_t>(spot.y) * 640;
  for (int x = spot.x; x < spot.x + 4; ++x) EXPECT_EQ(screen[row + x], dv::kBackdropIndex) << x;
  EXPECT_EQ(screen[row + spot.x + 4], 0);
}

TEST_F(Scenes, ShowPictureFadesToANamedPicture) {
  TitleRun run;
  ASSERT_TRUE(run.Start());
  // The name is in capitals with a backslash, although other tests reach the same file as
  // tsl220/scrn220.pcx, so neither may matter in finding it. The colour is checked without running
  // further: the fade is over when the call returns.
  ASSERT_TRUE(run.game().ShowPicture("TSL220\\SCRN220.PCX", true));
  EXPECT_EQ(run.ShownColour(kBackdropSpot), backdrop_colour(dv::kHarbourScene));
  // A missing picture makes the call answer false after two boxes, the second of which does not
  // name the file, unlike the messages for a scene's own pictures.
  EXPECT_FALSE(run.game().ShowPicture("tsl220\\nothing.pcx", false));
  EXPECT_EQ(run.BoxTexts(), (std::vector<std::string>{"Can't open this .pcx file", "error"}));
}

}  // namespace
