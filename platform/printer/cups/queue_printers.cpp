/*
 * Turns a printing service's queues into devices whose documents are written as raster files and
 * handed over as jobs. Questions about queues go through one PatientAsker, shared with the opened
 * devices, so a timeout met by one makes the others skip their questions for the quiet period.
 * Opening a device fixes its paper and page; starting a document binds the paper and the queue's
 * name into a send callback. That callback runs when the document ends and turns the hand-over's
 * outcome into true or false.
 */
#include "platform/printer/cups/queue_printers.h"

#include <algorithm>
#include <utility>

#include "platform/printer/cups/raster_document.h"

namespace plat {

namespace {

class QueueDevice : public PrinterDevice {
 public:
  QueueDevice(std::shared_ptr<PrintService> service, std::shared_ptr<PatientAsker> asker, HandoverTimes times,
              PrintNotices* tell, std::string destination, Paper paper, bool landscape)
      : service_(std::move(service)),
        asker_(std::move(asker)),
        times_(times),
        tell_(tell),
        destination_(std::move(destination)),
        paper_(paper),
        caps_(page_for_paper(paper, landscape)),
        landscape_(landscape) {}

  const PageCaps& caps() const override { return caps_; }

  std::unique_ptr<PrintDocument> start_document(const std::string& name) override {
    // The callback holds copies, since the document may outlive the device that started it. `tell`
    // is copied as a bare pointer and so must outlive the document.
    auto send = [service = service_, asker = asker_, times = times_, tell = tell_, destination = destination_,
                 paper = paper_, name](std::shared_ptr<const TemporaryFile> file, int pages,
                                       const PrintDocument::KeepWaiting& keep_waiting,
                                       const PrintDocument::HandedOver& handed_over) {
      switch (hand_over(service, destination, name, paper, std::move(file), times, keep_waiting)) {
        case Delivery::Taken: {
          // A paused queue keeps the page without a word: the person is told, so as not to wait for it.
          const bool paused =
              tell != nullptr &&
              asker->ask<bool>([service, destination] { return service->paused(destination); })
                  .value_or(false);
          // The paused question comes first, so this call can be held up by as much as the asker's
          // limit; no answer counts as not paused. The notice follows, so that the caller hears of
          // the hand-over before the person does.
          if (handed_over) handed_over();
          if (paused) tell->paused(name, pages, destination);
          return true;
        }
        case Delivery::Failed:
          return false;
        case Delivery::Unconfirmed:  // it went whole, and may print: not a failure, but not sure either
          if (handed_over) handed_over();
          if (tell != nullptr) tell->unconfirmed(name, pages);
          return true;
      }
      return false;
    };
    return RasterDocument::create(paper_, caps_, landscape_, std::move(send));
  }

 private:
  std::shared_ptr<PrintService> service_;
  std::shared_ptr<PatientAsker> asker_;
  HandoverTimes times_;
  PrintNotices* tell_;
  std::string destination_;
  Paper paper_;
  PageCaps caps_;
  bool landscape_;
};

}  // namespace

std::optional<Paper> usable_paper(const std::optional<Paper>& named) {
  // A0 and a millimetre for sizes given in whole points: no sheet a title prints on is larger.
  constexpr int kLongestEdge = 119'000;
  constexpr int kShortestEdge = 84'200;
  if (!named) return std::nullopt;
  const Paper& p = *named;
  const auto within = [&](int v) { return v >= 0 && v <= kLongestEdge; };
  // Sizes are in hundredths of a millimetre. A sheet of 90000 by 100000 passes the longest-edge
  // test but is refused because its shorter edge exceeds 84200. Bounding each value first also
  // keeps the margin sums below from overflowing.
  if (!within(p.width) || !within(p.length) || !within(p.left) || !within(p.right) || !within(p.top) ||
      !within(p.bottom) || std::min(p.width, p.length) > kShortestEdge)
    return std::nullopt;
  // Something must be left between the margins; a width or length of zero also fails here, as 0 >=
  // 0.
  if (p.left + p.right >= p.width || p.top + p.bottom >= p.length) return std::nullopt;
  return p;
}

QueuePrinters::QueuePrinters(std::shared_ptr<PrintService> service, QueueTimes times, PrintNotices* tell)
    : service_(std::move(service)),
      asker_(std::make_shared<PatientAsker>(times.limit, times.quiet)),
      handover_times_{times.limit, times.answer, times.late},
      tell_(tell) {}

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
  // Listing and paper are one question, so both share a single time limit. It captures copies
  // because it may still be running after open has returned.
  const std::optional<Queue> queue = asker_->ask<Queue>([service = service_, destination] {
    const std::vector<PrinterDestination> all = service->destinations();
    Queue q;
    q.listed = std::any_of(all.begin(), all.end(),
                           [&](const PrinterDestination& d) { return d.name == destination; });
    if (q.listed) q.paper = service->default_paper(destination);
    return q;
  });
  if (!queue || !queue->listed) return nullptr;
  // Letter also stands in for a named paper that is out of range or all margin.
  const Paper paper = usable_paper(queue->paper).value_or(kLetterPaper);
  return std::make_unique<QueueDevice>(service_, asker_, handover_times_, tell_, destination, paper,
                                       settings.landscape);
}

}  // namespace plat
