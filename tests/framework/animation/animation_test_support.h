// Animation tests: a script file of animation items, a picture file and a sound file on the stand-in disc, a
// task manager whose application clock follows the virtual clock, a mixer on the headless device, and an
// enclosure the animation's layers are shown in. A slice is one frame of the frame loop at a chosen time: the
// task pass, then the sound channels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/data/data_drives_fixture.h"
#include "datakit/framework/animation_record_builder.h"
#include "datakit/framework/sound_file_writer.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"
#include "framework/animation/mm_animation.h"
#include "framework/animation/mm_animation_thread.h"
#include "framework/pictures/picture_heap.h"
#include "framework/resources/resource_heap.h"
#include "framework/resources/script_file.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_heap.h"
#include "framework/sound/sound_mixer.h"
#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_task_manager.h"
#include "framework/tasks/mm_ticker.h"

// An enclosure without a canvas: it keeps its artists in layer order and forgets damage.
class TestEnclosure : public MMArtistEnclosure {
 public:
  void Invalidate(const MMRect&) override {}
  void InvalidateRegion(const MMRegion&) override {}
};

// A command that logs its name when it performs.
class LogCommand : public MMCommand {
 public:
  LogCommand(std::vector<std::string>& log, const char* name) : MMCommand(name), log_(log) {}
  MMCommand* Clone() const override { return new LogCommand(log_, Name()); }
  void Perform() override { log_.push_back(Name()); }

 private:
  std::vector<std::string>& log_;
};

class AnimationTest : public DataDrivesTest {
 protected:
  static constexpr std::uint16_t kScriptSlot = 0x0000;
  static constexpr std::uint16_t kPictureSet = 0x4000;
  static constexpr std::uint16_t kSoundSet = 0x8000;

  class FollowingClock : public MMApplicationClockSource {
   public:
    explicit FollowingClock(plat::headless::VirtualClock& clock) : clock_(clock) {}
    std::int32_t ApplicationTime() const override { return static_cast<std::int32_t>(clock_.elapsed_ms()); }

   private:
    plat::headless::VirtualClock& clock_;
  };

  void SetUp() override {
    DataDrivesTest::SetUp();
    MMTheTaskManager = new MMTaskManager;
    appClock_ = std::make_unique<FollowingClock>(platform().virtual_clock());
    MMTheApplicationClock = appClock_.get();
  }
  void TearDown() override {
    animations_.clear();
    if (MMTheSoundMixer != nullptr) {
      MMTheSoundMixer->Stop();
      delete MMTheSoundMixer;
      MMTheSoundMixer = nullptr;
    }
    MMSoundHeap::CloseAll();
    MMPictureSet::UnregisterAll();
    MMScriptFile::UnloadAll();
    delete MMTheTaskManager;
    MMTheTaskManager = nullptr;
    MMTheApplicationClock = nullptr;
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
    DataDrivesTest::TearDown();
  }

  // Record `index` of the script file, as an animation item.
  datakit::AnimationRecordBuilder Item(int index) {
    return datakit::AnimationRecordBuilder(script_.record(index));
  }
  datakit::ScriptFileWriter& Script() { return script_; }

  // Writes and opens the files: four 4 x 4 pictures (colours 1-4) and the given sounds (default: a 300 ms
  // sound and a 2 s streamed one), then starts the mixer.
  void OpenFiles(std::vector<datakit::SoundSpec> sounds = {}) {
    WriteDisc("ANIM.MMS", script_.bytes());
    ASSERT_TRUE(MMScriptFile::Load("D:\\", "ANIM.MMS"));
    datakit::PictureFileLayout pictures;
    pictures.file_id = kPictureSet;
    for (std::uint8_t colour = 1; colour <= 4; ++colour) {
      datakit::PictureSpec picture;
      picture.width = 4;
      picture.height = 4;
      picture.pixels.assign(16, colour);
      pictures.pictures.push_back(picture);
    }
    pictures.palettes = {datakit::PaletteBytes{}};
    WriteDisc("ANIM.PIC", datakit::write_picture_file(pictures));
    MMPictureHeap* pictureHeap = MMPictureHeap::Open("D:\\", "ANIM.PIC", false);
    ASSERT_NE(pictureHeap, nullptr);
    ASSERT_TRUE(pictureHeap->Register());
    if (sounds.empty()) {
      datakit::SoundSpec streamed = datakit::ramp_sound(44100, 0, 3);
      streamed.streamed = true;
      sounds = {datakit::constant_sound(6615, 0x90), streamed};
    }
    datakit::SoundFileLayout layout;
    layout.file_id = kSoundSet;
    layout.sounds = std::move(sounds);
    WriteDisc("ANIM.SND", datakit::write_sound_file(layout));
    MMSoundHeap* soundHeap = MMSoundHeap::Open("D:\\", "ANIM.SND", false);
    ASSERT_NE(soundHeap, nullptr);
    ASSERT_TRUE(soundHeap->Register());
    for (std::int16_t i = 0; i < soundHeap->ItemCount(); ++i) soundHeap->Preload(i);
    MMTheSoundMixer = new MMSoundMixer(platform().wave_out(), platform().clock());
    MMTheSoundMixer->Start();
  }

  MMAnimation& Make(std::uint16_t item, std::uint8_t mode = MMAnimation::kLoadOnUse,
                    MMAnimationThread* thread = nullptr) {
    animations_.push_back(std::make_unique<MMAnimation>(item, mode, thread));
    return *animations_.back();
  }

  // The frame loop at application time `time` (never earlier than now): the task pass, then the channels.
  void SliceAt(std::int32_t time) {
    const std::int32_t now = AppTime();
    if (time > now) platform().virtual_clock().advance(static_cast<std::uint32_t>(time - now));
    MMTheTaskManager->RunAll();
    if (MMTheSoundMixer != nullptr) {
      MMTheSoundMixer->StepChannels();
      MMTheTicker().Tick(MMTheTicker().frameTickMs);
    }
  }
  // Slices every `step` ms up to and including `until`.
  void SlicesUntil(std::int32_t until, std::int32_t step = 10) {
    while (AppTime() + step <= until) SliceAt(AppTime() + step);
  }
  std::int32_t AppTime() { return MMApplicationTime(); }

  static std::uint16_t Picture(int index) { return static_cast<std::uint16_t>(kPictureSet | index); }
  static std::uint16_t Sound(int index) { return static_cast<std::uint16_t>(kSoundSet | index); }

  TestEnclosure enclosure;

 private:
  datakit::ScriptFileWriter script_{8, kScriptSlot};
  std::unique_ptr<FollowingClock> appClock_;
  std::vector<std::unique_ptr<MMAnimation>> animations_;
};
