// The messages of printing.
#pragma once

namespace vorrit {

inline constexpr const char* kPrintQuestion = "Would you like to print? Select YES to print";
inline constexpr const char* kDeviceErrorCaption = "Device Error";
inline constexpr const char* kBadDriverInformation = "Bad Driver Information In 'WIN.INI'";
// PrintPicture adds a line with the printer's own account of the failure when it has one.
inline constexpr const char* kPrintingFailed = "Error in printing.Index 1";
inline constexpr const char* kDocumentName = "TSLVOYA";

// The code is errno, cleared before start_document and read right after it.
inline std::string StartDocumentFailed(int code) {
  return "Error Printing... Error code: " + std::to_string(code);
}

}  // namespace vorrit
