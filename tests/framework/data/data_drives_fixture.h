// A test fixture with a drive table of its own: C:\ is a temporary folder on the hard disk, D:\ a temporary
// folder standing in for the disc (label "TSLTGD"), and the "Reinsert the CD" box is answered by the
// headless platform (answers queued by the test, OK when none is queued; every box logged).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/temp_dir.h"
#include "framework/streams/cd_file_stream.h"
#include "framework/streams/drives.h"
#include "platform/headless/headless_platform.h"

class DataDrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform_ = plat::headless::HeadlessPlatform::create({}, error);
    ASSERT_TRUE(platform_) << error;
    MMUnmountAllDrives();
    ASSERT_TRUE(MMMountDrive({"C:\\", hard_disk_.path().string(), MMDriveType::Fixed, "SYSTEM"}));
    ASSERT_TRUE(MMMountDrive({"D:\\", disc_.path().string(), MMDriveType::CdRom, "TSLTGD"}));
    MMCDFileStream::SetDefaultTexts();
    MMCDFileStream::SetDialogs(&platform_->dialogs());
  }

  void TearDown() override {
    MMCDFileStream::SetDialogs(nullptr);
    MMUnmountAllDrives();
  }

  // Writes a file below C:\ or D:\ ("C:\DATA\X.BIN" style names map onto the temporary folders).
  void WriteHardDisk(std::string_view relative, const std::vector<std::uint8_t>& bytes) {
    hard_disk_.write(relative, bytes);
  }
  void WriteDisc(std::string_view relative, const std::vector<std::uint8_t>& bytes) {
    disc_.write(relative, bytes);
  }

  plat::headless::HeadlessPlatform& platform() { return *platform_; }
  const datakit::TempDir& hard_disk() const { return hard_disk_; }
  const datakit::TempDir& disc() const { return disc_; }

 private:
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  datakit::TempDir hard_disk_;
  datakit::TempDir disc_;
};
