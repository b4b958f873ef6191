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
  Handover(std::shared_ptr<PrintService> service, std::string destination, std::string title, Paper paper,
           std::shared_ptr<const TemporaryFile> file, HandoverTimes times)
      : service_(std::move(service)),
        destination_(std::move(destination)),
        title_(std::move(title)),
        paper_(paper),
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

  Delivery await(const std::function<bool()>& title_waits) {
    std::unique_lock lock(mutex_);
    while (!outcome_) {
      if (Clock::now() - last_heard_ > (finishing_ ? times_.answer : times_.limit)) break;
      lock.unlock();
      const bool waits = !title_waits || title_waits();
      lock.lock();
      if (outcome_ || !waits) break;
      changed_.wait_for(lock, kLook);
    }
    if (outcome_) return *outcome_;
    if (finishing_) {
      // The last bytes went: the job may print whatever is done now, so it is left to the queue.
      left_ = true;
      return Delivery::Unconfirmed;
    }
    give_up(lock);
    return Delivery::Failed;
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
        case Step::Send:  // until the title gives up, or no longer listens for the answer
          return !handover_.given_up_at_ && !handover_.left_;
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
      if (handover_.given_up_at_) return false;
      handover_.finishing_ = true;
      handover_.heard();
      handover_.file_.reset();  // read whole
      return true;
    }

   private:
    Handover& handover_;
    Step step_;
    Clock::time_point started_;
  };

  void run() {
    Watch create(*this, Step::Create);
    const std::optional<int> job = service_->create_job(destination_, title_, paper_, create);
    std::string file;
    {
      std::unique_lock lock(mutex_);
      if (!job) {
        file_.reset();
        decide(Delivery::Failed);
        return;
      }
      job_ = *job;
      heard();
      if (given_up_at_) {
        cancel(lock);  // named only now, after the title gave up
        return;
      }
      file = file_->path();
    }
    Watch send(*this, Step::Send);
    const Delivery delivery = service_->send_document(destination_, *job, file, send);
    std::unique_lock lock(mutex_);
    file_.reset();             // read, or never to be
    if (given_up_at_) return;  // the job was cancelled when the title gave up
    decide(delivery);
    if (delivery == Delivery::Failed) cancel(lock);  // a job left without its document is of no use
  }

  // The title stops waiting before the last bytes went: the raster goes at once, a job already opened is
  // cancelled at once, one still to be named when its number comes.
  void give_up(std::unique_lock<std::mutex>& lock) {
    given_up_at_ = Clock::now();
    file_.reset();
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

  void decide(Delivery delivery) {
    outcome_ = delivery;
    changed_.notify_all();
  }

  const std::shared_ptr<PrintService> service_;
  const std::string destination_;
  const std::string title_;
  const Paper paper_;
  std::shared_ptr<const TemporaryFile> file_;
  const HandoverTimes times_;

  std::mutex mutex_;
  std::condition_variable changed_;
  Clock::time_point last_heard_ = Clock::now();
  std::optional<Delivery> outcome_;
  std::optional<Clock::time_point> given_up_at_;  // before the last bytes went
  bool finishing_ = false;                        // the last bytes are going or went
  bool left_ = false;                             // the title no longer waits for the answer
  std::optional<int> job_;
  bool cancelling_ = false;
};

}  // namespace

Delivery hand_over(std::shared_ptr<PrintService> service, const std::string& destination,
                   const std::string& title, const Paper& paper, std::shared_ptr<const TemporaryFile> file,
                   HandoverTimes times, const std::function<bool()>& title_waits) {
  auto handover =
      std::make_shared<Handover>(std::move(service), destination, title, paper, std::move(file), times);
  if (!handover->start()) return Delivery::Failed;
  return handover->await(title_waits);
}

}  // namespace plat
