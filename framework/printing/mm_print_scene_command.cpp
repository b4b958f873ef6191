/*
 * Prints the application's canvas through a short-lived configuration and session, leaving the
 * outcome in a static result.
 */
#include "framework/printing/mm_print_scene_command.h"

#include "framework/app/mm_application.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/printing/mm_canvas_print_session.h"
#include "framework/printing/mm_print_configuration.h"

MMCommand* MMPrintSceneCommand::Clone() const {
  return new (MMDefaultHeap) MMPrintSceneCommand();
}

void MMPrintSceneCommand::Perform() {
  lastResult = -1;
  MMApplication* app = MMCurrentApplication;
  if (app == nullptr || app->GetCanvas() == nullptr) return;
  MMPrintConfiguration configuration;
  configuration.owner = &app->Platform();
  // Needs the owner set, whose printers it asks, and must precede the session, whose constructor
  // opens a device only for a configuration with a destination.
  configuration.GetDefault(nullptr);
  MMCanvasPrintSession session(&configuration, app->GetCanvas());
  if (session.IsValid()) lastResult = session.Print("current scene");
}
