/*
 * Names tasks and runs commands, each posted as a self-deleting heap clone.
 */
#include "framework/tasks/mm_task.h"

#include "framework/tasks/mm_task_manager.h"

MMTask::MMTask(const char* name) : name_(name != nullptr && name[0] != '\0' ? name : "some task") {}

MMCommand::MMCommand(const char* name) : MMTask(name != nullptr && name[0] != '\0' ? name : "some command") {}

int MMCommand::Step() {
  Perform();
  delete this;
  return 0;
}

void MMCommand::Post() {
  MMCommand* copy = Clone();
  if (copy != nullptr && MMTheTaskManager != nullptr) {
    // A clone that was not queued will never reach Step, so it is freed here.
    if (MMTheTaskManager->Add(copy, priority) == 0) delete copy;
  } else {
    delete copy;
  }
}
