// Tasks are the units of work of the cooperative scheduler; commands are one-shot tasks that perform an
// action once and delete themselves.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "framework/memory/mm_heap.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/util/mm_fixed_string.h"

class MMTask : public MMHeapObject {
 public:
  explicit MMTask(const char* name);
  virtual ~MMTask() = default;
  // One step; 0 when the task is finished.
  virtual int Step() = 0;
  // Called when the task is taken off the task list.
  virtual void Abort() = 0;
  const char* Name() const { return name_; }

 protected:
  // Subclasses with a default name of their own replace the generic one.
  void Rename(const char* name) { name_.Assign(name); }

 private:
  MMFixedString<32> name_;
};

class MMCommand : public MMTask {
 public:
  // -1: one below the task running when the command is posted (30000 outside a pass).
  static constexpr std::int16_t kBelowRunning = -1;

  explicit MMCommand(const char* name);
  // Perform, then delete itself; returns 0.
  int Step() override;
  void Abort() override {}
  // Queues a clone; the command itself stays with its owner and can be posted again.
  virtual void Post();
  virtual MMCommand* Clone() const = 0;
  virtual void Perform() = 0;

  std::int16_t priority = kBelowRunning;
};

// A command that calls a member function of a target with up to two stored arguments.
template <typename Target, typename... Args>
class MMMemberCommand : public MMCommand {
 public:
  using Member = void (Target::*)(Args...);

  MMMemberCommand(const char* name, Target* target, Member member, Args... arguments)
      : MMCommand(name), target_(target), member_(member), arguments_(arguments...) {}

  MMCommand* Clone() const override { return new (MMDefaultHeap) MMMemberCommand(*this); }
  void Perform() override { Invoke(std::index_sequence_for<Args...>{}); }
  Target* GetTarget() const { return target_; }
  const std::tuple<Args...>& Arguments() const { return arguments_; }

 private:
  template <std::size_t... I>
  void Invoke(std::index_sequence<I...>) {
    (target_->*member_)(std::get<I>(arguments_)...);
  }

  Target* target_;
  Member member_;
  std::tuple<Args...> arguments_;
};
