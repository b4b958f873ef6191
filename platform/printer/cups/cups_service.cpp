#include "platform/printer/cups/cups_service.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace plat {

namespace {

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// How often a wait on the connection looks again whether it should go on.
constexpr double kLookSeconds = 0.1;

// A connection to the service whose waits for an answer end after `limit`.
Connection connect(std::chrono::milliseconds limit) {
  const int msec = static_cast<int>(limit.count());
  Connection http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr));
  if (http)
    httpSetTimeout(
        http.get(), static_cast<double>(msec) / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
  return http;
}

// A connection whose every wait lasts as long as `watch` lets it.
Connection connect(std::chrono::milliseconds limit, ServiceWatch& watch) {
  Connection http = connect(limit);
  if (http)
    httpSetTimeout(
        http.get(), kLookSeconds,
        [](http_t*, void* data) { return static_cast<ServiceWatch*>(data)->keep_waiting() ? 1 : 0; }, &watch);
  return http;
}

struct DestsFree {
  int count = 0;
  void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using Dests = std::unique_ptr<cups_dest_t, DestsFree>;

Dests all_dests(http_t* http) {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  return Dests(dests, DestsFree{count});
}

// "queue/instance" as the list names it, looked up on the connection given (and on no other).
cups_dest_t* find_dest(const Dests& dests, const std::string& destination) {
  const std::size_t slash = destination.find('/');
  const std::string name = destination.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : destination.substr(slash + 1);
  return cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), dests.get_deleter().count,
                     dests.get());
}

// The queue's name, without the instance.
std::string queue_of(const std::string& destination) {
  return destination.substr(0, destination.find('/'));
}

// How much of a document goes in one write: little enough that a slow link is heard moving every few
// kilobytes, where a whole write could take longer than the service may keep silent.
constexpr std::size_t kPieceBytes = 4096;

// The waits of a document's connection: besides the watch's own say, the bytes the connection has handed on
// since the last look count as heard, also while a write waits for room or the answer is awaited, so that
// a link of any speed is heard moving as long as it moves.
class DocumentWatch {
 public:
  DocumentWatch(ServiceWatch& watch, http_t* http) : watch_(watch), http_(http), unsent_(unsent()) {}

  static int look(http_t*, void* data) {
    auto& self = *static_cast<DocumentWatch*>(data);
    if (self.handed_on()) self.watch_.progressed();
    return self.watch_.keep_waiting() ? 1 : 0;
  }

  void wrote() {
    handed_on();
    watch_.progressed();
  }

 private:
  // Bytes written to the connection that have not yet reached the other end.
  int unsent() const {
    int bytes = 0;
    return ioctl(httpGetFd(http_), SIOCOUTQ, &bytes) == 0 ? bytes : 0;
  }
  // True when fewer bytes wait to go than at the last look.
  bool handed_on() {
    const int now = unsent();
    const bool moved = now < unsent_;
    unsent_ = now;
    return moved;
  }

  ServiceWatch& watch_;
  http_t* http_;
  int unsent_;
};

struct FileReader {
  int fd;
  ~FileReader() {
    if (fd >= 0) close(fd);
  }
};

std::string queue_uri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue.c_str());
  return uri;
}

struct SheetSize {
  int width;
  int length;
};

// The size a paper's name describes: a PWG name ("na_letter_8.5x11in"), else a PPD or legacy one ("A4",
// "Letter"); none for a name that gives no size. It is copied at once: for a size outside libcups' own table
// the answer lives in a buffer that libcups' next size lookup on the thread overwrites. (Its lookup by name
// read the size only after making its list of the queue's sheets had overwritten it, and so answered a
// queue's "oe_letter_8.5x11in" with the queue's 17 x 11 in sheet.)
std::optional<SheetSize> size_named(const char* name) {
  const pwg_media_t* size = pwgMediaForPWG(name);
  if (size == nullptr) size = pwgMediaForPPD(name);
  if (size == nullptr) size = pwgMediaForLegacy(name);
  if (size == nullptr) return std::nullopt;
  return SheetSize{size->width, size->length};
}

// Whether two names are the same but for the capitals of their letters (paper names are ASCII).
bool same_but_capitals(const char* a, const char* b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (lower(*a) != lower(*b)) return false;
  return *a == *b;
}

// The size of the queue's sheet that `name` names whatever its capitals ("a4", "LETTER"): by the sheet's
// PWG name or by the PPD or legacy name of its size, as the printing service matches a job's paper against
// its queue's sheets.
std::optional<SheetSize> queue_size_named(http_t* http, cups_dest_t* dest, cups_dinfo_t* info,
                                          const char* name) {
  const int count = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count; ++i) {
    cups_size_t sheet{};
    if (cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &sheet) == 0) continue;
    if (same_but_capitals(sheet.media, name)) return SheetSize{sheet.width, sheet.length};
    // Read at once: for a size outside libcups' table the answer lives in a buffer its next lookup reuses.
    const pwg_media_t* size = pwgMediaForPWG(sheet.media);
    if (size == nullptr) continue;
    if ((size->ppd != nullptr && same_but_capitals(size->ppd, name)) ||
        (size->legacy != nullptr && same_but_capitals(size->legacy, name)))
      return SheetSize{sheet.width, sheet.length};
  }
  return std::nullopt;
}

// Sizes given in whole points (as a PPD gives them) differ from the same sheet in millimetres by less.
constexpr int kSameSizeSlack = 100;

bool same_size(const cups_size_t& entry, const SheetSize& named) {
  return std::abs(entry.width - named.width) <= kSameSizeSlack &&
         std::abs(entry.length - named.length) <= kSameSizeSlack;
}

Paper paper_of(const cups_size_t& size) {
  return Paper{size.width, size.length, size.left, size.right, size.top, size.bottom};
}

// The paper a queue's media name stands for, with the margins of the queue's own sheet of that size; no
// answer of another size is taken.
std::optional<Paper> paper_named(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* name) {
  cups_size_t size{};
  std::optional<SheetSize> named = size_named(name);
  if (!named) named = queue_size_named(http, dest, info, name);
  if (!named) {
    // A name that gives no size may still be one the queue knows.
    if (cupsGetDestMediaByName(http, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size) == 0)
      return std::nullopt;
    return paper_of(size);
  }
  // libcups makes its list of the queue's sheets on the first question about them, and the lookup by size
  // would lose a size outside its table to the list's making as the lookup by name did: the list is made
  // first.
  cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
  if (cupsGetDestMediaBySize(http, dest, info, named->width, named->length, CUPS_MEDIA_FLAGS_DEFAULT,
                             &size) != 0 &&
      same_size(size, *named))
    return paper_of(size);
  // The queue lists no sheet of that size: the named paper all the same, with the margins libcups gives a
  // printer that names its papers without margins (a quarter inch at the sides, half an inch at top and
  // bottom), which any printer can print within.
  constexpr int kSideMargin = 635;
  constexpr int kEndMargin = 1270;
  return Paper{named->width, named->length, kSideMargin, kSideMargin, kEndMargin, kEndMargin};
}

// The sheet a job prints on, by its size and margins, so that the queue puts the page on the paper it was
// laid out for (and not on its own default, which a person's choice of paper may differ from).
void add_paper(ipp_t* request, const Paper& paper) {
  ipp_t* size = ippNew();
  ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", paper.width);
  ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", paper.length);
  ipp_t* media = ippNew();
  ippAddCollection(media, IPP_TAG_ZERO, "media-size", size);
  ippDelete(size);
  ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-bottom-margin", paper.bottom);
  ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-left-margin", paper.left);
  ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-right-margin", paper.right);
  ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-top-margin", paper.top);
  ippAddCollection(request, IPP_TAG_JOB, "media-col", media);
  ippDelete(media);
}

}  // namespace

std::vector<PrinterDestination> CupsService::destinations() {
  std::vector<PrinterDestination> out;
  const Connection http = connect(limit_);
  if (!http) return out;
  const Dests dests = all_dests(http.get());
  for (int i = 0; i < dests.get_deleter().count; ++i) {
    const cups_dest_t& d = dests.get()[i];
    std::string name = d.name ? d.name : "";
    if (d.instance) name += std::string("/") + d.instance;
    if (!name.empty()) out.push_back({name, d.is_default != 0});
  }
  return out;
}

std::optional<Paper> CupsService::default_paper(const std::string& destination) {
  const Connection http = connect(limit_);
  if (!http) return std::nullopt;
  const Dests dests = all_dests(http.get());
  cups_dest_t* dest = find_dest(dests, destination);
  if (dest == nullptr) return std::nullopt;
  cups_dinfo_t* info = cupsCopyDestInfo(http.get(), dest);
  if (info == nullptr) return std::nullopt;
  // The person's own choice for the queue (lpoptions) first, else the queue's default. (libcups' own
  // default-media answer looks only at the first and falls back to Letter.)
  const char* name = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
  if (name == nullptr) {
    ipp_attribute_t* queue_default = cupsFindDestDefault(http.get(), dest, info, CUPS_MEDIA);
    name = queue_default != nullptr ? ippGetString(queue_default, 0, nullptr) : nullptr;
  }
  std::optional<Paper> paper = name != nullptr ? paper_named(http.get(), dest, info, name) : std::nullopt;
  cupsFreeDestInfo(info);
  return paper;
}

std::optional<int> CupsService::create_job(const std::string& destination, const std::string& title,
                                           const Paper& paper, ServiceWatch& watch) {
  const Connection http = connect(limit_, watch);
  if (!http) return std::nullopt;
  const std::string queue = queue_of(destination);
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  add_paper(request, paper);
  ipp_t* response = cupsDoRequest(http.get(), request, ("/printers/" + queue).c_str());
  ipp_attribute_t* id = response != nullptr ? ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
  const int job = id != nullptr ? ippGetInteger(id, 0) : 0;
  const bool created = cupsLastError() <= IPP_STATUS_OK_CONFLICTING && job > 0;
  ippDelete(response);
  return created ? std::optional<int>(job) : std::nullopt;
}

Delivery CupsService::send_document(const std::string& destination, int job, const std::string& file,
                                    ServiceWatch& watch) {
  const FileReader reader{open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (reader.fd < 0) return Delivery::Failed;
  const Connection http = connect(limit_);
  if (!http) return Delivery::Failed;
  DocumentWatch document{watch, http.get()};
  httpSetTimeout(http.get(), kLookSeconds, DocumentWatch::look, &document);
  const std::string queue = queue_of(destination);
  if (cupsStartDocument(http.get(), queue.c_str(), job, nullptr, "image/pwg-raster", 1) !=
      HTTP_STATUS_CONTINUE)
    return Delivery::Failed;
  char piece[kPieceBytes];
  for (;;) {
    const ssize_t got = read(reader.fd, piece, sizeof piece);
    if (got < 0) return Delivery::Failed;
    if (got == 0) break;
    if (cupsWriteRequestData(http.get(), piece, static_cast<std::size_t>(got)) != HTTP_STATUS_CONTINUE)
      return Delivery::Failed;
    document.wrote();
  }
  // The document is whole only with its last bytes; until then the job cannot print.
  if (!watch.may_finish()) return Delivery::Failed;
  ipp_t* response = cupsGetResponse(http.get(), ("/printers/" + queue).c_str());
  if (response == nullptr) {
    // An answer that refuses the request; else none was heard, and the job may print all the same.
    return httpGetStatus(http.get()) >= HTTP_STATUS_BAD_REQUEST ? Delivery::Failed : Delivery::Unconfirmed;
  }
  const bool taken = ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
  ippDelete(response);
  return taken ? Delivery::Taken : Delivery::Failed;
}

bool CupsService::cancel_job(const std::string& destination, int job, ServiceWatch& watch) {
  const Connection http = connect(limit_, watch);
  if (!http) return false;
  return cupsCancelJob2(http.get(), queue_of(destination).c_str(), job, 0) <= IPP_STATUS_OK_CONFLICTING;
}

bool CupsService::paused(const std::string& destination) {
  const Connection http = connect(limit_);
  if (!http) return false;
  const std::string queue = queue_of(destination);
  static const char* const kAsked[] = {"printer-state", "printer-state-reasons"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAsked);
  ipp_t* response = cupsDoRequest(http.get(), request, ("/printers/" + queue).c_str());
  if (response == nullptr) return false;
  bool stopped = false;
  if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
    // A stopped queue, whether a person paused it or the service stopped it, keeps its jobs; so does one
    // paused that still finishes the job it prints.
    ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    stopped = state != nullptr && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    ipp_attribute_t* reasons = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; !stopped && i < ippGetCount(reasons); ++i) {
      const char* reason = ippGetString(reasons, i, nullptr);
      stopped = reason != nullptr && std::string_view(reason) == "paused";
    }
  }
  ippDelete(response);
  return stopped;
}

}  // namespace plat
