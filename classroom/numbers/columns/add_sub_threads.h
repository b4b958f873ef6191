// The column board's two workers: the setup thread that clears the board, picks and writes each problem and
// talks it through column by column, and the carry thread that moves a carried digit up above the next
// column.
#pragma once

#include <cstdint>

#include "framework/tasks/mm_stack_thread.h"
#include "framework/util/mm_rect.h"

class AddSubScene;
class MMManualSemaphore;

class AddSubSetupThread : public MMStackThread {
 public:
  static constexpr std::int32_t kPauseMs = 700;
  explicit AddSubSetupThread(AddSubScene* scene);
  ~AddSubSetupThread() override;
  void Body() override;

  // Lowers the semaphore's block count to zero.
  void Release();
  // Raises the block count by one and waits; 0 when terminated.
  int BlockAndWait();
  void Request() { request_ = true; }
  void SetStop(bool stop) { stop_ = stop; }
  bool Stopped() const { return stop_; }
  bool Requested() const { return request_; }
  bool Waiting() const { return waiting_; }
  MMManualSemaphore* Semaphore() const { return semaphore_; }

 private:
  // 0 when terminated.
  int TalkThroughColumns();
  int DrawBorrowAndWait(int column);

  AddSubScene* scene_;
  MMManualSemaphore* semaphore_;
  bool request_ = true;
  bool stop_ = false;
  bool waiting_ = false;
};

class AddSubCarryThread : public MMStackThread {
 public:
  static constexpr std::int32_t kPauseMs = 500;
  explicit AddSubCarryThread(AddSubScene* scene);
  ~AddSubCarryThread() override;
  void Body() override;
  void Start(int column, int slot, int digit, std::uint16_t pictureId, MMPoint position);
  void Stop();
  MMManualSemaphore* Semaphore() const { return semaphore_; }

 private:
  AddSubScene* scene_;
  MMManualSemaphore* semaphore_;
  int column_ = 0;
  int slot_ = 0;
  int digit_ = 0;
  std::uint16_t pictureId_ = 0xFFFF;
  MMPoint position_{};
};
