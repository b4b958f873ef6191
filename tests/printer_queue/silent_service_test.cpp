// The system's printers through the printing module, on a service that takes the connection and never
// answers, as a stopped one does. The module itself must load: without it the list is empty at once, which
// would pass for a short wait.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "datakit/temp_dir.h"
#include "platform/modules/loadable_module.h"
#include "platform/printer/cups/queue_printers.h"
#include "platform/printer/cups_printers.h"

namespace {

using namespace std::chrono_literals;

TEST(SystemPrinters, AServiceThatNeverAnswersCostsAFewSecondsAndListsNothing) {
  std::string error;
  ASSERT_NE(plat::module_symbol(plat::kPrinterModule, plat::kCreateCupsPrintersSymbol, error), nullptr)
      << "the printing module did not load from " << plat::module_path(plat::kPrinterModule) << ": " << error;
  datakit::TempDir dir;
  const std::string path = (dir.path() / "silent.sock").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 8), 0);  // connections wait in the queue; nothing is ever read or said
  setenv("CUPS_SERVER", path.c_str(), 1);

  plat::CupsPrinters printers;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(printers.destinations().empty());
  EXPECT_FALSE(printers.open("Office laser", {}));
  // The list was waited for up to its limit, and no longer than one wait and a loaded machine's delays.
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, plat::QueueTimes{}.limit - 200ms);
  EXPECT_LT(waited, 8s);

  unsetenv("CUPS_SERVER");
  close(listener);
}

}  // namespace
