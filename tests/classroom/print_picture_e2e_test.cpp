// The picture printing room on the demo disc, headless: through the hub's door a layout, a category, the next
// picture and a print (every page of the category in one document), the label sheets printed from the paper's
// corner past the printer's offset, and the goodbye to the hub; a category's name spoken after the pointer
// rests on its button for 700 ms; and a table of prints per category, driven into the room of a running
// title.
#include <png.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/shell/timers/timer.h"
#include "classroom/studio/printing/print_category_item.h"
#include "classroom/studio/printing/print_picture_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/studio/lumora_demo_printing.h"
#include "framework/app/mm_application.h"
#include "framework/resources/script_record.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/tasks/mm_task.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/util/mm_list.h"
#include "tests/classroom/harness/printed_page.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;

using namespace demo::lumora;
using L = PrintingLayout;
namespace dc = datakit::classroom;

std::string Line(int ms, const std::string& what, int x, int y) {
  return std::to_string(ms) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string Layout(int ms, int n) {
  return Click(ms, L::kLayoutX + 40, L::kLayoutY + n * L::kLayoutStep + 20);
}
int CategoryY(int c) {
  return L::kCategoryY + c * L::kCategoryStep + 20;
}

// Splash skipped, a child signed in, then the hub's door to the printing room, the door line cut short.
const std::string kToTheRoom =
    Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
    Click(6000, key_centre('P').first, key_centre('P').second) + "7800 key return\n" +
    Click(11000, door_x(kPrintPictureSlot) + 10, door_y(kPrintPictureSlot) + 10) + Click(11400, 320, 240);

// The colours of the three animals, cat, dog and fish (palette entries 23, 25 and 21 of the demo).
constexpr std::uint32_t kAnimalColours[3] = {70u << 16 | 120u << 8 | 200u, 200u << 16 | 40u << 8 | 40u,
                                             110u << 16 | 170u << 8 | 90u};

// The animals a printed page shows in the cells of a layout's page (across, then down; the page read as a
// grid of `across` x `down` equal parts): in each, the one animal whose colour is there, -1 when none is or
// several are.
std::vector<int> AnimalsOnPage(const PageImage& page, int across, int down) {
  std::vector<std::set<int>> seen(static_cast<std::size_t>(across * down));
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      for (int animal = 0; animal < 3; ++animal)
        if (page.At(x, y) == kAnimalColours[animal])
          seen[static_cast<std::size_t>(y * down / page.height * across + x * across / page.width)].insert(
              animal);
  std::vector<int> animals;
  for (const std::set<int>& cell : seen) animals.push_back(cell.size() == 1 ? *cell.begin() : -1);
  return animals;
}

bool Shown(MMArtist* artist) {
  return artist != nullptr && artist->IsHidden() == 0;
}
bool Shown(MMArtistApplicator* applicator) {
  return applicator != nullptr && Shown(applicator->GetArtist());
}

std::uint16_t PresenterSound() {
  Presenter* presenter = ThePrintPictureScene->GetPresenter();
  if (presenter == nullptr || presenter->Sequence().IsPlaying() == 0) return 0xFFFF;
  return static_cast<std::uint16_t>(presenter->Sequence().Channel()->Current().GetId());
}

// The text numbers of the messages over the room.
std::vector<int> Messages() {
  std::vector<int> texts;
  const MMList& members = ThePrintPictureScene->Members();
  for (MMListIterator it(members); it.IsValid(); it.Next())
    if (const auto* message = dynamic_cast<const MessageOverlay*>(static_cast<MMObject*>(members.At(it))))
      texts.push_back(message->TextNumber());
  return texts;
}

TEST(PrintPictureRoom, ALayoutACategoryTheNextPictureAPrintTheLabelSheetAndGoodbyeToTheHub) {
  TitleRun run;
  datakit::TempDir printed;
  constexpr int kNextCategory = L::kNextCategoryX + 40, kNextCategoryY = L::kNextCategoryY + 20;
  // The printer's status box takes the clicks made while it prints: the next ones wait for it.
  const std::string script =
      kToTheRoom + Layout(12500, 1) + Click(13000, L::kCategoryX + 40, CategoryY(0)) +
      Click(13500, L::kNextPictureX + 40, L::kNextPictureY + 20) +
      Click(14000, L::kPrintX + 40, L::kPrintY + 20) + Click(15000, kNextCategory, kNextCategoryY) +
      Click(15300, kNextCategory, kNextCategoryY) + Click(15600, kNextCategory, kNextCategoryY) +
      Click(15900, kNextCategory, kNextCategoryY) + Click(16500, L::kPrintX + 40, L::kPrintY + 20) +
      Click(17200, L::kLeaveX + 40, L::kLeaveY + 20) + Click(17500, 320, 240);
  auto& app = run.Make(script, 21000);
  run.platform->file_printer().config().folder = printed.path().string();
  plat::PageCaps caps;
  caps.offset_x = 50;
  caps.offset_y = 60;
  run.platform->file_printer().config().portrait = caps;
  const auto& documents = run.platform->file_printer().documents();
  app.checks = {
      {12000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
         // Leaving is by the room's own button; nothing is chosen yet.
         EXPECT_FALSE(Shown(ThePrintPictureScene->HomeButton()->Artist()));
         EXPECT_TRUE(Shown(ThePrintPictureScene->IntroPicture()));
         EXPECT_FALSE(Shown(ThePrintPictureScene->SelectionFrame()));
         EXPECT_TRUE(ThePrintPictureScene->CategoryItems().empty());
         EXPECT_EQ(ThePrintPictureScene->LayoutIndex(), -1);
       }},
      {12700,
       [&] {
         EXPECT_EQ(ThePrintPictureScene->LayoutIndex(), 1);
         EXPECT_FALSE(Shown(ThePrintPictureScene->IntroPicture()));
         ASSERT_TRUE(Shown(ThePrintPictureScene->SelectionFrame()));
         const MMRect frame = ThePrintPictureScene->SelectionFrame()->GetArtist()->GetBounds();
         EXPECT_EQ(frame.left, L::kLayoutX - 5);
         EXPECT_EQ(frame.top, L::kLayoutY + L::kLayoutStep - 5);
         for (int n = 0; n < L::kLayoutCount; ++n)
           EXPECT_EQ(Shown(ThePrintPictureScene->LayoutPreview(n)), n == 1) << n;
         ASSERT_EQ(ThePrintPictureScene->CategoryItems().size(), static_cast<std::size_t>(L::kCategoryCount));
         EXPECT_EQ(ThePrintPictureScene->PictureIndex(), -1);
         // The first choice of the visit has its line.
         EXPECT_EQ(PresenterSound(), printing_first_choice_sound());
       }},
      {13200,
       [&] {
         EXPECT_EQ(ThePrintPictureScene->CategoryIndex(), 0);
         // Half page: the three animals on two pages, each page a preview.
         ASSERT_EQ(ThePrintPictureScene->PictureArtists().size(), 2u);
         EXPECT_TRUE(Shown(ThePrintPictureScene->PictureArtists()[0]));
         EXPECT_FALSE(Shown(ThePrintPictureScene->PictureArtists()[1]));
         EXPECT_EQ(ThePrintPictureScene->PictureCount(), 2);
         EXPECT_TRUE(PrintPictureScene::IsShown(ThePrintPictureScene->NextPictureButton()));
         EXPECT_TRUE(PrintPictureScene::IsShown(ThePrintPictureScene->NextCategoryButton()));
         EXPECT_TRUE(Shown(ThePrintPictureScene->CategoryBackdrop()));
         for (PrintCategoryItem* item : ThePrintPictureScene->CategoryItems())
           EXPECT_FALSE(Shown(item->Artist()));
         EXPECT_FALSE(Shown(ThePrintPictureScene->LayoutPreview(1)));
       }},
      {13700,
       [&] {
         EXPECT_EQ(ThePrintPictureScene->PictureIndex(), 1);
         EXPECT_FALSE(Shown(ThePrintPictureScene->PictureArtists()[0]));
         EXPECT_TRUE(Shown(ThePrintPictureScene->PictureArtists()[1]));
       }},
      {14900,
       [&] {
         // One document of the two half-page pages, whichever was on screen: cat over dog, fish over cat.
         ASSERT_EQ(documents.size(), 1u);
         EXPECT_EQ(documents[0].name, PrintPictureScene::kDocumentName);
         EXPECT_TRUE(documents[0].ended);
         ASSERT_EQ(documents[0].pages.size(), 2u);
         for (std::size_t page = 0; page < 2; ++page)
           EXPECT_GT(documents[0].pages[page].height, documents[0].pages[page].width);
         EXPECT_EQ(AnimalsOnPage(ReadPage(documents[0].pages[0].file), 1, 2), (std::vector<int>{0, 1}));
         EXPECT_EQ(AnimalsOnPage(ReadPage(documents[0].pages[1].file), 1, 2), (std::vector<int>{2, 0}));
         EXPECT_TRUE(ThePrintPictureScene->Printed());
         EXPECT_EQ(ThePrintPictureScene->PictureIndex(), 1);
         EXPECT_TRUE(Messages().empty());
       }},
      {16100,
       [&] {
         EXPECT_EQ(ThePrintPictureScene->CategoryIndex(), L::kLabelCategory);
         EXPECT_EQ(ThePrintPictureScene->PictureIndex(), 0);
         EXPECT_EQ(ThePrintPictureScene->PictureCount(), 2);
       }},
      {17000,
       [&] {
         // The shown sheet alone, from the sheet's corner: 50 columns left of and 60 rows above the
         // printable area's corner; the first sheet printed, the preview moves on to the next.
         ASSERT_EQ(documents.size(), 2u);
         EXPECT_EQ(documents[1].name, PrintPictureScene::kLabelDocumentName);
         ASSERT_EQ(documents[1].pages.size(), 1u);
         const auto& draws = documents[1].pages[0].draws;
         ASSERT_FALSE(draws.empty());
         EXPECT_EQ(draws[0].left, -50);
         EXPECT_EQ(draws[0].top, -60);
         EXPECT_EQ(draws.back().bottom, caps.physical_height - 60);
         EXPECT_EQ(ThePrintPictureScene->PictureIndex(), 1);
         ASSERT_EQ(ThePrintPictureScene->PictureArtists().size(), 2u);
         EXPECT_TRUE(Shown(ThePrintPictureScene->PictureArtists()[1]));
       }},
      {17300,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
         EXPECT_TRUE(ThePrintPictureScene->Leaving());
         EXPECT_EQ(PresenterSound(), printing_goodbye_sound(true));
       }},
      // The click cut the goodbye short: the hub stands before the goodbye would have ended.
      {18200, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// Moving quickly across the buttons speaks no name; resting on one for 700 ms speaks it; moving to another
// while it speaks makes that one speak once the first name is done.
// Each layout's preview shows the layout's name under its sheet, clear of it: every row of the name's ink
// lies below the sheet's last row, with a row of the panel between them, and the name is not cut off at the
// preview's bottom.
TEST(PrintPictureRoom, EachLayoutsNameStandsClearOfItsPreview) {
  TitleRun run;
  std::string script = kToTheRoom;
  for (int n = 0; n < L::kLayoutCount; ++n) script += Layout(12500 + n * 600, n);
  script += Line(12500 + L::kLayoutCount * 600, "move", 5, 5);
  auto& app = run.Make(script, 12500 + L::kLayoutCount * 600 + 1000);
  constexpr int kInk = 11, kPanel = 35;
  const auto check = [&](int n) {
    ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
    ASSERT_TRUE(Shown(ThePrintPictureScene->LayoutPreview(n)));
    // The rows of the preview that hold the name's ink, and those that hold the sheet (any colour but the
    // panel's and the ink).
    int inkTop = L::kPreviewHeight, inkBottom = -1, sheetBottom = -1;
    for (int y = 0; y < L::kPreviewHeight; ++y)
      for (int x = 0; x < L::kPictureWidth; ++x) {
        const int pixel = run.PixelAt(L::kPictureX + x, L::kPictureY + y);
        if (pixel == kInk) {
          inkTop = std::min(inkTop, y);
          inkBottom = std::max(inkBottom, y);
        } else if (pixel != kPanel) {
          sheetBottom = std::max(sheetBottom, y);
        }
      }
    ASSERT_GE(inkBottom, 0) << "no name under preview " << n;
    ASSERT_GE(sheetBottom, 0) << "no sheet in preview " << n;
    EXPECT_GT(inkTop, sheetBottom + 1) << "the name of layout " << n << " runs into its sheet";
    EXPECT_LT(inkBottom, L::kPreviewHeight - 1) << "the name of layout " << n << " is cut off";
  };
  for (int n = 0; n < L::kLayoutCount; ++n)
    app.checks.push_back({static_cast<std::uint32_t>(12500 + n * 600 + 400), [&check, n] { check(n); }});
  EXPECT_EQ(run.Run(), 1);
}

TEST(PrintPictureRoom, ANameIsSpokenAfterThePointerRestsOnACategoryFor700Ms) {
  TitleRun run;
  const int x = L::kCategoryX + 40;
  // The first layout choice's line is over by about 13.6 s (a line ends when the device has played it).
  const std::string script = kToTheRoom + Layout(12500, 0) + Line(14000, "move", x, CategoryY(0)) +
                             Line(14200, "move", x, CategoryY(1)) + Line(14300, "move", 600, 200) +
                             Line(15200, "move", x, CategoryY(2)) + Line(16300, "move", x, CategoryY(3));
  auto& app = run.Make(script, 20000);
  const auto item = [](int c) { return ThePrintPictureScene->CategoryItems()[static_cast<std::size_t>(c)]; };
  app.checks = {
      {13900,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
         ASSERT_EQ(ThePrintPictureScene->CategoryItems().size(), static_cast<std::size_t>(L::kCategoryCount));
         EXPECT_EQ(PresenterSound(), 0xFFFF);
       }},
      {15000,
       [&] {
         // The first button's time was up after the pointer had left: no name.
         EXPECT_EQ(PresenterSound(), 0xFFFF);
         EXPECT_EQ(PrintCategoryItem::talking, 0);
       }},
      {15700, [&] { EXPECT_EQ(PresenterSound(), 0xFFFF); }},
      {16100,
       [&] {
         EXPECT_EQ(PresenterSound(), printing_hover_sound());
         EXPECT_EQ(PrintCategoryItem::talking, 1);
       }},
      {16400,
       [&] {
         // The pointer is on the fourth button now; it waits for the third's name to end.
         EXPECT_EQ(PrintCategoryItem::hoveredValue, 4);
         EXPECT_EQ(item(3)->RolloverTimer()->GetState(), MMCooperativeThread::kInactive);
         // The third's timer, started from the pointer's event (outside a task pass) ahead of every task,
         // was set back when it fired.
         EXPECT_EQ(item(2)->RolloverTimer()->Priority(), PrintCategoryItem::kFiredTimerPriority);
       }},
      {17300,
       [&] {
         EXPECT_EQ(PresenterSound(), 0xFFFF);
         EXPECT_NE(item(3)->RolloverTimer()->GetState(), MMCooperativeThread::kInactive);
         // Started by the third's line ending, inside a task pass: ten below the task that ran it.
         EXPECT_LT(item(3)->RolloverTimer()->Priority(), MMTaskManager::kOutsidePassPriority);
       }},
      {17900,
       [&] {
         EXPECT_EQ(PresenterSound(), printing_hover_sound());
         EXPECT_EQ(PrintCategoryItem::hoveredValue, -1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// The table's layout, Big picture: a page for each picture of a category.
constexpr std::int16_t kTableLayout = 0;
// The room's data with a sixth category in that layout that has a preview but nothing to print.
constexpr int kEmptyCategoryButton = 3924, kEmptyCategory = 3925;
void AddEmptyCategory(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>&) {
  auto& categories = script.record(PrintingRecords::kFirstCategories + kTableLayout);
  dc::long_row(categories, 0, kEmptyCategoryButton);
  dc::short_row(categories, 1, 6);
  dc::long_row(categories, 3, kEmptyCategory);
  dc::ButtonSpec button;
  button.off = picture_id(kDoorOff);
  button.on = picture_id(kDoorOn);
  button.position = {600, 440};
  dc::button_record(script.record(kEmptyCategoryButton), button);
  dc::long_row(script.record(kEmptyCategoryButton), 9, 24);
  dc::point_row(script.record(kEmptyCategory), 0, {L::kPictureX, L::kPictureY});
  dc::long_row(script.record(kEmptyCategory), 1, picture_id(kCoverFirst));
}

// How the printer answers: it prints, its print dialog is refused, or there is no printer at all.
enum class Printer { Ready, Refused, None };
struct PrintCase {
  const char* what;
  Printer printer;
  std::vector<std::pair<std::uint8_t, std::int16_t>> events;  // given to the room after its layout is chosen
  std::vector<std::string> documents;                         // the documents that went out
  int pages;                                                  // of the last one
  bool printed;
  int pictureAfter;
  bool nextPictureButton;
  std::vector<int> messages;
};
using P = PrintPictureScene;
constexpr std::pair<std::uint8_t, std::int16_t> kPrint{P::kPrintEvent, -1}, kNext{P::kNextPictureEvent, -1},
    kForward{P::kNextCategoryEvent, -1}, kBackward{P::kPreviousCategoryEvent, -1};
std::pair<std::uint8_t, std::int16_t> Category(int number) {
  return {P::kCategoryEvent, static_cast<std::int16_t>(number + 1)};
}
constexpr Printer kReady = Printer::Ready;
const std::string kPictures = P::kDocumentName, kLabels = P::kLabelDocumentName;
// clang-format off
const std::vector<PrintCase> kPrintCases = {
    {"print before a category prints nothing", kReady, {kPrint}, {}, 0, false, -1, false, {}},
    {"a category prints all its pages", kReady, {Category(0), kPrint}, {kPictures}, 3, true, 0, true, {}},
    {"whichever picture is shown", kReady, {Category(0), kNext, kNext, kPrint}, {kPictures}, 3, true, 2, true, {}},
    {"one page, and no next-picture button", kReady, {Category(1), kPrint}, {kPictures}, 1, true, 0, false, {}},
    {"the first label sheet moves on to the next", kReady, {Category(4), kPrint}, {kLabels}, 1, true, 1, true, {}},
    {"the second label sheet stays", kReady, {Category(4), kNext, kPrint}, {kLabels}, 1, true, 1, true, {}},
    {"forward from the labels wraps to the empty category", kReady, {Category(4), kForward, kPrint}, {}, 0, false,
     0, false, {40}},
    {"back from the first category wraps to the last", kReady, {Category(0), kBackward, kPrint}, {}, 0, false, 0,
     false, {40}},
    {"nothing to print is told as a failed page", kReady, {Category(5), kPrint}, {}, 0, false, 0, false, {40}},
    {"a layout the data lacks is ignored", kReady, {{P::kLayoutEvent, 7}, Category(1), kPrint}, {kPictures}, 1,
     true, 0, false, {}},
    {"a refused print dialog prints and says nothing", Printer::Refused, {Category(0), kPrint}, {}, 0, false, 0,
     true, {}},
    {"no printer is told", Printer::None, {Category(4), kPrint}, {}, 0, false, 0, true, {39}},
};
// clang-format on

void ChangeTo(TitleScene* scene) {
  MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(scene, nullptr);
  command->Post();
  delete command;
}

// One run: before each case the room is entered afresh (from the harness's first scene), so that nothing
// printed or chosen in one case carries over to the next.
TEST(PrintPictureRoom, PrintsByCategory) {
  TitleRun run;
  ASSERT_TRUE(write_disc(run.disc.path(), run.error, AddEmptyCategory)) << run.error;
  constexpr int kFirst = 1000, kStep = 1000;
  auto& app = run.Make("", static_cast<std::uint32_t>(kFirst + kPrintCases.size() * kStep), true);
  int ran = 0;
  for (std::size_t i = 0; i < kPrintCases.size(); ++i) {
    const PrintCase& c = kPrintCases[i];
    const auto at = static_cast<std::uint32_t>(kFirst + static_cast<int>(i) * kStep);
    app.checks.push_back({at - 700, [] { ChangeTo(SceneTable[kHubSlot]); }});
    app.checks.push_back({at - 400, [] { ChangeTo(ThePrintPictureScene); }});
    app.checks.push_back({at, [&, &c = c] {
                            SCOPED_TRACE(c.what);
                            ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
                            ++ran;
                            run.platform->file_printer().config().offline = c.printer == Printer::None;
                            // The print dialog is the next message box.
                            if (c.printer == Printer::Refused)
                              run.platform->queue_answer(plat::Answer::Cancel);
                            const std::size_t before = run.platform->file_printer().documents().size();
                            ThePrintPictureScene->HandleEvent(P::kLayoutEvent, kTableLayout);
                            ASSERT_EQ(ThePrintPictureScene->CategoryItems().size(), 6u);
                            for (const auto& [code, value] : c.events)
                              ThePrintPictureScene->HandleEvent(code, value);
                            const auto& documents = run.platform->file_printer().documents();
                            ASSERT_EQ(documents.size() - before, c.documents.size());
                            for (std::size_t d = 0; d < c.documents.size(); ++d)
                              EXPECT_EQ(documents[before + d].name, c.documents[d]);
                            if (!c.documents.empty()) {
                              EXPECT_EQ(documents.back().pages.size(), static_cast<std::size_t>(c.pages));
                              EXPECT_TRUE(documents.back().ended);
                            }
                            EXPECT_EQ(ThePrintPictureScene->Printed(), c.printed);
                            EXPECT_EQ(ThePrintPictureScene->PictureIndex(), c.pictureAfter);
                            EXPECT_EQ(PrintPictureScene::IsShown(ThePrintPictureScene->NextPictureButton()),
                                      c.nextPictureButton);
                            EXPECT_EQ(Messages(), c.messages);
                            EXPECT_EQ(ThePrintPictureScene->LayoutIndex(), kTableLayout);
                          }});
  }
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ran, static_cast<int>(kPrintCases.size()));
}

// Each layout prints the pages its previews show: the animals one to a page (Big picture), two to a page one
// above the other (Half page), four to a page (Cards), one to a page under a banner of its colour (Posters).
struct LayoutCase {
  const char* name;
  std::int16_t layout;
  int across;
  int down;
  bool banner;
  std::vector<std::vector<int>> pages;  // the animals of each page, cell by cell
};
const LayoutCase kLayoutCases[] = {
    {"Big picture", 0, 1, 1, false, {{0}, {1}, {2}}},
    {"Half page", 1, 1, 2, false, {{0, 1}, {2, 0}}},
    {"Cards", 2, 2, 2, false, {{0, 1, 2, 0}}},
    {"Posters", 3, 1, 1, true, {{0}, {1}, {2}}},
};

TEST(PrintPictureRoom, EachLayoutPrintsThePagesItsPreviewsShow) {
  TitleRun run;
  datakit::TempDir printed;
  constexpr int kFirst = 1000, kStep = 1000;
  auto& app = run.Make("", static_cast<std::uint32_t>(kFirst + std::size(kLayoutCases) * kStep), true);
  run.platform->file_printer().config().folder = printed.path().string();
  int ran = 0;
  for (std::size_t i = 0; i < std::size(kLayoutCases); ++i) {
    const LayoutCase& c = kLayoutCases[i];
    const auto at = static_cast<std::uint32_t>(kFirst + static_cast<int>(i) * kStep);
    app.checks.push_back({at - 700, [] { ChangeTo(SceneTable[kHubSlot]); }});
    app.checks.push_back({at - 400, [] { ChangeTo(ThePrintPictureScene); }});
    app.checks.push_back({at, [&, &c = c] {
                            SCOPED_TRACE(c.name);
                            ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
                            ++ran;
                            ThePrintPictureScene->HandleEvent(P::kLayoutEvent, c.layout);
                            ThePrintPictureScene->HandleEvent(P::kCategoryEvent, 1);
                            // A preview for every page, the first shown.
                            EXPECT_EQ(ThePrintPictureScene->PictureArtists().size(), c.pages.size());
                            EXPECT_EQ(ThePrintPictureScene->PictureCount(), static_cast<int>(c.pages.size()));
                            const std::size_t before = run.platform->file_printer().documents().size();
                            ThePrintPictureScene->HandleEvent(P::kPrintEvent, -1);
                            const auto& documents = run.platform->file_printer().documents();
                            ASSERT_EQ(documents.size(), before + 1);
                            ASSERT_EQ(documents.back().pages.size(), c.pages.size());
                            for (std::size_t page = 0; page < c.pages.size(); ++page) {
                              const PageImage image = ReadPage(documents.back().pages[page].file);
                              ASSERT_GT(image.width, 0);
                              EXPECT_EQ(AnimalsOnPage(image, c.across, c.down), c.pages[page])
                                  << "page " << page;
                              // A twentieth of the way down the middle of the page: the banner, or paper.
                              const std::uint32_t top = image.At(image.width / 2, image.height / 20);
                              EXPECT_EQ(top == kAnimalColours[c.pages[page][0]], c.banner) << "page " << page;
                            }
                          }});
  }
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ran, static_cast<int>(std::size(kLayoutCases)));
}

// What the messages over the room show, line after line run together.
std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  const MMList& members = ThePrintPictureScene->Members();
  for (MMListIterator it(members); it.IsValid(); it.Next()) {
    const auto* message = dynamic_cast<const MessageOverlay*>(static_cast<MMObject*>(members.At(it)));
    if (message == nullptr) continue;
    std::string shown;
    const MMList& parts = message->Members();
    for (MMListIterator part(parts); part.IsValid(); part.Next())
      if (const auto* item = dynamic_cast<const TextItem*>(static_cast<MMObject*>(parts.At(part))))
        shown += item->Artist()->GetText();
    texts.push_back(shown);
  }
  return texts;
}

// Where the lines of the messages over the room stand on the screen.
std::vector<MMRect> MessageLineBounds() {
  std::vector<MMRect> bounds;
  const MMList& members = ThePrintPictureScene->Members();
  for (MMListIterator it(members); it.IsValid(); it.Next()) {
    const auto* message = dynamic_cast<const MessageOverlay*>(static_cast<MMObject*>(members.At(it)));
    if (message == nullptr) continue;
    const MMList& parts = message->Members();
    for (MMListIterator part(parts); part.IsValid(); part.Next())
      if (const auto* item = dynamic_cast<const TextItem*>(static_cast<MMObject*>(parts.At(part))))
        bounds.push_back(item->Artist()->GetBounds());
  }
  return bounds;
}

// The Printed pages folder takes a printout only in part or not at all (the disc fills after the first of the
// two pages of the animals on half pages, a file stands at the folder's name): the child is told the printer
// could not print this, then where the pages were to go and why, and no page of the printout is left behind.
// Every line of the message stays within the width of the message's text area, however long the folder's
// name.
TEST(PrintPictureRoom, PagesThatCannotBeKeptAreToldWithTheirFolderAndNoneIsLeft) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool fileAtName;
    const char* cause;
    const char* name;
  };
  const Case cases[] = {
      {"the disc fills after the first page", false, "the disc is full", " Printed pages"},
      {"a file stands at the folder's name", true, "a file stands at the folder's name", " Printed pages"},
      {"a long folder name", true, "a file stands at the folder's name",
       " christopher.montgomery-wellington.family.documents.Printed pages"},
  };
  TitleRun run;
  datakit::TempDir sizes;
  datakit::TempDir folders;
  constexpr int kFirst = 1000, kStep = 1000;
  auto& app = run.Make("", static_cast<std::uint32_t>(kFirst + (std::size(cases) + 1) * kStep), true);
  rlimit normal{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &normal), 0);
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::uintmax_t> pageSizes;
  const auto enter = [&](std::uint32_t at) {
    app.checks.push_back({at - 700, [] { ChangeTo(SceneTable[kHubSlot]); }});
    app.checks.push_back({at - 400, [] { ChangeTo(ThePrintPictureScene); }});
  };
  const auto printAnimals = [] {
    ThePrintPictureScene->HandleEvent(P::kLayoutEvent, 1);
    ThePrintPictureScene->HandleEvent(P::kCategoryEvent, 1);
    ThePrintPictureScene->HandleEvent(P::kPrintEvent, -1);
  };
  // The animals two to a page, two pages, printed whole first: the size of each page's file.
  enter(kFirst);
  app.checks.push_back({kFirst, [&] {
                          ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
                          run.platform->file_printer().config().folder = sizes.path().string();
                          printAnimals();
                          for (const plat::PrintedPage& page :
                               run.platform->file_printer().documents().back().pages)
                            pageSizes.push_back(fs::file_size(page.file));
                        }});
  int ran = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto at = static_cast<std::uint32_t>(kFirst + static_cast<int>(i + 1) * kStep);
    enter(at);
    app.checks.push_back({at, [&, &c = c, i] {
                            SCOPED_TRACE(c.what);
                            ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
                            ASSERT_EQ(pageSizes.size(), 2u);
                            // The first page fits; the second, larger, does not.
                            ASSERT_GT(pageSizes[1], pageSizes[0]);
                            ++ran;
                            const fs::path folder = folders.path() / (std::to_string(i) + c.name);
                            if (c.fileAtName) std::ofstream(folder) << "a note";
                            run.platform->file_printer().config().folder = folder.string();
                            rlimit full = normal;
                            full.rlim_cur = pageSizes[0];
                            if (!c.fileAtName) ::setrlimit(RLIMIT_FSIZE, &full);
                            printAnimals();
                            ::setrlimit(RLIMIT_FSIZE, &normal);
                            EXPECT_FALSE(ThePrintPictureScene->Printed());
                            EXPECT_EQ(Messages(), std::vector<int>{38});
                            EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                                          "The printer could not print this.The pages could "
                                                          "not be saved in " +
                                                          folder.string() + ": " + c.cause + "."});
                            const MMScriptRecord record(MessageOverlay::kPrintFailureRecord, kKeyedRowWidth);
                            MMScriptRect area;
                            record.GetRect(area, FindTaggedRow(record, 3), 2);
                            const std::vector<MMRect> lines = MessageLineBounds();
                            ASSERT_FALSE(lines.empty());
                            for (const MMRect& line : lines) {
                              EXPECT_GE(line.left, area.left);
                              EXPECT_LE(line.right, area.right);
                            }
                            if (c.fileAtName) {
                              EXPECT_TRUE(fs::is_regular_file(folder));
                            } else {
                              EXPECT_TRUE(fs::is_empty(folder)) << "no page of the printout is left";
                            }
                          }});
  }
  EXPECT_EQ(run.Run(), 1);
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(ran, static_cast<int>(std::size(cases)));
}

int CoverScreens() {
  int count = 0;
  const MMList& members = ThePrintPictureScene->Members();
  for (MMListIterator it(members); it.IsValid(); it.Next()) {
    const auto* applicator = dynamic_cast<MMApplicator*>(static_cast<MMObject*>(members.At(it)));
    if (applicator != nullptr && applicator->GetArtist() != nullptr &&
        applicator->GetArtist()->GetLayer() == TitleScene::kCoverLayer)
      ++count;
  }
  return count;
}

// Hover state that outlives its buttons, and data values that name no button, change nothing; the goodbye
// and a click during it change scenes once.
TEST(PrintPictureRoom, StaleHoverValuesAndADoubleGoodbyeAreHarmless) {
  TitleRun run;
  auto& app = run.Make("", 6000, true);
  bool ran = false;
  app.checks = {{100,
                 [&] {
                   MMCommand* command = app.MakeChangeScenesCommand(ThePrintPictureScene, nullptr);
                   command->Post();
                   delete command;
                 }},
                {1000,
                 [&] {
                   ASSERT_EQ(app.CurrentScene(), ThePrintPictureScene);
                   ran = true;
                   ThePrintPictureScene->HandleEvent(P::kLayoutEvent, 0);
                   // A name being spoken when the buttons are rebuilt leaves nobody talking.
                   PrintCategoryItem::talking = 1;
                   PrintCategoryItem::hoveredValue = 3;
                   ThePrintPictureScene->HandleEvent(P::kLayoutEvent, 1);
                   EXPECT_EQ(PrintCategoryItem::talking, 0);
                   EXPECT_EQ(PrintCategoryItem::hoveredValue, -1);
                   // A hovered value past the buttons has no button to speak.
                   PrintCategoryItem::hoveredSound = static_cast<std::int16_t>(printing_hover_sound());
                   PrintCategoryItem::hoveredValue = 40;
                   ThePrintPictureScene->HandleEvent(P::kHoverLineDoneEvent, 40);
                   EXPECT_EQ(PrintCategoryItem::talking, 0);
                   PrintCategoryItem::hoveredValue = 2;
                   ThePrintPictureScene->HandleEvent(P::kHoverLineDoneEvent, 2);
                   EXPECT_EQ(PrintCategoryItem::talking, 1);
                   EXPECT_NE(ThePrintPictureScene->CategoryItems()[1]->RolloverTimer()->GetState(),
                             MMCooperativeThread::kInactive);
                   // Started outside a task pass: ten below the priority of a command posted there.
                   EXPECT_EQ(
                       ThePrintPictureScene->CategoryItems()[1]->RolloverTimer()->Priority(),
                       MMTaskManager::kOutsidePassPriority + 1 - PrintCategoryItem::kTimerPriorityBelow);
                   ThePrintPictureScene->HandleEvent(P::kLeaveEvent, -1);
                   EXPECT_EQ(PresenterSound(), printing_goodbye_sound(false));
                   ThePrintPictureScene->HandleEvent(P::kLeftEvent, -1);
                   ThePrintPictureScene->HandleEvent(P::kLeftEvent, -1);
                   EXPECT_EQ(CoverScreens(), 1);
                 }},
                {4000, [&] { EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]); }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

}  // namespace
