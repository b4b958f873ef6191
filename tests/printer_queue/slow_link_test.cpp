// A document handed over through CUPS to a daemon behind a slow link: as long as the link keeps moving, the
// job is never given up on, however long it takes and however long one write of it would take.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "datakit/temp_dir.h"
#include "platform/printer/cups/cups_service.h"
#include "platform/printer/cups/handover.h"
#include "tests/printer_queue/stand_in_daemon.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A link that passes 16 KB a second, where the service may keep silent for a second and a half: one write of
// 32 KB would take two seconds, and the whole document three.
TEST(SlowLink, ADocumentThatKeepsMovingIsNeverGivenUpOn) {
  testing_cups::StandInDaemon daemon(16 * 1024);
  ASSERT_NE(daemon.port(), 0);
  setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(daemon.port())).c_str(), 1);
  datakit::TempDir dir;
  const std::filesystem::path path = dir.path() / "titles-print-slow";
  constexpr std::size_t kDocumentBytes = 48 * 1024;
  {
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < kDocumentBytes; ++i) out.put(static_cast<char>(i * 7));
  }
  auto file = std::make_shared<plat::TemporaryFile>(path.string());
  const plat::HandoverTimes times{.limit = 1500ms, .answer = 1500ms, .late = 1500ms};
  auto service = std::make_shared<plat::CupsService>(times.limit);

  const auto start = Clock::now();
  EXPECT_EQ(plat::hand_over(service, "Slow", "Certificate", plat::kLetterPaper, std::move(file), times, {}),
            plat::Delivery::Taken);
  EXPECT_GT(Clock::now() - start, 2s);  // it did go at the link's pace
  EXPECT_EQ(daemon.document_bytes(), kDocumentBytes);
  EXPECT_EQ(daemon.operations(), (std::vector<ipp_op_t>{IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT}));
  EXPECT_FALSE(std::filesystem::exists(path));
  unsetenv("CUPS_SERVER");
}

}  // namespace
