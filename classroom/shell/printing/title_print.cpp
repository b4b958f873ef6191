/*
 * Runs one print from opening the default printer to its result number, and turns that number into
 * what the child is told. PrintTitleJob leaves ThePrintConfiguration in place when the job is
 * over, because PrintFailureDetail reads the failure from it; the detail must be fetched before
 * the next open or close deletes it.
 */
#include "classroom/shell/printing/title_print.h"

#include "framework/app/mm_application.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/printing/mm_print_session.h"
#include "platform/printer/file_printer.h"

MMPrintConfiguration* ThePrintConfiguration = nullptr;

int OpenPrinterConfiguration() {
  ClosePrinterConfiguration();
  ThePrintConfiguration = new MMPrintConfiguration;
  plat::Printers* printers =
      MMCurrentApplication != nullptr ? MMCurrentApplication->Platform().printers() : nullptr;
  ThePrintConfiguration->GetDefault(printers);
  if (!ThePrintConfiguration->IsValid()) return 0;
  ThePrintConfiguration->owner = &MMCurrentApplication->Platform();
  return 1;
}

void ClosePrinterConfiguration() {
  delete ThePrintConfiguration;
  ThePrintConfiguration = nullptr;
}

MMPalette GetPrintPalette() {
  MMPalette palette;
  if (MMCurrentApplication != nullptr && MMCurrentApplication->GetCanvas() != nullptr)
    palette = MMCurrentApplication->GetCanvasPalette();
  MMPaletteEntry& white = palette.entries[10];
  white.blue = 255;
  white.green = 255;
  white.red = 255;
  return palette;
}

int PrintResultTextNumber(int result) {
  // Result 3 gives text 35 + 3 = 38; results 0 and 1 give 0.
  return result >= kFirstPrintFailure ? kPrintFailureTextBase + result : 0;
}

std::string PrintFailureDetail(int result) {
  if (result != MMPrintSession::kPrintError || ThePrintConfiguration == nullptr ||
      !ThePrintConfiguration->failure)
    return {};
  return plat::print_failure_text(*ThePrintConfiguration->failure);
}

int PrintTitleJob(bool landscape, const PrintJobMaker& make, const char* documentName) {
  if (OpenPrinterConfiguration() == 0) return MMPrintSession::kNoPrinter;
  ThePrintConfiguration->SetLandscape(landscape);
  // The job is handed a pointer to this local. The job is declared after it and so destroyed
  // first, which keeps the pointer valid for the job's whole life.
  const MMPalette palette = GetPrintPalette();
  const std::unique_ptr<MMPrintSession> job = make(ThePrintConfiguration, &palette);
  if (!job || !job->IsValid()) return MMPrintSession::kPrintError;
  return job->Print(documentName);
}
