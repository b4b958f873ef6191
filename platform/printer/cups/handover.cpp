#include "platform/printer/cups/handover.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// How often the waiting title looks at its input.
constexpr std::chrono::milliseconds kLook{20};

class Handover : public std::enable_shared_from_this<Handover> {
 public:
  Handover(std::shared_ptr<PrintService> service, std::string destination, std::string title,
           std::shared_ptr<const TemporaryFile> file, HandoverTimes times)
      : service_(std::move(service)),
        destination_(std::move(destination)),
        title_(std::move(title)),
        file_(std::move(file)),
        times_(times) {}

  bool start() {
    try {
      std::thread([self = shared_from_this()] { self->run(); }).detach();
    } catch (const std::system_error&) {
      return false;  // no thread to hand over on: nothing went to the service
    }
    return true;
  }

  bool await(const std::function<bool()>& title_waits) {
    std::unique_lock lock(mutex_);
    while (!outcome_) {
      if (Clock::now() - last_heard_ > times_.limit) break;
      lock.unlock();
      const bool waits = !title_waits || title_waits();
      lock.lock();
      if (outcome_ || !waits) break;
      changed_.wait_for(lock, kLook);
    }
    if (outcome_) return *outcome_;
    give_up(lock);
    return false;
  }

 private:
  enum class Step { Create, Send, Cancel };

  // The waits of one step, as the hand-over stands.
  class Watch : public ServiceWatch {
   public:
    Watch(Handover& handover, Step step) : handover_(handover), step_(step), started_(Clock::now()) {}
    bool keep_waiting() override {
      const std::lock_guard lock(handover_.mutex_);
      switch (step_) {
        case Step::Create:  // its answer names the job, which is cancelled if no longer wanted
          return !handover_.given_up_at_ || Clock::now() - *handover_.given_up_at_ < handover_.times_.late;
        case Step::Send:
          return !handover_.given_up_at_;
        case Step::Cancel:
          return Clock::now() - started_ < handover_.times_.late;
      }
      return false;
    }
    void progressed() override {
      const std::lock_guard lock(handover_.mutex_);
      handover_.heard();
    }
    bool may_finish() override {
      const std::lock_guard lock(handover_.mutex_);
      return !handover_.given_up_at_;
    }

   private:
    Handover& handover_;
    Step step_;
    Clock::time_point started_;
  };

  void run() {
    Watch create(*this, Step::Create);
    const std::optional<int> job = service_->create_job(destination_, title_, create);
    {
      std::unique_lock lock(mutex_);
      if (!job) {
        decide(false);
        return;
      }
      job_ = *job;
      heard();
      if (given_up_at_) {
        cancel(lock);  // named only now, after the title gave up
        return;
      }
    }
    Watch send(*this, Step::Send);
    const bool sent = service_->send_document(destination_, *job, file_->path(), send);
    std::unique_lock lock(mutex_);
    file_.reset();             // read, or never to be
    if (given_up_at_) return;  // the job was cancelled when the title gave up
    decide(sent);
    if (!sent) cancel(lock);  // a job left without its document is of no use
  }

  // The title stops waiting: a job already opened is cancelled at once, one still to be named when its
  // number comes.
  void give_up(std::unique_lock<std::mutex>& lock) {
    given_up_at_ = Clock::now();
    if (!job_ || cancelling_) return;
    cancelling_ = true;
    try {
      std::thread([self = shared_from_this()] { self->drop(); }).detach();
    } catch (const std::system_error&) {
      lock.unlock();
      drop();
    }
  }

  void cancel(std::unique_lock<std::mutex>& lock) {
    if (cancelling_) return;
    cancelling_ = true;
    lock.unlock();
    drop();
  }

  void drop() {
    Watch watch(*this, Step::Cancel);
    service_->cancel_job(destination_, job_.value_or(0), watch);
  }

  void heard() { last_heard_ = Clock::now(); }

  void decide(bool printed) {
    outcome_ = printed;
    changed_.notify_all();
  }

  const std::shared_ptr<PrintService> service_;
  const std::string destination_;
  const std::string title_;
  std::shared_ptr<const TemporaryFile> file_;
  const HandoverTimes times_;

  std::mutex mutex_;
  std::condition_variable changed_;
  Clock::time_point last_heard_ = Clock::now();
  std::optional<bool> outcome_;
  std::optional<Clock::time_point> given_up_at_;
  std::optional<int> job_;
  bool cancelling_ = false;
};

}  // namespace

bool hand_over(std::shared_ptr<PrintService> service, const std::string& destination,
               const std::string& title, std::shared_ptr<const TemporaryFile> file, HandoverTimes times,
               const std::function<bool()>& title_waits) {
  auto handover = std::make_shared<Handover>(std::move(service), destination, title, std::move(file), times);
  if (!handover->start()) return false;
  return handover->await(title_waits);
}

}  // namespace plat
