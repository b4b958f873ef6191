// "print scene": prints the application's canvas on the default printer under the document name "current
// scene". Its configuration takes the application's platform as owner, so that the job dialog can run.
#pragma once

#include "framework/tasks/mm_task.h"

class MMPrintSceneCommand : public MMCommand {
 public:
  MMPrintSceneCommand() : MMCommand("print scene") {}
  MMCommand* Clone() const override;
  void Perform() override;
  // The result of the last print (-1 when no session could be made).
  static inline int lastResult = -1;
};
