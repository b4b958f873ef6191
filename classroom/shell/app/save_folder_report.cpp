// The teacher's message when the children's work is not kept in the save folder: a box of the program's own,
// like the start-up error box, shown once a run.
#include "classroom/shell/app/title_app.h"
#include "framework/streams/drives.h"
#include "platform/dialogs.h"

namespace {

// The folder as the teacher finds it on this computer, as box text.
std::string HostFolder(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  auto host = MMResolveHostPath(folder);
  if (!host) host = MMResolveHostPath(folder, true);
  std::string path = host ? host->path : folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return plat::box_text_from_host(path);
}

}  // namespace

std::string TitleApp::SaveFolderProblemText(bool workKept) const {
  if (workKept && !saveDirFailed_) return {};
  const std::string wanted = wantedSaveDirectory_.empty() ? std::string() : HostFolder(wantedSaveDirectory_);
  const std::string saveFolder = saveDirectory_.IsSet() ? HostFolder(saveDirectory_.Text()) : std::string();
  // Kept although the folder could not be made: the work went to the folder used in its place.
  if (workKept)
    return "Unable to create the save folder" + (wanted.empty() ? "" : " " + wanted) +
           ".  Players' work is saved in " + saveFolder + " instead.";
  const std::string folder = !wanted.empty() ? wanted : saveFolder;
  return "Unable to save players' work in " + (folder.empty() ? std::string("the save folder") : folder) +
         ".  Check that the folder can be made and written.";
}

void TitleApp::ReportSaveFolderProblem(bool workKept) {
  if (saveFolderReported_) return;
  const std::string text = SaveFolderProblemText(workKept);
  if (text.empty()) return;
  saveFolderReported_ = true;
  MMFixedString<256> caption;
  LoadResourceString(kWindowTitleString, caption);
  plat::MessageBoxRequest box;
  box.caption = caption.Text();
  box.text = text;
  box.icon = plat::BoxIcon::Warning;
  Platform().dialogs().message_box(box);
}
