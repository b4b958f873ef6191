// The printing module's printers on a stand-in for the printing service: the queue's own paper laid out and
// sent whole, a service that does not answer or stops during a hand-over, and a queue that is gone.
#include "platform/printer/cups/queue_printers.h"

#include <cups/raster.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer/cups/raster_document.h"
#include "platform/printer/cups_printers.h"
#include "platform/printer/file_printer.h"
#include "platform/printer/print_notice_boxes.h"
#include "tests/printer_queue/paper_print.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr plat::Paper kA4{21000, 29700, 500, 300, 700, 400};  // margins unequal, so that no two mix up

// Answers as a printing service would, or not at all while it hangs. Like a real one it takes every request
// that reaches it, hung or not, and acts on it once it goes on, whether or not the one who asked still waits
// for the answer. A job comes out as soon as the service takes its whole document, unless it was cancelled
// before; a later cancel cannot take it back.
class StandInService : public plat::PrintService {
 public:
  explicit StandInService(std::filesystem::path jobs_folder) : jobs_folder_(std::move(jobs_folder)) {}

  std::vector<plat::PrinterDestination> destinations() override {
    return *request(nullptr, [this] { return queues; });
  }
  std::optional<plat::Paper> default_paper(const std::string&) override {
    return *request(nullptr, [this] { return paper; });
  }
  std::optional<int> create_job(const std::string& destination, const std::string& title,
                                const plat::Paper& paper, plat::ServiceWatch& watch) override {
    const auto job = request(&watch, [=, this]() -> std::optional<int> {
      if (!accepts) return std::nullopt;
      jobs_.push_back({destination + " " + title, paper});
      return static_cast<int>(jobs_.size());
    });
    return job ? *job : std::nullopt;
  }
  plat::Delivery send_document(const std::string&, int job, const std::string& file,
                               plat::ServiceWatch& watch) override {
    {
      const std::lock_guard lock(mutex_);
      sent_files_.push_back(file);
    }
    // The document is read as it goes out; the copy is what the queue keeps.
    const std::filesystem::path kept = jobs_folder_ / ("job " + std::to_string(job));
    std::error_code error;
    std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return plat::Delivery::Failed;
    // A large document goes out bit by bit, the sender asking between bits whether to go on.
    for (int bit = 0; bit < document_bits; ++bit) {
      if (!take_bit(watch)) return plat::Delivery::Failed;
      watch.progressed();
    }
    if (!watch.may_finish()) return plat::Delivery::Failed;
    {
      const std::lock_guard lock(mutex_);
      last_bytes_went_ = true;
    }
    // With its last bytes the document is whole: the job prints as soon as the service takes it, unless it
    // was cancelled before; a cancel that comes after is too late for a quick printer.
    const std::optional<bool> taken = request(&watch, [=, this] {
      Job& j = jobs_.at(static_cast<std::size_t>(job - 1));
      if (j.cancelled) return false;
      j.document = kept;
      return true;
    });
    if (!taken) return plat::Delivery::Unconfirmed;
    return *taken ? plat::Delivery::Taken : plat::Delivery::Failed;
  }
  bool cancel_job(const std::string&, int job, plat::ServiceWatch& watch) override {
    return request(&watch,
                   [=, this] {
                     jobs_.at(static_cast<std::size_t>(job - 1)).cancelled = true;
                     return true;
                   })
        .value_or(false);
  }
  bool paused(const std::string&) override {
    return *request(nullptr, [this] { return queue_paused; });
  }

  // From the n-th request on (counting from now), nothing is answered until `go_on`.
  void hang(int from_request = 1) {
    const std::lock_guard lock(mutex_);
    hang_in_ = from_request;
  }
  // From now on the document's bits are not taken until `go_on`, as when the service stops reading.
  void stop_taking_documents() {
    const std::lock_guard lock(mutex_);
    documents_stopped_ = true;
  }
  // Acts on every request that came meanwhile, in order.
  void go_on() {
    const std::lock_guard lock(mutex_);
    hang_in_ = 0;
    hung_ = false;
    documents_stopped_ = false;
    for (auto& act : waiting_) act();
    waiting_.clear();
    changed_.notify_all();
  }

  // The documents of the jobs that came out (or that a quick printer began before a cancel came).
  std::vector<std::filesystem::path> printed() {
    const std::lock_guard lock(mutex_);
    std::vector<std::filesystem::path> out;
    for (const Job& j : jobs_)
      if (!j.document.empty()) out.push_back(j.document);
    return out;
  }
  bool cancelled(int job) {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size()) >= job && jobs_[static_cast<std::size_t>(job - 1)].cancelled;
  }
  // True once the last bytes of a document have gone to the service.
  bool last_bytes_went() {
    const std::lock_guard lock(mutex_);
    return last_bytes_went_;
  }
  // True once the job numbered `job` (from 1) is cancelled, looking for up to two seconds.
  bool cancels(int job) {
    for (int look = 0; look < 200; ++look) {
      {
        const std::lock_guard lock(mutex_);
        if (static_cast<int>(jobs_.size()) >= job && jobs_[static_cast<std::size_t>(job - 1)].cancelled)
          return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // The paper each job asked to print on, in order.
  std::vector<plat::Paper> job_papers() {
    const std::lock_guard lock(mutex_);
    std::vector<plat::Paper> out;
    for (const Job& j : jobs_) out.push_back(j.paper);
    return out;
  }
  std::vector<std::string> sent_files() {
    const std::lock_guard lock(mutex_);
    return sent_files_;
  }

  std::vector<plat::PrinterDestination> queues = {{"Office laser", true}};
  std::optional<plat::Paper> paper = kA4;
  bool accepts = true;
  bool queue_paused = false;
  int document_bits = 1;
  std::chrono::milliseconds between_bits{0};

 private:
  struct Job {
    std::string name;
    plat::Paper paper;  // that the job asked to print on
    std::filesystem::path document;
    bool cancelled = false;
  };

  // One bit of a document, once the service takes it; false when the sender stops first.
  bool take_bit(plat::ServiceWatch& watch) {
    std::this_thread::sleep_for(between_bits);
    std::unique_lock lock(mutex_);
    while (documents_stopped_) {
      changed_.wait_for(lock, 5ms);
      lock.unlock();
      const bool waits = watch.keep_waiting();
      lock.lock();
      if (!waits) return false;
    }
    lock.unlock();
    return watch.keep_waiting();
  }

  // The answer to one request, or none when the watch stopped waiting for it first; without a watch the
  // asker waits as long as it takes.
  template <typename Act>
  std::optional<std::invoke_result_t<Act>> request(plat::ServiceWatch* watch, Act act) {
    auto answer = std::make_shared<std::optional<std::invoke_result_t<Act>>>();
    std::unique_lock lock(mutex_);
    if (hang_in_ > 0 && --hang_in_ == 0) hung_ = true;
    if (hung_) {
      waiting_.push_back([answer, act] { *answer = act(); });
    } else {
      *answer = act();
    }
    while (!answer->has_value()) {
      changed_.wait_for(lock, 5ms);
      if (answer->has_value() || watch == nullptr) continue;
      lock.unlock();
      const bool waits = watch->keep_waiting();
      lock.lock();
      if (!waits) break;
    }
    return *answer;
  }

  std::filesystem::path jobs_folder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int hang_in_ = 0;
  bool hung_ = false;
  bool documents_stopped_ = false;
  bool last_bytes_went_ = false;
  std::vector<std::function<void()>> waiting_;
  std::vector<Job> jobs_;
  std::vector<std::string> sent_files_;
};

struct RasterPage {
  cups_page_header2_t header{};
  std::vector<unsigned char> bytes;
  plat::Rgb at(int x, int y) const {
    const std::size_t i =
        static_cast<std::size_t>(y) * header.cupsBytesPerLine + static_cast<std::size_t>(x) * 3;
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
  }
};

std::vector<RasterPage> read_raster(const std::filesystem::path& file) {
  std::vector<RasterPage> pages;
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return pages;
  cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
  RasterPage page;
  while (raster != nullptr && cupsRasterReadHeader2(raster, &page.header)) {
    page.bytes.resize(static_cast<std::size_t>(page.header.cupsBytesPerLine) * page.header.cupsHeight);
    for (unsigned y = 0; y < page.header.cupsHeight; ++y) {
      cupsRasterReadPixels(raster, &page.bytes[static_cast<std::size_t>(y) * page.header.cupsBytesPerLine],
                           page.header.cupsBytesPerLine);
    }
    pages.push_back(page);
  }
  if (raster != nullptr) cupsRasterClose(raster);
  close(fd);
  return pages;
}

const plat::Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0};

// A document of small pages, drawn and ready to end as a title's is; none when a step failed.
std::unique_ptr<plat::PrintDocument> small_pages(plat::PrinterDevice& device, int pages) {
  const std::vector<std::uint8_t> pixels = {1};
  auto document = device.start_document("Certificate");
  for (int page = 0; document && page < pages; ++page) {
    if (!document->start_page() ||
        !document->draw_image({pixels.data(), 1, 1, 1}, {0, 0, 1, 1}, {}, {0, 0, 10, 10}) ||
        !document->end_page())
      return nullptr;
  }
  return document;
}

std::unique_ptr<plat::PrintDocument> one_page(plat::PrinterDevice& device) {
  return small_pages(device, 1);
}

// One small page printed as a title does, with a print status that may give up waiting.
bool print_one(plat::PrinterDevice& device, const plat::PrintDocument::KeepWaiting& keep_waiting = {}) {
  auto document = one_page(device);
  return document && document->end(keep_waiting);
}

class QueueCheck : public ::testing::Test {
 protected:
  void TearDown() override { service->go_on(); }

  datakit::TempDir dir;
  std::shared_ptr<StandInService> service = std::make_shared<StandInService>(dir.path());
};

TEST_F(QueueCheck, APageLaidOutForTheQueuesPaperComesOutWholeOnIt) {
  const struct {
    const char* what;
    plat::Paper paper;
    bool landscape;
    int sheet_width, sheet_height;  // the paper at 300 dpi as it lies in the printer
    int offset_x, offset_y, right;  // the page's margins in pixels, turned with it
  } cases[] = {
      {"A4 with margins", kA4, false, 2480, 3507, 59, 82, 35},
      {"A4 with margins, landscape", kA4, true, 2480, 3507, 47, 59, 82},
      // A4 as a PPD gives it, in whole points: a hair off the named size, which must not shift the page.
      {"A4 from points, landscape", plat::Paper{20990, 29704, 0, 0, 0, 0}, true, 2479, 3508, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    service->paper = c.paper;
    plat::QueuePrinters printers(service, {});
    auto device = printers.open("Office laser", {c.landscape});
    ASSERT_TRUE(device);
    const plat::PageCaps& caps = device->caps();
    EXPECT_EQ(c.landscape ? caps.physical_height : caps.physical_width, c.sheet_width);
    EXPECT_EQ(c.landscape ? caps.physical_width : caps.physical_height, c.sheet_height);
    EXPECT_EQ(caps.offset_x, c.offset_x);
    EXPECT_EQ(caps.offset_y, c.offset_y);
    EXPECT_EQ(caps.printable_width + caps.offset_x + c.right, caps.physical_width);

    // A frame four pixels wide round the printable area, and a red mark in the page's top-left corner.
    const int w = caps.printable_width, h = caps.printable_height;
    const std::vector<std::uint8_t> pixels = {0};
    plat::Palette palette{};
    palette[0] = kBlack;
    palette[1] = kRed;
    const std::vector<std::uint8_t> red = {1};
    const std::size_t printed_before = service->printed().size();
    auto document = device->start_document("Postcard");
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->start_page());
    for (const plat::Rect line : {plat::Rect{0, 0, w, 4}, plat::Rect{0, h - 4, w, h}, plat::Rect{0, 0, 4, h},
                                  plat::Rect{w - 4, 0, w, h}})
      ASSERT_TRUE(document->draw_image({pixels.data(), 1, 1, 1}, {0, 0, 1, 1}, palette, line));
    ASSERT_TRUE(document->draw_image({red.data(), 1, 1, 1}, {0, 0, 1, 1}, palette, {8, 8, 40, 40}));
    ASSERT_TRUE(document->end_page());
    ASSERT_TRUE(document->end());

    const std::vector<std::filesystem::path> printed = service->printed();
    ASSERT_EQ(printed.size(), printed_before + 1);
    EXPECT_EQ(service->job_papers().back(),
              c.paper);  // the queue is told the paper, whatever its own default
    const std::vector<RasterPage> pages = read_raster(printed.back());
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& sheet = pages[0];
    // The sheet is the queue's paper as it lies in the printer, in points (cut to whole ones) and in pixels.
    EXPECT_NEAR(sheet.header.PageSize[0], c.paper.width * 72 / 2540, 1);
    EXPECT_NEAR(sheet.header.PageSize[1], c.paper.length * 72 / 2540, 1);
    ASSERT_EQ(sheet.header.cupsWidth, static_cast<unsigned>(c.sheet_width));
    ASSERT_EQ(sheet.header.cupsHeight, static_cast<unsigned>(c.sheet_height));
    // Where a point of the page lies on the sheet: a landscape page's top edge runs up the sheet's left edge.
    const auto on_sheet = [&](int x, int y) {
      const int sx = caps.offset_x + x, sy = caps.offset_y + y;
      return c.landscape ? sheet.at(sy, caps.physical_width - 1 - sx) : sheet.at(sx, sy);
    };
    for (const auto& [x, y] : {std::pair{w / 2, 0}, std::pair{w / 2, h - 1}, std::pair{0, h / 2},
                               std::pair{w - 1, h / 2}, std::pair{w - 1, h - 1}, std::pair{0, h - 1}}) {
      EXPECT_EQ(on_sheet(x, y), kBlack) << x << "," << y;
    }
    EXPECT_EQ(on_sheet(w / 2, h / 2), kWhite);
    if (c.offset_x > 0) EXPECT_EQ(on_sheet(-1, h / 2), kWhite);  // the margins stay blank
    if (c.right > 0) EXPECT_EQ(on_sheet(w, h / 2), kWhite);
    // The red mark: near the sheet's top-left corner, or its bottom-left one when the page is turned.
    const int mark_x = c.landscape ? caps.offset_y + 20 : caps.offset_x + 20;
    const int mark_y = c.landscape ? c.sheet_height - caps.offset_x - 20 : caps.offset_y + 20;
    EXPECT_EQ(sheet.at(mark_x, mark_y), kRed);
  }
}

TEST_F(QueueCheck, APaperTheQueueDoesNotNameOrThatCannotBeLaidOutGivesLetter) {
  const struct {
    const char* what;
    std::optional<plat::Paper> named;
    int printable_width, printable_height;
  } cases[] = {
      {"none named", std::nullopt, 2400, 3150},
      {"margins wider than the sheet", plat::Paper{21000, 29700, 15000, 15000, 0, 0}, 2400, 3150},
      {"negative length", plat::Paper{21000, -29700, 0, 0, 0, 0}, 2400, 3150},
      {"A4 without margins", plat::Paper{21000, 29700, 0, 0, 0, 0}, 2480, 3507},
      // A0 is the largest sheet taken, also as whole points give it; a metre by two is no sheet.
      {"A0 from points", plat::Paper{84102, 118886, 0, 0, 0, 0}, 9933, 14041},
      {"larger than A0", plat::Paper{100000, 200000, 0, 0, 0, 0}, 2400, 3150},
      {"longer than A0", plat::Paper{21000, 150000, 0, 0, 0, 0}, 2400, 3150},
  };
  for (const auto& c : cases) {
    service->paper = c.named;
    plat::QueuePrinters printers(service, {});
    auto device = printers.open("Office laser", {});
    ASSERT_TRUE(device) << c.what;
    EXPECT_EQ(device->caps().printable_width, c.printable_width) << c.what;
    EXPECT_EQ(device->caps().printable_height, c.printable_height) << c.what;
  }
}

TEST_F(QueueCheck, AServiceThatDoesNotAnswerCostsOneShortWaitAndThePageGoesToTheFilePrinter) {
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(platform) << error;
  plat::FilePrinter file_printer(
      {.folder = (dir.path() / "Printed pages").string(), .announce_to = &platform->dialogs()});
  // The margins leave room for a loaded machine: a second wait would cost the whole limit again.
  plat::QueuePrinters queues(service, {.limit = 1s, .quiet = 60s});
  plat::PrinterList printers({&queues, &file_printer});
  service->hang();

  const auto start = Clock::now();
  EXPECT_EQ(plat::default_destination(printers), "File printer");
  EXPECT_LT(Clock::now() - start, 4s);
  // Once silent, the service is not waited for again: the file printer opens at once.
  const auto again = Clock::now();
  auto device = printers.open("File printer", {});
  ASSERT_TRUE(device);
  EXPECT_FALSE(printers.open("Office laser", {}));
  EXPECT_LT(Clock::now() - again, 600ms);

  auto document = device->start_document("Painted page");
  const std::vector<std::uint8_t> pixels = {1};
  ASSERT_TRUE(document->start_page());
  ASSERT_TRUE(document->draw_image({pixels.data(), 1, 1, 1}, {0, 0, 1, 1}, {}, {0, 0, 10, 10}));
  ASSERT_TRUE(document->end_page());
  ASSERT_TRUE(document->end());
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_NE(platform->boxes()[0].first.text.find("Printed pages"), std::string::npos);
}

TEST_F(QueueCheck, AQueueThatRefusesOrGoesAwayTakesNoJob) {
  plat::QueuePrinters printers(service, {.limit = 300ms, .quiet = 400ms});
  auto device = printers.open("Office laser", {});
  ASSERT_TRUE(device);
  {
    SCOPED_TRACE("the queue rejects the job");
    service->accepts = false;
    EXPECT_FALSE(print_one(*device));
    service->accepts = true;
  }
  {
    SCOPED_TRACE("the queue is gone from the list by the time it is opened");
    service->queues.clear();
    EXPECT_FALSE(printers.open("Office laser", {}));
  }
  EXPECT_TRUE(service->printed().empty());
}

// The service stops just as a job is handed over, before the document's last bytes go, and goes on after
// the title has called the page failed: nothing comes out of it, and the parent's second try makes the one
// printout. The title's answer comes soon after the time limit: only the hand-over is timed, not the drawing
// of the page.
TEST_F(QueueCheck, APageSaidToFailNeverComesOutAndATryAgainMakesOne) {
  const struct {
    const char* what;
    int hang_from;       // the request of the hand-over at which the service stops; 0: it stops reading
    bool title_cancels;  // the title's print status is cancelled while it waits
  } cases[] = {
      {"stops before the job is opened", 1, false},
      {"stops taking the document once the job is opened", 0, false},
      {"stops, and the parent cancels the print", 1, true},
      {"stops taking the document, and the parent cancels the print", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto stand_in = std::make_shared<StandInService>(dir.path());
    plat::QueuePrinters printers(stand_in, {.limit = 300ms, .quiet = 400ms, .late = 5s});
    auto device = printers.open("Office laser", {});
    ASSERT_TRUE(device);
    if (c.hang_from > 0) {
      stand_in->hang(c.hang_from);
    } else {
      stand_in->stop_taking_documents();
    }
    auto document = one_page(*device);
    ASSERT_TRUE(document);
    int asked = 0;
    const auto start = Clock::now();
    EXPECT_FALSE(document->end([&] { return !c.title_cancels || ++asked < 3; }));
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_FALSE(stand_in->last_bytes_went());
    stand_in->go_on();
    EXPECT_TRUE(stand_in->cancels(1));
    EXPECT_TRUE(stand_in->printed().empty());

    EXPECT_TRUE(print_one(*device));
    EXPECT_EQ(stand_in->printed().size(), 1u);
  }
}

// The service stops answering just after the document's last bytes went, when the job may print however
// the title goes on: the title waits for the answer, or says that the page may still come out; it never
// calls the page failed nor cancels the job, and tells the title that the page went before any box.
TEST_F(QueueCheck, OnceTheLastBytesWentThePageIsNeverCalledFailed) {
  const struct {
    const char* what;
    std::chrono::milliseconds answer;         // how long the title waits for the answer
    std::chrono::milliseconds goes_on_after;  // when the service answers again; 0: once the title is done
    bool parent_cancels;                      // the parent cancels the print once the last bytes went
    bool told;                                // the title says the page may still come out
  } cases[] = {
      {"the answer comes while the title waits", 20s, 900ms, false, false},
      {"the answer does not come in time", 500ms, 0ms, false, true},
      {"the parent cancels the print", 20s, 0ms, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto platform = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_TRUE(platform) << error;
    auto stand_in = std::make_shared<StandInService>(dir.path());
    plat::PrintNoticeBoxes boxes(platform->dialogs());
    plat::QueuePrinters printers(stand_in, {.limit = 300ms, .quiet = 400ms, .answer = c.answer}, &boxes);
    auto device = printers.open("Office laser", {});
    ASSERT_TRUE(device);
    stand_in->hang(2);  // the job opens; the answer to its document does not come
    auto document = one_page(*device);
    ASSERT_TRUE(document);
    std::thread service_goes_on;
    if (c.goes_on_after > 0ms) {
      service_goes_on = std::thread([&] {
        std::this_thread::sleep_for(c.goes_on_after);
        stand_in->go_on();
      });
    }
    // What the title showed while the page went can go before any box is up.
    std::optional<std::size_t> boxes_when_handed_over;
    EXPECT_TRUE(document->end([&] { return !c.parent_cancels || !stand_in->last_bytes_went(); },
                              [&] { boxes_when_handed_over = platform->boxes().size(); }));
    if (service_goes_on.joinable()) service_goes_on.join();
    EXPECT_TRUE(stand_in->last_bytes_went());
    EXPECT_EQ(boxes_when_handed_over, std::optional<std::size_t>(0))
        << "told of the hand-over before any box";
    if (c.told) {
      EXPECT_EQ(platform->boxes().size(), 1u);
      for (const auto& [box, answer] : platform->boxes()) {
        EXPECT_EQ(box.text,
                  "The page was sent to the printer, which has not answered yet.\nIt may still come out.");
        EXPECT_EQ(box.caption, "Certificate");
      }
    } else {
      EXPECT_TRUE(platform->boxes().empty());
      EXPECT_EQ(stand_in->printed().size(), 1u);  // the answer said so
    }
    stand_in->go_on();
    // Whatever the title said, the page comes out once the service goes on, and it is never cancelled.
    EXPECT_FALSE(stand_in->cancelled(1));
    EXPECT_EQ(stand_in->printed().size(), 1u);
  }
}

// A paused queue takes the page and keeps it until it is started again: the person is told so, after the
// title took its own sign of printing down. A queue that prints says nothing, and so does one that does not
// say in time whether it is paused: the page went, and the title is not kept waiting for the answer.
TEST_F(QueueCheck, APausedQueueIsToldAsItKeepsThePage) {
  const struct {
    const char* what;
    bool paused;
    int pages;
    bool silent;       // the service does not answer whether the queue is paused
    const char* told;  // the box's text; null: no box
  } cases[] = {
      {"a paused queue", true, 1, false,
       "The printer Office laser is paused: the page waits in its queue and prints when it is started "
       "again."},
      {"a paused queue, two pages", true, 2, false,
       "The printer Office laser is paused: the 2 pages wait in its queue and print when it is started "
       "again."},
      {"a queue that prints", false, 1, false, nullptr},
      {"a paused queue that does not say so", true, 1, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto platform = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_TRUE(platform) << error;
    auto stand_in = std::make_shared<StandInService>(dir.path());
    plat::PrintNoticeBoxes boxes(platform->dialogs());
    plat::QueuePrinters printers(stand_in, {.limit = 300ms, .quiet = 400ms}, &boxes);
    auto device = printers.open("Office laser", {});
    ASSERT_TRUE(device);
    stand_in->queue_paused = c.paused;
    if (c.silent) stand_in->hang(3);  // after the job's opening and its document's answer
    auto document = small_pages(*device, c.pages);
    ASSERT_TRUE(document);
    std::optional<std::size_t> boxes_when_handed_over;
    const auto start = Clock::now();
    EXPECT_TRUE(document->end({}, [&] { boxes_when_handed_over = platform->boxes().size(); }));
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(boxes_when_handed_over, std::optional<std::size_t>(0))
        << "told of the hand-over before any box";
    EXPECT_EQ(stand_in->printed().size(), 1u);  // the queue has it
    if (c.told != nullptr) {
      ASSERT_EQ(platform->boxes().size(), 1u);
      EXPECT_EQ(platform->boxes()[0].first.text, c.told);
      EXPECT_EQ(platform->boxes()[0].first.caption, "Certificate");
    } else {
      EXPECT_TRUE(platform->boxes().empty());
    }
    stand_in->go_on();
  }
}

// A large job goes on for as long as the service keeps taking it, well past the time limit.
TEST_F(QueueCheck, ALargeJobTakesAsLongAsItNeeds) {
  plat::QueuePrinters printers(service, {.limit = 500ms, .quiet = 400ms});
  auto device = printers.open("Office laser", {});
  ASSERT_TRUE(device);
  service->document_bits = 12;
  service->between_bits = 100ms;
  EXPECT_TRUE(print_one(*device));
  EXPECT_EQ(service->printed().size(), 1u);
}

// The raster is removed once it has been sent, taken or not, and when the title gave up on it while it was
// going. The title gives up only once the service began to take the document, which then stops, so that
// neither a slow start nor a quick end of the sending can take another way, however busy the machine is.
TEST_F(QueueCheck, TheRasterGoesHoweverTheHandOverEnds) {
  plat::QueuePrinters printers(service, {.limit = 60s, .quiet = 400ms});
  auto device = printers.open("Office laser", {});
  ASSERT_TRUE(device);
  EXPECT_TRUE(print_one(*device));
  service->stop_taking_documents();
  EXPECT_FALSE(print_one(*device, [&] { return service->sent_files().size() < 2; }));
  EXPECT_TRUE(service->cancels(2));
  const std::vector<std::string> sent = service->sent_files();
  ASSERT_EQ(sent.size(), 2u);
  for (int look = 0; look < 100 && std::filesystem::exists(sent[1]); ++look)
    std::this_thread::sleep_for(10ms);
  for (const std::string& file : sent) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// A job given up on before the service numbered it will never be sent: its raster goes at once, while the
// hand-over still waits for the number to cancel the job by.
TEST_F(QueueCheck, ARasterThatWillNeverBeSentGoesAtOnce) {
  const plat::Paper inch{2540, 2540, 0, 0, 0, 0};
  std::string raster;
  auto document = plat::RasterDocument::create(
      inch, plat::page_for_paper(inch, false), false,
      [&](std::shared_ptr<const plat::TemporaryFile> file, int, const plat::PrintDocument::KeepWaiting& waits,
          const plat::PrintDocument::HandedOver&) {
        raster = file->path();
        return plat::hand_over(service, "Office laser", "Certificate", kA4, std::move(file),
                               {.limit = 300ms, .late = 5s}, waits) == plat::Delivery::Taken;
      });
  ASSERT_TRUE(document);
  ASSERT_TRUE(document->start_page());
  ASSERT_TRUE(document->end_page());
  service->hang();
  EXPECT_FALSE(document->end());
  EXPECT_FALSE(std::filesystem::exists(raster)) << raster;
  // The number still comes, and the job is cancelled by it; nothing was ever sent.
  service->go_on();
  EXPECT_TRUE(service->cancels(1));
  EXPECT_TRUE(service->sent_files().empty());
  EXPECT_TRUE(service->printed().empty());
}

}  // namespace
