// Animation items on any bytes: the input is a script file whose records are built as animations and played
// for a few hundred slices. Whatever the records name (layers, channels, slots, labels, ids), the thread
// keeps its position inside the item, and stopping takes every layer out of the enclosure.
#include <cstddef>
#include <cstdint>

#include "framework/animation/mm_animation.h"
#include "framework/animation/mm_animation_thread.h"
#include "framework/resources/script_file.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_task_manager.h"
#include "fuzz/framework_drive.h"
#include "fuzz/framework_quiet.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kMaxItems = 4;
constexpr int kSlices = 300;

class QuietEnclosure : public MMArtistEnclosure {
 public:
  void Invalidate(const MMRect&) override {}
  void InvalidateRegion(const MMRegion&) override {}
};

class StepClock : public MMApplicationClockSource {
 public:
  std::int32_t ApplicationTime() const override { return now; }
  std::int32_t now = 0;
};

void play(std::uint16_t id, StepClock& clock) {
  QuietEnclosure enclosure;
  {
    MMAnimation animation(id, MMAnimation::kUseWhileAttached);
    const std::int32_t rows = animation.Item().RowCount();
    animation.AttachToEnclosure(&enclosure);
    // The first and the last frame labels the item carries, if any.
    std::int16_t first = -1;
    std::int16_t last = -1;
    for (std::int32_t row = 0; row < rows; ++row) {
      if ((animation.Item().GetShort(row, 0) & 0xFF) != MMAnimationThread::kFrameRecord) continue;
      if (first == -1) first = animation.Item().GetShort(row, 2);
      last = animation.Item().GetShort(row, 2);
    }
    animation.Goto(first);
    for (int slice = 0; slice < kSlices; ++slice) {
      clock.now += 7;
      if (slice == kSlices / 2) animation.InterruptAndGoto(last);
      MMTheTaskManager->RunAll();
      const std::int32_t position = animation.Thread()->Position();
      FUZZ_CHECK(position >= 0 && position <= rows);
    }
    animation.Stop();
    for (std::int16_t i = 0; i < animation.GetLayerCount(); ++i) FUZZ_CHECK(animation.IsLayerShown(i) == 0);
    animation.DetachFromEnclosure(&enclosure);
  }
  FUZZ_CHECK(enclosure.GetArtistCount() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QuietFramework quiet;
  static const FuzzDrive drive;
  drive.put("ANIM.MMS", data, size);
  MMScriptFile::UnloadAll();
  if (!MMScriptFile::Load("C:\\", "ANIM.MMS")) return 0;
  MMTaskManager manager;
  StepClock clock;
  MMTheTaskManager = &manager;
  MMTheApplicationClock = &clock;
  for (std::uint16_t slot = 0; slot < MMScriptFile::kSlotCount; ++slot) {
    const MMScriptFile* file = MMScriptFile::InSlot(static_cast<std::uint16_t>(slot << 14));
    if (file == nullptr) continue;
    for (int index = 0; index < kMaxItems && index < file->RecordCount(); ++index) {
      play(static_cast<std::uint16_t>((slot << 14) | index), clock);
    }
  }
  MMTheTaskManager = nullptr;
  MMTheApplicationClock = nullptr;
  MMScriptFile::UnloadAll();
  return 0;
}
