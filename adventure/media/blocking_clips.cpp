// Clips played to their end in one go, a frame every 124 ms.
#include <algorithm>

#include "adventure/game.h"
#include "adventure/media/media_texts.h"

namespace vorrit {

namespace {

constexpr std::uint32_t kFrameMs = 124;

}  // namespace

bool Game::SkipKeyTaken() {
  plat::Events& events = platform_.events();
  const std::optional<plat::Event> key = events.take(plat::kKeyEvents);
  if (!key) return false;
  // The key is spent on the skip: the characters its press typed (which arrive with it, stamped with its
  // press time) go with it, rather than reach the scene after the clip.
  if (key->type == plat::EventType::KeyDown) {
    while (const std::optional<plat::Event> typed = events.peek(plat::kKeyEvents)) {
      if (typed->type != plat::EventType::Char || typed->time_ms != key->time_ms) break;
      events.take(plat::kKeyEvents);
    }
  }
  return true;
}

int Game::PlayZav(int channel, const ClipRecord& record) {
  // With every channel busy there is nowhere to play: the player keeps the cursor.
  if (channel < 0 || channel >= kChannels) {
    EnableInput();
    return 0;
  }
  ClipChannel& c = channels_[static_cast<std::size_t>(channel)];
  plat::Clock& clock = platform_.clock();
  ShowCursor(false);
  idle_ticks_ = 0;
  ResetWaveOut();
  c.erase = false;
  DisableInput();
  ClipRecord& playing = scene_.channel_records[static_cast<std::size_t>(channel)];
  playing = record;
  c.rect = kNothingDrawn;
  const std::string path = ClipPath(record.name);
  auto clip = OpenClip(path);
  std::optional<std::size_t> first = clip ? clip->FramePosition(0) : std::nullopt;
  if (!first || clip->FrameHeadAt(*first, c.frame) != ZavFrameError::None) {
    ShowError(CannotOpen(path));
    EnableInput();
    return 0;
  }
  playing.frame = 0;
  c.clip = std::move(clip);
  scene_.channel_frame_counts[static_cast<std::size_t>(channel)] =
      static_cast<std::uint16_t>(c.clip->frame_count());
  c.state = kChannelStepping;
  if (c.frame.header.has_sound())
    std::copy(c.frame.sound.begin(), c.frame.sound.end(), sound_.Block(sound_.index()).begin());

  for (;;) {
    const std::uint32_t began = clock.now_ms();
    const ZavFrame frame = c.frame;
    if (frame.header.has_sound()) {
      QueueWaveBlock(SoundBlocks::kQueuedBytes, sound_.index());
      sound_.Advance();
    }
    if (frame.pixels_cut) break;  // the file ends inside this frame's pixels
    if (frame.header.has_picture()) {
      CopyRect(background_, back_buffer_, c.rect);
      const plat::Rect drawn = DrawFrame(frame, playing, back_buffer_, BlitMode::Draw);
      BlitScreenRect(UnionRect(c.rect, drawn));
      c.rect = drawn;
    }
    ++playing.frame;
    if (c.clip->FrameHeadAt(frame.next, c.frame) != ZavFrameError::None ||
        playing.frame >= c.clip->frame_count())
      break;
    if (c.frame.header.has_sound())
      std::copy(c.frame.sound.begin(), c.frame.sound.end(), sound_.Block(sound_.index()).begin());
    clock.wait_until(began + kFrameMs);
    if (skippable_clip_ && SkipKeyTaken()) {
      skippable_clip_ = false;
      break;
    }
  }
  skippable_clip_ = false;
  UnprepareWaveBlock(-1);
  StopChannel(channel);
  EnableInput();
  sound_.taken = false;
  idle_ticks_ = 0;
  return 1;
}

}  // namespace vorrit
