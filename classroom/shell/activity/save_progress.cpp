#include "classroom/shell/activity/save_progress.h"

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"

int SaveCurrentProgress() {
  if (CurrentProgress == nullptr) return 0;
  if (CurrentProgress->Save() != 0) return 1;
  if (TheTitleApp != nullptr) TheTitleApp->ReportProgressNotSaved(*CurrentProgress);
  return 0;
}
