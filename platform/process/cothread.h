// Cooperative threads: each runs on its own stack, but exactly one thread of the program runs at any time. The
// creator resumes a thread, which runs until it yields or ends; then resume returns.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace plat {

class Cothread {
 public:
  // Smallest stack a cothread gets, whatever is asked.
  static constexpr std::size_t kMinStackBytes = 256 * 1024;

  // Creates a suspended thread; nullptr when the system refuses one.
  static std::unique_ptr<Cothread> create(std::function<void()> entry, std::size_t stack_bytes = kMinStackBytes);

  virtual ~Cothread() = default;  // safe in every state: never started, suspended, finished
  // Runs the thread until it yields or its entry returns. False when it had already finished.
  virtual bool resume() = 0;
  virtual bool finished() const = 0;

  // Called from inside a cothread: hands control back to the one that resumed it. When the thread is being
  // destroyed, yield does not return normally; the thread's stack unwinds instead.
  static void yield();
  // The cothread running now, or nullptr on the main thread.
  static Cothread* current();

  // Runs `call` on the main thread and returns once it has run: at once when called there; from a
  // cothread, control passes back to the resumer, which runs the call (handing it further up when it is a
  // cothread itself) and passes control back. For services bound to the main thread (windows, input,
  // cursors, message boxes).
  static void call_on_main(const std::function<void()>& call);
};

}  // namespace plat
