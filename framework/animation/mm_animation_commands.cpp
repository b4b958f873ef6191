// Commands on an animation: each calls one of its controls when it performs, one priority step above the
// animation's thread, and is named after the animation for diagnostics.
#include "framework/animation/mm_animation.h"
#include "framework/animation/mm_animation_thread.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/tasks/mm_task.h"

namespace {

// Args is deduced from both the method and the arguments, so the two must agree exactly: a label
// has to be a std::int16_t, not an int.
template <typename... Args>
MMCommand* MakeCommand(MMAnimation* animation, const MMFixedString<32>& name,
                       void (MMAnimation::*member)(Args...), Args... arguments) {
  auto* command =
      new (MMDefaultHeap) MMMemberCommand<MMAnimation, Args...>(name, animation, member, arguments...);
  // Taken from the thread as it is now; a later change of the thread's priority does not reach
  // commands already made.
  command->priority = static_cast<std::int16_t>(animation->Thread()->Priority() + 1);
  return command;
}

}  // namespace

// The name carries the label, so label 3 of an animation named door reads "Goto(3) door". GetName
// gives the thread's name, which Attach takes from the item's name row when there is one.
MMCommand* MMAnimation::MakeGotoCommand(std::int16_t label) {
  MMFixedString<32> name;
  name.Format("Goto(%d) %s", label, GetName());
  return MakeCommand(this, name, &MMAnimation::Goto, label);
}

MMCommand* MMAnimation::MakeInterruptAndGotoCommand(std::int16_t label) {
  MMFixedString<32> name;
  name.Format("Interrupt & goto(%d) %s", label, GetName());
  return MakeCommand(this, name, &MMAnimation::InterruptAndGoto, label);
}

MMCommand* MMAnimation::MakeStopCommand() {
  MMFixedString<32> name;
  name.Format("Stop %s", GetName());
  return MakeCommand(this, name, &MMAnimation::Stop);
}

MMCommand* MMAnimation::MakeSleepCommand() {
  MMFixedString<32> name;
  name.Format("Sleep %s", GetName());
  return MakeCommand(this, name, &MMAnimation::Sleep);
}

MMCommand* MMAnimation::MakeWakeUpCommand() {
  MMFixedString<32> name;
  name.Format("WakeUp %s", GetName());
  return MakeCommand(this, name, &MMAnimation::WakeUp);
}

// The offset is absolute and replaces the one in force: performing the command twice in a row
// moves the layers once.
MMCommand* MMAnimation::MakeSetOffsetCommand(MMPoint offset) {
  MMFixedString<32> name;
  name.Format("SetOffset(%d,%d) %s", offset.x, offset.y, GetName());
  return MakeCommand(this, name, &MMAnimation::SetOffset, offset);
}

MMCommand* MMAnimation::MakeSetLayerOffsetCommand(std::int16_t offset) {
  MMFixedString<32> name;
  name.Format("SetLayerOffset(%d) %s", offset, GetName());
  return MakeCommand(this, name, &MMAnimation::SetLayerOffset, offset);
}
