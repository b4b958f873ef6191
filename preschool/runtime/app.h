// The application object: makes the main window, runs the message loop with its idle processing, and makes
// and loads the scene at the first idle moment.
#pragma once

#include <cstdint>
#include <memory>

#include "preschool/runtime/backdrop.h"

namespace pebbrin {

class Program;

class TApp {
 public:
  static constexpr const char* kName = "QZB.ZEP";
  static constexpr const char* kTitleName = "Zubo's Preschool";  // the window's name until the game names it

  explicit TApp(Program& program);
  ~TApp();
  TApp(const TApp&) = delete;
  TApp& operator=(const TApp&) = delete;

  // Makes the main window and records that it exists.
  void init_main_window();
  // Runs the message loop until the window closes.
  void run();
  // The idle processing between messages; answers whether more idle calls are wanted.
  bool first_idle(std::uint32_t idle_count);
  // For the fatal tear-down: the window quits (scene event 1), cleans up and is no longer the main window.
  void close_window();
  TBackDrop* window() const { return window_.get(); }

 private:
  void calibrate();
  void welcome_call();

  Program& program_;
  std::unique_ptr<TBackDrop> window_;
  bool started_ = false;  // calibration and the welcome call are done
  std::uint32_t calibration_count_ = 0;
};

}  // namespace pebbrin
