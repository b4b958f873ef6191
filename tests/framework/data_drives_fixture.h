// A test fixture with a drive table of its own: C:\ is a temporary folder on the hard disk, D:\ a temporary
// folder standing in for the disc (label "TSLTGD"), and the "Reinsert the CD" box is answered by a headless
// scripted dialog service that logs every box.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/temp_dir.h"
#include "framework/streams/cd_file_stream.h"
#include "framework/streams/drives.h"
#include "platform/dialogs.h"

// Answers boxes from a queue (OK when it is empty) and keeps every box shown, with its answer.
class ScriptedDialogs : public plat::Dialogs {
 public:
  void queue_answer(plat::Answer answer) { answers_.push_back(answer); }
  const std::vector<std::pair<plat::MessageBoxRequest, plat::Answer>>& boxes() const { return boxes_; }

  plat::Answer message_box(const plat::MessageBoxRequest& request) override {
    plat::Answer answer = plat::Answer::Ok;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    boxes_.emplace_back(request, answer);
    return answer;
  }
  std::optional<std::string> text_input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  std::deque<plat::Answer> answers_;
  std::vector<std::pair<plat::MessageBoxRequest, plat::Answer>> boxes_;
};

class DataDrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MMUnmountAllDrives();
    ASSERT_TRUE(MMMountDrive({"C:\\", hard_disk_.path().string(), MMDriveType::Fixed, "SYSTEM"}));
    ASSERT_TRUE(MMMountDrive({"D:\\", disc_.path().string(), MMDriveType::CdRom, "TSLTGD"}));
    MMCDFileStream::SetDefaultTexts();
    MMCDFileStream::SetDialogs(&dialogs_);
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

  ScriptedDialogs& dialogs() { return dialogs_; }
  const datakit::TempDir& hard_disk() const { return hard_disk_; }
  const datakit::TempDir& disc() const { return disc_; }

 private:
  ScriptedDialogs dialogs_;
  datakit::TempDir hard_disk_;
  datakit::TempDir disc_;
};
