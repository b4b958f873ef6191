// Single frames of clips as still pictures: objects at rest, the last frame a clip leaves, and erasing them.
#include "adventure/game.h"

namespace vorrit {

// Hands the clip back beside the frame because the frame's packed bytes are a view into the clip's
// data, so the clip must outlive its use.
bool Game::ReadRecordFrame(const ClipRecord& record, bool last, ZavFrame& frame,
                           std::optional<ZavClip>& clip) {
  clip = OpenClip(ClipPath(record.name));
  if (!clip) return false;
  const std::optional<std::size_t> position =
      last ? clip->LastFramePosition() : clip->FramePosition(record.still_frame);
  return position && clip->FrameAt(*position, frame) == ZavFrameError::None && frame.header.has_picture();
}

bool Game::DrawZavFrame(ClipRecord& record, std::span<std::uint8_t> target) {
  bool last = false;
  // States 4 and 2 draw on each call, 4 the clip's last frame and 2 the record's still frame.
  // States 6 and 1 skip one call, then become 4 and 2. State 5 draws the still frame once and
  // becomes 4. The change stays even when reading the frame fails.
  switch (record.draw_state) {
    case 4:
      last = true;
      break;
    case 6:
      record.draw_state = 4;
      return false;
    case 5:
      record.draw_state = 4;
      break;
    case 1:
      record.draw_state = 2;
      return false;
    case 2:
      break;
    default:
      return false;
  }
  ZavFrame frame;
  std::optional<ZavClip> clip;
  if (!ReadRecordFrame(record, last, frame, clip)) return false;
  BlitScreenRect(DrawFrame(frame, record, target, BlitMode::Draw));
  return true;
}

bool Game::EraseZavSprite(const ClipRecord& record, std::span<std::uint8_t> target) {
  if (record.draw_state == 0 || target.size() != kScreenBytes) return false;
  ZavFrame frame;
  std::optional<ZavClip> clip;
  if (!ReadRecordFrame(record, false, frame, clip)) return false;
  // Erasing takes two passes: the sprite's opaque pixels are set to 0, then each 0 in the
  // rectangle is filled from the clean background. Pixels that were already 0 are refilled too,
  // and the clipping keeps the index inside the picture.
  const plat::Rect r = ClipToScreen(DrawFrame(frame, record, target, BlitMode::Erase));
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + x;
      if (target[at] == 0) target[at] = clean_background_[at];
    }
  }
  return true;
}

std::optional<ZavFrameHeader> Game::DecodeZavFrame(const ClipRecord& record,
                                                   std::vector<std::uint8_t>& pixels) {
  ZavFrame frame;
  std::optional<ZavClip> clip;
  if (!ReadRecordFrame(record, false, frame, clip)) return std::nullopt;
  // The buffer is zeroed first, so pixels that short packed data never reaches stay 0. Rows keep
  // their stored order, bottom row first.
  pixels.assign(std::size_t{frame.header.width} * frame.header.height, 0);
  UnpackZavPixels(frame.packed, pixels);
  return frame.header;
}

void Game::DrawRecordsIntoBackground() {
  for (ClipRecord& record : scene_.objects)
    if (!record.name.empty()) DrawZavFrame(record, background_);
  for (ClipRecord& record : scene_.commands)
    if (!record.name.empty()) DrawZavFrame(record, background_);
}

}  // namespace vorrit
