// Cothreads on OS threads that pass one baton. Each cothread owns a thread, a mutex and a condition variable;
// `turn_` says who holds the baton: the one that resumed it, or the cothread. Whoever does not hold it sleeps
// on the condition variable, so exactly one of them runs at any time.
//
// Destroying a cothread that sits inside yield makes that yield throw a private type, so the cothread's stack
// unwinds and the destructors of its locals run. Entries must therefore let exceptions pass through yield: a
// catch (...) around a yield must rethrow, and no function between the entry and a yield may be noexcept.

#include "platform/process/cothread.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace plat {
namespace {

// Thrown out of yield when the cothread is being destroyed; caught at the bottom of the thread.
struct UnwindRequest {};

[[noreturn]] void fail(const char* message) {
  std::fprintf(stderr, "cothread: %s\n", message);
  std::fflush(stderr);
  std::terminate();
}

class ThreadCothread;
thread_local ThreadCothread* t_current = nullptr;

class ThreadCothread final : public Cothread {
 public:
  explicit ThreadCothread(std::function<void()> entry) : entry_(std::move(entry)) {}

  ~ThreadCothread() override {
    if (t_current == this) {
      fail("a cothread cannot destroy itself");
    }
    {
      std::unique_lock lock(mutex_);
      if (state_ == State::Running) {
        fail("a cothread was destroyed while it was running (it is resuming another one)");
      }
      if (!thread_made_) {
        return;
      }
      if (state_ != State::Finished) {
        // Never started: the thread leaves without running the entry. Suspended: its yield throws
        // UnwindRequest, and keeps throwing on every later yield until the entry has returned.
        unwind_requested_ = true;
        turn_ = Turn::Cothread;
        changed_.notify_all();
        // The unwinding stack may still ask for calls on the main thread.
        for (;;) {
          changed_.wait(lock, [this] { return state_ == State::Finished || main_call_ != nullptr; });
          if (state_ == State::Finished) break;
          serve_main_call(lock);
        }
      }
    }
    pthread_join(thread_, nullptr);
  }

  bool start(std::size_t stack_bytes) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
      return false;
    }
    const bool failed = pthread_attr_setstacksize(&attributes, stack_size(attributes, stack_bytes)) != 0 ||
                        pthread_create(&thread_, &attributes, &ThreadCothread::thread_main, this) != 0;
    pthread_attr_destroy(&attributes);
    thread_made_ = !failed;
    return thread_made_;
  }

  bool resume() override {
    if (t_current == this) {
      fail("a cothread cannot resume itself");
    }
    std::unique_lock lock(mutex_);
    switch (state_) {
      case State::Finished:
        return false;
      case State::Running:
        fail("a cothread was resumed while it was running (it is resuming another one)");
      case State::NotStarted:
      case State::Suspended:
        break;
    }
    state_ = State::Running;
    pass_to_cothread(lock);
    return true;
  }

  bool finished() const override {
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
  }

  // Runs on the cothread's own thread: hands `call` and the baton to the resumer and sleeps until the
  // call ran.
  void call_on_resumer(const std::function<void()>& call) {
    std::unique_lock lock(mutex_);
    main_call_ = &call;
    turn_ = Turn::Resumer;
    changed_.notify_all();
    changed_.wait(lock, [this] { return turn_ == Turn::Cothread && main_call_ == nullptr; });
    if (std::exception_ptr error = std::exchange(main_call_error_, nullptr)) std::rethrow_exception(error);
  }

  // Runs on the cothread's own thread: hands the baton back and sleeps until it comes again.
  void yield_baton() {
    std::unique_lock lock(mutex_);
    if (unwind_requested_) {
      throw UnwindRequest{};  // the entry caught an earlier one; the baton stays here until the entry returns
    }
    state_ = State::Suspended;
    turn_ = Turn::Resumer;
    changed_.notify_all();
    changed_.wait(lock, [this] { return turn_ == Turn::Cothread; });
    if (unwind_requested_) {
      throw UnwindRequest{};
    }
  }

 private:
  enum class State { NotStarted, Running, Suspended, Finished };
  enum class Turn { Resumer, Cothread };

  // glibc takes the thread's static TLS (and its own small needs) out of the stack size it is given, and some
  // libraries (sanitizers among them) keep large TLS; what glibc itself reckons for them is added, so that
  // the entry really gets the stack it asked for.
  static std::size_t tls_allowance(const pthread_attr_t& attributes) {
    using MinStack = std::size_t (*)(const pthread_attr_t*);
    static const auto min_stack = reinterpret_cast<MinStack>(dlsym(RTLD_DEFAULT, "__pthread_get_minstack"));
    return min_stack != nullptr ? min_stack(&attributes) : 0;
  }

  static std::size_t stack_size(const pthread_attr_t& attributes, std::size_t asked) {
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t page_bytes = page > 0 ? static_cast<std::size_t>(page) : 4096;
    const std::size_t usable = std::max(asked, kMinStackBytes);
    const std::size_t extra = tls_allowance(attributes) + page_bytes;
    if (usable > SIZE_MAX - extra) {
      return usable;  // absurd; pthread refuses it and create reports the failure
    }
    return (usable + extra - 1) / page_bytes * page_bytes;
  }

  // Gives the baton to the cothread and sleeps until it is handed back. Called with the lock held.
  void pass_to_cothread(std::unique_lock<std::mutex>& lock) {
    turn_ = Turn::Cothread;
    changed_.notify_all();
    for (;;) {
      changed_.wait(lock, [this] { return turn_ == Turn::Resumer; });
      if (main_call_ == nullptr) return;
      serve_main_call(lock);
    }
  }

  // Runs the call the cothread handed over (passing it further up when this thread is a cothread
  // itself), then gives the baton back. Called with the lock held.
  void serve_main_call(std::unique_lock<std::mutex>& lock) {
    const std::function<void()>* call = main_call_;
    std::exception_ptr error;
    lock.unlock();
    try {
      Cothread::call_on_main(*call);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    main_call_error_ = error;
    main_call_ = nullptr;
    turn_ = Turn::Cothread;
    changed_.notify_all();
  }

  static void* thread_main(void* self) {
    static_cast<ThreadCothread*>(self)->run();
    return nullptr;
  }

  void run() {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return turn_ == Turn::Cothread; });
      if (unwind_requested_) {
        finish(lock);
        return;
      }
    }
    t_current = this;
    try {
      entry_();
    } catch (const UnwindRequest&) {
      // Destruction asked for the stack to unwind; it has.
    } catch (const std::exception& error) {
      std::fprintf(stderr, "cothread: an exception escaped the entry: %s (%s)\n", error.what(),
                   typeid(error).name());
      fail("exceptions must not escape a cothread's entry");
    } catch (...) {
      fail("an exception of unknown type escaped a cothread's entry");
    }
    t_current = nullptr;
    std::unique_lock lock(mutex_);
    finish(lock);
  }

  void finish(std::unique_lock<std::mutex>&) {
    state_ = State::Finished;
    turn_ = Turn::Resumer;
    changed_.notify_all();
  }

  std::function<void()> entry_;
  pthread_t thread_{};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Turn turn_ = Turn::Resumer;
  State state_ = State::NotStarted;
  bool unwind_requested_ = false;
  const std::function<void()>* main_call_ = nullptr;  // a call waiting to run on the resumer's thread
  std::exception_ptr main_call_error_;
  bool thread_made_ = false;
};

}  // namespace

std::unique_ptr<Cothread> Cothread::create(std::function<void()> entry, std::size_t stack_bytes) {
  auto cothread = std::make_unique<ThreadCothread>(std::move(entry));
  if (!cothread->start(stack_bytes)) {
    return nullptr;
  }
  return cothread;
}

// On the main thread there is nobody to hand the baton to, so it returns at once.
void Cothread::yield() {
  if (t_current != nullptr) {
    t_current->yield_baton();
  }
}

void Cothread::call_on_main(const std::function<void()>& call) {
  if (t_current == nullptr) {
    call();
    return;
  }
  t_current->call_on_resumer(call);
}

Cothread* Cothread::current() {
  return t_current;
}

}  // namespace plat
