#include "framework/printing/mm_print_session.h"

#include <algorithm>

#include "framework/graphics/canvas.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/util/mm_muldiv.h"

std::optional<std::string> MMChooseDestination(const MMPrintConfiguration& configuration,
                                               const char* caption);

namespace {

plat::Palette ToPlatformPalette(const MMPalette& palette) {
  plat::Palette out{};
  for (int i = 0; i < MMPalette::kEntries; ++i) {
    const MMPaletteEntry& e = palette.entries[static_cast<std::size_t>(i)];
    out[static_cast<std::size_t>(i)] = {e.red, e.green, e.blue};
  }
  return out;
}

std::int16_t Clamp16(long v) {
  return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767));
}

}  // namespace

MMPrintSession::MMPrintSession(MMPrintConfiguration* configuration) : configuration(configuration) {
  if (configuration != nullptr && configuration->IsValid()) {
    CreatePrinterDC();
    madeAtConstruction = true;
  }
}

MMPrintSession::~MMPrintSession() {
  if (document) document->abort();
  if (current == this) current = nullptr;
}

void MMPrintSession::CreatePrinterDC() {
  device.reset();
  if (configuration == nullptr || !configuration->destination || configuration->owner == nullptr) return;
  plat::Printers* printers = configuration->owner->printers();
  if (printers == nullptr) return;
  device = printers->open(*configuration->destination, plat::PrintSettings{configuration->landscape});
}

int MMPrintSession::Print(const char* documentName) {
  if (JobDialog() == 0) return kRefused;
  return RunJob(documentName);
}

int MMPrintSession::JobDialog() {
  if (configuration == nullptr || configuration->owner == nullptr) return 0;
  const std::optional<std::string> chosen = MMChooseDestination(*configuration, "Print");
  if (!chosen) return 0;
  configuration->destination = chosen;
  configuration->chosen = true;
  // A printer that is gone by now leaves the session without a device: the job then fails as a printing
  // error, which the title tells, instead of passing for a refused dialog.
  CreatePrinterDC();
  return 1;
}

int MMPrintSession::OpenStatusDialog(const char* text) {
  if (configuration == nullptr || configuration->owner == nullptr) return 0;
  plat::Platform& owner = *configuration->owner;
  status = std::make_unique<plat::PrintStatus>(owner.dialogs(), owner.events());
  if (!status->open(text != nullptr ? text : "")) {
    status.reset();
    return 0;
  }
  UpdateStatus(1);
  return 1;
}

void MMPrintSession::CloseStatusDialog() {
  status.reset();
}

int MMPrintSession::HandleAbort() {
  if (!cancelled && status && status->cancel_requested()) cancelled = true;
  return cancelled ? 0 : 1;
}

int PrintAbortProc() {
  MMPrintSession* session = MMPrintSession::Current();
  return session != nullptr ? session->HandleAbort() : 1;
}

int MMPrintSession::BeginJob(const char* documentName) {
  current = this;
  return OpenStatusDialog(documentName);
}

int MMPrintSession::StartDocument(const char* documentName) {
  cancelled = false;
  if (!device) return 0;
  // A device that reports no resolution or no page cannot place anything: it is a printing error.
  const plat::PageCaps& caps = device->caps();
  if (caps.dpi_x <= 0 || caps.dpi_y <= 0 || caps.printable_width <= 0 || caps.printable_height <= 0) return 0;
  document = device->start_document(documentName != nullptr ? documentName : "");
  return document != nullptr ? 1 : 0;
}

void MMPrintSession::EndJob() {
  CloseStatusDialog();
  current = nullptr;
}

int MMPrintSession::RunJob(const char* documentName) {
  const int result = RunDocument(documentName);
  // Where the pages were to go and why they could not be kept, for the title's message.
  if (configuration != nullptr)
    configuration->failure = result == kPrintError && device ? device->failure() : std::nullopt;
  return result;
}

int MMPrintSession::RunDocument(const char* documentName) {
  if (BeginJob(documentName) == 0) {
    EndJob();
    return kPrintError;
  }
  int result = kPrinted;
  if (StartDocument(documentName) == 0) {
    result = kPrintError;
  } else {
    for (int copy = 0; copy < GetCopyCount() && result == kPrinted; ++copy) {
      for (int page = 0; page < GetPageCount(); ++page) {
        // A page that cannot be started or written drops the document: ending it would send, and announce,
        // a document without its page.
        if (!document->start_page()) {
          document->abort();
          result = kPrintError;
          break;
        }
        if (PrintPage(page) == 0) {
          document->abort();
          result = kPageFailed;
          break;
        }
        const bool pageEnded = document->end_page();
        HandleAbort();
        if (!pageEnded) {
          document->abort();
          result = kPrintError;
          break;
        }
        if (cancelled) {
          document->abort();
          result = kCancelled;
          break;
        }
      }
    }
    // The hand-over is waited for with the status showing; cancelling it drops the job unless the printer
    // has it whole already, when nothing the status box is told can take it back.
    bool taken = false;
    if (result == kPrinted) {
      taken = document->end([this] { return HandleAbort() != 0; });
      if (!taken) result = kPrintError;
    }
    document.reset();
    if (taken) {
      EndJob();
      return kPrinted;
    }
  }
  EndJob();
  return cancelled ? kCancelled : result;
}

MMSize16 MMPrintSession::GetPrintableSize() const {
  if (!device) return {};
  return {Clamp16(device->caps().printable_width), Clamp16(device->caps().printable_height)};
}

MMSize16 MMPrintSession::GetResolution() const {
  if (!device) return {};
  return {Clamp16(device->caps().dpi_x), Clamp16(device->caps().dpi_y)};
}

MMSize16 MMPrintSession::GetPhysicalSize() const {
  if (!device) return {};
  return {Clamp16(device->caps().physical_width), Clamp16(device->caps().physical_height)};
}

MMSize16 MMPrintSession::GetPhysicalOffset() const {
  if (!device) return {};
  return {Clamp16(device->caps().offset_x), Clamp16(device->caps().offset_y)};
}

MMSize16 MMPrintSession::GetPrintableSizeMm() const {
  if (!device) return {};
  return {Clamp16(device->caps().printable_width_mm), Clamp16(device->caps().printable_height_mm)};
}

MMSize16 MMPrintSession::GetPaperSizeMm() const {
  const MMSize16 dpi = GetResolution();
  const MMSize16 physical = GetPhysicalSize();
  // Rounded to whole millimetres; a zero resolution has no paper size.
  const auto mm = [](long pixels, long perInch) -> std::int16_t {
    return perInch > 0 ? Clamp16((perInch * 5 + pixels * 254) / perInch / 10) : 0;
  };
  return {mm(physical.x, dpi.x), mm(physical.y, dpi.y)};
}

bool MMPrintSession::IsPortraitPaper() const {
  const MMSize16 paper = GetPaperSizeMm();
  return paper.x < paper.y;
}

int MMPrintSession::OutputArtist(MMCanvas& canvas, const MMRect& pageRect) {
  if (!document) return 0;
  const MMRect source = canvas.DeviceClip();
  const int sourceWidth = source.right - source.left;
  const int sourceHeight = source.bottom - source.top;
  const int pageWidth = pageRect.right - pageRect.left;
  const int pageHeight = pageRect.bottom - pageRect.top;
  // An empty area or page prints nothing, which fails the output.
  if (sourceWidth <= 0 || sourceHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return 0;
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  const plat::Pixels8View view{pixels.base, pixels.width, pixels.height, pixels.stride};
  const plat::Palette palette = ToPlatformPalette(canvas.GetPalette());
  bool ok = true;
  if (madeAtConstruction) {
    ok = document->draw_image(view, {source.left, source.top, source.right, source.bottom}, palette,
                              {pageRect.left, pageRect.top, pageRect.right, pageRect.bottom});
  } else {
    // Strips of about 100 page lines; a strip is never less than one source line, so the loop always moves
    // on.
    const int lines = std::max(1, MulDiv(100, sourceHeight, pageHeight));
    for (int y = 0; y < sourceHeight && ok; y += lines) {
      const int y2 = std::min(y + lines, sourceHeight);
      const int d0 = MulDiv(y, pageHeight, sourceHeight);
      const int d1 = MulDiv(y2, pageHeight, sourceHeight);
      if (d1 <= d0) continue;  // this strip lands on no page line
      ok = document->draw_image(view, {source.left, source.top + y, source.right, source.top + y2}, palette,
                                {pageRect.left, pageRect.top + d0, pageRect.right, pageRect.top + d1});
    }
  }
  canvas.UnlockPixels();
  HandleAbort();
  return ok ? 1 : 0;
}
