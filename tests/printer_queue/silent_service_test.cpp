// The system's printers through the printing module, on a service that takes the connection and never
// answers, as a stopped one does.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "datakit/temp_dir.h"
#include "platform/printer/cups_printers.h"

namespace {

using namespace std::chrono_literals;

TEST(SystemPrinters, AServiceThatNeverAnswersCostsAFewSecondsAndListsNothing) {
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
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);

  unsetenv("CUPS_SERVER");
  close(listener);
}

}  // namespace
