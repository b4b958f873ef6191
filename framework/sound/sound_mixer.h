// The program's one sound output: a software mixer that sums up to three playing voices into 8-bit samples
// and keeps the wave-out device fed through a ring of twelve output buffers. Nothing runs in the background:
// the frame loop steps the channels and commits about 250 ms of mixed output, and code about to block
// commits enough to cover the wait (through the ticker). Completed buffers are found by polling.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/tasks/mm_ticker.h"
#include "framework/util/mm_list.h"
#include "platform/clock.h"
#include "platform/wave_out.h"

class MMSoundChannel;
class MMSoundHandle;

class MMSoundMixer {
 public:
  static constexpr int kBufferCount = 12;
  static constexpr int kVoiceCount = 32;
  static constexpr int kMaxSources = 3;
  // The output format: 22050 Hz, 8-bit, mono.
  static constexpr std::uint8_t kOutputFormat = 2;
  // Voice state bits.
  static constexpr std::uint8_t kVoiceTaken = 0x80;
  static constexpr std::uint8_t kVoicePlaying = 1;
  static constexpr std::uint8_t kVoiceWrap = 2;
  static constexpr std::uint8_t kVoiceFinished = 4;

  MMSoundMixer(plat::WaveOut& device, plat::Clock& clock);
  ~MMSoundMixer();
  MMSoundMixer(const MMSoundMixer&) = delete;
  MMSoundMixer& operator=(const MMSoundMixer&) = delete;

  // Opens the device and gives every channel its sound back; running from then on.
  void Start();
  // Takes every channel's voice and closes the device; channels are not stepped until the next Start.
  void Stop();
  // Opens the device when it is closed; a device that cannot be had leaves the mixer silent.
  void Activate();
  void Deactivate();
  // Reclaims played buffers and writes mixed ones until `ms` of output are queued.
  void Commit(std::uint32_t ms);
  // Milliseconds of output queued and not yet played; 0 while the device is closed.
  std::int32_t QueuedMilliseconds();

  void AddChannel(MMSoundChannel* channel);
  void RemoveChannel(MMSoundChannel* channel);
  // While running: one step of every channel, in the order they were added.
  void StepChannels();
  // Around a movie: every channel loses its voice and the device closes, then the reverse.
  void SuspendAll();
  void ResumeAll();
  // The nested form: the first pause suspends every channel, the matching last resume unsuspends them.
  void PauseAll();
  void ResumeAllNested();

  // Gives the channel a voice for the sound; 1 on success, 0 when the sound cannot be heard (another format,
  // no bytes, no free voice, no memory).
  int StartVoice(MMSoundChannel* channel, const MMSoundHandle& sound, int loop);
  void StopVoice(MMSoundChannel* channel);
  void FinishVoice(MMSoundChannel* channel) { StopVoice(channel); }
  // The output buffer holding the voice's last byte has been played.
  int IsVoiceFinished(const MMSoundChannel* channel) const;
  void HoldVoice(MMSoundChannel* channel);
  void ReleaseVoice(MMSoundChannel* channel);
  void EndVoiceLoop(MMSoundChannel* channel);
  // Where the voice will mix next, in bytes of its data; 0 without a voice.
  std::uint32_t VoicePosition(const MMSoundChannel* channel) const;
  void SetVoiceLength(MMSoundChannel* channel, std::uint32_t length);

  bool IsRunning() const { return running_ != 0; }
  bool IsOpen() const { return open_; }
  std::int16_t PauseCount() const { return pauseCount_; }
  std::uint8_t Format() const { return format_; }
  std::uint32_t BufferSize() const { return bufferSize_; }
  std::int32_t BytesPerSecond() const { return bytesPerSecond_; }
  std::uint8_t VoiceState(int voice) const { return voices_[static_cast<std::size_t>(voice)].state; }
  int VoicesTaken() const { return voiceListCount_; }
  // The clock the mixer and its channels keep time by.
  std::uint32_t Now() { return clock_.now_ms(); }

 private:
  struct Voice {
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    std::uint32_t position = 0;
    std::uint8_t state = 0;
  };
  struct OutputBuffer {
    plat::WaveBuffer header;
    std::uint32_t endMask = 0;  // bit v: voice v ended inside this buffer
    std::uint32_t length = 0;
    std::vector<std::uint8_t> samples;
  };
  class TickObject : public MMTickable {
   public:
    explicit TickObject(MMSoundMixer& mixer) : mixer_(mixer) {}
    void Tick(std::uint32_t ms) override { mixer_.Commit(ms); }

   private:
    MMSoundMixer& mixer_;
  };

  // The length mixed (0: nothing plays) and the voices that ended in it.
  std::uint32_t MixBuffer(std::uint8_t* destination, std::uint32_t& endMask);
  int AllocateVoice();
  void ForgetVoice(int voice);
  void Reclaim();

  plat::WaveOut& device_;
  plat::Clock& clock_;
  TickObject tickObject_{*this};
  std::int16_t pauseCount_ = 0;
  std::int32_t running_ = 0;
  MMList channels_;
  bool open_ = false;
  std::uint8_t format_ = kOutputFormat;
  std::unique_ptr<std::array<OutputBuffer, kBufferCount>> buffers_;
  int next_ = 0;
  int oldest_ = 0;
  std::int32_t queuedBytes_ = 0;
  std::int32_t bytesPerSecond_ = 0;
  std::uint32_t bufferSize_ = 0;
  std::array<Voice, kVoiceCount> voices_{};
  // Voices most recently started first.
  std::array<std::int16_t, kVoiceCount> voiceList_{};
  std::int16_t voiceListCount_ = 0;
};

// The mixer, from the sound start-up step to its undo; null when there is none.
extern MMSoundMixer* MMTheSoundMixer;
