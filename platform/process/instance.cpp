/*
 * Picks between two forms of claim, by lock file or within this process, and carries out the
 * second. A first claimer and the registry share one slot; a later claimer of the same name gets a
 * null slot, and its state and its right to signal follow from that. Signals add to the slot's
 * count under the registry's mutex, and the holder empties that count in one take, which
 * post_activate_request turns into a single event.
 */
#include "platform/process/instance.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/process/instance_socket.h"
#include "platform/process/runtime_folder.h"

namespace plat {

namespace {

// The names held in this process, each with a count of signals not yet taken.
struct InProcessSlot {
  int pending = 0;
};

class InProcessRegistry {
 public:
  static InProcessRegistry& get() {
    static InProcessRegistry registry;
    return registry;
  }

  std::shared_ptr<InProcessSlot> claim(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto& slot = slots_[name];
    if (slot) return nullptr;
    slot = std::make_shared<InProcessSlot>();
    return slot;
  }

  void release(const std::string& name, const std::shared_ptr<InProcessSlot>& slot) {
    std::lock_guard lock(mutex_);
    const auto found = slots_.find(name);
    // The slot is compared as well as the name, so a claim can remove just the entry it made
    // itself.
    if (found != slots_.end() && found->second == slot) slots_.erase(found);
  }

  bool signal(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto found = slots_.find(name);
    if (found == slots_.end()) return false;
    ++found->second->pending;
    return true;
  }

  bool take(const std::shared_ptr<InProcessSlot>& slot) {
    std::lock_guard lock(mutex_);
    const bool signalled = slot->pending > 0;
    // Signals merge: three that arrive between two calls give one true, then false.
    slot->pending = 0;
    return signalled;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<InProcessSlot>> slots_;
};

class InProcessInstance final : public SingleInstance {
 public:
  explicit InProcessInstance(std::string_view name)
      : name_(name), slot_(InProcessRegistry::get().claim(name_)) {}
  ~InProcessInstance() override {
    if (slot_) InProcessRegistry::get().release(name_, slot_);
  }

  InstanceState state() const override { return slot_ ? InstanceState::Holder : InstanceState::Elsewhere; }
  const std::string& message() const override { return message_; }
  bool signal_holder() override { return !slot_ && InProcessRegistry::get().signal(name_); }
  bool take_signal() override { return slot_ && InProcessRegistry::get().take(slot_); }

 private:
  // Must stay declared before slot_: members are initialised in this order, and the claim for
  // slot_ reads name_.
  std::string name_;
  std::shared_ptr<InProcessSlot> slot_;
  std::string message_;
};

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(std::string_view name, const InstanceOptions& options) {
  if (options.in_process) return std::make_unique<InProcessInstance>(name);
  // Test runs start the programs with a scope of their own in the environment, so that their copies never
  // meet a copy a person is playing; people leave it unset.
  const char* environment_scope = std::getenv(kInstanceScopeVariable);
  // A scope in the options wins over the environment; with neither, the scope is empty.
  const std::string_view scope = !options.scope.empty() || environment_scope == nullptr
                                     ? std::string_view(options.scope)
                                     : environment_scope;
  return claim_socket_instance(name, scope, private_runtime_folder(runtime_folder_places()));
}

bool post_activate_request(SingleInstance& instance, Events& events, std::uint32_t now_ms) {
  if (!instance.take_signal()) return false;
  Event event;
  event.type = EventType::ActivateRequest;
  event.time_ms = now_ms;
  events.post(event);
  return true;
}

}  // namespace plat
