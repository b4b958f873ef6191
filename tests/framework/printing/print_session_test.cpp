// Print jobs on the file printer: page geometry, strips, pages built from artists, and every result code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"
#include "framework/printing/mm_canvas_print_session.h"
#include "framework/printing/mm_molecule_print_session.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/printing/mm_print_scene_command.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer/cups_printers.h"
#include "tests/framework/application/app_test_support.h"
#include "tests/framework/graphics/graphics_test_support.h"
#include "tests/framework/graphics/screenshot_test_support.h"

namespace {

// Tests read pixels back as plain colours, so these entries matter: untouched paper must come out
// 255,255,255, the box filled with entry 5 as red 200, and the caption in entry 11 as exact black.
MMPalette PrintPalette() {
  MMPalette palette;
  palette.entries[0] = {255, 255, 255, 0};  // paper
  palette.entries[5] = {0, 0, 200, 0};      // red picture (entries are blue, green, red)
  palette.entries[11] = {0, 0, 0, 0};       // black text
  return palette;
}

// A page with a picture (a filled box) and a caption under it.
class PicturePageSession : public MMMoleculePrintSession {
 public:
  // The 204800 is the band limit. On a page 2400 wide it allows 85 lines, and the strip step comes
  // out as 84.
  PicturePageSession(MMPrintConfiguration* c, const MMPalette* p) : MMMoleculePrintSession(c, 204800, p) {}
  // The page rectangle is noted before the hook and the failure flag are looked at, so a page that
  // fails is still counted in pages. Returning 0 makes Print answer kPageFailed.
  int BuildPage(int index, MMPrintRoot& root, const MMRect& page) override {
    pages.push_back(page);
    if (beforePage) beforePage(index);
    if (failBuild) return 0;
    // Right and bottom edges are exclusive: the last red pixel is 999,899 and column 1000 is paper
    // again.
    root.AddArtist(new MMRectArtist(R(200, 300, 1000, 900), 5, 1));
    auto* caption = new MMStringArtist(P(200, 1000), "A red square", 0);
    caption->SetFontAndStyle(&font, 11, 0, 0);
    root.AddArtist(caption);
    return 1;
  }
  int GetPageCount() override { return pageCount; }
  // One entry per BuildPage call, which lets a test tell building once per page from building once
  // per strip.
  std::vector<MMRect> pages;
  int pageCount = 1;
  // Called with the page index before any artist is added, so a test can change the surroundings
  // between two pages. Left empty, it is skipped.
  std::function<void(int)> beforePage;
  bool failBuild = false;
  // The caption is given this font's address, so the font is a member: a local of BuildPage would
  // be gone once that returns.
  MMFont font{"Times", 60};
};

class PrintCheck : public ::testing::Test {
 protected:
  // Table tests call this again for each row. That replaces the platform, and with it the document
  // list and any printer settings the last row changed. The configuration must then be pointed at
  // the new platform before GetDefault asks it for a printer. The folder stays the same
  // throughout.
  void SetUp() override {
    plat::headless::HeadlessConfig config;
    config.print_dir = dir.path().string();
    std::string error;
    platform = plat::headless::HeadlessPlatform::create(config, error);
    ASSERT_TRUE(platform) << error;
    configuration.owner = platform.get();
    configuration.GetDefault(nullptr);
    ASSERT_TRUE(configuration.IsValid());
  }
  // The reference belongs to the current platform, so do not hold it across another SetUp.
  const std::vector<plat::PrintedDocument>& Documents() { return platform->file_printer().documents(); }

 public:  // the case table arranges through these
  // Declared before the platform so that it is destroyed after it: the file printer writes its
  // pages into this folder.
  datakit::TempDir dir;
  std::unique_ptr<plat::headless::HeadlessPlatform> platform;
  MMPrintConfiguration configuration;
  MMPalette palette = PrintPalette();
};

TEST_F(PrintCheck, AMoleculePagePrintsAsAPngInStripsOf84Lines) {
  PicturePageSession session(&configuration, &palette);
  ASSERT_TRUE(session.IsValid());
  EXPECT_EQ(session.Print("Zoo page"), MMPrintSession::kPrinted);
  // The page is built once, although 38 strips are drawn from it.
  ASSERT_EQ(session.pages.size(), 1u);
  EXPECT_EQ(session.pages[0], R(0, 0, 2400, 3150));
  ASSERT_EQ(Documents().size(), 1u);
  const plat::PrintedDocument& doc = Documents()[0];
  EXPECT_TRUE(doc.ended);
  ASSERT_EQ(doc.pages.size(), 1u);
  const plat::PrintedPage& page = doc.pages[0];
  ASSERT_EQ(page.draws.size(), 38u);  // 37 strips of 84 lines and one of 42
  for (std::size_t i = 0; i + 1 < page.draws.size(); ++i) {
    EXPECT_EQ(page.draws[i], (plat::Rect{0, static_cast<int>(84 * i), 2400, static_cast<int>(84 * (i + 1))}))
        << i;
  }
  EXPECT_EQ(page.draws.back(), (plat::Rect{0, 3108, 2400, 3150}));

  Screenshot shot;
  ASSERT_TRUE(ReadPng(page.file, shot));
  const Screenshot* png = &shot;
  EXPECT_EQ(png->width, 2400);
  EXPECT_EQ(png->height, 3150);
  EXPECT_EQ(png->at(200, 300), (plat::Rgb{200, 0, 0}));
  EXPECT_EQ(png->at(999, 899), (plat::Rgb{200, 0, 0}));  // across many strips
  EXPECT_EQ(png->at(1000, 899), (plat::Rgb{255, 255, 255}));
  EXPECT_EQ(png->at(199, 300), (plat::Rgb{255, 255, 255}));
  // Counts exact black pixels in a window around the caption's line. A lower bound is enough to
  // show that text was drawn without tying the test to the shapes of the letters.
  int ink = 0;
  for (int y = 940; y < 1020; ++y) {
    for (int x = 200; x < 700; ++x) ink += png->at(x, y) == plat::Rgb{0, 0, 0};
  }
  EXPECT_GT(ink, 200);  // the caption
  // The status box was shown for the job and is gone.
  ASSERT_EQ(platform->status_boxes().size(), 1u);
  EXPECT_EQ(platform->status_boxes()[0].second, "Printing\nZoo page");
  EXPECT_FALSE(platform->status_open());
}

// Full width is 2400, so the height is 2400 * 480 / 640 = 1800. The 1350 lines left over are
// halved, giving 675 above and an end at 2475. Unlike the molecule page, this one goes out as a
// single rectangle.
TEST_F(PrintCheck, ACanvasFillsThePageAsFarAsItsShapeAllows) {
  auto canvas = MMCanvas::Create(R(0, 0, 640, 480), palette);
  canvas->FillRect(R(0, 0, 640, 480), 5);
  MMCanvasPrintSession session(&configuration, canvas.get());
  EXPECT_EQ(session.Print("current scene"), MMPrintSession::kPrinted);
  ASSERT_EQ(Documents().size(), 1u);
  ASSERT_EQ(Documents()[0].pages.size(), 1u);
  EXPECT_EQ(Documents()[0].pages[0].draws, (std::vector<plat::Rect>{{0, 675, 2400, 2475}}));
}

struct FitCase {
  int w, h, W, H;
  MMRect expected;
};

// In the second row the height would be 3150 * 480 / 640 = 2362.5. The expected rectangle is 2363
// high, with 18 lines above and 19 below, so the odd line falls at the bottom. The rows with a
// zero size must give an empty rectangle and not a division by zero.
TEST(PrintGeometry, CanvasFitTable) {
  const FitCase cases[] = {
      {640, 480, 2400, 3150, R(0, 675, 2400, 2475)},  // portrait page: full width, centred
      {640, 480, 3150, 2400, R(0, 18, 3150, 2381)},   // a landscape page is still narrower: full width
      {480, 640, 3150, 2400, R(675, 0, 2475, 2400)},  // a standing canvas on it: full height, centred
      {100, 100, 300, 300, R(0, 0, 300, 300)},        // same shape
      {0, 480, 2400, 3150, R(0, 0, 0, 0)},            // empty canvas
      {640, 480, 0, 3150, R(0, 0, 0, 0)},             // a page with no width
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(MMCanvasPrintSession::FitOnPage(c.w, c.h, c.W, c.H), c.expected) << c.w << "x" << c.h;
  }
}

// The limit is divided by the side a band runs along, which is 2400 both for portrait strips and
// for landscape columns. A limit of 1000 gives 1000 / 2400 = 0, and the step must still be 1 or
// the bands would never reach the end of the page. A huge limit is cut to the page's long side,
// 3150.
TEST(PrintGeometry, BandStepTable) {
  struct Case {
    int w, h;
    std::int32_t limit;
    int step;
  };
  const Case cases[] = {
      {2400, 3150, 204800, 84},       // portrait: strips of 84 lines (204800 / 2400 = 85)
      {3150, 2400, 204800, 84},       // landscape: columns of 84
      {2400, 3150, 100000000, 3150},  // a limit larger than the page: one band
      {2400, 3150, 1000, 1},          // a limit below four lines still moves on
      {2400, 3150, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MMBandedPrintSession::BandStep(c.w, c.h, c.limit), c.step)
        << c.w << "x" << c.h << " " << c.limit;
  }
}

// A banded page that only counts its bands.
class CountingSession : public MMBandedPrintSession {
 public:
  using MMBandedPrintSession::MMBandedPrintSession;
  // The clip rectangle is the band in page coordinates, so the recorded list shows how the page
  // was cut. Returning 1 lets the job go on to the next band.
  int RenderBand(int, MMCanvas& canvas) override {
    bands.push_back(canvas.GetClipRect());
    return 1;
  }
  std::vector<MMRect> bands;
};

// The printer's dot counts stay at 2400 by 3150 while the resolutions change. The axis with the
// lower resolution is stretched by their ratio: at 600 by 300 the height becomes 3150 * 600 / 300
// = 6300, and at 300 by 600 the width becomes 4800.
TEST_F(PrintCheck, NonSquareResolutionsLayThePageOutAtTheHigherOne) {
  struct Case {
    int dpiX, dpiY;
    MMSize16 page;
  };
  const Case cases[] = {{300, 300, {2400, 3150}}, {600, 300, {2400, 6300}}, {300, 600, {4800, 3150}}};
  for (const Case& c : cases) {
    platform->file_printer().config().portrait.dpi_x = c.dpiX;
    platform->file_printer().config().portrait.dpi_y = c.dpiY;
    // Made after the printer is changed, so that the new resolutions are what it lays the page out
    // with.
    CountingSession session(&configuration, 204800, &palette);
    EXPECT_EQ(session.GetPageSize(), c.page) << c.dpiX << "x" << c.dpiY;
  }
}

TEST_F(PrintCheck, LandscapeBandsAreColumnsAndALargeLimitGivesOneBand) {
  // Turns the page to 3150 by 2400 for both sessions below, since they share this configuration.
  configuration.SetLandscape(true);
  CountingSession columns(&configuration, 204800, &palette);
  EXPECT_EQ(columns.Print("wide"), MMPrintSession::kPrinted);
  ASSERT_EQ(columns.bands.size(), 38u);
  EXPECT_EQ(columns.bands[0], R(0, 0, 84, 2400));
  // 37 columns of 84 reach 3108, which leaves a last column 42 wide.
  EXPECT_EQ(columns.bands.back(), R(3108, 0, 3150, 2400));

  // The page has 3150 * 2400 = 7,560,000 pixels, well under this limit, so nothing needs cutting.
  CountingSession whole(&configuration, 100000000, &palette);
  EXPECT_EQ(whole.Print("one band"), MMPrintSession::kPrinted);
  EXPECT_EQ(whole.bands, (std::vector<MMRect>{R(0, 0, 3150, 2400)}));
}

// Runs one job per row and checks the code together with what the printer was left with. The same
// code can go with either state: kPrintError leaves no document when the start fails, but an
// aborted one when the page's end fails.
TEST_F(PrintCheck, ResultCodes) {
  struct Case {
    const char* what;
    // The fixture is passed in, so the lambdas capture nothing and act on the platform that SetUp
    // has just made for their row.
    std::function<void(PrintCheck&, PicturePageSession&)> arrange;
    int result;
    bool documentStarted;
  };
  const std::vector<Case> cases = {
      {"printed", [](PrintCheck&, PicturePageSession&) {}, MMPrintSession::kPrinted, true},
      {"refused dialog",
       [](PrintCheck& t, PicturePageSession&) { t.platform->queue_answer(plat::Answer::Cancel); },
       MMPrintSession::kRefused, false},
      {"Escape while printing",
       [](PrintCheck& t, PicturePageSession&) {
         plat::Event escape;
         escape.type = plat::EventType::KeyDown;
         escape.key = plat::Key::Escape;
         // Due at the current virtual time, so the key is waiting as soon as events are looked at.
         // It must count as stopping a started job, not as refusing the dialog.
         t.platform->schedule(t.platform->virtual_clock().now_ms(), escape);
       },
       MMPrintSession::kCancelled, true},
      {"failing document start",
       [](PrintCheck& t, PicturePageSession&) {
         t.platform->file_printer().config().fail_at = plat::PrintStep::StartDocument;
       },
       MMPrintSession::kPrintError, false},
      {"failing page end",
       [](PrintCheck& t, PicturePageSession&) {
         t.platform->file_printer().config().fail_at = plat::PrintStep::EndPage;
       },
       MMPrintSession::kPrintError, true},
      {"page that fails to build", [](PrintCheck&, PicturePageSession& s) { s.failBuild = true; },
       MMPrintSession::kPageFailed, true},
      {"printer reporting no resolution",
       [](PrintCheck& t, PicturePageSession&) { t.platform->file_printer().config().portrait.dpi_y = 0; },
       MMPrintSession::kPrintError, false},
  };
  for (const Case& c : cases) {
    // A fresh platform for the row; otherwise a failure step or a zero resolution set by one row
    // would carry over to the next.
    SetUp();
    // Made before the row is arranged, so in the last row the printer loses its resolution after
    // the session has been set up, and Print itself has to notice.
    PicturePageSession session(&configuration, &palette);
    c.arrange(*this, session);
    EXPECT_EQ(session.Print("doc"), c.result) << c.what;
    EXPECT_EQ(Documents().size(), c.documentStarted ? 1u : 0u) << c.what;
    if (!Documents().empty()) {
      // Only a document whose every page went out is ended; any other is dropped.
      EXPECT_EQ(Documents()[0].ended, c.result == MMPrintSession::kPrinted) << c.what;
      EXPECT_EQ(Documents()[0].aborted, c.result != MMPrintSession::kPrinted) << c.what;
    }
    EXPECT_FALSE(platform->status_open()) << c.what;
    // The session is still alive here, so Print must have cleared the current session itself,
    // whatever the result, and not left that to the destructor.
    EXPECT_EQ(MMPrintSession::Current(), nullptr) << c.what;
  }
}

TEST_F(PrintCheck, ADocumentWhoseSecondPageCannotBeWrittenIsDroppedUnannounced) {
  // Lets the printer announce through the dialogs, so that a notice of a saved document would turn
  // up in boxes() below.
  platform->file_printer().config().announce_to = &platform->dialogs();
  PicturePageSession session(&configuration, &palette);
  session.pageCount = 2;
  // The folder's name must be exactly the file name the printer uses for page 2 of this document.
  // With any other name the page would be written and Print would answer kPrinted.
  session.beforePage = [&](int index) {
    // A folder stands where the second page goes once the first is written.
    if (index == 1) std::filesystem::create_directory(dir.path() / "001 Story page 2.png");
  };
  EXPECT_EQ(session.Print("Story"), MMPrintSession::kPrintError);
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_FALSE(Documents()[0].ended);
  EXPECT_TRUE(Documents()[0].aborted);
  for (const auto& box : platform->boxes())
    EXPECT_EQ(box.first.text.find("saved"), std::string::npos) << box.first.text;
}

// The system's printing service as a title meets it: one queue, the system's default, whose first lists may
// come back empty (a service that answered late) and which may be gone by the time it is opened.
class SystemQueue : public plat::Printers {
 public:
  // A second file printer plays the system's queue. Its own folder and name keep its documents
  // apart from those of the platform's file printer.
  explicit SystemQueue(const std::string& folder) : queue({.folder = folder, .name = "Office laser"}) {}
  // Each empty answer uses up one of emptyLists, so with a count of 1 the first call finds nothing
  // and the second finds the queue.
  std::vector<plat::PrinterDestination> destinations() override {
    if (emptyLists > 0) {
      --emptyLists;
      return {};
    }
    return queue.destinations();
  }
  std::unique_ptr<plat::PrinterDevice> open(const std::string& name,
                                            const plat::PrintSettings& settings) override {
    // Only opening fails once the queue is gone. The list goes on naming it, which is how a
    // printer can be picked and then turn out to be missing.
    return gone ? nullptr : queue.open(name, settings);
  }
  plat::FilePrinter queue;
  int emptyLists = 0;
  bool gone = false;
};

// The headless platform with the system's queue listed before its own file printer, as on a desktop.
class DesktopPlatform : public plat::Platform {
 public:
  DesktopPlatform(plat::headless::HeadlessPlatform& base, const std::string& folder)
      : base(base), system(folder) {}
  bool headless() const override { return true; }
  // Everything but the printers is passed on to the wrapped platform, so tests can go on checking
  // status boxes and dialogs there. It is held by reference and must outlive this object.
  plat::Clock& clock() override { return base.clock(); }
  plat::Display& display() override { return base.display(); }
  plat::Events& events() override { return base.events(); }
  plat::Cursor& cursor() override { return base.cursor(); }
  plat::Dialogs& dialogs() override { return base.dialogs(); }
  plat::WaveOut& wave_out() override { return base.wave_out(); }
  plat::Printers* printers() override { return &list; }

  plat::headless::HeadlessPlatform& base;
  SystemQueue system;
  // Built from base and from the address of system, so both must be declared above it. The
  // system's queue stands first.
  plat::PrinterList list{{&system, &base.file_printer()}};
};

// What counts is where the document lands: each row expects one document at one printer and none
// at the other.
TEST_F(PrintCheck, TheJobDialogOffersTheSystemsDefaultUnlessThePersonPickedAnother) {
  const struct {
    const char* what;
    int emptyLists;          // lists the service answered empty while the configuration was made
    bool pickedFilePrinter;  // the person chose the file printer in an earlier dialog
    bool toOffice;           // the job goes to the system's queue
  } cases[] = {
      {"service answered in time", 0, false, true},
      {"service answered late", 1, false, true},
      {"file printer picked", 0, true, false},
  };
  for (const auto& c : cases) {
    SetUp();
    DesktopPlatform desktop(*platform, (dir.path() / "office").string());
    // Set before GetDefault, so that in the late row the empty answer falls while the
    // configuration is being made. The job dialog must then ask again and settle on the queue.
    desktop.system.emptyLists = c.emptyLists;
    MMPrintConfiguration held;
    held.owner = &desktop;
    held.GetDefault(nullptr);
    if (c.pickedFilePrinter) {
      held.destination = "File printer";
      // Marks the destination as the person's own pick. It is this that keeps the system's default
      // from being offered in its place.
      held.chosen = true;
    }
    PicturePageSession session(&held, &palette);
    ASSERT_TRUE(session.IsValid()) << c.what;
    EXPECT_EQ(session.Print("Zoo"), MMPrintSession::kPrinted) << c.what;  // OK on what was preselected
    EXPECT_EQ(desktop.system.queue.documents().size(), c.toOffice ? 1u : 0u) << c.what;
    EXPECT_EQ(Documents().size(), c.toOffice ? 0u : 1u) << c.what;
  }
}

// A printing service whose documents are still waited for when Escape is pressed: one the printer already
// has whole may print whatever is done now, one it has not yet is dropped.
class LateEscapeQueue : public plat::Printers {
 public:
  // The events must be the ones the printing session reads, since Escape is posted to them from
  // inside the document's end.
  LateEscapeQueue(plat::Events& events, const std::string& folder)
      : events(events), queue({.folder = folder, .name = "Office laser"}) {}
  std::vector<plat::PrinterDestination> destinations() override { return queue.destinations(); }
  std::unique_ptr<plat::PrinterDevice> open(const std::string& name,
                                            const plat::PrintSettings& settings) override;

  plat::Events& events;
  plat::FilePrinter queue;
  // Decides what end() does once waiting is called off: true finishes the document all the same,
  // false aborts it.
  bool wholeWhenEscaped = false;
};

class LateEscapeDocument : public plat::PrintDocument {
 public:
  LateEscapeDocument(LateEscapeQueue& queue, std::unique_ptr<plat::PrintDocument> inner)
      : queue(queue), inner(std::move(inner)) {}
  bool start_page() override { return inner->start_page(); }
  bool draw_image(const plat::Pixels8View& image, plat::Rect source, const plat::Palette& palette,
                  plat::Rect page_rect) override {
    return inner->draw_image(image, source, palette, page_rect);
  }
  bool end_page() override { return inner->end_page(); }
  // Presses Escape at the last moment, when the pages are done and only the printer's answer is
  // missing. If waiting is called off and the printer does not have the document whole, the inner
  // document is aborted and false returned. Otherwise it is ended normally, so an Escape that went
  // unnoticed would show as kPrinted in the row that expects kCancelled.
  bool end(const KeepWaiting& keep_waiting) override {
    plat::Event escape;
    escape.type = plat::EventType::KeyDown;
    escape.key = plat::Key::Escape;
    // Must come before keep_waiting is asked, because that call is the session's chance to see the
    // key.
    queue.events.post(escape);
    const bool waits = keep_waiting();
    if (!waits && !queue.wholeWhenEscaped) {
      inner->abort();
      return false;
    }
    return inner->end();
  }
  void abort() override { inner->abort(); }

  LateEscapeQueue& queue;
  std::unique_ptr<plat::PrintDocument> inner;
};

class LateEscapeDevice : public plat::PrinterDevice {
 public:
  LateEscapeDevice(LateEscapeQueue& queue, std::unique_ptr<plat::PrinterDevice> inner)
      : queue(queue), inner(std::move(inner)) {}
  const plat::PageCaps& caps() const override { return inner->caps(); }
  std::unique_ptr<plat::PrintDocument> start_document(const std::string& name) override {
    auto document = inner->start_document(name);
    // A document that could not be started stays null and is not wrapped, so the session still
    // sees the failure.
    return document ? std::make_unique<LateEscapeDocument>(queue, std::move(document)) : nullptr;
  }

  LateEscapeQueue& queue;
  std::unique_ptr<plat::PrinterDevice> inner;
};

// Stands below the device class because it has to construct one. The device and its documents keep
// a reference to this queue, so the queue must outlive them.
std::unique_ptr<plat::PrinterDevice> LateEscapeQueue::open(const std::string& name,
                                                           const plat::PrintSettings& settings) {
  auto device = queue.open(name, settings);
  return device ? std::make_unique<LateEscapeDevice>(*this, std::move(device)) : nullptr;
}

// Escape while the printer's answer is awaited stops only what can still be stopped: a document the
// printer has whole is not called stopped, since it may come out.
TEST_F(PrintCheck, EscapeWhileThePrinterIsAwaitedIsAStopOnlyBeforeItHasTheDocumentWhole) {
  const struct {
    const char* what;
    bool whole;
    int result;
  } cases[] = {
      {"the printer has it whole", true, MMPrintSession::kPrinted},
      {"the printer does not have it whole yet", false, MMPrintSession::kCancelled},
  };
  for (const auto& c : cases) {
    SetUp();
    // Replaces only the printer list, so the late queue is the one printer on offer. It takes its
    // events from the same base that the session reads through DesktopPlatform.
    struct OfficePlatform : DesktopPlatform {
      OfficePlatform(plat::headless::HeadlessPlatform& base, const std::string& folder)
          : DesktopPlatform(base, folder), queue(base.events(), folder) {}
      plat::Printers* printers() override { return &queue; }
      LateEscapeQueue queue;
    } desktop(*platform, (dir.path() / "office").string());
    LateEscapeQueue& queue = desktop.queue;
    queue.wholeWhenEscaped = c.whole;
    MMPrintConfiguration office;
    office.owner = &desktop;
    office.GetDefault(nullptr);
    PicturePageSession session(&office, &palette);
    ASSERT_TRUE(session.IsValid()) << c.what;
    EXPECT_EQ(session.Print("Zoo"), c.result) << c.what;
    // Both rows leave a document, since Escape comes after it was started; only whether it was
    // ended differs.
    ASSERT_EQ(queue.queue.documents().size(), 1u) << c.what;
    EXPECT_EQ(queue.queue.documents()[0].ended, c.whole) << c.what;
    EXPECT_FALSE(platform->status_open()) << c.what;
  }
}

TEST_F(PrintCheck, APrinterGoneBeforeTheJobIsAPrintingErrorNotARefusal) {
  DesktopPlatform desktop(*platform, (dir.path() / "office").string());
  MMPrintConfiguration office;
  office.owner = &desktop;
  office.GetDefault(nullptr);
  ASSERT_EQ(office.destination, "Office laser");
  PicturePageSession session(&office, &palette);
  ASSERT_TRUE(session.IsValid());
  // Set after the session has proved valid, so it is the job's own opening of the printer that
  // fails. The document must not be sent to the file printer instead.
  desktop.system.gone = true;  // the service stopped while the list was up
  EXPECT_EQ(session.Print("Zoo"), MMPrintSession::kPrintError);
  EXPECT_TRUE(desktop.system.queue.documents().empty());
  EXPECT_TRUE(Documents().empty());
  EXPECT_FALSE(platform->status_open());
}

// The paper measures 216 by 279 mm. With no horizontal resolution its width cannot be worked out
// and is given as 0, while the height is still right; the page size in dots is then empty on both
// axes.
TEST_F(PrintCheck, PaperSizesAndAZeroResolution) {
  PicturePageSession letter(&configuration, &palette);
  EXPECT_EQ(letter.GetPaperSizeMm(), (MMSize16{216, 279}));
  EXPECT_TRUE(letter.IsPortraitPaper());
  platform->file_printer().config().portrait.dpi_x = 0;
  PicturePageSession broken(&configuration, &palette);
  EXPECT_EQ(broken.GetPaperSizeMm(), (MMSize16{0, 279}));
  EXPECT_EQ(broken.GetPageSize(), (MMSize16{0, 0}));
  EXPECT_EQ(broken.PrintPage(0), 0);  // an empty page fails instead of dividing by nothing
}

// Output in strips, as a session gets it when its device came from the job dialog.
class StripSession : public MMPrintSession {
 public:
  StripSession(MMPrintConfiguration* c, MMCanvas* canvas, MMRect target)
      : MMPrintSession(c), canvas(canvas), target(target) {}
  // Hands on the result of OutputArtist, so output that fails becomes a failed page.
  int PrintPage(int) override { return OutputArtist(*canvas, target); }
  MMCanvas* canvas;
  MMRect target;
};

TEST_F(PrintCheck, StripOutputAlwaysMovesOnAndFailsAnEmptyPage) {
  auto tiny = MMCanvas::Create(R(0, 0, 4, 1), palette);
  MMPrintConfiguration late;  // no printer yet: the job dialog makes the device
  late.owner = platform.get();
  {
    StripSession session(&late, tiny.get(), R(0, 0, 2400, 3000));
    EXPECT_FALSE(session.IsValid());
    // The source has a single line, which cannot be split, so the whole page height must go out in
    // one strip.
    EXPECT_EQ(session.Print("tiny"), MMPrintSession::kPrinted);  // a page 3000 times the source's height
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0].pages[0].draws, (std::vector<plat::Rect>{{0, 0, 2400, 3000}}));
  }
  {
    // Forgets the printer the last job settled on, so that this session too starts without one.
    late.destination.reset();
    auto tall = MMCanvas::Create(R(0, 0, 10, 300), palette);
    StripSession session(&late, tall.get(), R(0, 0, 100, 600));
    EXPECT_EQ(session.Print("strips"), MMPrintSession::kPrinted);
    // The platform is kept through the three blocks, so this is the second document on its list.
    const auto& draws = Documents()[1].pages[0].draws;
    // 300 source lines make 6 strips of 50, and the target is twice as high as the source, so each
    // covers 100 page lines.
    ASSERT_EQ(draws.size(), 6u);  // 50 source lines each, 100 page lines
    EXPECT_EQ(draws[0], (plat::Rect{0, 0, 100, 100}));
    EXPECT_EQ(draws[5], (plat::Rect{0, 500, 100, 600}));
  }
  {
    late.destination.reset();
    // A target with no height has to fail the page instead of looping or dividing by zero.
    StripSession session(&late, tiny.get(), R(0, 0, 2400, 0));
    EXPECT_EQ(session.Print("empty"), MMPrintSession::kPageFailed);
  }
}

TEST(PrintScene, TheCommandPrintsTheApplicationCanvas) {
  plat::headless::HeadlessConfig config;
  config.caps.screen_width = 800;
  config.caps.screen_height = 600;
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create(config, error);
  Log log;
  SavedGlobals saved;
  TestApp app(*platform, log);
  // The command is given no application and Perform takes no arguments, so it has to find the
  // canvas through these globals; its result comes back in the static lastResult.
  MMCurrentApplication = &app;
  MMTheApplicationClock = &app;
  ASSERT_EQ(app.Startup(), 1);
  MMPrintSceneCommand command;
  command.Perform();
  EXPECT_EQ(MMPrintSceneCommand::lastResult, MMPrintSession::kPrinted);
  ASSERT_EQ(platform->file_printer().documents().size(), 1u);
  EXPECT_EQ(platform->file_printer().documents()[0].name, "current scene");
  // The same rectangle a 640 by 480 canvas gets when it is fitted on a 2400 by 3150 page.
  EXPECT_EQ(platform->file_printer().documents()[0].pages[0].draws,
            (std::vector<plat::Rect>{{0, 675, 2400, 2475}}));
  app.RequestQuit();
  app.Shutdown();
}

}  // namespace
