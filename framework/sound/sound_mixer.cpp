/*
 * Mixes the playing voices into a ring of output buffers and hands these to the wave-out device. A
 * channel gets a voice from StartVoice, Commit first collects played buffers and then calls
 * MixBuffer until enough output is queued, and StopVoice gives back the voice and its sample
 * memory. A sound ends in two steps: mixing its last byte marks the output buffer, and once that
 * buffer has been played the voice is marked finished. Opening the device in Activate clears the
 * voice table, so channels have to give up their voices before Deactivate.
 */
#include "framework/sound/sound_mixer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/resources/resource_heap.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_file.h"
#include "framework/sound/sound_handle.h"
#include "framework/util/mm_diagnostics.h"

MMSoundMixer* MMTheSoundMixer = nullptr;

namespace {

// A sum of samples can leave the range of a byte, and a bare cast would wrap it: 272 would turn
// into 16 instead of 255.
std::uint8_t Clamp(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

MMSoundMixer::MMSoundMixer(plat::WaveOut& device, plat::Clock& clock) : device_(device), clock_(clock) {}

MMSoundMixer::~MMSoundMixer() {
  // Channels may outlive the mixer: they lose their voices and play silently by their durations from now on.
  while (channels_.Count() > 0) {
    auto* channel = static_cast<MMSoundChannel*>(channels_.RemoveFirst());
    StopVoice(channel);
    channel->voiceActive_ = 0;
    channel->mixer_ = nullptr;
  }
  Deactivate();
}

void MMSoundMixer::Start() {
  // The device has to be open before the channels are enabled, because StartVoice refuses sounds
  // while it is closed.
  Activate();
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Enable();
  running_ = 1;
}

void MMSoundMixer::Stop() {
  running_ = 0;
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Disable();
  Deactivate();
}

void MMSoundMixer::Activate() {
  // A call while the device is open must change nothing, or it would wipe voices that channels
  // still hold.
  if (open_) return;
  next_ = 0;
  oldest_ = 0;
  queuedBytes_ = 0;
  voiceListCount_ = 0;
  for (Voice& voice : voices_) voice = Voice{};

  const bool sixteen = (format_ & 8) != 0;
  const bool stereo = (format_ & 0x10) != 0;
  // Format 2 gives 2 * 11025 = 22050 bytes per second and, in the next line, a buffer of 2 << 10 =
  // 2048 bytes, about 93 ms.
  bytesPerSecond_ = (format_ & 7) * 11025 * (sixteen ? 2 : 1) * (stereo ? 2 : 1);
  bufferSize_ = static_cast<std::uint16_t>((bytesPerSecond_ / 11025) << 10);

  buffers_.reset(new (std::nothrow) std::array<OutputBuffer, kBufferCount>());
  if (!buffers_) return;
  for (OutputBuffer& buffer : *buffers_) buffer.samples.assign(bufferSize_, 0);

  plat::WaveFormat format;
  format.samples_per_second = static_cast<std::uint32_t>((format_ & 7) * 11025);
  format.bits_per_sample = sixteen ? 16 : 8;
  format.channels = stereo ? 2 : 1;
  if (device_.open(format) != plat::WaveResult::Ok) {
    // No device: the program runs on without sound.
    buffers_.reset();
    return;
  }
  // Reached only with a working device, so the ticker entry exists exactly while open_ is true and
  // Deactivate can remove it without a further check.
  open_ = true;
  MMTheTicker().Add(&tickObject_);
}

void MMSoundMixer::Deactivate() {
  if (!open_) return;
  MMTheTicker().Remove(&tickObject_);
  // The headers given to the device point into the samples of buffers_, so the device is reset and
  // closed before that memory is freed.
  device_.reset();
  device_.close();
  buffers_.reset();
  open_ = false;
  queuedBytes_ = 0;
}

void MMSoundMixer::Reclaim() {
  device_.update();
  // Buffers are taken back in the order they were written, stopping at the first one not done.
  // Only here do the end marks of a buffer turn into kVoiceFinished, so a channel sees the end
  // when the sound has been played, not when it was mixed.
  while (oldest_ != next_ && (*buffers_)[static_cast<std::size_t>(oldest_)].header.done) {
    OutputBuffer& buffer = (*buffers_)[static_cast<std::size_t>(oldest_)];
    queuedBytes_ -= static_cast<std::int32_t>(buffer.length);
    for (int v = 0; v < kVoiceCount; ++v) {
      if ((buffer.endMask & (1u << v)) != 0) voices_[static_cast<std::size_t>(v)].state |= kVoiceFinished;
    }
    buffer.endMask = 0;
    oldest_ = (oldest_ + 1) % kBufferCount;
  }
}

void MMSoundMixer::Commit(std::uint32_t ms) {
  if (!open_) return;
  Reclaim();
  // With 250 ms wanted and nothing queued, need is 5512 bytes and three full buffers of 2048 are
  // written. On the next call, if none is done, need is 5512 - 6144 + 2048 = 1416, and one more
  // follows.
  std::int64_t need = static_cast<std::int64_t>(ms) * bytesPerSecond_ / 1000 - queuedBytes_;
  // The buffer being played does not count as ahead.
  if (oldest_ != next_) need += (*buffers_)[static_cast<std::size_t>(oldest_)].length;
  // One slot stays unused so that next_ == oldest_ can only mean an empty ring; at most 11 of the
  // 12 buffers are queued.
  while ((next_ + 1) % kBufferCount != oldest_ && need > 0) {
    OutputBuffer& buffer = (*buffers_)[static_cast<std::size_t>(next_)];
    std::uint32_t endMask = 0;
    const std::uint32_t length = MixBuffer(buffer.samples.data(), endMask);
    if (length == 0) break;
    buffer.endMask = endMask;
    buffer.length = length;
    buffer.header.data = std::span<const std::uint8_t>(buffer.samples.data(), length);
    if (device_.write(buffer.header) != plat::WaveResult::Ok) {
      MMDiagnostic("wave-out write failed in Commit()");
      // The voices that ended in it end in the next buffer instead: they no longer advance.
      for (int v = 0; v < kVoiceCount; ++v) {
        if ((endMask & (1u << v)) != 0) voices_[static_cast<std::size_t>(v)].state |= kVoiceFinished;
      }
      buffer.endMask = 0;
      break;
    }
    queuedBytes_ += static_cast<std::int32_t>(length);
    next_ = (next_ + 1) % kBufferCount;
    need -= length;
  }
}

std::int32_t MMSoundMixer::QueuedMilliseconds() {
  if (!open_ || bytesPerSecond_ == 0) return 0;
  device_.update();
  std::int32_t ahead = queuedBytes_;
  // Done buffers are only subtracted, not reclaimed, so asking for the time changes no voice
  // state. With three buffers of 2048 queued and the first done, 4096 bytes remain, which is 185
  // ms.
  for (int i = oldest_; i != next_; i = (i + 1) % kBufferCount) {
    const OutputBuffer& buffer = (*buffers_)[static_cast<std::size_t>(i)];
    if (!buffer.header.done) break;
    ahead -= static_cast<std::int32_t>(buffer.length);
  }
  return static_cast<std::int32_t>(static_cast<std::int64_t>(ahead) * 1000 / bytesPerSecond_);
}

std::uint32_t MMSoundMixer::MixBuffer(std::uint8_t* destination, std::uint32_t& endMask) {
  std::uint32_t n = bufferSize_;
  const std::uint8_t* sources[kMaxSources] = {};
  int sourceCount = 0;
  for (int i = 0; i < voiceListCount_ && sourceCount < kMaxSources; ++i) {
    const Voice& voice = voices_[static_cast<std::size_t>(voiceList_[static_cast<std::size_t>(i)])];
    // A voice without bytes would never advance (a mixer that loops on it for ever).
    if ((voice.state & kVoicePlaying) == 0 || voice.position >= voice.length) continue;
    sources[sourceCount++] = voice.data + voice.position;
    // The buffer ends where the first source runs out, so no source is read past its end: sources
    // with 5000 and 300 bytes left give a buffer of 300. The next buffer then starts with a fresh
    // choice of sources.
    n = std::min(n, voice.length - voice.position);
  }
  if (sourceCount == 0) return 0;

  // Every playing voice advances, also those past the third, which are thus skipped silently.
  endMask = 0;
  for (int v = 0; v < kVoiceCount; ++v) {
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    if ((voice.state & (kVoiceTaken | kVoicePlaying)) != (kVoiceTaken | kVoicePlaying)) continue;
    if (voice.length == 0) {
      // Nothing left to play (never a source): it ends here rather than going round an empty loop.
      voice.state = static_cast<std::uint8_t>(voice.state & ~kVoicePlaying);
      endMask |= 1u << v;
      continue;
    }
    voice.position += n;
    // A voice that was not a source did not limit n and may have to wrap more than once: length
    // 100, position 50 and n = 2048 give 2098, which comes down to 98.
    if ((voice.state & kVoiceWrap) != 0) {
      while (voice.position >= voice.length) voice.position -= voice.length;
    } else if (voice.position >= voice.length) {
      voice.state = static_cast<std::uint8_t>(voice.state & ~kVoicePlaying);
      endMask |= 1u << v;
    }
  }

  switch (sourceCount) {
    case 1:
      std::memcpy(destination, sources[0], n);
      break;
    case 2:
      // Silence is 128 in unsigned 8-bit samples, so each source beyond the first adds an offset
      // of 128 that must come off: 200 + 180 - 128 = 252. Three sources need 256 taken off.
      for (std::uint32_t i = 0; i < n; ++i) destination[i] = Clamp(sources[0][i] + sources[1][i] - 128);
      break;
    default:
      for (std::uint32_t i = 0; i < n; ++i)
        destination[i] = Clamp(sources[0][i] + sources[1][i] + sources[2][i] - 256);
      break;
  }
  return n;
}

void MMSoundMixer::AddChannel(MMSoundChannel* channel) {
  // A channel added while the mixer is stopped is disabled like the others, so that the next Start
  // enables it together with them.
  if (running_ == 0) channel->Disable();
  channels_.Append(channel);
  channel->mixer_ = this;
}

// Drops the list entry and the back pointer only; a voice still held stays taken until StopVoice
// is called for it.
void MMSoundMixer::RemoveChannel(MMSoundChannel* channel) {
  MMListIterator it(channels_, static_cast<const void*>(channel));
  if (it.IsValid()) channels_.RemoveAt(it);
  channel->mixer_ = nullptr;
}

void MMSoundMixer::StepChannels() {
  if (running_ == 0) return;
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Step();
}

// Unlike Stop, this leaves running_ alone, so StepChannels goes on stepping the suspended
// channels.
void MMSoundMixer::SuspendAll() {
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Suspend();
  Deactivate();
}

void MMSoundMixer::ResumeAll() {
  Activate();
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Unsuspend();
}

// Two pauses take two resumes: the count goes 0, 1, 2, 1, 0, and channels are touched only on
// leaving and on reaching 0. The device stays open, and a surplus resume is ignored.
void MMSoundMixer::PauseAll() {
  if (pauseCount_++ != 0) return;
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Suspend();
}

void MMSoundMixer::ResumeAllNested() {
  if (pauseCount_ <= 0 || --pauseCount_ != 0) return;
  for (MMListIterator it(channels_); it.IsValid(); it.Next())
    static_cast<MMSoundChannel*>(channels_.At(it))->Unsuspend();
}

int MMSoundMixer::AllocateVoice() {
  if (voiceListCount_ >= kVoiceCount) return -1;
  for (int v = 0; v < kVoiceCount; ++v) {
    if ((voices_[static_cast<std::size_t>(v)].state & kVoiceTaken) != 0) continue;
    voices_[static_cast<std::size_t>(v)] = Voice{};
    voices_[static_cast<std::size_t>(v)].state = kVoiceTaken;
    // The new voice goes to the front because MixBuffer takes its sources from there: when a
    // fourth sound starts, the one started longest ago falls silent. The ranges overlap, hence the
    // copy from the back.
    std::copy_backward(voiceList_.begin(), voiceList_.begin() + voiceListCount_,
                       voiceList_.begin() + voiceListCount_ + 1);
    voiceList_[0] = static_cast<std::int16_t>(v);
    ++voiceListCount_;
    return v;
  }
  return -1;
}

// Removes the voice's end marks from queued buffers; otherwise a new sound in the same slot would
// be reported finished when an old buffer completes.
void MMSoundMixer::ForgetVoice(int voice) {
  if (!buffers_) return;
  for (OutputBuffer& buffer : *buffers_) buffer.endMask &= ~(1u << voice);
}

int MMSoundMixer::StartVoice(MMSoundChannel* channel, const MMSoundHandle& sound, int loop) {
  // Samples are mixed as they are, without conversion, so a sound has to be in the output format.
  if (!open_ || sound.IsEmpty() || sound.GetFormat() != format_) return 0;
  // A sound of no bytes is never heard: its channel ends it by its duration of 0.
  const std::int32_t length = sound.GetLength();
  if (length <= 0) return 0;
  const int voice = AllocateVoice();
  if (voice < 0) return 0;
  channel->voice_ = static_cast<std::int16_t>(voice);
  channel->voiceSound_ = sound;
  channel->pendingEnd_ = -1;
  channel->lastPlayPosition_ = 0;
  channel->ringComplete_ = false;

  bool wrap = loop != 0;
  const std::uint8_t* data = nullptr;
  if (sound.IsStreamed() != 0) {
    const std::int32_t size = std::min(MMStreamBufferSize(sound.GetFormat()), length);
    std::unique_ptr<std::uint8_t[]> ring(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    // When memory is short, cached resources are purged one after another and the allocation
    // retried, until it succeeds or nothing more can be purged.
    while (!ring && MMResourceHeap::PurgeLeastRecentlyUsed() != 0)
      ring.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (ring) {
      channel->ring_ = std::move(ring);
      channel->ringSize_ = size;
      channel->readPosition_ = 0;
      channel->ringWrite_ = 0;
      channel->ownBuffer_ = 1;
      std::int32_t written = 0;
      const int reachedEnd = channel->FillBuffer(channel->ring_.get(), size, written, 1);
      // The channel refills the ring behind the play position, so the voice goes round it until the end of
      // the sound has been copied in.
      wrap = reachedEnd == 0;
      channel->ringComplete_ = reachedEnd != 0;
      data = channel->ring_.get();
    }
  } else {
    const std::span<const std::uint8_t> block = sound.LockForPlay();
    if (!block.empty()) {
      channel->ownBuffer_ = 0;
      data = block.data();
    }
  }
  if (data == nullptr) {
    StopVoice(channel);
    return 0;
  }
  channel->voiceData_ = data;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  v.data = data;
  // A ring voice runs over the ring's size, not the length of the sound, and its position is
  // therefore an offset into the ring.
  v.length = channel->ownBuffer_ != 0 ? static_cast<std::uint32_t>(channel->ringSize_)
                                      : static_cast<std::uint32_t>(length);
  v.position = 0;
  v.state = static_cast<std::uint8_t>(kVoiceTaken | (wrap ? kVoicePlaying | kVoiceWrap : kVoicePlaying));
  return 1;
}

// Can be called for a channel without a voice. Samples already mixed were copied into output
// buffers, so the memory can be released while they are still queued.
void MMSoundMixer::StopVoice(MMSoundChannel* channel) {
  const int voice = channel->voice_;
  if (voice >= 0 && voice < kVoiceCount) {
    ForgetVoice(voice);
    voices_[static_cast<std::size_t>(voice)] = Voice{};
    auto end = std::remove(voiceList_.begin(), voiceList_.begin() + voiceListCount_, voice);
    voiceListCount_ = static_cast<std::int16_t>(end - voiceList_.begin());
  }
  channel->voice_ = -1;
  if (channel->ownBuffer_ != 0) {
    channel->ring_.reset();
    // voiceData_ is set only once StartVoice has succeeded, so a sound that could not be locked is
    // not unlocked here. The unlock needs voiceSound_, which is cleared afterwards.
    channel->ringSize_ = 0;
  } else if (channel->voiceData_ != nullptr) {
    channel->voiceSound_.UnlockForPlay();
  }
  channel->voiceSound_ = MMSoundHandle();
  channel->ownBuffer_ = 0;
  channel->voiceData_ = nullptr;
}

int MMSoundMixer::IsVoiceFinished(const MMSoundChannel* channel) const {
  const int voice = channel->voice_;
  if (voice < 0 || voice >= kVoiceCount) return 0;
  return (voices_[static_cast<std::size_t>(voice)].state & kVoiceFinished) != 0 ? 1 : 0;
}

// The voice keeps its slot and position but is neither mixed nor advanced until ReleaseVoice;
// output already queued is still heard.
void MMSoundMixer::HoldVoice(MMSoundChannel* channel) {
  if (channel->voice_ >= 0) voices_[static_cast<std::size_t>(channel->voice_)].state &= ~kVoicePlaying;
}

void MMSoundMixer::ReleaseVoice(MMSoundChannel* channel) {
  if (channel->voice_ >= 0) voices_[static_cast<std::size_t>(channel->voice_)].state |= kVoicePlaying;
}

// Without the wrap bit the voice plays on to its length and then ends by the usual path through
// endMask.
void MMSoundMixer::EndVoiceLoop(MMSoundChannel* channel) {
  if (channel->voice_ >= 0) voices_[static_cast<std::size_t>(channel->voice_)].state &= ~kVoiceWrap;
}

// Runs ahead of what is being heard by the output still queued.
std::uint32_t MMSoundMixer::VoicePosition(const MMSoundChannel* channel) const {
  return channel->voice_ >= 0 ? voices_[static_cast<std::size_t>(channel->voice_)].position : 0;
}

void MMSoundMixer::SetVoiceLength(MMSoundChannel* channel, std::uint32_t length) {
  if (channel->voice_ >= 0) voices_[static_cast<std::size_t>(channel->voice_)].length = length;
}
