// The scrapbook on the demo disc: leafing through the spreads, opening a page, painting it with the brush,
// the fills and mixed colours, writing it back, and keeping it through a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "adventure/activities/scrapbook_pages.h"
#include "adventure/pictures/picture_texts.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"
#include "creative_scene.h"
#include "datakit/adventure/save_writer.h"
#include "datakit/adventure_bmp.h"
#include "datakit/temp_dir.h"
#include "expected_texts.h"
#include "tests/immutable_file.h"
#include "tests/player_account.h"

namespace {

namespace dv = demo::vorrit;
namespace fs = std::filesystem;
using vorrit_test::BackgroundAt;
using vorrit_test::MoveLater;
using vorrit_test::Schedule;
using vorrit_test::TitleRun;

constexpr int kPaper = 200;  // a blank page's paper
constexpr int kFrame = 41;   // the table round the page
constexpr int kStartColour = 147;
constexpr int kWhite = 158;
// The outline box of every blank page, on the decorating table (the page sits at (18, 12)).
constexpr plat::Point kInsideBox{400, 200};
constexpr plat::Point kOnOutline{dv::kPageOutline.left + 18, 200};
constexpr plat::Point kOutsideBox{100, 330};

int PageOfViewer(TitleRun& run) {
  return run.game().progress().Byte(vorrit::kScrapbookPageOffset);
}

// The pixel of page file `file` of the folder `pages` at page point (x, y), read from the BMP's bottom-up
// rows.
int FilePixel(const fs::path& pages, int file, int x, int y) {
  const auto bytes = datakit::read_file(pages / ("SCRATCH" + std::to_string(file) + ".TMP"));
  const std::size_t at = 1078 + static_cast<std::size_t>(349 - y) * 600 + x;
  return at < bytes.size() ? bytes[at] : -1;
}

// The same in the run's pages' folder.
int FilePixel(TitleRun& run, int file, int x, int y) {
  return FilePixel(run.game().pages_dir(), file, x, y);
}

// Before the start writes its pages: `arrange` gets the run's folder for them.
void BeforeThePages(TitleRun& run, std::function<void(const fs::path&)> arrange) {
  run.config.on_pages_folder_made = [arrange = std::move(arrange)](const std::string& folder) {
    arrange(folder);
  };
}

// On the scrapbook from the title.
void ToScrapbook(TitleRun& run) {
  EXPECT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kScrapbookScene, 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kScrapbookScene);
}

// On the decorating table with page 0 (the right page of the first spread).
void ToPageZero(TitleRun& run) {
  ToScrapbook(run);
  run.Click(dv::kRightPagePoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kDecoratingScene);
}

// A disc that is full for as long as this lives: no file of the process may grow past `bytes` (the title is
// told "no space left" instead of being stopped by the signal).
class FullDisc {
 public:
  explicit FullDisc(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &normal_);
    handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = normal_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisc() {
    ::setrlimit(RLIMIT_FSIZE, &normal_);
    ::signal(SIGXFSZ, handler_);
  }
  FullDisc(const FullDisc&) = delete;
  FullDisc& operator=(const FullDisc&) = delete;

 private:
  rlimit normal_{};
  sighandler_t handler_ = nullptr;
};
constexpr rlim_t kLessThanAPage = 100000;

// A new game from the menu, on to the street where it begins.
void NewGameInTheStreet(TitleRun& run) {
  vorrit_test::GoTo(run, dv::kMenuScene, 3000);
  run.Click(dv::kMenuNewPoint);
  run.RunUntil(run.now() + 14000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
}

// From a scene with the menu button: the menu, then SAVE, which says goodbye; answers the save file.
std::vector<std::uint8_t> SaveThroughTheMenu(TitleRun& run, plat::Point menu_button) {
  run.Click(menu_button);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.Click(dv::kMenuSavePoint);
  run.RunUntil(run.now() + 10000);
  EXPECT_TRUE(run.game().destroyed());
  return datakit::read_file(run.paths.install / "0.sav");
}

// From the scrapbook: the right page opened on the table, filled inside its box, and the way back to the
// book.
void FillTheRightPageAndLeave(TitleRun& run) {
  run.Click(dv::kRightPagePoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kDecoratingScene);
  run.Click(dv::kColourFillPoint);
  run.Click(kInsideBox);
  run.Click(dv::kToScrapbookPoint);
  run.RunUntil(run.now() + 3000);
}

// From the street through the menu to the scrapbook.
void ScrapbookFromTheStreet(TitleRun& run) {
  run.Click(dv::kMenuButtonPoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kMenuScene);
  run.Click(dv::kMenuScrapbookPoint);
  run.RunUntil(run.now() + 3000);
}

// A fresh start that loads `saved` from the menu, then opens the scrapbook.
void LoadAndOpenTheScrapbook(TitleRun& run, const std::vector<std::uint8_t>& saved) {
  ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), saved), plat::FileError::None);
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kMenuScene, 3000);
  run.Click(dv::kMenuLoadPoint);
  run.RunUntil(run.now() + 3000);
  ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
  ScrapbookFromTheStreet(run);
}

TEST(Scrapbook, TheSpreadsWrapRoundAndEachPageOpensItself) {
  TitleRun run;
  ToScrapbook(run);
  EXPECT_EQ(PageOfViewer(run), 0);
  const struct {
    plat::Point button;
    int page;
  } steps[] = {{dv::kPreviousSpreadPoint, 8},
               {dv::kNextSpreadPoint, 0},
               {dv::kNextSpreadPoint, 2},
               {dv::kPreviousSpreadPoint, 0}};
  for (const auto& step : steps) {
    run.Click(step.button);
    ASSERT_EQ(PageOfViewer(run), step.page);
    // Each page shows its own band at a third of its size: page p lives in file n, whose band is 100 + n.
    const int spread = step.page / 2;
    for (const auto& [page, column] : {std::pair{2 * spread, 374}, {2 * spread + 1, 180}}) {
      const int file = vorrit::kPageFileOfPage[static_cast<std::size_t>(page)];
      const int row = (page % 2 == 0 ? 148 : 158) + 10 + 10 * file;
      EXPECT_EQ(vorrit_test::BackAt(run, {column, row}), 100 + file) << "page " << page;
    }
  }
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST(Scrapbook, TheLeftAndRightPageOpenTheirOwnNumber) {
  const struct {
    int leaf_forward;
    plat::Point page_point;
    int page;
  } cases[] = {{0, dv::kRightPagePoint, 0},
               {0, dv::kLeftPagePoint, 1},
               {1, dv::kLeftPagePoint, 3},
               {4, dv::kRightPagePoint, 8},
               {4, dv::kLeftPagePoint, 9}};
  for (const auto& c : cases) {
    TitleRun run;
    ToScrapbook(run);
    for (int i = 0; i < c.leaf_forward; ++i) run.Click(dv::kNextSpreadPoint);
    run.Click(c.page_point);
    run.RunUntil(run.now() + 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kDecoratingScene);
    EXPECT_EQ(PageOfViewer(run), c.page);
    // The table shows that page's file: its band sits 30 rows lower for each file number.
    const int file = vorrit::kPageFileOfPage[static_cast<std::size_t>(c.page)];
    EXPECT_EQ(BackgroundAt(run, {100, 12 + 30 + 30 * file}), 100 + file) << "page " << c.page;
  }
}

TEST(Scrapbook, TheBrushStaysOnThePageAndOffBlack) {
  TitleRun run;
  ToPageZero(run);
  std::uint32_t t = run.now();
  // Across the box's left outline, then up to the page's right edge, then out past it.
  Schedule(run, plat::EventType::MouseMove, {250, 175}, t += 100);
  Schedule(run, plat::EventType::MouseDown, {250, 175}, t += 10);
  MoveLater(run, {400, 175}, t += 300);
  Schedule(run, plat::EventType::MouseUp, {400, 175}, t += 300);
  Schedule(run, plat::EventType::MouseMove, {600, 300}, t += 300);
  Schedule(run, plat::EventType::MouseDown, {600, 300}, t += 10);
  MoveLater(run, {617, 300}, t += 300);
  MoveLater(run, {630, 300}, t += 300);
  Schedule(run, plat::EventType::MouseUp, {630, 300}, t += 300);
  run.RunUntil(t + 1000);
  const struct {
    plat::Point p;
    int colour;
    const char* what;
  } checks[] = {{{300, 176}, kStartColour, "the stroke"},
                {{dv::kPageOutline.left + 18, 175}, 0, "the outline under the stroke"},
                {{350, 176}, kStartColour, "the stroke inside the box"},
                {{410, 176}, kPaper, "past the stroke's end"},
                {{617, 300}, kStartColour, "the last column of the page"},
                {{618, 300}, kFrame, "the frame beside the page"},
                {{621, 301}, kFrame, "the frame beside the page"},
                {{625, 300}, kFrame, "where the pointer left the page"}};
  for (const auto& c : checks) {
    EXPECT_EQ(BackgroundAt(run, c.p), c.colour) << c.what;
    EXPECT_EQ(vorrit_test::ScreenAt(run, c.p.x, c.p.y), c.colour) << c.what << " on the screen";
  }
}

TEST(Scrapbook, FillsStopAtBlack) {
  TitleRun run;
  ToPageZero(run);
  run.Click(dv::kColourFillPoint);
  run.Click(kInsideBox);
  EXPECT_EQ(BackgroundAt(run, kInsideBox), kStartColour);
  EXPECT_EQ(BackgroundAt(run, kOutsideBox), kPaper) << "the fill stopped at the outline";
  EXPECT_EQ(BackgroundAt(run, kOnOutline), 0);
  const std::vector<std::uint8_t> before = run.game().background();
  run.Click(kOnOutline);
  EXPECT_EQ(run.game().background(), before) << "a fill on black does nothing";
  run.Click(dv::kWhiteFillPoint);
  run.Click(kOutsideBox);
  EXPECT_EQ(BackgroundAt(run, kOutsideBox), kWhite);
  EXPECT_EQ(BackgroundAt(run, kInsideBox), kStartColour);
  EXPECT_EQ(BackgroundAt(run, {14, 100}), kFrame) << "nothing runs out of the page";
  EXPECT_EQ(vorrit_test::ScreenAt(run, kOutsideBox.x, kOutsideBox.y), kWhite);
}

TEST(Scrapbook, PotsMixPourAndEmpty) {
  TitleRun run;
  ToPageZero(run);
  const auto& state = run.game().creative().scrapbook;
  const plat::Point colour_spot{486, 386};
  const auto pot = [](int i) { return dv::kPotPoints[static_cast<std::size_t>(i)]; };
  EXPECT_EQ(BackgroundAt(run, colour_spot), kStartColour) << "the colour spots show the starting colour";

  run.Click(pot(0));  // a fresh colour is poured into an empty pot
  EXPECT_EQ(state.pots[0], kStartColour);
  EXPECT_EQ(BackgroundAt(run, pot(0)), kStartColour);
  run.Click(dv::base_colour_point(1));  // 135
  run.Click(pot(0));                    // poured into 147
  EXPECT_EQ(state.colour, 205);
  EXPECT_EQ(state.pots[0], 205);
  EXPECT_EQ(BackgroundAt(run, pot(0)), 205);
  EXPECT_EQ(BackgroundAt(run, colour_spot), 205);

  run.Click(pot(1));
  run.Click(pot(1));  // the same colour into itself
  EXPECT_EQ(state.pots[1], 205);
  EXPECT_EQ(state.colour, 205);

  run.Click(dv::base_colour_point(2));  // 163, used at once
  run.Click(dv::kColourFillPoint);
  run.Click(kInsideBox);
  EXPECT_EQ(BackgroundAt(run, kInsideBox), 163);
  run.Click(pot(0));  // after a use the pot gives its colour back unmixed
  EXPECT_EQ(state.colour, 205);
  EXPECT_EQ(state.pots[0], 205);
  EXPECT_EQ(BackgroundAt(run, colour_spot), 205);

  run.Click(dv::kWhiteFillPoint);
  run.Click(pot(1));  // with the white fill a pot is emptied
  EXPECT_EQ(state.pots[1], 0);
  EXPECT_EQ(BackgroundAt(run, pot(1)), kWhite);
  EXPECT_TRUE(run.BoxTexts().empty());
}

TEST(Scrapbook, LeavingWritesThePageAndAFailedWriteKeepsTheOldOne) {
  TitleRun run;
  ToPageZero(run);
  const int file = vorrit::kPageFileOfPage[0];
  const plat::Point in_page{kInsideBox.x - 18, kInsideBox.y - 12};
  EXPECT_EQ(FilePixel(run, file, in_page.x, in_page.y), kPaper);
  run.Click(dv::kColourFillPoint);
  run.Click(kInsideBox);
  run.Click(dv::kToScrapbookPoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kScrapbookScene);
  EXPECT_EQ(FilePixel(run, file, in_page.x, in_page.y), kStartColour);
  const auto written =
      datakit::read_file(fs::path(run.game().pages_dir()) / ("SCRATCH" + std::to_string(file) + ".TMP"));
  EXPECT_EQ(written.size(), std::size_t{211078});

  run.Click(dv::kRightPagePoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(BackgroundAt(run, kInsideBox), kStartColour) << "the page comes back as it was left";
  run.Click(dv::kWhiteFillPoint);
  run.Click(kInsideBox);
  {
    const FullDisc full(kLessThanAPage);
    run.Click(dv::kToScrapbookPoint);
  }
  run.RunUntil(run.now() + 3000);
  const fs::path path = fs::path(run.game().pages_dir()) / ("SCRATCH" + std::to_string(file) + ".TMP");
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"CAN'T OPEN THIS FILE!!!\n" + path.string() +
                                                     ": no space left.\nThis painting cannot be kept."});
  EXPECT_EQ(datakit::read_file(path), written) << "the page as it was last written";
  for (const auto& entry : fs::directory_iterator(run.game().pages_dir()))
    EXPECT_TRUE(entry.path().filename().string().starts_with("SCRATCH") ||
                entry.path().filename() == "run.lock")
        << entry.path() << " left behind";
}

// Page files that cannot be written from the start (a full disc, a folder in a page file's place): the first
// of them met in the book is told with every page the fault took and why, and that paintings there are lost;
// leafing and opening such a page tell nothing more; a painting left there is told as not kept.
TEST(Scrapbook, PagesThatCannotBeWrittenAreToldOnceWithTheirCause) {
  const struct {
    const char* what;
    bool full_disc;      // from the start to the end of the walk
    const char* folder;  // a folder standing at this name from the start, or none
    int painted;         // the page painted, on the right of its spread
    std::function<std::vector<std::string>(const fs::path&)> boxes;  // given the folder of the pages
  } faults[] = {
      {"a full disc", true, nullptr, 0,
       [](const fs::path& install) {
         return std::vector<std::string>{
             "Can't open SCRATCH0.TMP\nPages of the scrapbook could not be written in " + install.string() +
                 ":\nSCRATCH0.TMP, SCRATCH1.TMP, SCRATCH2.TMP, SCRATCH3.TMP, SCRATCH4.TMP, SCRATCH5.TMP, "
                 "SCRATCH6.TMP, SCRATCH7.TMP, SCRATCH8.TMP, SCRATCH9.TMP: no space left.\nPaintings on these "
                 "pages cannot be kept.",
             "CAN'T OPEN THIS FILE!!!\n" + (install / "SCRATCH8.TMP").string() +
                 ": no space left.\nThis painting cannot be kept."};
       }},
      {"a folder at a page file", false, "SCRATCH5.TMP", 2,
       [](const fs::path& install) {
         return std::vector<std::string>{
             "Can't open SCRATCH5.TMP\nA page of the scrapbook could not be written in " + install.string() +
                 ":\nSCRATCH5.TMP: is a folder.\nPaintings on this page cannot be kept.",
             "CAN'T OPEN THIS FILE!!!\n" + (install / "SCRATCH5.TMP").string() +
                 ": is a folder.\nThis painting cannot be kept."};
       }},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    TitleRun run;
    std::optional<FullDisc> full;
    if (f.full_disc) full.emplace(kLessThanAPage);
    if (f.folder) BeforeThePages(run, [&](const fs::path& pages) { fs::create_directory(pages / f.folder); });
    ToScrapbook(run);
    for (int spread = 0; spread < vorrit::kSpreads + f.painted / 2; ++spread) run.Click(dv::kNextSpreadPoint);
    ASSERT_EQ(PageOfViewer(run), f.painted);
    // The disc's blank page stands for the file that could not be written: its place shows that page's own
    // band, not the right page of the spread before.
    const int file = vorrit::kPageFileOfPage[static_cast<std::size_t>(f.painted)];
    const int before = vorrit::kPageFileOfPage[static_cast<std::size_t>((f.painted + 8) % 10)];
    EXPECT_EQ(vorrit_test::BackAt(run, {374, 148 + 10 + 10 * file}), 100 + file);
    EXPECT_NE(vorrit_test::BackAt(run, {374, 148 + 10 + 10 * before}), 100 + before);
    FillTheRightPageAndLeave(run);
    EXPECT_EQ(run.game().current_scene(), dv::kScrapbookScene);
    full.reset();
    EXPECT_EQ(run.BoxTexts(), f.boxes(run.game().pages_dir()));
  }
}

// The installation folder taken away while a page is on the table (a stick pulled, the folder moved): the
// box says that the folder cannot be reached, not that the page's name is wrong; nothing in the book says so
// either. Once the folder is back, the page is written there again.
TEST(Scrapbook, AFolderGoneWhileAPageIsOnTheTableIsToldAsSuch) {
  TitleRun run;
  ToPageZero(run);
  const int file = vorrit::kPageFileOfPage[0];
  const fs::path pages = run.game().pages_dir();
  run.Click(dv::kColourFillPoint);
  run.Click(kInsideBox);
  // The run's own folder goes (a stick taken out): renamed or moved with its installation, it would still be
  // the run's, written through what the run holds.
  fs::remove_all(pages);
  run.Click(dv::kToScrapbookPoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kScrapbookScene);
  run.Click(dv::kNextSpreadPoint);
  run.Click(dv::kPreviousSpreadPoint);
  const std::vector<std::string> boxes = run.BoxTexts();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front(), "CAN'T OPEN THIS FILE!!!\n" + (pages / vorrit::PageFileBaseName(file)).string() +
                               ": the folder cannot be reached.\nThis painting cannot be kept.");
  // The book then cannot show the pages of the spreads leafed through: each is told once, with that cause.
  ASSERT_EQ(boxes.size(), 5u);
  for (const int shown : {0, 2, 5, 8}) {
    const std::string name = vorrit::PageFileBaseName(shown);
    EXPECT_NE(std::ranges::find(boxes, "Can't open " + name + "\n" + (pages / name).string() +
                                           ": the folder cannot be reached."),
              boxes.end())
        << name;
  }
  for (const std::string& text : boxes) EXPECT_EQ(text.find("invalid name"), std::string::npos) << text;
}

// Another account swaps the installation folder, over and over, with a link of hers to a folder of her own
// (renameat2 with RENAME_EXCHANGE), while a child paints page 0 and leaves the table twelve times: each
// painting is written into the run's own page folder, through what the run holds, and no box says otherwise.
TEST(Scrapbook, PagesAreKeptWhileTheInstallationFolderIsSwappedForALink) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as another account";
  TitleRun run;
  ToPageZero(run);
  const int file = vorrit::kPageFileOfPage[0];
  const fs::path install = run.paths.install;
  const datakit::TempDir hers;
  const fs::path elsewhere = hers.path() / "hers";
  fs::create_directory(elsewhere);
  ASSERT_EQ(::chown(elsewhere.c_str(), player_account::kClassmateUid, player_account::kClassmateUid), 0);
  ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
  const fs::path swap = install.parent_path() / "swap";
  ASSERT_EQ(::symlink(elsewhere.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), player_account::kClassmateUid, player_account::kClassmateUid), 0);
  // The pages are looked at as the run writes them: through the folder held open, whatever its name now.
  const int pages = ::open(run.game().pages_dir().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(pages, 0);
  const fs::path held = "/proc/self/fd/" + std::to_string(pages);
  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0)
    for (;;) (void)::renameat2(AT_FDCWD, install.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
  const plat::Point in_page{kInsideBox.x - 18, kInsideBox.y - 12};
  for (int painting = 0; painting < 12; ++painting) {
    SCOPED_TRACE("painting " + std::to_string(painting));
    const bool white = painting % 2 != 0;
    run.Click(white ? dv::kWhiteFillPoint : dv::kColourFillPoint);
    run.Click(kInsideBox);
    run.Click(dv::kToScrapbookPoint);
    run.RunUntil(run.now() + 3000);
    EXPECT_EQ(FilePixel(held, file, in_page.x, in_page.y), white ? kWhite : kStartColour);
    run.Click(dv::kRightPagePoint);
    run.RunUntil(run.now() + 3000);
  }
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  ::close(pages);
  if (fs::is_symlink(install))
    EXPECT_EQ(::renameat2(AT_FDCWD, install.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing goes where her link leads";
}

// Another computer or account running from the same installation folder, with settings of its own, starts,
// plays 5 s and ends while a child's painted page is written back: the page stays hers, and her save is byte
// for byte the save of the same walk with nobody else running.
TEST(Scrapbook, AnotherRunsStartAndEndLeaveTheGamesPagesAlone) {
  const auto walk = [](TitleRun& run, const std::function<void()>& meanwhile) {
    EXPECT_TRUE(run.Start());
    NewGameInTheStreet(run);
    ScrapbookFromTheStreet(run);
    FillTheRightPageAndLeave(run);
    EXPECT_EQ(FilePixel(run, vorrit::kPageFileOfPage[0], kInsideBox.x - 18, kInsideBox.y - 12), kStartColour);
    meanwhile();
    return SaveThroughTheMenu(run, dv::kScrapbookMenuPoint);
  };
  std::vector<std::uint8_t> alone;
  {
    TitleRun run;
    alone = walk(run, [] {});
  }
  TitleRun run;
  const std::vector<std::uint8_t> shared = walk(run, [&run] {
    TitleRun other;
    other.NameInstallation(run.paths.install);
    ASSERT_TRUE(other.Start());
    other.RunUntil(other.now() + 5000);
    EXPECT_EQ(other.game().install_dir(), run.paths.install.string());
    other.game().Destroy();
    EXPECT_TRUE(fs::exists(run.game().pages_dir())) << "the other run's end left this run's pages";
  });
  ASSERT_GT(alone.size(), std::size_t{282});
  EXPECT_TRUE(shared == alone) << "the save differs from the save made with nobody else running";
}

TEST(Scrapbook, ADecoratedPageSurvivesSaveAndLoad) {
  std::vector<std::uint8_t> saved;
  const int file = vorrit::kPageFileOfPage[0];
  {
    TitleRun run;
    ASSERT_TRUE(run.Start());
    NewGameInTheStreet(run);
    ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
    ScrapbookFromTheStreet(run);
    FillTheRightPageAndLeave(run);
    saved = SaveThroughTheMenu(run, dv::kScrapbookMenuPoint);
    EXPECT_TRUE(run.BoxTexts().empty()) << run.BoxTexts().front();
  }
  TitleRun run;
  ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), saved), plat::FileError::None);
  ASSERT_TRUE(run.Start());
  vorrit_test::GoTo(run, dv::kMenuScene, 3000);
  EXPECT_EQ(FilePixel(run, file, kInsideBox.x - 18, kInsideBox.y - 12), kPaper)
      << "a fresh start has blank pages";
  run.Click(dv::kMenuLoadPoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(run.game().current_scene(), dv::kStreetScene);
  EXPECT_EQ(FilePixel(run, file, kInsideBox.x - 18, kInsideBox.y - 12), kStartColour);
  ScrapbookFromTheStreet(run);
  run.Click(dv::kRightPagePoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(BackgroundAt(run, kInsideBox), kStartColour) << "the loaded page on the table";
}

// A game saved while the page files could not be written (the disc was full when the title started) carries
// the disc's blank pages for them: loaded where there is room, its scrapbook shows blank pages, not damaged
// files.
TEST(Scrapbook, AGameSavedWithoutItsPageFilesLoadsWithBlankPages) {
  std::vector<std::uint8_t> saved;
  {
    TitleRun run;
    {
      const FullDisc full(kLessThanAPage);
      ASSERT_TRUE(run.Start());
    }
    ASSERT_FALSE(fs::exists(fs::path(run.game().pages_dir()) / "SCRATCH0.TMP"));
    NewGameInTheStreet(run);
    saved = SaveThroughTheMenu(run, dv::kMenuButtonPoint);
  }
  TitleRun run;
  LoadAndOpenTheScrapbook(run, saved);
  ASSERT_EQ(run.game().current_scene(), dv::kScrapbookScene);
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{});
  // Each blank page shows its own band: page p lives in file n, whose band is 100 + n.
  for (const auto& [page, column] : {std::pair{0, 374}, {1, 180}}) {
    const int file = vorrit::kPageFileOfPage[static_cast<std::size_t>(page)];
    EXPECT_EQ(vorrit_test::BackAt(run, {column, (page == 0 ? 148 : 158) + 10 + 10 * file}), 100 + file)
        << "page " << page;
  }
}

// Pages of the scrapbook's size, page file n all of colour 50 + n, as a save carries them (two bytes longer
// than the page files).
std::array<std::vector<std::uint8_t>, 10> ColouredPages() {
  std::array<std::vector<std::uint8_t>, 10> pages;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i] =
        datakit::adv::write_bmp(datakit::adv::IndexedPicture(600, 350, static_cast<std::uint8_t>(50 + i)));
    pages[i].resize(vorrit::kPageBlockBytes, 0);
  }
  return pages;
}

// A save in the street with these pages.
std::vector<std::uint8_t> SaveWithPages(const std::array<std::vector<std::uint8_t>, 10>& pages) {
  datakit::adv::SaveRecordFields fields;
  fields.name = "";
  fields.resume_scene = dv::kStreetScene;
  return datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages);
}

// A saved game loaded while a page file cannot be written (a folder stands at its name) loses nothing of that
// page at the next save: the slot keeps the painting it had.
TEST(Scrapbook, ASaveKeepsTheLoadedPagesThatCouldNotBeWritten) {
  const auto pages = ColouredPages();
  TitleRun run;
  const std::string page_file = "SCRATCH" + std::to_string(vorrit::kPageFileOfPage[0]) + ".TMP";
  BeforeThePages(run, [&](const fs::path& pages) { fs::create_directory(pages / page_file); });
  LoadAndOpenTheScrapbook(run, SaveWithPages(pages));
  ASSERT_EQ(run.BoxTexts().size(), 1u);
  EXPECT_NE(run.BoxTexts().front().find(page_file + ": is a folder."), std::string::npos)
      << run.BoxTexts().front();
  SaveThroughTheMenu(run, dv::kScrapbookMenuPoint);
  const vorrit::SaveFileLoad saved = vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
  ASSERT_TRUE(saved.ok) << saved.problem;
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(saved.pages[i], pages[i]) << "page file " << i;
}

// A page that could not be written when its game was loaded is on the table with the painting the game
// brought: when the page file can be written again (the disc was cleared), leaving the table writes that
// painting back, and the next save keeps it, rather than an empty page.
TEST(Scrapbook, ALoadedPageThatCouldNotBeWrittenIsWrittenBackWithItsPainting) {
  const int file = vorrit::kPageFileOfPage[0];
  const int painted = 50 + file;
  TitleRun run;
  fs::path page_file;
  BeforeThePages(run, [&](const fs::path& pages) {
    page_file = pages / ("SCRATCH" + std::to_string(file) + ".TMP");
    fs::create_directory(page_file);
  });
  LoadAndOpenTheScrapbook(run, SaveWithPages(ColouredPages()));
  ASSERT_EQ(run.BoxTexts().size(), 1u);
  fs::remove(page_file);
  run.Click(dv::kRightPagePoint);
  run.RunUntil(run.now() + 3000);
  ASSERT_EQ(run.game().current_scene(), dv::kDecoratingScene);
  EXPECT_EQ(BackgroundAt(run, kInsideBox), painted) << "the loaded painting on the table";
  run.Click(dv::kToScrapbookPoint);
  run.RunUntil(run.now() + 3000);
  EXPECT_EQ(FilePixel(run, file, kInsideBox.x - 18, kInsideBox.y - 12), painted);
  SaveThroughTheMenu(run, dv::kScrapbookMenuPoint);
  const vorrit::SaveFileLoad saved = vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
  ASSERT_TRUE(saved.ok) << saved.problem;
  const std::vector<std::uint8_t>& page = saved.pages[static_cast<std::size_t>(file)];
  const std::size_t at =
      1078 + static_cast<std::size_t>(349 - (kInsideBox.y - 12)) * 600 + (kInsideBox.x - 18);
  ASSERT_GT(page.size(), at);
  EXPECT_EQ(page[at], painted) << "the save keeps the painting";
}

// A player paints a page in a new game, then loads a saved game while the page files cannot be rewritten:
// this run's painting that a file still holds is neither shown nor saved as the loaded game's. The book
// shows the loaded page, told once, and the next save, once there is room, keeps the slot's page byte for
// byte.
TEST(Scrapbook, ALoadedGameStandsForThePageFilesItCouldNotRewrite) {
  enum class Fault { FullDisc, Folder, Immutable };
  const struct {
    const char* what;
    Fault fault;
    const char* cause;  // of the painted page's file
  } faults[] = {
      {"a full disc, the painting still in its file", Fault::FullDisc, "no space left"},
      {"a folder at the painted page's file", Fault::Folder, "is a folder"},
      {"the painted page's file made immutable", Fault::Immutable, "access denied"},
  };
  const int file = vorrit::kPageFileOfPage[0];
  const std::string page_file = "SCRATCH" + std::to_string(file) + ".TMP";
  const auto loaded = ColouredPages();
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    TitleRun run;
    ASSERT_EQ(plat::write_file_atomic((run.paths.install / "0.sav").string(), SaveWithPages(loaded)),
              plat::FileError::None);
    ASSERT_TRUE(run.Start());
    NewGameInTheStreet(run);
    ScrapbookFromTheStreet(run);
    FillTheRightPageAndLeave(run);
    ASSERT_EQ(FilePixel(run, file, kInsideBox.x - 18, kInsideBox.y - 12), kStartColour);
    run.Click(dv::kScrapbookMenuPoint);
    run.RunUntil(run.now() + 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kMenuScene);

    std::optional<FullDisc> full;
    std::optional<testing_titles::Immutable> fixed;
    if (f.fault == Fault::FullDisc) {
      full.emplace(kLessThanAPage);
    } else if (f.fault == Fault::Folder) {
      fs::remove(fs::path(run.game().pages_dir()) / page_file);
      fs::create_directory(fs::path(run.game().pages_dir()) / page_file);
    } else {
      fixed.emplace(fs::path(run.game().pages_dir()) / page_file);
      if (!fixed->ok()) continue;  // files cannot be made immutable here
    }
    run.Click(dv::kMenuLoadPoint);
    run.RunUntil(run.now() + 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kStreetScene);
    ScrapbookFromTheStreet(run);
    ASSERT_EQ(run.game().current_scene(), dv::kScrapbookScene);
    EXPECT_EQ(vorrit_test::BackAt(run, {374, 158 + 10 * file}), 50 + file) << "the loaded page in the book";
    run.Click(dv::kNextSpreadPoint);
    run.Click(dv::kPreviousSpreadPoint);
    full.reset();
    fixed.reset();
    ASSERT_EQ(run.BoxTexts().size(), 1u) << "told once";
    EXPECT_NE(run.BoxTexts().front().find(page_file), std::string::npos) << run.BoxTexts().front();
    EXPECT_NE(run.BoxTexts().front().find(std::string(f.cause) + ".\nPaintings on"), std::string::npos)
        << run.BoxTexts().front();

    SaveThroughTheMenu(run, dv::kScrapbookMenuPoint);
    const vorrit::SaveFileLoad saved =
        vorrit::DecodeSaveFile(datakit::read_file(run.paths.install / "0.sav"));
    ASSERT_TRUE(saved.ok) << saved.problem;
    for (std::size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(saved.pages[i], loaded[i]) << "page file " << i;
  }
}

// A page picture that cannot be shown is told once, naming the file it came from after the title's words:
// the disc's blank page it was copied from (cut, or missing), the page file itself, or the loaded game. The
// walk shows each page of the first two spreads, opens and leaves page 2, and turns back and forth.
TEST(Scrapbook, ADamagedPagePictureIsNamedOnce) {
  const auto cut = [](const fs::path& file) {
    std::vector<std::uint8_t> bytes = datakit::read_file(file);
    bytes.resize(500);
    ASSERT_EQ(plat::write_file_atomic(file.string(), bytes), plat::FileError::None);
  };
  const auto blank = [](TitleRun& run, int file) {
    return run.paths.disc / "TSL320" / vorrit::kBlankPageNames[static_cast<std::size_t>(file)];
  };
  const std::string damaged = std::string(expected::kBmpDamaged) + "\n";
  const struct {
    const char* what;
    std::function<void(TitleRun&)> before_start, on_the_book;
    std::function<std::vector<std::string>(TitleRun&)> boxes;
  } cases[] = {
      {"the disc's HOLLAND.BMP cut", [&](TitleRun& run) { cut(blank(run, 2)); }, [](TitleRun&) {},
       [&](TitleRun& run) { return std::vector<std::string>{damaged + blank(run, 2).string()}; }},
      {"the disc's HOLLAND.BMP missing", [&](TitleRun& run) { fs::remove(blank(run, 2)); }, [](TitleRun&) {},
       [&](TitleRun& run) {
         return std::vector<std::string>{"Can't open HOLLAND.BMP\n" + blank(run, 2).string()};
       }},
      {"every blank page of the disc cut",
       [&](TitleRun& run) {
         for (int file = 0; file < 10; ++file) cut(blank(run, file));
       },
       [](TitleRun&) {},
       [&](TitleRun& run) {
         std::vector<std::string> boxes;
         for (const int file : {0, 8, 2, 5}) boxes.push_back(damaged + blank(run, file).string());
         return boxes;
       }},
      {"the page file cut in the installation folder", [](TitleRun&) {},
       [&](TitleRun& run) { cut(fs::path(run.game().pages_dir()) / "SCRATCH2.TMP"); },
       [&](TitleRun& run) {
         return std::vector<std::string>{damaged +
                                         (fs::path(run.game().pages_dir()) / "SCRATCH2.TMP").string()};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    c.before_start(run);
    ToScrapbook(run);
    c.on_the_book(run);
    run.Click(dv::kNextSpreadPoint);
    FillTheRightPageAndLeave(run);
    EXPECT_EQ(run.game().current_scene(), dv::kScrapbookScene);
    run.Click(dv::kPreviousSpreadPoint);
    run.Click(dv::kNextSpreadPoint);
    EXPECT_EQ(run.BoxTexts(), c.boxes(run));
  }
}

// An earlier run left its page files and they cannot be changed (immutable), one of them holding another
// page's picture (EGYPT.BMP's, another child's painting). A new game's book and table show the disc's blank
// page standing for each, told once, and its save carries that page, not what the file holds; where the disc
// lacks the blank page, nothing is shown for it, named by the disc's file once, and nothing of the old file
// is saved.
TEST(Scrapbook, PageFilesLeftThatCannotBeReplacedGiveWayToTheDiscsPages) {
  const struct {
    const char* what;
    int left;            // the page file left holding EGYPT.BMP's picture
    bool blank_on_disc;  // the disc has that page file's blank page
  } cases[] = {
      {"SCRATCH5.TMP holding EGYPT.BMP's picture", 5, true},
      {"SCRATCH2.TMP holding EGYPT.BMP's picture, HOLLAND.BMP missing", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    const auto blank = [&](int file) {
      return run.paths.disc / "TSL320" / vorrit::kBlankPageNames[static_cast<std::size_t>(file)];
    };
    std::vector<std::unique_ptr<testing_titles::Immutable>> fixed;
    BeforeThePages(run, [&](const fs::path& pages) {
      for (int file = 0; file < 10; ++file) {
        const fs::path to = pages / ("SCRATCH" + std::to_string(file) + ".TMP");
        fs::copy_file(blank(file == c.left ? 0 : file), to);
        fixed.push_back(std::make_unique<testing_titles::Immutable>(to));
      }
      if (!c.blank_on_disc) fs::remove(blank(c.left));
    });
    ASSERT_TRUE(run.Start());
    for (const auto& file : fixed)
      if (!file->ok()) GTEST_SKIP() << "files cannot be made immutable here";
    NewGameInTheStreet(run);
    ScrapbookFromTheStreet(run);
    run.Click(dv::kNextSpreadPoint);
    // Spread 1: page 3 (file 2) on the left, page 2 (file 5) on the right.
    const auto band = [&](int file) {
      return file == 5 ? plat::Point{374, 148 + 10 + 10 * file} : plat::Point{180, 158 + 10 + 10 * file};
    };
    const plat::Point egypt{band(c.left).x, band(c.left).y - 10 * c.left};
    if (c.blank_on_disc)
      EXPECT_EQ(vorrit_test::BackAt(run, band(c.left)), 100 + c.left) << "the disc's page in the book";
    else
      EXPECT_EQ(vorrit_test::BackAt(run, band(c.left)), BackgroundAt(run, band(c.left))) << "nothing shown";
    EXPECT_NE(vorrit_test::BackAt(run, egypt), 100) << "EGYPT.BMP's picture in the book";
    run.Click(dv::kRightPagePoint);
    run.RunUntil(run.now() + 3000);
    ASSERT_EQ(run.game().current_scene(), dv::kDecoratingScene);
    EXPECT_EQ(BackgroundAt(run, {100, 12 + 30 + 30 * 5}), 105) << "ROME.BMP on the table";
    EXPECT_NE(BackgroundAt(run, {100, 12 + 30}), 100) << "EGYPT.BMP's picture on the table";
    run.Click(dv::kColourFillPoint);
    run.Click(kInsideBox);
    run.Click(dv::kToScrapbookPoint);
    run.RunUntil(run.now() + 3000);
    run.Click(dv::kPreviousSpreadPoint);
    run.Click(dv::kNextSpreadPoint);
    EXPECT_EQ(vorrit_test::BackAt(run, band(5)), 105) << "the painting could not be kept";

    const fs::path install = run.paths.install;
    const fs::path pages = run.game().pages_dir();
    std::string unwritten;
    for (int file = 0; file < 10; ++file) {
      if (file == c.left && !c.blank_on_disc) continue;  // nothing to write it with
      unwritten += (unwritten.empty() ? "SCRATCH" : ", SCRATCH") + std::to_string(file) + ".TMP";
    }
    std::vector<std::string> boxes{
        "Can't open SCRATCH0.TMP\nPages of the scrapbook could not be written in " + pages.string() + ":\n" +
        unwritten + ": access denied.\nPaintings on these pages cannot be kept."};
    if (!c.blank_on_disc) boxes.push_back("Can't open HOLLAND.BMP\n" + blank(c.left).string());
    boxes.push_back("CAN'T OPEN THIS FILE!!!\n" + (pages / "SCRATCH5.TMP").string() +
                    ": access denied.\nThis painting cannot be kept.");
    EXPECT_EQ(run.BoxTexts(), boxes);

    SaveThroughTheMenu(run, dv::kScrapbookMenuPoint);
    const vorrit::SaveFileLoad saved = vorrit::DecodeSaveFile(datakit::read_file(install / "0.sav"));
    ASSERT_TRUE(saved.ok) << saved.problem;
    // The disc's page as a save carries it, two zero bytes longer; nothing where the disc lacks it.
    std::vector<std::uint8_t> meant =
        c.blank_on_disc ? datakit::read_file(blank(c.left)) : std::vector<std::uint8_t>{};
    meant.resize(vorrit::kPageBlockBytes, 0);
    EXPECT_EQ(saved.pages[static_cast<std::size_t>(c.left)], meant);
  }
}

// A loaded game's page that cannot be shown is named by the save it came from, whether the load wrote it to
// its page file or the file could not be written and the page stands for it.
TEST(Scrapbook, ADamagedLoadedPageIsNamedByItsSave) {
  auto pages = ColouredPages();
  const int file = vorrit::kPageFileOfPage[0];
  pages[static_cast<std::size_t>(file)].assign(vorrit::kPageBlockBytes, 7);
  const std::string page_file = "SCRATCH" + std::to_string(file) + ".TMP";
  for (const bool written : {true, false}) {
    SCOPED_TRACE(written ? "the page file written" : "a folder at the page file");
    TitleRun run;
    if (!written)
      BeforeThePages(run, [&](const fs::path& pages) { fs::create_directory(pages / page_file); });
    LoadAndOpenTheScrapbook(run, SaveWithPages(pages));
    run.Click(dv::kNextSpreadPoint);
    run.Click(dv::kPreviousSpreadPoint);
    std::vector<std::string> boxes = run.BoxTexts();
    ASSERT_EQ(boxes.size(), written ? 1u : 2u);
    if (!written) {
      EXPECT_NE(boxes.front().find(page_file + ": is a folder."), std::string::npos) << boxes.front();
      boxes.erase(boxes.begin());
    }
    EXPECT_EQ(boxes.front(),
              std::string(expected::kBmpDamaged) + "\n" + (run.paths.install / "0.sav").string());
  }
}

}  // namespace

namespace {

// A page number the scrapbook does not have (from a damaged save) is reported and taken as the first page.
TEST(Scrapbook, APageOutOfRangeIsReportedAndTakenAsTheFirst) {
  for (const int scene : {dv::kScrapbookScene, dv::kDecoratingScene}) {
    TitleRun run;
    ASSERT_TRUE(run.Start());
    run.game().mutable_progress().SetByte(vorrit::kScrapbookPageOffset, 12);
    vorrit_test::GoTo(run, scene, 3000);
    EXPECT_EQ(run.game().current_scene(), scene);
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{vorrit::kPageOutOfRange}) << "scene " << scene;
    EXPECT_EQ(PageOfViewer(run), 0);
    if (scene == dv::kDecoratingScene) {
      const int file = vorrit::kPageFileOfPage[0];
      EXPECT_EQ(BackgroundAt(run, {100, 12 + 30 + 30 * file}), 100 + file) << "page 0 is on the table";
    }
  }
}

}  // namespace

namespace {

// A page painted right up to its edge in the table's own colour: a fill of the page stays on the page.
TEST(Scrapbook, AFillOfThePageStaysOnThePage) {
  TitleRun run;
  ToScrapbook(run);
  datakit::adv::IndexedPicture page(600, 350, kFrame);
  ASSERT_EQ(plat::write_file_atomic((fs::path(run.game().pages_dir()) / "SCRATCH8.TMP").string(),
                                    datakit::adv::write_bmp(page)),
            plat::FileError::None);
  run.Click(dv::kRightPagePoint);
  run.RunUntil(run.now() + 3000);
  ASSERT_EQ(BackgroundAt(run, {14, 100}), kFrame);
  ASSERT_EQ(BackgroundAt(run, {20, 100}), kFrame);
  run.Click(dv::kWhiteFillPoint);
  run.Click({300, 200});
  EXPECT_EQ(BackgroundAt(run, {18, 12}), kWhite);
  EXPECT_EQ(BackgroundAt(run, {617, 361}), kWhite);
  for (const plat::Point p : {plat::Point{14, 100}, plat::Point{17, 12}, plat::Point{618, 361},
                              plat::Point{300, 362}, plat::Point{300, 11}})
    EXPECT_EQ(BackgroundAt(run, p), kFrame) << p.x << "," << p.y << " is the table's";
}

}  // namespace

namespace {

// A game saved while the disc lacked HOLLAND.BMP carries no page for page file 2. Loaded once the disc has
// the page again, the book shows the disc's page there as for a game saved with the disc whole, no box calls
// the save damaged, and the next save carries the page. Loaded while the disc still lacks it, the missing
// page is named once by the disc's file, as at the start, and nothing of what the page file held before is
// saved.
TEST(Scrapbook, AGameSavedWithoutABlankPageOfTheDiscGetsItBack) {
  const auto holland = [](TitleRun& run) { return run.paths.disc / "TSL320" / vorrit::kBlankPageNames[2]; };
  std::vector<std::uint8_t> saved;
  {
    TitleRun run;
    fs::remove(holland(run));
    ASSERT_TRUE(run.Start());
    NewGameInTheStreet(run);
    saved = SaveThroughTheMenu(run, dv::kMenuButtonPoint);
    ASSERT_FALSE(saved.empty());
  }
  // Spread 1: page 3 (file 2) on the left, with its band at 100 + 2.
  const plat::Point hollands_band{180, 158 + 10 + 10 * 2};
  for (const bool mended : {true, false}) {
    SCOPED_TRACE(mended ? "HOLLAND.BMP back on the disc" : "the disc still without HOLLAND.BMP");
    TitleRun run;
    if (!mended) fs::remove(holland(run));
    // What the page file held before the load (an earlier game's painting) is not this game's page.
    ASSERT_EQ(
        plat::write_file_atomic((fs::path(run.game().pages_dir()) / "SCRATCH2.TMP").string(),
                                datakit::read_file(run.paths.disc / "TSL320" / vorrit::kBlankPageNames[0])),
        plat::FileError::None);
    LoadAndOpenTheScrapbook(run, saved);
    ASSERT_EQ(run.game().current_scene(), dv::kScrapbookScene);
    run.Click(dv::kNextSpreadPoint);
    if (mended)
      EXPECT_EQ(vorrit_test::BackAt(run, hollands_band), 102) << "the disc's page in the book";
    else
      EXPECT_EQ(vorrit_test::BackAt(run, hollands_band), BackgroundAt(run, hollands_band)) << "nothing shown";
    run.Click(dv::kPreviousSpreadPoint);
    run.Click(dv::kNextSpreadPoint);
    const std::vector<std::string> told =
        mended ? std::vector<std::string>{}
               : std::vector<std::string>{"Can't open HOLLAND.BMP\n" + holland(run).string()};
    EXPECT_EQ(run.BoxTexts(), told);

    const vorrit::SaveFileLoad again =
        vorrit::DecodeSaveFile(SaveThroughTheMenu(run, dv::kScrapbookMenuPoint));
    ASSERT_TRUE(again.ok) << again.problem;
    std::vector<std::uint8_t> page = mended ? datakit::read_file(holland(run)) : std::vector<std::uint8_t>{};
    page.resize(vorrit::kPageBlockBytes, 0);
    EXPECT_EQ(again.pages[2], page) << (mended ? "the disc's page" : "still no page");
  }
}

}  // namespace
