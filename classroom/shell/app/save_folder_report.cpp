// The teacher's message at sign-in when the children's work is not kept as it should be (the save folder, the
// class list): a box of the program's own, like the start-up error box, each problem told once a run.
#include "classroom/shell/app/title_app.h"
#include "framework/streams/directory.h"
#include "framework/streams/drives.h"
#include "platform/dialogs.h"

namespace {

// The folder as the teacher finds it on this computer, as box text.
std::string HostFolder(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  auto host = MMResolveHostPath(folder);
  if (!host) host = MMResolveHostPath(folder, true);
  std::string path = host ? host->path : folder;
  // A drive standing on something that is not a folder (a file given as the data folder) resolves nothing:
  // the path is its host folder and the rest of the name.
  if (!host) {
    for (const MMDriveMapping& drive : MMMountedDrives()) {
      if (folder.size() < drive.root.size() ||
          !MMEqualIgnoringCase(folder.substr(0, drive.root.size()), drive.root))
        continue;
      std::string rest = folder.substr(drive.root.size());
      for (char& c : rest)
        if (c == '\\') c = '/';
      path = drive.host_folder + (rest.empty() ? "" : "/" + rest);
      break;
    }
  }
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

std::string TitleApp::RosterProblemText(RosterNote roster) const {
  const std::string folder = saveDirectory_.IsSet() ? HostFolder(saveDirectory_.Text()) : std::string();
  switch (roster) {
    case RosterNote::kDamagedCopyKept:
      return "The class list " + folder +
             "/roster.txt was damaged.  The names that could be read are kept, " +
             "and a copy of the damaged list was kept in " + folder + "/roster.bak.";
    case RosterNote::kUnreadable:
      return "The class list " + folder + "/roster.txt cannot be read, so it was left as it is.  " +
             "Children who sign in are not added to it until it can be read.";
    case RosterNote::kSound:
      break;
  }
  return {};
}

void TitleApp::ReportSaveFolderProblem(bool workKept, RosterNote roster) {
  std::string text;
  const auto tell = [&text](bool& told, const std::string& part) {
    if (told || part.empty()) return;
    told = true;
    text += (text.empty() ? "" : "\n\n") + part;
  };
  tell(saveFolderReported_, SaveFolderProblemText(workKept));
  tell(roster == RosterNote::kUnreadable ? rosterUnreadableReported_ : rosterDamageReported_,
       RosterProblemText(roster));
  if (text.empty()) return;
  MMFixedString<256> caption;
  LoadResourceString(kWindowTitleString, caption);
  plat::MessageBoxRequest box;
  box.caption = caption.Text();
  box.text = text;
  box.icon = plat::BoxIcon::Warning;
  Platform().dialogs().message_box(box);
}
