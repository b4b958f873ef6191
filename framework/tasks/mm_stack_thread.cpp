/*
 * Runs a thread's body on a cothread and switches between it and the scheduler. The first Run
 * creates the cothread, and each Run resumes it until the body yields or returns. The body's waits
 * record their condition in the base class, then yield.
 */
#include "framework/tasks/mm_stack_thread.h"

#include <algorithm>

#include "platform/process/cothread.h"

MMStackThread::MMStackThread(const char* name) : MMCooperativeThread(name) {}

MMStackThread::~MMStackThread() = default;

int MMStackThread::CreateThread() {
  const std::size_t asked = static_cast<std::size_t>(stackWords) * 4;
  thread_ = plat::Cothread::create(
      [this] {
        // Cleared on entry, so a thread activated again does not look finished.
        bodyDone_ = false;
        Body();
        bodyDone_ = true;
      },
      std::max(asked, plat::Cothread::kMinStackBytes));
  return thread_ != nullptr ? 1 : 0;
}

void MMStackThread::CloseThread() {
  thread_.reset();
}

int MMStackThread::Run() {
  const std::uint8_t state = GetState();
  if (state == kActive && thread_ == nullptr && CreateThread() == 0) {
    // Without a thread there is nothing to wait for: the thread counts as finished.
    return 0;
  }
  if (thread_ == nullptr) return 0;
  ResumeAndWait(state == kTerminating ? 0 : 1);
  if (bodyDone_) {
    CloseThread();
    return 0;
  }
  return 1;
}

void MMStackThread::ResumeAndWait(std::int16_t value) {
  // Must be set before the resume, because the body reads it as soon as its Yield continues.
  resumeValue_ = value;
  thread_->resume();
}

int MMStackThread::Yield() {
  // Only the body's own stack may hand control back; elsewhere the wait is simply recorded.
  if (thread_ == nullptr || plat::Cothread::current() != thread_.get()) return 1;
  plat::Cothread::yield();
  // Read after the switch back, so it holds the value of the latest resume: 0 when terminating.
  return resumeValue_;
}

int MMStackThread::Sleep(std::int32_t ms) {
  MMCooperativeThread::Sleep(ms);
  return Yield();
}

int MMStackThread::SleepUntil(std::int32_t time) {
  MMCooperativeThread::SleepUntil(time);
  return Yield();
}

int MMStackThread::WaitFor(MMSemaphore* semaphore) {
  MMCooperativeThread::WaitFor(semaphore);
  return Yield();
}
