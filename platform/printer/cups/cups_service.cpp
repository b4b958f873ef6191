#include "platform/printer/cups/cups_service.h"

#include <cups/cups.h>

#include <memory>

namespace plat {

namespace {

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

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

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

// "queue/instance" as the list names it.
Dest named_dest(http_t* http, const std::string& destination) {
  const std::size_t slash = destination.find('/');
  const std::string name = destination.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : destination.substr(slash + 1);
  return Dest(cupsGetNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

}  // namespace

std::vector<PrinterDestination> CupsService::destinations() {
  std::vector<PrinterDestination> out;
  const Connection http = connect(limit_);
  if (!http) return out;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http.get(), &dests);
  for (int i = 0; i < count; ++i) {
    std::string name = dests[i].name ? dests[i].name : "";
    if (dests[i].instance) name += std::string("/") + dests[i].instance;
    if (!name.empty()) out.push_back({name, dests[i].is_default != 0});
  }
  cupsFreeDests(count, dests);
  return out;
}

std::optional<Paper> CupsService::default_paper(const std::string& destination) {
  const Connection http = connect(limit_);
  if (!http) return std::nullopt;
  const Dest dest = named_dest(http.get(), destination);
  if (!dest) return std::nullopt;
  cups_dinfo_t* info = cupsCopyDestInfo(http.get(), dest.get());
  if (info == nullptr) return std::nullopt;
  // The person's own choice for the queue (lpoptions) first, else the queue's default. (libcups' own
  // default-media answer looks only at the first and falls back to Letter.)
  const char* name = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
  if (name == nullptr) {
    ipp_attribute_t* queue_default = cupsFindDestDefault(http.get(), dest.get(), info, CUPS_MEDIA);
    name = queue_default != nullptr ? ippGetString(queue_default, 0, nullptr) : nullptr;
  }
  cups_size_t size{};
  const int found = name != nullptr && cupsGetDestMediaByName(http.get(), dest.get(), info, name,
                                                              CUPS_MEDIA_FLAGS_DEFAULT, &size);
  cupsFreeDestInfo(info);
  if (!found) return std::nullopt;
  return Paper{size.width, size.length, size.left, size.right, size.top, size.bottom};
}

bool CupsService::submit(const std::string& destination, const std::string& raster_file,
                         const std::string& title) {
  const Connection http = connect(limit_);
  if (!http) return false;
  const Dest dest = named_dest(http.get(), destination);
  if (!dest) return false;
  return cupsPrintFile2(http.get(), dest->name, raster_file.c_str(), title.c_str(), 0, nullptr) > 0;
}

}  // namespace plat
