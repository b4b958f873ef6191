/*
 * Feeds a wave device from three slots: stream chunks alternate between the first two, and the
 * third carries an effect when no stream sounds. An effect is a private record of bytes plus a
 * count of those handed out, either mixed into stream chunks or sent through its own slot. When
 * queued sound has to change, the device is reset and the unplayed bytes are written again. Slot
 * bases and the written total count bytes on the device's position scale, so the total returns to
 * 0 with such a reset.
 */
#include "preschool/runtime/sound/wave_output.h"

#include <algorithm>

#include "preschool/runtime/sound/mix_bytes.h"

namespace pebbrin {

namespace {
constexpr int kEffectSlot = 2;
// With 5000 bytes written, the wait for the next chunk ends at position 4000.
constexpr std::uint64_t kWriteAhead = 1000;  // bytes of earlier sound left when the next slot is written
}  // namespace

wave_output::wave_output(plat::WaveOut& device, plat::Clock& clock) : device_(device), clock_(clock) {
  wait_pass = [this] { clock_.sleep_ms(1); };
}

wave_output::~wave_output() {
  // The device must not keep pointers into the slots.
  if (device_.is_open()) device_.reset();
}

// A closed device makes every slot idle, so loops that wait on a slot end.
bool wave_output::busy(int index) {
  const plat::WaveBuffer& buffer = slots_[index].buffer;
  return buffer.queued && !buffer.done && device_.is_open();
}

// The update after the pause lets the device mark finished buffers; without it the waiting loops
// could see stale flags.
void wave_output::wait_once() {
  wait_pass();
  device_.update();
}

void wave_output::write_slot(int index) {
  slot& s = slots_[index];
  s.buffer = plat::WaveBuffer{};
  s.buffer.data = s.data;
  // The base is where this slot's sound starts on the device's count; it is later subtracted from
  // the position to find how much has played.
  s.base = written_;
  if (device_.write(s.buffer) != plat::WaveResult::Ok) {
    s.buffer.done = true;  // a device that refuses plays nothing; nothing waits for it
    return;
  }
  written_ += s.data.size();
}

// Blocks until a slot is free and the earlier sound has nearly played, so the caller is paced by
// the device.
void wave_output::play_sound_chunk(std::uint32_t stream, std::vector<std::uint8_t> pcm) {
  device_.update();
  const bool stream_playing = busy(0) || busy(1);
  // A stream is starting under an effect that has the device to itself: the unplayed rest is taken
  // back so that it can be mixed into this chunk instead of delaying it.
  if (!stream_playing && effect_.active && effect_.alone) take_back_alone_effect();
  int use = playing_ < 0 ? 0 : 1 - playing_;
  if (!stream_playing) use = 0;
  while (busy(use)) wait_once();
  slot& target = slots_[use];
  target.data = std::move(pcm);
  // An effect longer than the chunk continues in the next one, from the count of bytes handed out.
  if (effect_.active && !effect_.alone) mix_effect_into(target, use);
  // Keep about one block ahead: write once the earlier sound has nearly played.
  while ((busy(0) || busy(1)) && written_ > device_.position_bytes() + kWriteAhead) wait_once();
  write_slot(use);
  target.owner = stream;
  stream_bytes_written_ += target.data.size();
  playing_ = use;
}

// Stream 0 asks about any stream; another number matches only slots it still owns.
bool wave_output::stream_sound_queued(std::uint32_t stream) {
  service_slots();
  for (int i = 0; i < 2; ++i)
    if (busy(i) && (stream == 0 || slots_[i].owner == stream)) return true;
  return false;
}

// The queued sound plays on; it merely stops counting as this stream's.
void wave_output::release_stream(std::uint32_t stream) {
  for (int i = 0; i < 2; ++i)
    if (slots_[i].owner == stream) slots_[i].owner = 0;
}

// Polled rather than called back: slot owners and the effect's end are only brought up to date
// here, so other methods call this before they judge either.
int wave_output::service_slots() {
  device_.update();
  for (int i = 0; i < 2; ++i)
    if (!busy(i)) slots_[i].owner = 0;
  if (!busy(0) && !busy(1)) playing_ = -1;
  if (effect_.active) {
    // An effect on its own ends with its slot. One carried by streams moves to its own slot if
    // they run dry before it is all handed out; otherwise it ends with the last slot that holds a
    // part of it.
    if (effect_.alone) {
      if (!busy(kEffectSlot)) finish_effect();
    } else if (effect_.handed < effect_.record.size()) {
      if (!busy(0) && !busy(1)) play_effect_alone();  // no stream sound left to carry it
    } else if (effect_.last_slot < 0 || !busy(effect_.last_slot)) {
      finish_effect();
    }
  }
  return effect_.active ? 1 : 0;
}

void wave_output::play_effect_alone() {
  if (!busy(0) && !busy(1) && !busy(kEffectSlot)) {
    // The device has played everything written: it counts on from here.
    written_ = std::max<std::uint64_t>(written_, device_.position_bytes());
  }
  slot& s = slots_[kEffectSlot];
  // Only the part not yet handed out is copied, and the count then jumps to the end so that no
  // stream chunk mixes it again.
  s.data.assign(effect_.record.begin() + static_cast<std::ptrdiff_t>(effect_.handed), effect_.record.end());
  effect_.alone = true;
  effect_.alone_start = effect_.handed;
  effect_.alone_base = written_;
  effect_.handed = effect_.record.size();
  effect_.last_slot = kEffectSlot;
  write_slot(kEffectSlot);
}

void wave_output::take_back_alone_effect() {
  // The position must be read before the reset. With a start of 100, a base of 5000 and a position
  // of 5300, 300 bytes have played and the effect resumes at 400.
  const std::uint64_t position = device_.position_bytes();
  const std::uint64_t played = position > effect_.alone_base ? position - effect_.alone_base : 0;
  const std::size_t unplayed_from =
      effect_.alone_start +
      static_cast<std::size_t>(std::min<std::uint64_t>(played, effect_.record.size() - effect_.alone_start));
  device_.reset();
  written_ = 0;
  effect_.alone = false;
  effect_.handed = unplayed_from;
  effect_.last_slot = -1;
}

void wave_output::mix_effect_into(slot& target, int index) {
  const auto rest = std::span(effect_.record).subspan(effect_.handed);
  const std::size_t count = std::min(rest.size(), target.data.size());
  mix_bytes(target.data, rest.first(count));
  effect_.handed += count;
  effect_.last_slot = index;
}

// The record grows with silence when the newcomer outlasts the rest, since mixing stops at the
// shorter span: 1000 bytes with 600 handed out and 700 arriving become 1300.
void wave_output::mix_into_record(std::span<const std::uint8_t> bytes) {
  if (effect_.record.size() - effect_.handed < bytes.size())
    effect_.record.resize(effect_.handed + bytes.size(), kSilence);
  mix_bytes(std::span(effect_.record).subspan(effect_.handed), bytes);
}

void wave_output::play_wave_block(std::shared_ptr<const sound_block> block, std::uint16_t flags) {
  if (!block || !device_.is_open()) return;
  const std::uint32_t now = clock_.now_ms();
  if ((flags & kNotAwaited) == 0) {
    const std::uint32_t end = now + static_cast<std::uint32_t>(block->bytes.size() / kBytesPerMs);
    // Of overlapping awaited effects the later end is kept.
    if (!sound_end_ || plat::time_reached(end, *sound_end_)) sound_end_ = end;
  }
  // Clears an effect that has just finished, so that the new one does not join it.
  service_slots();
  if (effect_.active) {
    // A second effect joins the running one where it has got to.
    const bool was_alone = effect_.alone;
    if (was_alone) take_back_alone_effect();
    // Under a stream, the newcomer is heard from the next part handed out; chunks already queued
    // are not rewritten.
    mix_into_record(block->bytes);
    if (was_alone) play_effect_alone();
    return;
  }
  effect_ = effect{};
  // A copy, because later effects are mixed into the record while the block itself stays
  // unchanged.
  effect_.record = block->bytes;
  effect_.source = std::move(block);
  effect_.active = true;
  if (!busy(0) && !busy(1))
    play_effect_alone();
  else
    remix_queued_stream_sound();
}

// Lets a new effect start at once instead of after the queued chunks: their unplayed parts are
// taken back, mixed with it and written again.
void wave_output::remix_queued_stream_sound() {
  const std::uint64_t position = device_.position_bytes();
  std::vector<int> queued;
  for (int i = 0; i < 2; ++i)
    if (busy(i)) queued.push_back(i);
  // Slot numbers do not tell age, as the two alternate; the lower base plays first and must
  // receive the effect's beginning.
  std::sort(queued.begin(), queued.end(), [&](int a, int b) { return slots_[a].base < slots_[b].base; });
  for (const int i : queued) {
    slot& s = slots_[i];
    // A slot based at 4000 loses its first 500 bytes when the position is 4500.
    const std::uint64_t played = position > s.base ? position - s.base : 0;
    s.data.erase(s.data.begin(), s.data.begin() + static_cast<std::ptrdiff_t>(
                                                      std::min<std::uint64_t>(played, s.data.size())));
  }
  device_.reset();
  written_ = 0;
  for (const int i : queued) {
    mix_effect_into(slots_[i], i);
    write_slot(i);
    // Ends on the newest slot, so the next chunk takes the other one.
    playing_ = i;
  }
}

void wave_output::finish_effect() {
  effect_ = effect{};
}

// Tells whether an awaited effect is out of the way; stream sound does not count. An effect still
// sounding past the recorded end time, such as one not awaited, holds nobody up.
bool wave_output::streams_done() {
  service_slots();
  if (!effect_.active) return true;
  if (!sound_end_) return true;
  if (plat::time_reached(clock_.now_ms(), *sound_end_)) {
    sound_end_.reset();
    return true;
  }
  return false;
}

// Drops streams and effect together and forgets the awaited end, so a later effect need not wait
// for sound that was cut off.
void wave_output::stop_audio() {
  if (device_.is_open()) device_.reset();
  written_ = 0;
  playing_ = -1;
  for (slot& s : slots_) s.owner = 0;
  finish_effect();
  sound_end_.reset();
}

}  // namespace pebbrin
