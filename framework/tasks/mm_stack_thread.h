// A cooperative thread whose body is straight-line code on a stack of its own. Only one piece of code runs at
// any time: the scheduler resumes the body and waits until it sleeps, waits or returns.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/tasks/mm_cooperative_thread.h"

namespace plat {
class Cothread;
}

class MMStackThread : public MMCooperativeThread {
 public:
  explicit MMStackThread(const char* name);
  ~MMStackThread() override;

  int Run() override;
  // Called by the body on its own stack: wait, hand control back, and return 1 to go on or 0 when the thread
  // is being terminated (the body must then return at once).
  int Sleep(std::int32_t ms);
  int SleepUntil(std::int32_t time);
  int WaitFor(MMSemaphore* semaphore);

  virtual int CreateThread();
  virtual void CloseThread();
  virtual void Body() = 0;

  bool BodyDone() const { return bodyDone_; }
  bool HasThread() const { return thread_ != nullptr; }

 protected:
  // Stack size in 4-byte words; 0 gives the default. Whatever is asked, the stack is at least 256 KB.
  std::uint16_t stackWords = 0;

 private:
  void ResumeAndWait(std::int16_t value);
  int Yield();

  std::int16_t resumeValue_ = 1;
  bool bodyDone_ = false;
  std::unique_ptr<plat::Cothread> thread_;
};
