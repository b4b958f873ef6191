// A title's print session on a system printer whose queue is paused (cupsdisable), on a printing scheduler of
// the test's own: the job goes out, the status box goes, and the person is told under the document's name
// that the page waits in the queue.
#ifdef FRAMEWORK_TESTS_WITH_CUPS

#include <gtest/gtest.h>

#include <cstdlib>

#include "datakit/temp_dir.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/printing/mm_print_session.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer/cups_printers.h"
#include "tests/printer_queue/private_scheduler.h"

namespace {

using testing_cups::PrivateScheduler;

// The headless platform with the system's printers in place of its file printer.
class SystemPrintersPlatform : public plat::Platform {
 public:
  explicit SystemPrintersPlatform(plat::headless::HeadlessPlatform& base) : base(base) {}
  bool headless() const override { return true; }
  plat::Clock& clock() override { return base.clock(); }
  plat::Display& display() override { return base.display(); }
  plat::Events& events() override { return base.events(); }
  plat::Cursor& cursor() override { return base.cursor(); }
  plat::Dialogs& dialogs() override { return base.dialogs(); }
  plat::WaveOut& wave_out() override { return base.wave_out(); }
  plat::Printers* printers() override { return &system; }

  plat::headless::HeadlessPlatform& base;
  plat::CupsPrinters system{&base.dialogs()};
};

// One blank page.
class BlankPageSession : public MMPrintSession {
 public:
  using MMPrintSession::MMPrintSession;
  int PrintPage(int) override { return 1; }
};

TEST(PausedQueueSession, TheJobGoesOutAndThePersonIsToldThePageWaits) {
  if (!PrivateScheduler::installed())
    GTEST_SKIP() << "no printing scheduler at " << PrivateScheduler::kProgram;
  datakit::TempDir dir;
  PrivateScheduler scheduler(dir.path());
  ASSERT_TRUE(scheduler.running());
  setenv("CUPS_SERVER", scheduler.server().c_str(), 1);
  ASSERT_TRUE(scheduler.add_queue("Library"));
  ASSERT_TRUE(scheduler.pause("Library"));
  std::string error;
  auto base = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(base) << error;
  SystemPrintersPlatform platform(*base);
  MMPrintConfiguration configuration;
  configuration.owner = &platform;
  configuration.GetDefault(nullptr);
  ASSERT_EQ(configuration.destination, "Library");

  BlankPageSession session(&configuration);
  EXPECT_EQ(session.Print("Progress report"), MMPrintSession::kPrinted);
  EXPECT_FALSE(base->status_open());
  EXPECT_EQ(scheduler.waiting_jobs("Library").size(), 1u);
  ASSERT_FALSE(base->boxes().empty());
  EXPECT_EQ(base->boxes().back().first.caption, "Progress report");
  EXPECT_EQ(
      base->boxes().back().first.text,
      "The printer Library is paused: the page waits in its queue and prints when it is started again.");
  unsetenv("CUPS_SERVER");
}

}  // namespace

#endif
