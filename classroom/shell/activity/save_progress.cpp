#include "classroom/shell/activity/save_progress.h"

#include <chrono>

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"

int SaveCurrentProgress() {
  // A child's row the class list could not take at sign-in is tried again with the child's work, without
  // holding up the child: the row waits in the folder for any computer meanwhile.
  if (TheTitleApp != nullptr) TheTitleApp->WritePutOffClassListRows(std::chrono::milliseconds(0));
  if (CurrentProgress == nullptr) return 0;
  if (CurrentProgress->Save() != 0) {
    if (CurrentProgress->KeptElsewhere() && TheTitleApp != nullptr)
      TheTitleApp->ReportProgressKept(*CurrentProgress);
    if (CurrentProgress->ClassFolderIdInWay() && TheTitleApp != nullptr)
      TheTitleApp->ReportClassFolderIdInWay(*CurrentProgress->ClassFolderIdInWay());
    return 1;
  }
  if (TheTitleApp != nullptr) TheTitleApp->ReportProgressNotSaved(*CurrentProgress);
  return 0;
}
