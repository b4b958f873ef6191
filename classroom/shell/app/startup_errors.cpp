// The texts of the start-up error box, and of the box that tells of damaged data files the program starts
// without.
#include <cstdio>
#include <map>

#include "classroom/shell/app/title_app.h"
#include "platform/dialogs.h"
#include "platform/screen/code_page.h"

namespace {

// Turns start-up codes into message text and shows it in one of two ways. A fatal start-up error
// gets a single box, with the refused data file behind it where one is recorded for that step.
// Damaged files that were not refused are gathered into one warning instead. Both paths build
// their wording from the same table and the same file description, and also write the file to
// stderr.
const std::map<int, const char*>& ErrorStrings() {
  static const std::map<int, const char*> strings = {
      {801, "Not enough memory to run application.  Try closing some programs and running again."},
      {802, "Cannot create windows."},
      {803, "Bad palette detected."},
      {804, "Unable to find application directory.  Try re-installing the product."},
      {805, "The Tamsel Fellowdesk CD was not found. Place the disk in the CD drive and run again."},
      {806, "Unable to read TAMSEL.MMS.  Try re-installing the product."},
      {807, "Insert correct Tamsel Fellowdesk CD in CD-ROM drive."},
      {808, "Bad or missing sound file.  Check if Tamsel Fellowdesk CD is inserted in CD drive."},
      {809, "Bad or missing movie file.  Check if Tamsel Fellowdesk CD is inserted in CD drive."},
      {810, "Unable to initialize sounds.  Try re-installing the product."},
      {811, "Unable to initialize movies.  Try re-installing the product."},
      {812, "Bad or missing hot keys."},
      {815, "Unknown error detected"},
      {823, "Tamsel Fellowdesk: Fatal Error"},
  };
  return strings;
}

}  // namespace

// An id missing from the table, such as 813, gives nullptr, so callers must check or use a listed
// id.
const char* TitleErrorString(int id) {
  const auto& strings = ErrorStrings();
  const auto it = strings.find(id);
  return it != strings.end() ? it->second : nullptr;
}

std::string TitleApp::StartupErrorText(int code) {
  if (code == kErrorAnotherInstance) return {};
  // Codes 1 to 12 map onto 801 to 812: code 6 gives 806, while 0 or 13 falls through to 815.
  const char* text = code >= 1 && code <= 12 ? TitleErrorString(800 + code) : nullptr;
  // Entry 815 must stay in the table: building a std::string from a null pointer is undefined.
  return text != nullptr ? text : TitleErrorString(815);
}

std::string TitleApp::DataFileText(const DataFileProblem& file) {
  return (file.path.empty() ? file.name : plat::box_text_from_host(file.path)) + " " + file.problem + ".";
}

void TitleApp::ReportStartupError() {
  std::string text = StartupErrorText(errorCode);
  // Empty text means another instance is running, so no box appears.
  if (text.empty()) return;
  // The title's words, then the file the step stopped at and what is wrong with it.
  for (const DataFileProblem& file : DataFileProblems()) {
    if (!file.refused || file.step != errorCode) continue;
    std::fprintf(stderr, "lumora: %s %s\n", file.path.empty() ? file.name.c_str() : file.path.c_str(),
                 file.problem.c_str());
    text += "\n\n" + DataFileText(file);
    // Only the first refused file of the failed step is named.
    break;
  }
  plat::MessageBoxRequest box;
  box.caption = TitleErrorString(823);
  box.text = text;
  Platform().dialogs().message_box(box);
}

void TitleApp::ReportDamagedDataFiles() {
  std::string text;
  for (const DataFileProblem& file : DataFileProblems()) {
    // Refused files are left to ReportStartupError.
    if (file.refused) continue;
    std::fprintf(stderr, "lumora: %s %s\n", file.path.c_str(), file.problem.c_str());
    text += (text.empty() ? "" : "\n\n") + StartupErrorText(file.step) + "\n\n" + DataFileText(file) +
            "  The program goes on without them.";
  }
  ShowWarning(text);
}
