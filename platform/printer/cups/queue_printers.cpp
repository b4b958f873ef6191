#include "platform/printer/cups/queue_printers.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/printer/cups/raster_document.h"

namespace plat {

namespace {

class QueueDevice : public PrinterDevice {
 public:
  QueueDevice(std::shared_ptr<PrintService> service, std::shared_ptr<PatientAsker> asker,
              std::string destination, Paper paper, bool landscape)
      : service_(std::move(service)),
        asker_(std::move(asker)),
        destination_(std::move(destination)),
        paper_(paper),
        caps_(page_for_paper(paper, landscape)),
        landscape_(landscape) {}

  const PageCaps& caps() const override { return caps_; }

  std::unique_ptr<PrintDocument> start_document(const std::string& name) override {
    auto send = [service = service_, asker = asker_, destination = destination_,
                 name](const std::string& file) {
      // The question owns the file: it goes once the service has read it, however late that is.
      const std::optional<bool> taken = asker->ask<bool>([service, destination, name, file] {
        const bool ok = service->submit(destination, file, name);
        std::remove(file.c_str());
        return ok;
      });
      return taken.value_or(false);
    };
    return RasterDocument::create(paper_, caps_, landscape_, std::move(send));
  }

 private:
  std::shared_ptr<PrintService> service_;
  std::shared_ptr<PatientAsker> asker_;
  std::string destination_;
  Paper paper_;
  PageCaps caps_;
  bool landscape_;
};

}  // namespace

std::optional<Paper> usable_paper(const std::optional<Paper>& named) {
  constexpr int kLargest = 300'000;  // three metres: no printer's sheet is longer
  if (!named) return std::nullopt;
  const Paper& p = *named;
  const auto within = [&](int v) { return v >= 0 && v <= kLargest; };
  if (!within(p.width) || !within(p.length) || !within(p.left) || !within(p.right) || !within(p.top) ||
      !within(p.bottom))
    return std::nullopt;
  if (p.left + p.right >= p.width || p.top + p.bottom >= p.length) return std::nullopt;
  return p;
}

QueuePrinters::QueuePrinters(std::shared_ptr<PrintService> service, QueueTimes times)
    : service_(std::move(service)), asker_(std::make_shared<PatientAsker>(times.limit, times.quiet)) {}

std::vector<PrinterDestination> QueuePrinters::destinations() {
  return asker_
      ->ask<std::vector<PrinterDestination>>([service = service_] { return service->destinations(); })
      .value_or(std::vector<PrinterDestination>{});
}

std::unique_ptr<PrinterDevice> QueuePrinters::open(const std::string& destination,
                                                   const PrintSettings& settings) {
  struct Queue {
    bool listed = false;
    std::optional<Paper> paper;
  };
  const std::optional<Queue> queue = asker_->ask<Queue>([service = service_, destination] {
    const std::vector<PrinterDestination> all = service->destinations();
    Queue q;
    q.listed = std::any_of(all.begin(), all.end(),
                           [&](const PrinterDestination& d) { return d.name == destination; });
    if (q.listed) q.paper = service->default_paper(destination);
    return q;
  });
  if (!queue || !queue->listed) return nullptr;
  const Paper paper = usable_paper(queue->paper).value_or(kLetterPaper);
  return std::make_unique<QueueDevice>(service_, asker_, destination, paper, settings.landscape);
}

}  // namespace plat
