// Shell tests: a stand-in disc on drive D:\ holding a script file built by the test, a task manager whose
// application clock follows the headless virtual clock, and a slice that runs one task pass.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datakit/script_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/resources/script_file.h"
#include "framework/streams/drives.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_semaphore.h"
#include "framework/tasks/mm_task_manager.h"
#include "platform/files/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/virtual_clock.h"

class ShellTest : public ::testing::Test {
 protected:
  class FollowingClock : public MMApplicationClockSource {
   public:
    explicit FollowingClock(plat::headless::VirtualClock& clock) : clock_(clock) {}
    std::int32_t ApplicationTime() const override { return static_cast<std::int32_t>(clock_.elapsed_ms()); }

   private:
    plat::headless::VirtualClock& clock_;
  };

  void SetUp() override {
    std::string error;
    platform_ = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_NE(platform_, nullptr) << error;
    ASSERT_TRUE(MMMountDrive({"D:\\", disc_.path().string(), MMDriveType::Fixed, "", false}));
    MMTheTaskManager = new MMTaskManager;
    clock_ = std::make_unique<FollowingClock>(platform_->virtual_clock());
    MMTheApplicationClock = clock_.get();
  }
  void TearDown() override {
    MMScriptFile::UnloadAll();
    delete MMTheTaskManager;
    MMTheTaskManager = nullptr;
    MMTheApplicationClock = nullptr;
    MMUnmountAllDrives();
  }

  // Writes the script file to the disc and loads it.
  void LoadScript(const datakit::ScriptFileWriter& script) {
    ASSERT_EQ(plat::write_file_atomic((disc_.path() / "TEST.MMS").string(), script.bytes()),
              plat::FileError::None);
    ASSERT_TRUE(MMScriptFile::Load("D:\\", "TEST.MMS"));
  }

  void AdvanceTo(std::int32_t time) {
    const std::int32_t now = MMApplicationTime();
    if (time > now) platform_->virtual_clock().advance(static_cast<std::uint32_t>(time - now));
  }
  // One task pass at application time `time` (never earlier than now).
  void SliceAt(std::int32_t time) {
    AdvanceTo(time);
    MMTheTaskManager->RunAll();
  }
  void SlicesUntil(std::int32_t until, std::int32_t step = 10) {
    while (MMApplicationTime() + step <= until) SliceAt(MMApplicationTime() + step);
  }

  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  datakit::TempDir disc_;
  std::unique_ptr<FollowingClock> clock_;
};
