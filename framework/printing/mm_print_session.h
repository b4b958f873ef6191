// One print job on a configuration: the job dialog, the status box with its cancelling, the document and page
// loop, and the output of canvas areas onto pages. Pages come from derived sessions.
//
// Result codes of Print: 0 printed, 1 dialog refused, 2 cancelled, 3 printing error, 5 a page failed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/util/mm_rect.h"
#include "platform/printer/print_status.h"
#include "platform/printer/printer.h"

class MMCanvas;
class MMPrintConfiguration;

struct MMSize16 {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const MMSize16&, const MMSize16&) = default;
};

class MMPrintSession {
 public:
  enum Result : int {
    kPrinted = 0,
    kRefused = 1,
    kCancelled = 2,
    kPrintError = 3,
    kNoPrinter = 4,
    kPageFailed = 5
  };

  explicit MMPrintSession(MMPrintConfiguration* configuration);
  virtual ~MMPrintSession();
  MMPrintSession(const MMPrintSession&) = delete;
  MMPrintSession& operator=(const MMPrintSession&) = delete;

  bool IsValid() const { return device != nullptr; }
  virtual int Print(const char* documentName);
  virtual int JobDialog();
  virtual int GetPageCount() { return 1; }
  virtual int GetCopyCount() { return 1; }
  virtual int PrintPage(int index) = 0;
  virtual int OpenStatusDialog(const char* text);
  virtual void UpdateStatus(int /*page*/) {}
  virtual void CloseStatusDialog();
  // 1 while the job goes on, 0 once it is cancelled; looks at the input that has arrived.
  virtual int HandleAbort();

  // Device queries, in device pixels (paper sizes in millimetres). A device reporting no resolution gives 0s.
  MMSize16 GetPrintableSize() const;
  MMSize16 GetResolution() const;
  MMSize16 GetPhysicalSize() const;
  MMSize16 GetPhysicalOffset() const;
  MMSize16 GetPrintableSizeMm() const;
  MMSize16 GetPaperSizeMm() const;
  bool IsPortraitPaper() const;

  // Puts the canvas's clipped area on the page rectangle; 1 when it went out.
  int OutputArtist(MMCanvas& canvas, const MMRect& pageRect);

  bool IsCancelled() const { return cancelled; }
  // The session whose job is running, if any.
  static MMPrintSession* Current() { return current; }

 protected:
  // The job with the status box: RunDocument, then what the printer said of a failure kept in the
  // configuration.
  int RunJob(const char* documentName);
  int RunDocument(const char* documentName);
  int BeginJob(const char* documentName);
  int StartDocument(const char* documentName);
  void EndJob();
  void CreatePrinterDC();

  MMPrintConfiguration* configuration;
  std::unique_ptr<plat::PrinterDevice> device;  // the "printer DC"
  std::unique_ptr<plat::PrintDocument> document;
  std::unique_ptr<plat::PrintStatus> status;
  bool cancelled = false;
  bool madeAtConstruction = false;

 private:
  static inline MMPrintSession* current = nullptr;
};

// Forward to the running session (nothing running: go on / not handled).
int PrintAbortProc();
