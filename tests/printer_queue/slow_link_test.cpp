// A document handed over through CUPS to a daemon behind a slow link: as long as the link keeps moving, the
// job is never given up on, however long it takes and however long one write of it would take.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "datakit/temp_dir.h"
#include "platform/printer/cups/cups_service.h"
#include "platform/printer/cups/handover.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A printing daemon that opens jobs and takes their documents as a real one does, but reads a document no
// faster than its link passes, in small reads, with little room for the link to hold.
class SlowDaemon {
 public:
  explicit SlowDaemon(int bytes_per_second) : bytes_per_second_(bytes_per_second) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int room = 4096;  // taken by the connections it accepts
    setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener_, 8) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
    server_ = std::thread([this] { serve(); });
  }
  ~SlowDaemon() {
    stop_ = true;
    server_.join();
    close(listener_);
  }

  int port() const { return port_; }
  std::vector<ipp_op_t> operations() {
    const std::lock_guard lock(mutex_);
    return operations_;
  }
  std::size_t document_bytes() {
    const std::lock_guard lock(mutex_);
    return document_bytes_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      http_t* http = httpAcceptConnection(listener_, 1);
      if (http == nullptr) continue;
      while (!stop_ && answer(http)) {
      }
      httpClose(http);
    }
  }

  // Reads one request and answers it; false when the connection ends.
  bool answer(http_t* http) {
    char uri[1024];
    if (httpReadRequest(http, uri, sizeof uri) != HTTP_STATE_POST) return false;
    http_status_t status;
    while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
    }
    if (status != HTTP_STATUS_OK) return false;
    if (httpGetExpect(http) == HTTP_STATUS_CONTINUE) httpWriteResponse(http, HTTP_STATUS_CONTINUE);
    ipp_t* request = ippNew();
    ipp_state_t state;
    while ((state = ippRead(http, request)) != IPP_STATE_DATA) {
      if (state == IPP_STATE_ERROR) {
        ippDelete(request);
        return false;
      }
    }
    const ipp_op_t operation = ippGetOperation(request);
    {
      const std::lock_guard lock(mutex_);
      operations_.push_back(operation);
    }
    char piece[1024];
    ssize_t got;
    while ((got = httpRead2(http, piece, sizeof piece)) > 0) {
      {
        const std::lock_guard lock(mutex_);
        document_bytes_ += static_cast<std::size_t>(got);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(got * 1'000'000 / bytes_per_second_));
    }
    ipp_t* response = ippNewResponse(request);
    if (operation == IPP_OP_CREATE_JOB || operation == IPP_OP_SEND_DOCUMENT)
      ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7);
    httpClearFields(http);
    httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(http, ippLength(response));
    bool written = httpWriteResponse(http, HTTP_STATUS_OK) == 0;
    ippSetState(response, IPP_STATE_IDLE);
    while (written && (state = ippWrite(http, response)) != IPP_STATE_DATA)
      written = state != IPP_STATE_ERROR;
    httpFlushWrite(http);
    ippDelete(response);
    ippDelete(request);
    return written;
  }

  const int bytes_per_second_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<ipp_op_t> operations_;
  std::size_t document_bytes_ = 0;
  std::thread server_;
};

// A link that passes 16 KB a second, where the service may keep silent for a second and a half: one write of
// 32 KB would take two seconds, and the whole document three.
TEST(SlowLink, ADocumentThatKeepsMovingIsNeverGivenUpOn) {
  SlowDaemon daemon(16 * 1024);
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
  EXPECT_EQ(plat::hand_over(service, "Slow", "Certificate", std::move(file), times, {}),
            plat::Delivery::Taken);
  EXPECT_GT(Clock::now() - start, 2s);  // it did go at the link's pace
  EXPECT_EQ(daemon.document_bytes(), kDocumentBytes);
  EXPECT_EQ(daemon.operations(), (std::vector<ipp_op_t>{IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT}));
  EXPECT_FALSE(std::filesystem::exists(path));
  unsetenv("CUPS_SERVER");
}

}  // namespace
