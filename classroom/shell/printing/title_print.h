// What every print of the title shares: a fresh default printer before each print, the print palette, the
// flow from a job to a print result, and the text number a failed result is shown with.
//
// The flow: OpenPrinterConfiguration (none: result 4), the orientation on ThePrintConfiguration, a job made
// with the print palette (no printer device: result 3), then the job's Print result. Results 2 and above are
// failures the child is told about (message record 1016, text 35 + result).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/palette.h"

class MMPrintConfiguration;
class MMPrintSession;

// The configuration of the last print; replaced by every OpenPrinterConfiguration, deleted when the title
// objects are taken down.
extern MMPrintConfiguration* ThePrintConfiguration;

// Replaces ThePrintConfiguration by one on the system's default printer. 0 when there is no usable printer
// (the invalid configuration stays in place); 1 when there is one, owned by the application's platform so
// that the job dialogs can open.
int OpenPrinterConfiguration();
// Drops ThePrintConfiguration.
void ClosePrinterConfiguration();

// The canvas's colour table with entry 10 made white: the white of every printed page. A copy: the colours
// on the screen stay as they are.
MMPalette GetPrintPalette();

// The result of the first print result that means nothing went out, for the texts of message 1016.
constexpr int kFirstPrintFailure = 2;
constexpr int kPrintFailureTextBase = 35;
// The title string number that tells the child about a print result; 0 when the result needs no message
// (printed, or the print dialog refused).
int PrintResultTextNumber(int result);

// Where the pages of the last print were to go and why they could not be kept, as a line to follow the text
// of its failed result; empty when the printer said nothing of it (or the print did not fail so).
std::string PrintFailureDetail(int result);

// Makes a job on the configuration with the palette; the job is deleted when the print is over.
using PrintJobMaker = std::function<std::unique_ptr<MMPrintSession>(MMPrintConfiguration*, const MMPalette*)>;
// The whole flow: 4 without a printer, 3 when the job has no printer device, else the job's Print result.
int PrintTitleJob(bool landscape, const PrintJobMaker& make, const char* documentName);
