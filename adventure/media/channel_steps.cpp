// Clips stepped one frame per tick on the animation channels, with their sound blocks.
#include <algorithm>

#include "adventure/game.h"
#include "adventure/media/media_texts.h"
#include "adventure/texts.h"

namespace vorrit {

namespace {

constexpr std::uint32_t kAfterClipMs = 126;

}  // namespace

std::string Game::ClipPath(const std::string& name) {
  if (full_clip_path_) {
    full_clip_path_ = false;
    return name;
  }
  return scene_folder_ + name;
}

std::optional<ZavClip> Game::OpenClip(const std::string& path) {
  auto bytes = ReadDataFile(path);
  if (!bytes) return std::nullopt;
  std::string error;
  return ZavClip::Parse(std::move(*bytes), error);
}

void Game::DisableInput() {
  ShowCursor(false);
  cursor_state_ = kInputDisabled;
}

void Game::EnableInput() {
  ShowCursor(true);
  cursor_state_ = kInputEnabled;
}

void Game::BlitScreenRect(plat::Rect r) {
  r = ClipToScreen(r);
  if (r.empty()) return;
  BlitRect(r.left, r.top, r.width(), r.height(), r.left, r.top);
}

// Unpacks a frame into the first half of the decode buffer and draws it at the record's place.
plat::Rect Game::DrawFrame(const ZavFrame& frame, const ClipRecord& record, std::span<std::uint8_t> target,
                           BlitMode mode) {
  const ZavFrameHeader& h = frame.header;
  const std::span<std::uint8_t> pixels(decode_.data(), std::size_t{h.width} * h.height);
  UnpackZavPixels(frame.packed, pixels);
  return BlitKeyed(pixels, target, record.x + h.x, record.y + h.y, h.width, h.height, kTransparent, mode);
}

bool Game::StartClip(int channel, const ClipRecord& record) {
  if (channel < 0 || channel >= kChannels) return false;
  EraseZavSprite(record, background_);
  return StepChannel(channel, &record) == 1;
}

int Game::StepChannel(int channel, const ClipRecord* record) {
  if (channel < 0 || channel >= kChannels) return 0;
  ClipChannel& c = channels_[static_cast<std::size_t>(channel)];
  if (record != nullptr) {
    // A record that names no clip (a zone the scene gives nothing to show) plays nothing and is no lost file.
    if (record->name.empty()) return 0;
    ResetWaveOut();
    c.erase = false;
    const int state_before = cursor_state_;
    DisableInput();
    ClipRecord& playing = scene_.channel_records[static_cast<std::size_t>(channel)];
    playing = *record;
    c.rect = kNothingDrawn;
    const std::string path = ClipPath(record->name);
    auto clip = OpenClip(path);
    std::optional<std::size_t> first = clip ? clip->FramePosition(0) : std::nullopt;
    if (!first || clip->FrameHeadAt(*first, c.frame) != ZavFrameError::None) {
      ShowError(CannotOpen(path));
      // Nothing plays, so the player keeps the cursor.
      if (state_before == kInputEnabled) EnableInput();
      return 0;
    }
    playing.frame = 0;
    c.clip = std::move(clip);
    c.position = *first;
    scene_.channel_frame_counts[static_cast<std::size_t>(channel)] =
        static_cast<std::uint16_t>(c.clip->frame_count());
    c.state = kChannelStepping;
    idle_ticks_ = 0;

    auto block = sound_.Block(sound_.index());
    std::fill(block.begin(), block.end(), SoundBlocks::kSilence);
    if (!sound_.taken) QueueWaveBlock(SoundBlocks::kQueuedBytes, sound_.index());
    sound_.Advance();
    if (c.frame.header.has_sound() && !sound_.taken)
      std::copy(c.frame.sound.begin(), c.frame.sound.end(), sound_.Block(sound_.index()).begin());
    return 1;
  }

  if (c.state != kChannelStepping || !c.clip) return 0;
  ClipRecord& playing = scene_.channel_records[static_cast<std::size_t>(channel)];
  const ZavFrame frame = c.frame;
  if (frame.header.has_sound()) {
    if (!sound_.taken) QueueWaveBlock(SoundBlocks::kQueuedBytes, sound_.index());
    sound_.Advance();
  }
  if (c.erase) CopyRect(background_, back_buffer_, c.rect);
  // The pixels are read only now: a clip that ends inside them stops here, its sound already queued.
  if (frame.pixels_cut) {
    StopChannel(channel);
    return 2;
  }
  plat::Rect drawn{};
  if (frame.header.has_picture()) {
    c.erase = true;
    drawn = DrawFrame(frame, playing, back_buffer_, BlitMode::Draw);
  }
  BlitScreenRect(UnionRect(c.rect, drawn));
  c.rect = drawn;

  ++playing.frame;
  const bool next_read = c.clip->FrameHeadAt(frame.next, c.frame) == ZavFrameError::None;
  if (!next_read || playing.frame >= c.clip->frame_count()) {
    StopChannel(channel);
    return 2;
  }
  c.position = frame.next;
  if (c.frame.header.has_sound()) {
    if (!sound_.taken)
      std::copy(c.frame.sound.begin(), c.frame.sound.end(), sound_.Block(sound_.index()).begin());
    sound_.taken = true;
  }
  return 1;
}

void Game::StopChannel(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  ClipChannel& c = channels_[static_cast<std::size_t>(channel)];
  idle_ticks_ = 0;
  if (cursor_state_ == kInputDisabled &&
      scene_.channel_records[static_cast<std::size_t>(channel)].follow_up == 0)
    EnableInput();
  c.clip.reset();
  c.state = kChannelFree;
}

int Game::ChannelEndAction(int channel) {
  ClipRecord& record = scene_.channel_records[static_cast<std::size_t>(channel)];
  if (KeepsLastFrame(current_scene_, record.slot)) DrawZavFrame(record, background_);
  const int code = record.follow_up;
  if (code == 0) return -1;
  if (code >= 1000 && code <= 1055) return code - 1000;
  return code;
}

void Game::QueueSilence(int n) {
  for (int i = 0; i < n; ++i) {
    sound_.Advance();
    auto block = sound_.Block(sound_.index());
    std::fill(block.begin(), block.end(), SoundBlocks::kSilence);
    if (!sound_.taken) QueueWaveBlock(SoundBlocks::kQueuedBytes, sound_.index());
    sound_.Advance();
  }
}

// The tick's channel steps: each clip stepping from its file moves one frame, and a clip that ends hands on
// to what follows it; each looping clip moves one frame unless it is paused.
void Game::StepChannels() {
  sound_.taken = false;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (quitting_ || destroyed_) return;
    const int state = channels_[static_cast<std::size_t>(channel)].state;
    if (state == kChannelStepping) {
      if (StepChannel(channel, nullptr) == 2) FinishChannel(channel);
    } else if (state == kChannelLooping && !all_loopers_paused_ && channel != paused_looping_channel_) {
      StepLoopingClip(channel);
    }
  }
}

void Game::FinishChannel(int channel) {
  int zone = ChannelEndAction(channel);
  WaitMilliseconds(kAfterClipMs);
  UnprepareWaveBlock(-1);
  // A follow-up zone the story left pending takes the place of the record's own follow-up.
  if (story_.pending_follow_up != 0) zone = AfterZoneClip();
  if (zone == -1) {
    EnableInput();
    return;
  }
  HandleZoneClick(zone);
}

}  // namespace vorrit
