/*
 * Joins a page's letters and a later child's number into one file name.
 */
#include "classroom/shell/app/page_file_names.h"

#include "classroom/shell/app/title_app.h"

std::string PageFileName(int child, int page) {
  if (child < 0 || page < 0 || page >= kPageFileCount) return {};
  // Five letters and the null that ends them.
  char letters[6];
  TitleApp::MakeTempName(letters, page);
  return child == 0 ? std::string(letters) : std::string(letters) + "." + std::to_string(child);
}
