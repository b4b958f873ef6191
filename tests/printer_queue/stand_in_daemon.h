// A printing daemon for tests, written with libcups: it opens jobs and takes their documents as a real one
// does, reading a document no faster than its link passes, in small reads, with little room for the link to
// hold; and it lists one queue, whose attributes the test gives, to CUPS-Get-Printers and
// Get-Printer-Attributes.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_cups {

class StandInDaemon {
 public:
  // `bytes_per_second` is the pace of the link a document comes over; `listing` and `attributes` (owned from
  // now on, may be null) are the queue's printer attributes as CUPS-Get-Printers and Get-Printer-Attributes
  // answer them.
  explicit StandInDaemon(int bytes_per_second, ipp_t* listing = nullptr, ipp_t* attributes = nullptr)
      : bytes_per_second_(bytes_per_second), listing_(listing), attributes_(attributes) {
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
  ~StandInDaemon() {
    stop_ = true;
    server_.join();
    close(listener_);
    ippDelete(listing_);
    ippDelete(attributes_);
  }
  StandInDaemon(const StandInDaemon&) = delete;
  StandInDaemon& operator=(const StandInDaemon&) = delete;

  int port() const { return port_; }
  std::vector<ipp_op_t> operations() {
    const std::lock_guard lock(mutex_);
    return operations_;
  }
  std::size_t document_bytes() {
    const std::lock_guard lock(mutex_);
    return document_bytes_;
  }
  // The paper the last job was opened on, as its "media-col" reads; empty when it named none.
  std::string job_media() {
    const std::lock_guard lock(mutex_);
    return job_media_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      http_t* http = httpAcceptConnection(listener_, 1);
      if (http == nullptr) continue;
      // A connection kept open between questions is looked at often, so that the daemon stops soon when told.
      while (!stop_) {
        if (!httpWait(http, 50)) continue;
        if (!answer(http)) break;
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
      if (operation == IPP_OP_CREATE_JOB) {
        ipp_attribute_t* media = ippFindAttribute(request, "media-col", IPP_TAG_BEGIN_COLLECTION);
        char text[1024] = "";
        if (media != nullptr) ippAttributeString(media, text, sizeof text);
        job_media_ = text;
      }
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
    else if (operation == IPP_OP_CUPS_GET_PRINTERS && listing_ != nullptr)
      ippCopyAttributes(response, listing_, 0, nullptr, nullptr);
    else if (operation == IPP_OP_GET_PRINTER_ATTRIBUTES && attributes_ != nullptr)
      ippCopyAttributes(response, attributes_, 0, nullptr, nullptr);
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
  ipp_t* listing_;
  ipp_t* attributes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<ipp_op_t> operations_;
  std::size_t document_bytes_ = 0;
  std::string job_media_;
  std::thread server_;
};

}  // namespace testing_cups
