// The file printer: pages as PNG files of the printable area with the images where they were put, a record of
// each document, failures on request; and the print status box with cancelling by Escape.
#include "platform/printer/file_printer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer/print_status.h"
#include "tests/platform/headless/headless_png_read.h"

namespace {

// Drives the file printer through the order a real print run uses: open a device, start a
// document, then start, draw and end each page, and end or abort the document. Checks then look at
// three places: the files left in a temporary folder, the printer's own list of documents, and the
// boxes the headless platform has shown. The helpers print in plain red or blue, so that one pixel
// tells which run wrote a file. The last tests leave the printer and run the status box and the
// destination dialog on scripted input and queued answers.
plat::Palette two_colours() {
  plat::Palette palette{};
  palette[1] = {255, 0, 0};
  palette[2] = {0, 0, 255};
  return palette;
}

// A 4 x 2 image: left half index 1, right half index 2.
struct SmallImage {
  std::vector<std::uint8_t> pixels = {1, 1, 2, 2, 1, 1, 2, 2};
  // The view carries a pointer into this object's vector, so the image has to outlive each view
  // taken from it.
  plat::Pixels8View view() const { return {pixels.data(), 4, 2, 4}; }
};

TEST(FilePrinter, PagesBecomePngFilesOfThePrintableAreaWithTheirRecord) {
  datakit::TempDir dir;
  plat::FilePrinter printer({dir.path().string()});
  ASSERT_EQ(plat::default_destination(printer), "File printer");
  auto device = printer.open("File printer", {});
  ASSERT_TRUE(device);
  EXPECT_EQ(device->caps().printable_width, 2400);
  EXPECT_EQ(device->caps().printable_height, 3150);
  // Each slash and each dot of the name becomes an underscore in file names, so "/../" gives four
  // of them. The record still quotes the name as it was passed.
  auto document = device->start_document("Zoo/../picture");
  ASSERT_TRUE(document);
  const SmallImage image;
  ASSERT_TRUE(document->start_page());
  ASSERT_TRUE(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {100, 200, 500, 400}));
  ASSERT_TRUE(document->end_page());
  ASSERT_TRUE(document->start_page());
  // A page without any image still becomes a white PNG and gets its own line in the record.
  ASSERT_TRUE(document->end_page());
  ASSERT_TRUE(document->end());

  ASSERT_EQ(printer.documents().size(), 1u);
  const plat::PrintedDocument& printed = printer.documents()[0];
  EXPECT_TRUE(printed.ended);
  ASSERT_EQ(printed.pages.size(), 2u);
  // The name cannot lead the files out of the folder.
  EXPECT_EQ(std::filesystem::path(printed.pages[0].file).parent_path(), dir.path());
  const auto page = plat::testing::read_png(printed.pages[0].file);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width, 2400);
  EXPECT_EQ(page->height, 3150);
  EXPECT_EQ(page->at(99, 250), (plat::Rgb{255, 255, 255}));  // paper
  // The target rectangle is left, top, right, bottom, with right and bottom outside it. Four
  // source columns across 400 pixels make 100 each: columns 0 and 1 cover x 100 to 299 in red,
  // columns 2 and 3 cover 300 to 499 in blue. The pixels just beyond, at x 99, x 500 and y 400,
  // must stay paper.
  EXPECT_EQ(page->at(100, 200), (plat::Rgb{255, 0, 0}));
  EXPECT_EQ(page->at(299, 399), (plat::Rgb{255, 0, 0}));
  EXPECT_EQ(page->at(300, 200), (plat::Rgb{0, 0, 255}));
  EXPECT_EQ(page->at(499, 399), (plat::Rgb{0, 0, 255}));
  EXPECT_EQ(page->at(500, 300), (plat::Rgb{255, 255, 255}));
  EXPECT_EQ(page->at(300, 400), (plat::Rgb{255, 255, 255}));

  std::ifstream record(dir.path() / "001 Zoo____picture.txt");
  std::stringstream text;
  text << record.rdbuf();
  // An image line gives the target rectangle only and follows the line of the page it was drawn
  // on.
  EXPECT_EQ(text.str(),
            "document \"Zoo/../picture\"\n"
            "page 1 2400x3150 \"001 Zoo____picture page 1.png\"\n"
            "image 100 200 500 400\n"
            "page 2 2400x3150 \"001 Zoo____picture page 2.png\"\n");
}

// Prints a document of `pages` pages, each one image of `colour` (palette index 1 or 2), as a run would.
void print_document(plat::FilePrinter& printer, const std::string& name, int pages, std::uint8_t colour) {
  // A failed ASSERT leaves only this helper, which must return void for that; the calling test
  // goes on to its own checks.
  auto device = printer.open("File printer", {});
  ASSERT_TRUE(device);
  auto document = device->start_document(name);
  ASSERT_TRUE(document);
  // Four bytes are the whole 2 x 2 image. The target below starts at 0, 0 so that the page's
  // corner pixel shows the colour.
  const std::vector<std::uint8_t> pixels(4, colour);
  for (int page = 0; page < pages; ++page) {
    ASSERT_TRUE(document->start_page());
    ASSERT_TRUE(document->draw_image({pixels.data(), 2, 2, 2}, {0, 0, 2, 2}, two_colours(), {0, 0, 10, 10}));
    ASSERT_TRUE(document->end_page());
  }
  ASSERT_TRUE(document->end());
}

// The colour at the top-left corner of a printed page, or black when it cannot be read.
plat::Rgb corner_of(const std::filesystem::path& file) {
  const auto page = plat::testing::read_png(file.string());
  // No caller expects black, so a missing or unreadable page fails the comparison instead of
  // passing by chance.
  return page ? page->at(0, 0) : plat::Rgb{0, 0, 0};
}

TEST(FilePrinter, EveryRunNumbersItsDocumentsOnFromTheFolderSoThatNoPrintoutIsReplaced) {
  datakit::TempDir dir;
  // Nothing here creates this folder; the printer has to make it when it files its first document.
  const std::filesystem::path folder = dir.path() / "Printed pages";
  const plat::Rgb red{255, 0, 0}, blue{0, 0, 255};
  {
    // The scope ends this printer before the next one is made, so the second can learn the used
    // numbers only from the folder. The first run takes 001 and 002, the second 003 and 004, all
    // under the same document name.
    plat::FilePrinter yesterday({folder.string()});  // a two-page document, then the same page again
    print_document(yesterday, "Zoo", 2, 1);
    print_document(yesterday, "Zoo", 1, 1);
  }
  plat::FilePrinter today({folder.string()});
  print_document(today, "Zoo", 1, 2);
  print_document(today, "Zoo", 1, 2);

  const struct {
    const char* file;
    plat::Rgb colour;
  } kept[] = {{"001 Zoo page 1.png", red},
              {"001 Zoo page 2.png", red},
              {"002 Zoo page 1.png", red},
              {"003 Zoo page 1.png", blue},
              {"004 Zoo page 1.png", blue}};
  for (const auto& page : kept) {
    SCOPED_TRACE(page.file);
    EXPECT_EQ(corner_of(folder / page.file), page.colour);
  }
  for (const char* record : {"001 Zoo.txt", "002 Zoo.txt", "003 Zoo.txt", "004 Zoo.txt"})
    EXPECT_TRUE(std::filesystem::exists(folder / record)) << record;
  // The list holds only what this printer object printed, so its first entry is number 003 and not
  // 001.
  EXPECT_EQ(today.documents()[0].pages[0].file, (folder / "003 Zoo page 1.png").string());

  // Other files of the folder count only by a number before their first blank.
  datakit::TempDir other;
  // Only "77 c.txt" counts here. "notes.txt" has no number, "0x12" is not all digits, " 50 b.png"
  // has nothing before its first blank, and the eleven-digit number is passed over. The next
  // document is therefore 77 + 1, padded to three digits as 078.
  for (const char* name : {"notes.txt", "0x12 a.png", " 50 b.png", "77 c.txt", "12345678901 d.png"})
    std::ofstream(other.path() / name) << "x";
  plat::FilePrinter printer({other.path().string()});
  print_document(printer, "Zoo", 1, 1);
  EXPECT_EQ(printer.documents()[0].pages[0].file, (other.path() / "078 Zoo page 1.png").string());
}

// A printer of tiny pages in `folder`, for tests that print many.
plat::FilePrinterConfig tiny_pages(const std::filesystem::path& folder) {
  // The pages stay large enough for the 10 x 10 image that print_document draws, and its corner
  // pixel is still on the page.
  plat::FilePrinterConfig config{folder.string()};
  config.portrait.printable_width = 16;
  config.portrait.printable_height = 16;
  return config;
}

TEST(FilePrinter, NumbersPastTheLargestNeverReplaceAPrintout) {
  const plat::Rgb red{255, 0, 0}, blue{0, 0, 255};
  // The first case grows from eight digits to nine. In the second the highest number stands on a
  // .txt file alone, which must count as much as a page does. In the third the numbers 008 and 009
  // belong to other document names, yet "Zoo" goes on at 010: the numbering is shared by the whole
  // folder.
  const struct {
    std::vector<const char*> before;   // red pages already in the folder
    std::vector<const char*> printed;  // the blue pages the next two documents become
  } cases[] = {
      {{"99999999 Zoo page 1.png"}, {"100000000 Zoo page 1.png", "100000001 Zoo page 1.png"}},
      {{"99999999 Zoo page 1.png", "100000000 Zoo page 1.png", "100000001 Zoo.txt"},
       {"100000002 Zoo page 1.png", "100000003 Zoo page 1.png"}},
      {{"007 Zoo page 1.png", "008 Boat page 1.png", "009 Kite.txt"},
       {"010 Zoo page 1.png", "011 Zoo page 1.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed.front());
    datakit::TempDir dir;
    for (const char* name : c.before) {
      // A new printer for each name prints a real red page, which is then renamed. The record it
      // wrote stays behind under the number it was printed with, which is never above the number
      // in the new name, so it cannot change the outcome of the case.
      plat::FilePrinter earlier(tiny_pages(dir.path()));
      print_document(earlier, "Zoo", 1, 1);
      std::filesystem::rename(earlier.documents()[0].pages[0].file, dir.path() / name);
    }
    plat::FilePrinter printer(tiny_pages(dir.path()));
    print_document(printer, "Zoo", 1, 2);
    print_document(printer, "Zoo", 1, 2);
    for (const char* name : c.before) {
      // The .txt names hold PNG data here too, since they were made by renaming a page, but they
      // stand for records and only their numbers matter.
      if (std::string_view(name).ends_with(".png")) EXPECT_EQ(corner_of(dir.path() / name), red) << name;
    }
    for (std::size_t i = 0; i < c.printed.size(); ++i) {
      EXPECT_EQ(printer.documents()[i].pages[0].file, (dir.path() / c.printed[i]).string());
      EXPECT_EQ(corner_of(dir.path() / c.printed[i]), blue) << c.printed[i];
    }
  }
}

TEST(FilePrinter, ADocumentWithAPageThatWasNotWrittenIsNeitherAnnouncedNorRecorded) {
  datakit::TempDir dir;
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(platform) << error;
  plat::FilePrinterConfig config{dir.path().string()};
  // The printer keeps a plain pointer to the dialogs, so the platform is declared first and is
  // destroyed after the printer.
  config.announce_to = &platform->dialogs();
  plat::FilePrinter printer(config);
  // The device is a temporary that goes at the end of this statement, so the document has to work
  // on without the caller holding its device.
  auto document = printer.open("File printer", {})->start_document("Story");
  ASSERT_TRUE(document);
  const SmallImage image;
  ASSERT_TRUE(document->start_page());
  ASSERT_TRUE(document->end_page());
  // A folder stands where the second page goes.
  std::filesystem::create_directory(dir.path() / "001 Story page 2.png");
  ASSERT_TRUE(document->start_page());
  ASSERT_TRUE(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {0, 0, 8, 4}));
  EXPECT_FALSE(document->end_page());
  // One failed page is enough: the document cannot be ended successfully afterwards, and neither
  // the box nor the record may appear, though page 1 was written.
  EXPECT_FALSE(document->end());
  EXPECT_TRUE(platform->boxes().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "001 Story.txt"));
  EXPECT_FALSE(printer.documents()[0].ended);
}

// A folder that takes a two-page printout in part or not at all: the device names the folder and the cause,
// and no page of the printout stays in the folder, however the document ends. Once the fault is gone the
// next document prints whole and the device has no failure to tell.
TEST(FilePrinter, AFolderThatTakesNoPageIsNamedWithItsCauseAndKeepsNoPartOfThePrintout) {
  namespace fs = std::filesystem;
  // Dropped means that the document object is destroyed with neither end() nor abort() called.
  enum class Ending { Aborted, Ended, Dropped };
  struct Case {
    const char* what;
    bool file_at_name;
    int full_after_pages;  // the disc is full once so many pages are written; -1: never
    Ending ending;
    std::optional<plat::FileError> cause;
  };
  const Case cases[] = {
      {"a file stands at the folder's name", true, -1, Ending::Ended, plat::FileError::NotDirectory},
      {"the disc fills after page 1, aborted", false, 1, Ending::Aborted, plat::FileError::NoSpace},
      {"the disc fills after page 1, ended", false, 1, Ending::Ended, plat::FileError::NoSpace},
      {"the disc fills before the record", false, 2, Ending::Ended, plat::FileError::NoSpace},
      {"dropped after page 1", false, -1, Ending::Dropped, std::nullopt},
  };
  // The full disc is imitated by the process's limit on file size. It holds for the whole process,
  // so the normal value is kept to be put back in every round.
  rlimit normal{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &normal), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error code, which the printer is expected to report as NoSpace.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  const SmallImage image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    datakit::TempDir dir;
    const fs::path folder = dir.path() / "Printed pages";
    if (c.file_at_name) std::ofstream(folder) << "a note";
    plat::FilePrinter printer({folder.string()});
    auto device = printer.open("File printer", {});
    ASSERT_TRUE(device);
    auto document = device->start_document("Story");
    const std::optional<plat::PrintFailure> expected =
        c.cause ? std::optional(plat::PrintFailure{folder.string(), *c.cause}) : std::nullopt;
    // With a file in the way the document does not even start. The device must still tell why, and
    // the file must be left as it was.
    if (c.file_at_name) {
      EXPECT_FALSE(document);
      EXPECT_EQ(device->failure(), expected);
      EXPECT_TRUE(fs::is_regular_file(folder));
      continue;
    }
    ASSERT_TRUE(document);
    bool pages_written = true;
    for (int page = 0; page < 2 && pages_written; ++page) {
      // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary
      // process could not raise it again for the next round.
      rlimit full = normal;
      full.rlim_cur = 16;  // less than a page or the record
      if (page == c.full_after_pages) ::setrlimit(RLIMIT_FSIZE, &full);
      ASSERT_TRUE(document->start_page());
      ASSERT_TRUE(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {0, 0, 8, 4}));
      pages_written = document->end_page();
      // With full_after_pages 1, page 0 is written and page 1 fails, which ends the loop. With 2,
      // both pages succeed and the limit comes down after the loop, so that only the record fails.
      // With -1 no page may fail.
      EXPECT_EQ(pages_written, page < c.full_after_pages || c.full_after_pages < 0) << "page " << page + 1;
      if (c.ending == Ending::Dropped) break;
    }
    rlimit no_room = normal;
    no_room.rlim_cur = 16;
    if (c.full_after_pages == 2) ::setrlimit(RLIMIT_FSIZE, &no_room);
    switch (c.ending) {
      case Ending::Aborted:
        document->abort();
        break;
      case Ending::Ended:
        EXPECT_FALSE(document->end());
        break;
      case Ending::Dropped:
        // The page must be there before the drop, or the empty folder checked below would prove
        // nothing.
        EXPECT_TRUE(fs::exists(folder / "001 Story page 1.png"));
        break;
    }
    ::setrlimit(RLIMIT_FSIZE, &normal);
    // For Dropped this is the ending itself. In the other cases it shows that the failure is kept
    // by the device and outlives the document.
    document.reset();
    EXPECT_EQ(device->failure(), expected);
    EXPECT_TRUE(fs::is_empty(folder)) << "no page of the printout is left";

    auto next = device->start_document("Story");
    ASSERT_TRUE(next);
    // Starting the next document clears the failure of the one before.
    EXPECT_EQ(device->failure(), std::nullopt);
    ASSERT_TRUE(next->start_page());
    ASSERT_TRUE(next->end_page());
    ASSERT_TRUE(next->end());
    // The number 001 is used up although none of its files is left, so the same printer goes on
    // with 002.
    EXPECT_TRUE(fs::exists(folder / "002 Story page 1.png"));
  }
  // The handler belongs to the whole process, so it is put back for the tests that follow.
  std::signal(SIGXFSZ, handler);
}

TEST(FilePrinter, ADocumentFiledInTheFolderIsAnnouncedWithItsFiles) {
  datakit::TempDir dir;
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(platform) << error;
  plat::FilePrinterConfig config{dir.path().string()};
  config.announce_to = &platform->dialogs();
  plat::FilePrinter printer(config);
  print_document(printer, "Zoo picture", 1, 1);
  print_document(printer, "Story", 3, 2);
  auto device = printer.open("File printer", {});
  auto dropped = device->start_document("Dropped");
  ASSERT_TRUE(dropped->start_page());
  ASSERT_TRUE(dropped->end_page());
  // An aborted document gets no box even though its page was written, so the count below stays at
  // two.
  dropped->abort();

  const auto& boxes = platform->boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].first.caption, "Zoo picture");
  EXPECT_EQ(boxes[0].first.buttons, plat::Buttons::Ok);
  // A single page is named by its full path; several are told by their count, the folder and the
  // name of the first file.
  EXPECT_EQ(boxes[0].first.text,
            "The page was saved as a picture:\n" + (dir.path() / "001 Zoo picture page 1.png").string());
  EXPECT_EQ(boxes[1].first.caption, "Story");
  EXPECT_EQ(boxes[1].first.text, "The 3 pages were saved as pictures in the folder\n" + dir.path().string() +
                                     "\nbeginning with \"002 Story page 1.png\".");

  // Without a folder nothing is filed, and nothing is said.
  config.folder.reset();
  plat::FilePrinter recording(config);
  print_document(recording, "Zoo picture", 1, 1);
  EXPECT_EQ(platform->boxes().size(), 2u);
}

TEST(FilePrinter, LandscapeTurnsThePage) {
  plat::FilePrinter printer({});
  // The flag asks for landscape: the printable 2400 x 3150 of the portrait page comes back as 3150
  // x 2400.
  auto device = printer.open("File printer", {true});
  ASSERT_TRUE(device);
  EXPECT_EQ(device->caps().printable_width, 3150);
  EXPECT_EQ(device->caps().printable_height, 2400);
  EXPECT_EQ(device->caps().physical_width, 3300);
  EXPECT_FALSE(printer.open("Some other printer", {}));
}

TEST(FilePrinter, EachStepCanBeMadeToFail) {
  struct Case {
    plat::PrintStep step;
    bool opens, starts, page_starts, draws, page_ends, ends;
  };
  // Each row holds the expected result of every step when one is made to fail. A failed draw does
  // not spoil the page or the document, so end_page and end still succeed. A failed end_page does
  // make end fail. Columns behind a failed open, start_document or start_page are not reached,
  // because the loop goes on to the next row.
  const Case cases[] = {
      {plat::PrintStep::Open, false, false, false, false, false, false},
      {plat::PrintStep::StartDocument, true, false, false, false, false, false},
      {plat::PrintStep::StartPage, true, true, false, false, false, false},
      {plat::PrintStep::DrawImage, true, true, true, false, true, true},
      {plat::PrintStep::EndPage, true, true, true, true, false, false},
      {plat::PrintStep::EndDocument, true, true, true, true, true, false},
  };
  const SmallImage image;
  for (const Case& c : cases) {
    plat::FilePrinterConfig config;
    config.fail_at = c.step;
    plat::FilePrinter printer(config);
    auto device = printer.open("File printer", {});
    EXPECT_EQ(device != nullptr, c.opens) << static_cast<int>(c.step);
    if (!device) continue;
    auto document = device->start_document("doc");
    EXPECT_EQ(document != nullptr, c.starts) << static_cast<int>(c.step);
    if (!document) continue;
    const bool page = document->start_page();
    EXPECT_EQ(page, c.page_starts) << static_cast<int>(c.step);
    if (!page) continue;
    EXPECT_EQ(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {0, 0, 8, 4}), c.draws);
    EXPECT_EQ(document->end_page(), c.page_ends) << static_cast<int>(c.step);
    EXPECT_EQ(document->end(), c.ends) << static_cast<int>(c.step);
  }
}

TEST(FilePrinter, ImagesAreCutAtThePageAndBadSourcesRefused) {
  plat::FilePrinter printer({});
  auto document = printer.open("File printer", {})->start_document("doc");
  ASSERT_TRUE(document->start_page());
  const SmallImage image;
  // The page is 2400 x 3150, so only 100 x 50 pixels of this 200 x 100 target lie on it. That is
  // accepted, and so is the next target, which misses the page altogether.
  EXPECT_TRUE(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {2300, 3100, 2500, 3200}));
  EXPECT_TRUE(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {-500, -500, -100, -100}));
  // Refused are a source whose right edge 5 lies past the image width 4, a source with equal left
  // and right edges, and a target without width.
  EXPECT_FALSE(document->draw_image(image.view(), {0, 0, 5, 2}, two_colours(), {0, 0, 10, 10}));
  EXPECT_FALSE(document->draw_image(image.view(), {2, 0, 2, 2}, two_colours(), {0, 0, 10, 10}));
  EXPECT_FALSE(document->draw_image(image.view(), {0, 0, 4, 2}, two_colours(), {10, 10, 10, 20}));
}

TEST(PrintStatus, EscapeInTheQueueCancelsAndACloseRequestIsKept) {
  std::string error;
  plat::headless::HeadlessConfig config;
  // The number in front of each event is its time in milliseconds on the virtual clock. The click
  // comes before Escape so that the poll has to get past it.
  config.script = "100 click 5 5\n200 key escape\n";
  auto platform = plat::headless::HeadlessPlatform::create(config, error);
  ASSERT_TRUE(platform) << error;
  plat::PrintStatus status(platform->dialogs(), platform->events());
  ASSERT_TRUE(status.open("Zoo picture"));
  ASSERT_EQ(platform->status_boxes().size(), 1u);
  EXPECT_EQ(platform->status_boxes()[0].first, "Print Status");
  EXPECT_EQ(platform->status_boxes()[0].second, "Printing\nZoo picture");
  EXPECT_TRUE(platform->status_open());
  // The loop does nothing but poll, so the polling itself must move the virtual clock on to the
  // scripted event. The bound turns a cancel that never comes into a failed check instead of an
  // endless loop.
  int polls = 0;
  while (!status.cancel_requested() && polls < 1000) ++polls;
  EXPECT_GE(platform->virtual_clock().now_ms(), 200u);
  EXPECT_LT(polls, 1000);
  status.close();
  EXPECT_FALSE(platform->status_open());
  // The click that came meanwhile was dropped.
  EXPECT_FALSE(platform->events().peek(plat::kMouseEvents));

  plat::headless::HeadlessConfig closing;
  // A close request cancels the printing just as Escape does, but unlike the click it must stay in
  // the queue, so that the program can still act on it after printing.
  closing.script = "50 close\n";
  auto second = plat::headless::HeadlessPlatform::create(closing, error);
  plat::PrintStatus status2(second->dialogs(), second->events());
  ASSERT_TRUE(status2.open("doc"));
  polls = 0;
  while (!status2.cancel_requested() && polls < 1000) ++polls;
  EXPECT_LT(polls, 1000);
  const auto kept = second->events().peek(plat::kWindowEvents);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->type, plat::EventType::Close);
}

TEST(PrintDialog, ScriptedAnswersChooseThePreselectedDestinationOrRefuse) {
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  // The answers are used up in the order they were queued: Ok returns the preselected index 1,
  // Cancel returns no choice.
  platform->queue_answer(plat::Answer::Ok);
  platform->queue_answer(plat::Answer::Cancel);
  const std::vector<std::string> items = {"Laser", "File printer"};
  EXPECT_EQ(platform->dialogs().choose("Print", "Print to", items, 1), 1);
  EXPECT_EQ(platform->dialogs().choose("Print", "Print to", items, 1), std::nullopt);
  // An empty list is refused without showing a box, which is why only two boxes are counted below.
  EXPECT_EQ(platform->dialogs().choose("Print", "Print to", {}, 0), std::nullopt);
  ASSERT_EQ(platform->boxes().size(), 2u);
  EXPECT_EQ(platform->boxes()[0].first.buttons, plat::Buttons::OkCancel);
  EXPECT_NE(platform->boxes()[0].first.text.find("File printer"), std::string::npos);
}

}  // namespace
