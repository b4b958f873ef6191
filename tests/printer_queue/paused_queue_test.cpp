// A queue of the system's own printing scheduler paused as a person pauses it (cupsdisable): the page printed
// on it waits in the queue, and the person is told so in a box. Started again (cupsenable), the queue prints
// what waited, and a page printed on it says nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/modules/loadable_module.h"
#include "platform/printer/cups_printers.h"
#include "tests/printer_queue/private_scheduler.h"

namespace {

using testing_cups::PrivateScheduler;

constexpr int kPending = 3;  // IPP job-state

// Prints one small page on `destination` as a title does; true once the queue took it.
bool print_page(plat::Printers& printers, const std::string& destination) {
  auto device = printers.open(destination, {});
  if (!device) return false;
  auto document = device->start_document("Report");
  const std::vector<std::uint8_t> pixels = {1};
  return document && document->start_page() &&
         document->draw_image({pixels.data(), 1, 1, 1}, {0, 0, 1, 1}, {}, {0, 0, 10, 10}) &&
         document->end_page() && document->end();
}

std::string error_log(const datakit::TempDir& dir) {
  std::ostringstream text;
  text << std::ifstream(dir.path() / "log" / "error_log").rdbuf();
  return text.str();
}

TEST(PausedQueue, ThePageWaitsAndThePersonIsToldUntilTheQueueIsStartedAgain) {
  if (!PrivateScheduler::installed())
    GTEST_SKIP() << "no printing scheduler at " << PrivateScheduler::kProgram;
  std::string error;
  ASSERT_NE(plat::module_symbol(plat::kPrinterModule, plat::kCreateCupsPrintersSymbol, error), nullptr)
      << "the printing module did not load from " << plat::module_path(plat::kPrinterModule) << ": " << error;
  datakit::TempDir dir;
  PrivateScheduler scheduler(dir.path());
  ASSERT_TRUE(scheduler.running()) << error_log(dir);
  setenv("CUPS_SERVER", scheduler.server().c_str(), 1);
  ASSERT_TRUE(scheduler.add_queue("Classroom")) << error_log(dir);
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(platform) << error;
  plat::CupsPrinters printers(&platform->dialogs());

  ASSERT_TRUE(scheduler.pause("Classroom"));
  ASSERT_TRUE(print_page(printers, "Classroom"));
  EXPECT_EQ(scheduler.waiting_jobs("Classroom"), std::vector<int>{kPending});
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.caption, "Report");
  EXPECT_EQ(
      platform->boxes()[0].first.text,
      "The printer Classroom is paused: the page waits in its queue and prints when it is started again.");

  ASSERT_TRUE(scheduler.resume("Classroom"));
  ASSERT_TRUE(print_page(printers, "Classroom"));
  EXPECT_EQ(platform->boxes().size(), 1u) << "a queue that prints says nothing";
  // Both pages print: the one that waited and the new one.
  std::vector<int> waiting = scheduler.waiting_jobs("Classroom");
  for (int look = 0; look < 100 && !waiting.empty(); ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    waiting = scheduler.waiting_jobs("Classroom");
  }
  EXPECT_TRUE(waiting.empty()) << error_log(dir);
  unsetenv("CUPS_SERVER");
}

}  // namespace
