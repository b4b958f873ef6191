// The flag game and the stamps on the demo disc: carrying flags to their countries in the three modes, and
// dragging the five stamps to their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "creative_scene.h"
#include "datakit/adventure/save_writer.h"
#include "platform/files/files.h"
#include "story_scene.h"

namespace {

namespace dv = demo::vorrit;
using vorrit_test::BackAt;
using vorrit_test::BackgroundAt;
using vorrit_test::MaskValue;
using vorrit_test::OpenLog;
using vorrit_test::TitleRun;

// Where flag f was dealt: the top-left corner of its place, found by the zone the deal gave the place.
plat::Point FlagPlace(TitleRun& run, int f) {
  const auto& mask = run.game().mask();
  const auto it = std::ranges::find(mask, static_cast<std::uint8_t>(128 + f));
  EXPECT_NE(it, mask.end()) << "flag " << f << " has a place";
  const auto at = static_cast<int>(it - mask.begin());
  return {at % 640 - 2, at / 640 - 2};
}
plat::Point Inside(plat::Point place) {
  return {place.x + 10, place.y + 10};
}

int NameClips(const OpenLog& log) {
  return static_cast<int>(std::ranges::count(log.names, std::string("tsl330\\say.zav")));
}

void ToFlags(TitleRun& run, int mode_button) {
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kFlagChoiceScene, 3000);
  run.Click(dv::kFlagModePoints[mode_button]);
  run.RunUntil(run.now() + 3000);
  ASSERT_EQ(run.game().current_scene(), dv::kFlagsScene);
}

TEST(Flags, EachModeDealsItsOwnFlagsAndOnlyTheThirdIsSilent) {
  const struct {
    int button, mode;
    bool names;
  } cases[] = {{0, 1, true}, {1, 2, true}, {2, 4, false}};
  for (const auto& c : cases) {
    TitleRun run;
    OpenLog log;
    log.Attach(run);
    ToFlags(run, c.button);
    EXPECT_EQ(run.game().flag_game_mode(), c.mode);
    EXPECT_EQ(log.Opened("tsl330\\scrn330a.pcx"), c.mode != 1) << "the map of mode " << c.mode;
    for (int f = 0; f < 19; ++f) {
      const plat::Point place = FlagPlace(run, f);
      // Each mode's flags carry their stripe lower down the sheet's cell.
      const int stripe = 12 + 4 * c.button + 2;
      EXPECT_EQ(BackgroundAt(run, {place.x + 10, place.y + stripe}), 255)
          << "flag " << f << ", mode " << c.mode;
      EXPECT_EQ(BackgroundAt(run, {place.x + 10, place.y + 2}), dv::kFlagColour + f);
    }
    const int names_before = NameClips(log);
    run.Click(Inside(FlagPlace(run, 4)));
    EXPECT_EQ(run.game().creative().flags.carried, 4);
    EXPECT_EQ(NameClips(log) - names_before, c.names ? 1 : 0) << "mode " << c.mode;
    EXPECT_TRUE(run.BoxTexts().empty());
  }
}

TEST(Flags, AWrongCountryKeepsTheFlagAndASecondPickReturnsTheFirst) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  ToFlags(run, 0);
  const auto& flags = run.game().creative().flags;
  const plat::Point first = FlagPlace(run, 3), second = FlagPlace(run, 7);
  run.Click(Inside(first));
  ASSERT_EQ(flags.carried, 3);
  EXPECT_EQ(BackgroundAt(run, Inside(first)), 20) << "the place is empty while the flag is carried";

  const std::size_t opened = log.names.size();
  run.Click(dv::country_point(5));
  EXPECT_EQ(flags.carried, 3);
  EXPECT_EQ(flags.state[3], 1);
  const bool wrong_clip = std::any_of(log.names.begin() + static_cast<long>(opened), log.names.end(),
                                      [](const std::string& n) { return n.rfind("tsl400\\neg", 0) == 0; });
  EXPECT_TRUE(wrong_clip) << "a wrong answer says so";

  run.Click(Inside(second));
  EXPECT_EQ(flags.carried, 7);
  EXPECT_EQ(flags.state[3], 0);
  EXPECT_EQ(BackgroundAt(run, Inside(first)), dv::kFlagColour + 3) << "the first flag is back at its place";
  EXPECT_EQ(MaskValue(run, Inside(first)), 128 + 3);

  const plat::Point country = dv::country_point(7);
  run.Click(country);
  // Its country's picture and spoken clip, one of two pairs.
  EXPECT_TRUE(log.Opened("tsl330\\ffbelg1.zav") != log.Opened("tsl330\\ffbelg2.zav"));
  EXPECT_EQ(log.Opened("tsl330\\ffbelg1.zav"), log.Opened("tsl330\\233_66a.zav"));
  EXPECT_EQ(log.Opened("tsl330\\ffbelg2.zav"), log.Opened("tsl330\\233_66b.zav"));
  EXPECT_EQ(flags.carried, -1);
  EXPECT_EQ(flags.state[7], 2);
  // The flag lies where it was held (its stripe shows), and its place stays empty for good.
  EXPECT_EQ(BackgroundAt(run, {country.x, country.y - 20 + 14}), 255);
  const std::vector<std::uint8_t> before = run.game().background();
  run.Click(Inside(second));
  EXPECT_EQ(flags.carried, -1) << "a placed flag is not taken again";
  EXPECT_EQ(run.game().background(), before);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST(Flags, AllNineteenPlacedEndTheGame) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  ToFlags(run, 2);
  for (int f = 0; f < 19; ++f) {
    EXPECT_FALSE(log.Opened("tsl330\\done.zav")) << "before flag " << f;
    run.Click(Inside(FlagPlace(run, f)));
    run.Click(dv::country_point(f));
  }
  EXPECT_TRUE(std::ranges::all_of(run.game().creative().flags.state, [](int s) { return s == 2; }));
  EXPECT_TRUE(log.Opened("tsl330\\done.zav")) << "the closing clip played";
  EXPECT_TRUE(run.BoxTexts().empty());
}

// Drags stamp i: a click on it, optionally a click somewhere wrong, then a click on its own place.
void DragStamp(TitleRun& run, int i, bool wrong_first) {
  std::uint32_t t = run.now() + 100;
  const plat::Point p = dv::kStampPlaces[static_cast<std::size_t>(i)];
  run.ScheduleClick({p.x + 5, p.y + 5}, t);
  if (wrong_first) run.ScheduleClick({320, 300}, t += 500);
  const plat::Point target = dv::kStampTargets[static_cast<std::size_t>(i)];
  vorrit_test::MoveLater(run, {target.x + 10, target.y + 5}, t += 500);
  run.ScheduleClick({target.x + 20, target.y + 15}, t += 500);
  run.RunUntil(t + 1500);
}

TEST(Stamps, FiveDropsCompleteTheFirstCollection) {
  TitleRun run;
  OpenLog log;
  log.Attach(run);
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kStampsScene, 3000);
  ASSERT_EQ(run.game().current_scene(), dv::kStampsScene);
  const auto& progress = run.game().progress();
  for (int i = 0; i < 5; ++i) {
    const std::size_t opened = log.names.size();
    DragStamp(run, i, i == 0);
    EXPECT_EQ(progress.Word(23 + 2 * i), 1) << "stamp " << i;
    const plat::Point target = dv::kStampTargets[static_cast<std::size_t>(i)];
    EXPECT_EQ(BackgroundAt(run, {target.x + 3, target.y + 3}), 100 + 20 * i)
        << "stamp " << i << " on its place";
    const plat::Point from = dv::kStampPlaces[static_cast<std::size_t>(i)];
    EXPECT_NE(BackgroundAt(run, {from.x + 3, from.y + 3}), 100 + 20 * i)
        << "stamp " << i << " left the table";
    const bool refused = std::any_of(log.names.begin() + static_cast<long>(opened), log.names.end(),
                                     [](const std::string& n) { return n == "tsl070\\no.zav"; });
    EXPECT_EQ(refused, i == 0) << "a drop on the wrong place is refused";
    if (i < 4) {
      EXPECT_EQ(progress.Item(12), 0);
      EXPECT_EQ(MaskValue(run, {target.x + 5, target.y + 5}), 196 + i);
    }
  }
  EXPECT_EQ(progress.Item(12), 1);
  EXPECT_EQ(progress.Word(20), 1);
  for (int b = 62; b <= 66; ++b) EXPECT_EQ(progress.Byte(b), 1) << "byte " << b;
  EXPECT_TRUE(log.Opened("tsl400\\399_80c.zav")) << "the guide speaks";
  const plat::Point first_target = dv::kStampTargets[0];
  EXPECT_EQ(MaskValue(run, {first_target.x + 5, first_target.y + 5}), 0) << "the finished page's mask";
  EXPECT_EQ(MaskValue(run, dv::kStampsBackPoint), 55);
  EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
}

}  // namespace

namespace {

// The size a stamp is held by comes from the scene's records; one that cannot be held is taken from the
// stamp's own picture.
TEST(Stamps, ASizeThatCannotBeHeldTakesThePicturesSize) {
  TitleRun run;
  datakit::adv::SceneRecordWriter records;
  records.background("scrn070.pcx").mask("mask070.pcx");
  const std::pair<int, int> sizes[] = {{0, 0}, {2000, 30}, {40, -5}, {641, 481}, {40, 30}};
  for (int i = 0; i < 5; ++i) {
    const plat::Point p = dv::kStampPlaces[static_cast<std::size_t>(i)];
    records.clip({.slot = static_cast<std::int16_t>(96 + i),
                  .name = "stamp" + std::to_string(i) + ".zav",
                  .x = static_cast<std::int16_t>(p.x),
                  .y = static_cast<std::int16_t>(p.y),
                  .next_zone = static_cast<std::int16_t>(sizes[i].first),
                  .drag_height = static_cast<std::int16_t>(sizes[i].second),
                  .draw_state = 2});
  }
  vorrit_test::WriteDiscFile(run, datakit::adv::scene_record_path(dv::kStampsScene), records.end().bytes());
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kStampsScene, 3000);
  for (int i = 0; i < 4; ++i) {
    DragStamp(run, i, false);
    EXPECT_EQ(run.game().progress().Word(23 + 2 * i), 1) << "stamp " << i;
    const plat::Point target = dv::kStampTargets[static_cast<std::size_t>(i)];
    EXPECT_EQ(BackgroundAt(run, {target.x + 3, target.y + 3}), 100 + 20 * i) << "stamp " << i;
  }
  EXPECT_TRUE(run.BoxTexts().empty());
}

}  // namespace

namespace {

// From the title through the name card ("ab") to the menu; answers the time.
std::uint32_t ToTheMenu(TitleRun& run) {
  EXPECT_TRUE(run.Start());
  vorrit_test::CharLater(run, 13, 3100);
  run.RunUntil(6000);
  vorrit_test::CharLater(run, 'a', 6100);
  vorrit_test::CharLater(run, 'b', 6300);
  vorrit_test::CharLater(run, 13, 6600);
  run.RunUntil(9500);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  return 9500;
}

// The page as the child left it: every collected stamp shows on its own place and no longer on the table,
// on the screen as in the background; the others still lie on the table.
void ExpectPage(TitleRun& run, const std::set<int>& collected, const char* how) {
  for (int i = 0; i < 5; ++i) {
    const auto colour = static_cast<std::uint8_t>(100 + 20 * i);
    const plat::Point target = dv::kStampTargets[static_cast<std::size_t>(i)];
    const plat::Point table = dv::kStampPlaces[static_cast<std::size_t>(i)];
    const bool placed = collected.contains(i);
    const struct {
      plat::Point at;
      const char* where;
      bool shows;
    } spots[] = {{target, " on its place", placed}, {table, " on the table", !placed}};
    for (const auto& spot : spots) {
      const plat::Point inside{spot.at.x + 3, spot.at.y + 3};
      EXPECT_EQ(BackgroundAt(run, inside) == colour, spot.shows) << how << ": stamp " << i << spot.where;
      EXPECT_EQ(BackAt(run, inside) == colour, spot.shows)
          << how << ": stamp " << i << spot.where << " on screen";
    }
  }
}

// Stamps placed stay placed: coming back to the page, or loading a game saved with some placed, shows them
// on the page and takes them off the table; the rest can still be placed and complete the collection.
TEST(Stamps, PlacedStampsStayOnThePageOnComingBackAndAfterLoading) {
  const std::set<int> placed = {0, 2, 3};
  const struct {
    const char* how;
    bool from_save;
  } cases[] = {{"back to the street and in again", false}, {"loaded from a save", true}};
  for (const auto& c : cases) {
    TitleRun run;
    if (c.from_save) {
      datakit::adv::SaveRecordFields fields;
      fields.resume_scene = dv::kStampsScene;
      fields.visits[dv::kStampsScene] = 1;
      for (int i : placed) fields.poke.push_back({static_cast<std::size_t>(23 + 2 * i), 1});
      std::array<std::vector<std::uint8_t>, 10> pages;
      for (auto& page : pages) page.assign(211080, 7);
      ASSERT_EQ(plat::write_file_atomic(
                    (run.paths.install / "0.sav").string(),
                    datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages)),
                plat::FileError::None);
      std::uint32_t t = ToTheMenu(run);
      run.ClickAt(dv::kMenuLoadPoint, t += 100);
      run.RunUntil(t + 4000);
    } else {
      ASSERT_TRUE(run.Start());
      run.ExitTo(dv::kStreetScene, 3100);
      run.RunUntil(run.now() + 2000);
      run.Click(dv::kStreetStampsPoint);
      run.RunUntil(run.now() + 3000);
      ASSERT_EQ(run.game().current_scene(), dv::kStampsScene) << c.how;
      for (int i : placed) DragStamp(run, i, false);
      ExpectPage(run, placed, "just placed");
      run.Click(dv::kStampsBackPoint);
      run.RunUntil(run.now() + 3000);
      ASSERT_EQ(run.game().current_scene(), dv::kStreetScene) << c.how;
      run.Click(dv::kStreetStampsPoint);
      run.RunUntil(run.now() + 3000);
    }
    ASSERT_EQ(run.game().current_scene(), dv::kStampsScene) << c.how;
    ExpectPage(run, placed, c.how);

    // A click where a placed stamp lay picks nothing up; the others are placed as ever.
    run.Click({dv::kStampPlaces[0].x + 5, dv::kStampPlaces[0].y + 5});
    ExpectPage(run, placed, c.how);
    for (int i : {1, 4}) DragStamp(run, i, false);
    ExpectPage(run, {0, 1, 2, 3, 4}, c.how);
    EXPECT_EQ(run.game().progress().Item(12), 1) << c.how;
    EXPECT_TRUE(run.BoxTexts().empty()) << c.how << ": " << run.BoxTexts().front();
  }
}

}  // namespace
