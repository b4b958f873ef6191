// Asks a service that may never answer: each question runs on a thread of its own and is waited for at most a
// time limit. A question left unanswered runs on by itself (its answer is dropped); the service then counts
// as silent and is not asked again until a quiet period has passed, so that a hung service costs one wait,
// not one wait for every question.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace plat {

class PatientAsker {
 public:
  using Clock = std::chrono::steady_clock;

  PatientAsker(std::chrono::milliseconds limit, std::chrono::milliseconds quiet)
      : limit_(limit), quiet_(quiet) {}

  // True while a recent question went unanswered.
  bool silent() const { return unanswered_at_ && Clock::now() - *unanswered_at_ < quiet_; }

  // The answer, or none when the service is silent or did not answer in time. The question must hold
  // everything it uses by value: it may outlive this call.
  template <typename T>
  std::optional<T> ask(std::function<T()> question) {
    if (silent()) return std::nullopt;
    struct Answer {
      std::mutex mutex;
      std::condition_variable given;
      std::optional<T> value;
    };
    auto answer = std::make_shared<Answer>();
    try {
      std::thread([answer, question = std::move(question)] {
        T value = question();
        const std::lock_guard lock(answer->mutex);
        answer->value = std::move(value);
        answer->given.notify_all();
      }).detach();
    } catch (const std::system_error&) {
      return std::nullopt;  // no thread to ask on: as if no answer came
    }
    std::unique_lock lock(answer->mutex);
    if (answer->given.wait_for(lock, limit_, [&] { return answer->value.has_value(); }))
      return std::move(answer->value);
    unanswered_at_ = Clock::now();
    return std::nullopt;
  }

 private:
  std::chrono::milliseconds limit_;
  std::chrono::milliseconds quiet_;
  std::optional<Clock::time_point> unanswered_at_;
};

}  // namespace plat
