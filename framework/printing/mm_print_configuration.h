// The chosen printer: a destination of the platform's printers and the page orientation. It lives as long as
// its owner; dialogs need an owner (the platform the program shows its boxes on).
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

class MMPrintConfiguration {
 public:
  MMPrintConfiguration() = default;
  virtual ~MMPrintConfiguration() = default;

  // The default destination of the owner's (or the given) printers; none when there is no printer.
  void GetDefault(plat::Printers* printers);
  bool IsValid() const { return destination.has_value(); }
  // The page-setup dialog: without an owner 0; else the destination chosen replaces the held one, 1 on OK.
  virtual int Setup();
  void SetLandscape(bool flag) { landscape = flag; }

  plat::Platform* owner = nullptr;
  std::optional<std::string> destination;
  bool chosen = false;  // the destination was picked in a dialog, not taken as the system's default
  bool landscape = false;
  // Why the last job on it failed to keep its pages, when the printer could say (a folder and its cause).
  std::optional<plat::PrintFailure> failure;
};
