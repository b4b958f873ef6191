/*
 * Adds spoken names to a toggle button through a chain of events. The pointer's arrival records
 * the button in the shared hover state and starts its timer; the timer's event either starts the
 * sound or gives up; the end of the line frees the shared talking flag and tells the scene, which
 * may then give another button its turn.
 */
#include "classroom/studio/printing/print_category_item.h"

#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/timers/timer.h"
#include "classroom/studio/printing/print_picture_scene.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/tasks/mm_task_manager.h"

namespace {
constexpr int kHoverSoundTag = 8;
}

PrintCategoryItem::PrintCategoryItem(std::uint16_t record, PrintPictureScene* scene, MMCommand* command,
                                     std::int16_t value)
    : ToggleControl(record, command, nullptr), scene_(scene), value_(value) {
  const MMScriptRecord rows(record, kKeyedRowWidth);
  hoverSound_ = MediaRow(rows, kHoverSoundTag);
  // The sound id is narrowed to a signed short here and in the hover state alike. Comparisons must
  // use the same cast, or ids above 32767 would never match.
  rolloverTimer_ = new Timer("rollover timer", kRolloverMs,
                             new EventCommand(this, kRolloverEvent, static_cast<std::int16_t>(hoverSound_)));
}

PrintCategoryItem::~PrintCategoryItem() {
  delete rolloverTimer_;
}

void PrintCategoryItem::ForgetHover() {
  hoveredSound = kNone;
  hoveredValue = kNone;
  talking = 0;
}

// The timer gets a priority 10 below that of the running task: 50 gives 40. Outside a task pass,
// one above the outside-pass priority serves as the starting point. The priority is set before the
// restart.
void PrintCategoryItem::StartRolloverTimer() {
  const std::int16_t running = MMTheTaskManager != nullptr && MMTheTaskManager->InPass()
                                   ? MMTheTaskManager->RunningPriority()
                                   : static_cast<std::int16_t>(MMTaskManager::kOutsidePassPriority + 1);
  rolloverTimer_->SetPriority(static_cast<std::int16_t>(running - kTimerPriorityBelow));
  rolloverTimer_->Restart(1);
}

void PrintCategoryItem::HandleEvent(std::uint8_t code, std::int16_t value) {
  Presenter* presenter = scene_ != nullptr ? scene_->GetPresenter() : nullptr;
  switch (code) {
    case SceneEvent::kPointerEntered:
      // The hover is recorded even when another name is being spoken; that is how the scene later
      // finds the button whose turn is next.
      hoveredSound = static_cast<std::int16_t>(hoverSound_);
      hoveredValue = value_;
      if (talking == 0 && (presenter == nullptr || presenter->IsBusy() == 0)) {
        talking = 1;
        StartRolloverTimer();
      }
      break;
    case SceneEvent::kPointerLeft:
      hoveredSound = kNone;
      hoveredValue = kNone;
      break;
    case kRolloverEvent:
      rolloverTimer_->SetPriority(kFiredTimerPriority);
      // Leaving clears the shared sound and entering another button replaces it, so a match means
      // that the pointer is still here. Both fields are cleared before speaking, so a pointer that
      // simply stays does not hear the name again.
      if (hoveredSound == static_cast<std::int16_t>(hoverSound_) && presenter != nullptr) {
        hoveredSound = kNone;
        hoveredValue = kNone;
        presenter->PlaySound(hoverSound_, new EventCommand(this, SceneEvent::kPartDone, -1));
      } else {
        // The pointer moved on before the time was up: no name this time.
        if (presenter != nullptr) presenter->Stop();
        // No line was started, so its end is reported by hand; otherwise talking would stay 1 and
        // block the other buttons.
        HandleEvent(SceneEvent::kPartDone, -1);
      }
      break;
    case SceneEvent::kPartDone:
      // This is cleared before the scene is told, because the scene may at once send a pointer
      // event to a button, which starts its timer only while talking is 0.
      talking = 0;
      if (scene_ != nullptr) scene_->HandleEvent(PrintPictureScene::kHoverLineDoneEvent, value_);
      break;
    case SceneEvent::kToggleLook:
      Artist()->SetOn(value != 0 ? 1 : 0);
      break;
    default:
      break;
  }
}
