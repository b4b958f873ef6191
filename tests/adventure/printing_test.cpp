// Printing a picture: the question, the printer, its failures, and where the picture goes on the page.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "adventure/printing/print_layout.h"
#include "adventure/printing/print_texts.h"
#include "creative_scene.h"
#include "datakit/temp_dir.h"
#include "title_run.h"

#ifdef VORRIT_TESTS_WITH_CUPS
#include "platform/printer/cups_printers.h"
#include "tests/printer_queue/private_scheduler.h"
#endif

namespace {

namespace dv = demo::vorrit;
using vorrit_test::TitleRun;

// Checks printing in three layers: plain functions that place and flip a picture, the game's own
// print call against a recording file printer, and clicks in a running title that reach that same
// call. The title tests start a fresh TitleRun, arrange the printer and queue the player's answer
// first, because the question box comes up and is answered inside the call or click under test.
// They then compare the boxes added since a count taken beforehand, the recorded documents and the
// screen. SlowPrinter wraps the file printer so that the screen can be sampled while a page is
// being taken. The last test needs a real print scheduler and is built only with CUPS.
TEST(PrintLayout, ThePictureKeepsItsProportions) {
  struct Case {
    const char* what;
    int w, h, page_w, page_h;
    plat::Rect expected;
  };
  // The picture grows until it meets the page's width or its height, whichever comes first, and
  // fractions are dropped. 600x350 on 2400x3150 meets the width at a factor of 4, giving 1400
  // rows; on 3150x1000 the height limits it, and 600 * 1000 / 350 = 1714.28 becomes 1714.
  const Case cases[] = {
      {"scrapbook page on a letter page", 600, 350, 2400, 3150, {0, 0, 2400, 1400}},
      {"postcard on a letter page", 548, 290, 2400, 3150, {0, 0, 2400, 1270}},
      {"a page wider than four thirds of its height", 600, 350, 3150, 1000, {0, 0, 1714, 1000}},
      {"a square picture on a square page", 100, 100, 500, 500, {0, 0, 500, 500}},
      {"a device without a page", 600, 350, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const plat::Rect r = vorrit::PrintRect(c.w, c.h, c.page_w, c.page_h);
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    // Whatever the proportions, the rectangle may not reach past the page; for the device without
    // a page this leaves only an empty one.
    EXPECT_LE(r.right, std::max(c.page_w, 0)) << c.what;
    EXPECT_LE(r.bottom, std::max(c.page_h, 0)) << c.what;
  }
}

TEST(PrintLayout, FlipDibSwapsRows) {
  // The arguments after the buffer are bytes per row and rows: three rows of two bytes change
  // places as whole rows, so the middle row stays and no row is mirrored.
  std::vector<std::uint8_t> odd = {1, 1, 2, 2, 3, 3};
  vorrit::FlipDib(odd, 2, 3);
  EXPECT_EQ(odd, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
  // With an even number of rows there is no middle one, so every row has to move.
  std::vector<std::uint8_t> even = {1, 2, 3, 4};
  vorrit::FlipDib(even, 1, 4);
  EXPECT_EQ(even, (std::vector<std::uint8_t>{4, 3, 2, 1}));
  std::vector<std::uint8_t> short_buffer = {1, 2, 3};
  vorrit::FlipDib(short_buffer, 2, 3);  // more rows than the buffer holds: left alone
  EXPECT_EQ(short_buffer, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Printing, Cases) {
  struct Case {
    const char* what;
    plat::Answer answer;
    bool without_printer;
    plat::PrintStep fail_at;
    // The value PrintPicture returns: 1 only when the page was printed, 0 both for a refusal by
    // the player and for a failure.
    int result;
    std::vector<std::string> texts;  // the boxes after the question
    bool document_ended;
  };
  // The failures follow the order of a print job, each one step later than the one before. A
  // printer that cannot be opened adds no box after the question, while the other failures add
  // exactly one.
  const Case cases[] = {
      {"declined", plat::Answer::No, false, plat::PrintStep::None, 0, {}, false},
      {"printed", plat::Answer::Yes, false, plat::PrintStep::None, 1, {}, true},
      {"no printer set up",
       plat::Answer::Yes,
       true,
       plat::PrintStep::None,
       0,
       {vorrit::kBadDriverInformation},
       false},
      {"the printer cannot be opened", plat::Answer::Yes, false, plat::PrintStep::Open, 0, {}, false},
      {"the document does not start",
       plat::Answer::Yes,
       false,
       plat::PrintStep::StartDocument,
       0,
       {vorrit::StartDocumentFailed(0)},
       false},
      {"the page does not start",
       plat::Answer::Yes,
       false,
       plat::PrintStep::StartPage,
       0,
       {vorrit::kPrintingFailed},
       false},
      {"the page does not end",
       plat::Answer::Yes,
       false,
       plat::PrintStep::EndPage,
       0,
       {vorrit::kPrintingFailed},
       false},
      {"the document does not end",
       plat::Answer::Yes,
       false,
       plat::PrintStep::EndDocument,
       0,
       {vorrit::kPrintingFailed},
       false},
  };
  // Each row is filled with its own number modulo 256, so the first row holds 0 and the last, 349,
  // holds 93. A flip of the rows that was left in the caller's buffer would therefore show in the
  // comparison below.
  std::vector<std::uint8_t> picture(600 * 350);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i / 600);
  for (const Case& c : cases) {
    // A new title for each case keeps the printer's list of documents empty at the start, which
    // the check for exactly one document relies on.
    TitleRun run;
    ASSERT_TRUE(run.Start());
    run.platform().without_printer = c.without_printer;
    run.headless().file_printer().config().fail_at = c.fail_at;
    const std::size_t boxes_before = run.BoxTexts().size();
    // The answer has to be waiting before the call, since the question is asked and answered
    // before PrintPicture returns.
    run.headless().queue_answer(c.answer);
    const std::vector<std::uint8_t> before = picture;
    EXPECT_EQ(run.game().PrintPicture(picture, 600, 350), c.result) << c.what;
    EXPECT_EQ(picture, before) << c.what << ": the picture is left as it was";

    const auto texts = run.BoxTexts();
    // This must stop the test when no box came up: the next lines index the list at boxes_before
    // and build a range that starts one past it.
    ASSERT_GT(texts.size(), boxes_before) << c.what;
    EXPECT_EQ(texts[boxes_before], vorrit::kPrintQuestion) << c.what;
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(boxes_before) + 1, texts.end()),
              c.texts)
        << c.what;
    const auto& documents = run.headless().file_printer().documents();
    // The list can be empty, as it must be for a printer that never opened, so it is tested before
    // back() is used.
    const bool ended = !documents.empty() && documents.back().ended;
    EXPECT_EQ(ended, c.document_ended) << c.what;
    if (c.result == 1) {
      ASSERT_EQ(documents.size(), 1u);
      EXPECT_EQ(documents[0].name, vorrit::kDocumentName);
      ASSERT_EQ(documents[0].pages.size(), 1u);
      ASSERT_EQ(documents[0].pages[0].draws.size(), 1u);
      const plat::Rect r = documents[0].pages[0].draws[0];
      // The 600x350 picture is four times as large on the page. Sizes are compared and not
      // corners, so the check doesn't depend on where on the page the picture lies.
      EXPECT_EQ(r.right - r.left, 2400);
      EXPECT_EQ(r.bottom - r.top, 1400) << "the picture keeps its proportions";
    }
  }
}

// A Printed pages folder that takes no page (a file stands at its name, the disc is full): the box keeps the
// game's own words and then names the folder and why, and nothing of the page is left in the folder.
TEST(Printing, AFolderThatTakesNoPageIsNamedWithItsCause) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool file_at_name;
    std::string words;  // the game's own, at the start of the box
    const char* cause;
  };
  const Case cases[] = {
      {"a file stands at the folder's name", true,
       "Error Printing... Error code: ", "a file stands at the folder's name"},
      {"the disc is full", false, vorrit::kPrintingFailed, "the disc is full"},
  };
  rlimit normal{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &normal), 0);
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, and the game can report it as it would a
  // full disc.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::uint8_t> picture(600 * 350, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    datakit::TempDir dir;
    // The folder is only named here. In the first case a plain file takes the name; in the second
    // nothing stands there, and printing has to create the folder itself.
    const fs::path folder = dir.path() / "Printed pages";
    // The temporary stream is closed at the end of the statement, so the file is complete on disc
    // before the title starts.
    if (c.file_at_name) std::ofstream(folder) << "a note";
    TitleRun run;
    ASSERT_TRUE(run.Start());
    run.headless().file_printer().config().folder = folder.string();
    const std::size_t boxes_before = run.BoxTexts().size();
    run.headless().queue_answer(plat::Answer::Yes);
    // Only the soft limit is lowered and the hard one is kept, because a process without
    // privileges may raise its soft limit again only up to the hard one.
    rlimit full = normal;
    full.rlim_cur = 1000;  // less than a page
    // The limit holds for the whole process, so it is set after the title has started and lifted
    // right after the call; otherwise other files the test run writes could fail too.
    if (!c.file_at_name) ::setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_EQ(run.game().PrintPicture(picture, 600, 350), 0);
    ::setrlimit(RLIMIT_FSIZE, &normal);

    const auto texts = run.BoxTexts();
    ASSERT_EQ(texts.size(), boxes_before + 2) << "the question and the failure";
    const std::string& told = texts.back();
    // The box has to end with this sentence. Start and end are compared apart because in the first
    // case an error code stands between the game's words and the folder.
    const std::string where = "\nThe pages could not be saved in " + folder.string() + ": " + c.cause + ".";
    EXPECT_EQ(told.substr(0, c.words.size()), c.words);
    // Without this the subtraction in the next line could wrap around for a short text, and substr
    // would throw instead of the test failing cleanly.
    ASSERT_GE(told.size(), where.size());
    EXPECT_EQ(told.substr(told.size() - where.size()), where);
    if (c.file_at_name) {
      // The file that was in the way must still be a file: printing may not replace it with a
      // folder.
      EXPECT_TRUE(fs::is_regular_file(folder));
    } else {
      // No code is expected here, so the whole text can be compared.
      EXPECT_EQ(told, c.words + where);
      // is_empty throws when the path does not exist, so this also requires that the folder was
      // created before the page failed.
      EXPECT_TRUE(fs::is_empty(folder)) << "nothing of the page is left";
    }
  }
  std::signal(SIGXFSZ, handler);
}

// The shown screen holds nothing but the scene itself (its background).
bool ShowsOnlyTheScene(TitleRun& run) {
  // The two pictures are compared whole, so a single differing pixel counts as something drawn
  // over the scene.
  return run.display().screen() == run.game().background();
}

// A printer that stands for a system printer taking its time over a page: its documents go to `inner`, and
// the end of each, where a system printer takes the page, first waits `stall_ms` on the title's clock with
// `on_stall` called as the wait begins and as it ends.
class SlowPrinter : public plat::Printers {
 public:
  // Both are kept as references, so the wrapped printer and the clock have to outlive this object
  // and whatever it opens.
  SlowPrinter(plat::Printers& inner, plat::Clock& clock) : inner_(inner), clock_(clock) {}
  std::vector<plat::PrinterDestination> destinations() override { return inner_.destinations(); }
  std::unique_ptr<plat::PrinterDevice> open(const std::string& destination,
                                            const plat::PrintSettings& settings) override {
    auto device = inner_.open(destination, settings);
    // The device is wrapped so that its documents can be wrapped in turn. A null from the inner
    // printer is passed on as null, so a failure to open still looks like one.
    return device ? std::make_unique<Device>(*this, std::move(device)) : nullptr;
  }

  // Read when a document ends and not when it is opened, since the document holds a reference to
  // the printer; with 0 on_stall is still called twice.
  std::uint32_t stall_ms = 0;
  std::function<void()> on_stall;

 private:
  // Passes each step straight to the inner document except the end, where the wait is put in.
  class Document : public plat::PrintDocument {
   public:
    Document(SlowPrinter& printer, std::unique_ptr<plat::PrintDocument> inner)
        : printer_(printer), inner_(std::move(inner)) {}
    bool start_page() override { return inner_->start_page(); }
    bool draw_image(const plat::Pixels8View& image, plat::Rect source, const plat::Palette& palette,
                    plat::Rect page_rect) override {
      return inner_->draw_image(image, source, palette, page_rect);
    }
    bool end_page() override { return inner_->end_page(); }
    // Goes through the longer form with an empty callback, so the wait happens whichever form the
    // game calls.
    bool end(const KeepWaiting& keep_waiting) override { return end(keep_waiting, HandedOver()); }
    bool end(const KeepWaiting& keep_waiting, const HandedOver& handed_over) override {
      if (printer_.on_stall) printer_.on_stall();
      printer_.clock_.sleep_ms(printer_.stall_ms);
      if (printer_.on_stall) printer_.on_stall();
      // The inner document ends only after the wait, so a failure set for EndDocument comes after
      // the printer has taken its time, as in the case of 3 s and then a failure.
      return inner_->end(keep_waiting, handed_over);
    }
    void abort() override { inner_->abort(); }

   private:
    SlowPrinter& printer_;
    std::unique_ptr<plat::PrintDocument> inner_;
  };
  class Device : public plat::PrinterDevice {
   public:
    Device(SlowPrinter& printer, std::unique_ptr<plat::PrinterDevice> inner)
        : printer_(printer), inner_(std::move(inner)) {}
    const plat::PageCaps& caps() const override { return inner_->caps(); }
    std::unique_ptr<plat::PrintDocument> start_document(const std::string& name) override {
      auto document = inner_->start_document(name);
      // A document that did not start stays null, so the caller sees the same failure as without
      // the wrapper.
      return document ? std::make_unique<Document>(printer_, std::move(document)) : nullptr;
    }

   private:
    SlowPrinter& printer_;
    std::unique_ptr<plat::PrinterDevice> inner_;
  };

  plat::Printers& inner_;
  plat::Clock& clock_;
};

// The print-wait clip tells that the printer is at work: it is not over the scene while a box is up (the
// question, the printer telling where the page went, a failure), shows only while the page goes to the
// printer, up to the moment the printer has taken the page however long it takes over it, and is gone
// afterwards.
TEST(Printing, TheWaitClipShowsOnlyWhileThePageGoesToThePrinter) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the two lambdas below capture nothing.
    void (*to_scene)(TitleRun&);
    plat::Point print;
    plat::Answer answer;
    plat::PrintStep fail_at = plat::PrintStep::None;
    std::uint32_t stall_ms = 0;  // how long the printer takes the page
  };
  const auto to_postcard = [](TitleRun& run) {
    vorrit_test::GoTo(run, dv::kPostOfficeScene, run.now());
    vorrit_test::GoTo(run, dv::kPostcardScene, run.now());
  };
  const auto to_decorating = [](TitleRun& run) {
    vorrit_test::GoTo(run, dv::kScrapbookScene, run.now());
    run.Click(dv::kRightPagePoint);
    // The click alone is not enough: the title is run for 3 s so that the screen has settled back
    // to the bare scene before the check that requires it.
    run.RunUntil(run.now() + 3000);
  };
  const Case cases[] = {
      {"postcard, printed", to_postcard, dv::kPrintCardPoint, plat::Answer::Yes},
      {"postcard, declined", to_postcard, dv::kPrintCardPoint, plat::Answer::No},
      {"scrapbook page, printed", to_decorating, dv::kPrintPagePoint, plat::Answer::Yes},
      {"scrapbook page, declined", to_decorating, dv::kPrintPagePoint, plat::Answer::No},
      {"postcard, the page fails", to_postcard, dv::kPrintCardPoint, plat::Answer::Yes,
       plat::PrintStep::EndPage},
      {"postcard, a printer that takes 3 s", to_postcard, dv::kPrintCardPoint, plat::Answer::Yes,
       plat::PrintStep::None, 3000},
      {"scrapbook page, a printer that takes 20 s", to_decorating, dv::kPrintPagePoint, plat::Answer::Yes,
       plat::PrintStep::None, 20000},
      {"postcard, a printer that takes 3 s and then fails", to_postcard, dv::kPrintCardPoint,
       plat::Answer::Yes, plat::PrintStep::EndDocument, 3000},
  };
  for (const Case& c : cases) {
    // Declared before the title, so the folder is removed only after the title that writes into it
    // is gone.
    datakit::TempDir pages;
    TitleRun run;
    ASSERT_TRUE(run.Start());
    // Pages kept as pictures, with a box that says where they went.
    run.headless().file_printer().config().folder = pages.path().string();
    // With this set a successful print raises a second box too, which lets the test check that the
    // clip is already gone when it appears.
    run.headless().file_printer().config().announce_to = &run.dialogs();
    run.headless().file_printer().config().fail_at = c.fail_at;
    SlowPrinter slow(run.headless().file_printer(), run.headless().virtual_clock());
    slow.stall_ms = c.stall_ms;
    std::vector<bool> clip_while_taken;  // as the printer begins and ends taking the page
    // Called twice per document, so the list gets one entry as the wait begins and one as it ends;
    // both have to be true.
    slow.on_stall = [&] { clip_while_taken.push_back(!ShowsOnlyTheScene(run)); };
    run.platform().printers_instead = &slow;
    c.to_scene(run);
    // Everything below reads a difference between screen and background as the clip, so the scene
    // has to be bare before the click.
    ASSERT_TRUE(ShowsOnlyTheScene(run)) << c.what;
    bool asked = false, clip_while_printing = false;
    std::vector<std::string> boxes_over_something;
    run.dialogs().on_box = [&](const plat::MessageBoxRequest& box) {
      asked = asked || box.text == vorrit::kPrintQuestion;
      if (!ShowsOnlyTheScene(run)) boxes_over_something.push_back(box.text);
    };
    // Frames count only once the question has been asked, so that anything shown earlier by the
    // click itself is not taken for the clip.
    run.display().on_present = [&] {
      if (asked && !ShowsOnlyTheScene(run)) clip_while_printing = true;
    };
    const std::size_t boxes_before = run.BoxTexts().size();
    run.headless().queue_answer(c.answer);
    run.Click(c.print);
    run.display().on_present = nullptr;
    ASSERT_TRUE(asked) << c.what;
    EXPECT_EQ(boxes_over_something, std::vector<std::string>{})
        << c.what << ": drawn over the scene under a box";
    // True as soon as the printer holds a document, so the failing cases count as printed here as
    // well.
    const bool printed = !run.headless().file_printer().documents().empty();
    EXPECT_EQ(printed, c.answer == plat::Answer::Yes) << c.what;
    // A declined question adds one box. Otherwise there are two: the question, and then either the
    // announcement or the failure, never both.
    EXPECT_EQ(run.BoxTexts().size() - boxes_before, printed ? 2u : 1u)
        << c.what << ": the question, and where the page went or that it failed";
    EXPECT_EQ(clip_while_printing, printed) << c.what;
    // When the page fails at its end, the document's end is never called, so nothing is sampled; a
    // failure in EndDocument comes after both samples.
    const bool reached_the_end = printed && c.fail_at != plat::PrintStep::EndPage;
    const std::vector<bool> expected_while_taken =
        reached_the_end ? std::vector<bool>{true, true} : std::vector<bool>{};
    EXPECT_EQ(clip_while_taken, expected_while_taken)
        << c.what << ": the clip shows while the printer takes the page";
    EXPECT_TRUE(ShowsOnlyTheScene(run)) << c.what << ": the wait clip is gone after printing";
  }
}

#ifdef VORRIT_TESTS_WITH_CUPS
// A postcard printed on a system printer whose queue a parent paused (cupsdisable): the queue keeps the page,
// and the player is told so once the wait clip is gone, under the game's own caption for the document.
TEST(Printing, APausedPrinterIsToldOnceTheWaitClipIsGone) {
  using testing_cups::PrivateScheduler;
  if (!PrivateScheduler::installed())
    GTEST_SKIP() << "no printing scheduler at " << PrivateScheduler::kProgram;
  datakit::TempDir dir;
  PrivateScheduler scheduler(dir.path());
  ASSERT_TRUE(scheduler.running());
  // The CUPS library takes its server from this variable, so it is set before CupsPrinters is made
  // and the job goes to the private scheduler and not to the machine's own.
  setenv("CUPS_SERVER", scheduler.server().c_str(), 1);
  ASSERT_TRUE(scheduler.add_queue("Kitchen"));
  // Paused before the click, so the job must stay in the queue and can still be counted at the
  // end.
  ASSERT_TRUE(scheduler.pause("Kitchen"));

  TitleRun run;
  ASSERT_TRUE(run.Start());
  plat::CupsPrinters printers(&run.dialogs());
  run.platform().printers_instead = &printers;
  vorrit_test::GoTo(run, dv::kPostOfficeScene, run.now());
  vorrit_test::GoTo(run, dv::kPostcardScene, run.now());
  std::vector<std::string> boxes_over_something;
  run.dialogs().on_box = [&](const plat::MessageBoxRequest& box) {
    if (!ShowsOnlyTheScene(run)) boxes_over_something.push_back(box.text);
  };
  const std::size_t boxes_before = run.BoxTexts().size();
  run.headless().queue_answer(plat::Answer::Yes);
  run.Click(dv::kPrintCardPoint);
  const std::vector<std::string> texts = run.BoxTexts();
  // Exactly two boxes in this order: a paused queue is told as a notice of its own, with no
  // failure box beside it.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(boxes_before), texts.end()),
            (std::vector<std::string>{vorrit::kPrintQuestion,
                                      "The printer Kitchen is paused: the page waits in its queue and prints "
                                      "when it is started again."}));
  EXPECT_EQ(boxes_over_something, std::vector<std::string>{}) << "drawn over the scene under a box";
  // The message promises that the page waits, and this confirms that the queue really holds one
  // job.
  EXPECT_EQ(scheduler.waiting_jobs("Kitchen").size(), 1u);
  // The variable belongs to the whole process, and a later test would otherwise look for a
  // scheduler that has gone.
  unsetenv("CUPS_SERVER");
}
#endif

}  // namespace
