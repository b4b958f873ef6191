// Scene decorations: clips read once into memory and shown frame after frame for as long as the scene lasts.
#include "adventure/game.h"
#include "adventure/media/media_texts.h"
#include "platform/screen/fonts.h"
#include "platform/screen/raster.h"

namespace vorrit {

// The message a looping clip leaves on the screen when it cannot be read: written onto the window's top-left
// corner, as the title has no box for it.
void Game::DrawWindowText(const std::string& text) {
  const auto font = plat::Font::open({"System", 16, 700, false, false});
  if (!font || back_buffer_.size() != kScreenBytes) return;
  const plat::Surface8 surface{back_buffer_.data(), kScreenWidth, kScreenHeight, kScreenWidth};
  const int width =
      font->draw(surface, {0, 0, kScreenWidth, kScreenHeight}, {10, 10 + font->metrics().ascent}, 0, text);
  BlitScreenRect({10, 10, 10 + width, 10 + font->metrics().height});
}

bool Game::LoadLoopingClip(int channel, const ClipRecord& record) {
  if (channel < 0 || channel >= kChannels) return false;
  ClipChannel& c = channels_[static_cast<std::size_t>(channel)];
  ClipRecord& playing = scene_.channel_records[static_cast<std::size_t>(channel)];
  playing = record;
  c.rect = kNothingDrawn;
  const std::string path = scene_folder_ + record.name;
  auto clip = OpenClip(path);
  // The loop starts at the frame the record names, which must be one of the clip's.
  const std::optional<std::size_t> start = clip ? clip->FramePosition(record.frame) : std::nullopt;
  ZavFrame first;
  if (!start || clip->FrameAt(*start, first) != ZavFrameError::None) {
    DrawWindowText(CannotOpen(path));
    return false;
  }
  scene_.channel_frame_counts[static_cast<std::size_t>(channel)] =
      static_cast<std::uint16_t>(clip->frame_count());
  c.clip = std::move(clip);
  c.start_frame = record.frame;
  c.loop_start = c.position = *start;
  c.erase = false;
  c.state = kChannelLooping;
  return true;
}

void Game::StepLoopingClip(int channel) {
  if (movie_playing_ || channel < 0 || channel >= kChannels) return;
  ClipChannel& c = channels_[static_cast<std::size_t>(channel)];
  if (c.state != kChannelLooping || !c.clip) return;
  ClipRecord& playing = scene_.channel_records[static_cast<std::size_t>(channel)];
  ZavFrame frame;
  ++playing.frame;
  // Past the last frame (or at a frame that cannot be read) the loop goes back to where it started.
  if (playing.frame > c.clip->frame_count() || c.clip->FrameAt(c.position, frame) != ZavFrameError::None) {
    c.position = c.loop_start;
    playing.frame = static_cast<std::uint16_t>(c.start_frame + 1);
    if (c.clip->FrameAt(c.position, frame) != ZavFrameError::None) {
      StopChannel(channel);
      return;
    }
  }
  CopyRect(clean_background_, back_buffer_, c.rect);
  CopyRect(clean_background_, background_, c.rect);
  plat::Rect drawn{};
  if (frame.header.has_picture()) {
    drawn = DrawFrame(frame, playing, back_buffer_, BlitMode::Draw);
    DrawFrame(frame, playing, background_, BlitMode::Draw);
  }
  BlitScreenRect(UnionRect(c.rect, drawn));
  c.rect = drawn;
  c.position = frame.next;
}

// Every object marked 2 and every command marked 4 loops on the highest free channel, while one is free.
void Game::StartLoopingClips() {
  auto start = [this](const ClipRecord& record) {
    const int channel = LastFreeChannel();
    if (channel < 0) return;
    if (LoadLoopingClip(channel, record)) StepLoopingClip(channel);
  };
  for (const ClipRecord& record : scene_.objects)
    if (record.loop_marker == 2) start(record);
  for (const ClipRecord& record : scene_.commands)
    if (record.loop_marker == 4) start(record);
}

}  // namespace vorrit
