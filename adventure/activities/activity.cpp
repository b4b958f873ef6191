/*
 * Passes the activity scenes' requests on to the Game held by reference, so the buffers, records
 * and activity state touched here belong to Game and are shared by the scenes. A picture is read
 * into a sheet, cut into cells in the back buffer, and reaches the screen through Blit or BlitAll.
 * Whatever should survive a Restore has to be in the background as well, which is why Draw and
 * Erase can work on both buffers.
 */
#include "adventure/activities/activity.h"

#include <algorithm>

#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

ActivityState& Activity::state() {
  return g_.activities_;
}
Story Activity::story() {
  return Story(g_);
}

std::span<std::uint8_t> Activity::back() {
  return g_.back_buffer_;
}
std::span<std::uint8_t> Activity::background() {
  return g_.background_;
}

void Activity::Restore(int x, int y, int width, int height) {
  CopyRect(g_.background_, g_.back_buffer_, {x, y, x + width, y + height});
}

void Activity::BlitAll() {
  g_.BlitAll();
}

void Activity::Blit(int x, int y, int width, int height) {
  const plat::Rect r = ClipToScreen({x, y, x + width, y + height});
  // A rectangle wholly outside the screen clips to nothing.
  if (r.right <= r.left || r.bottom <= r.top) return;
  g_.BlitRect(r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

bool Activity::ReadSheet(const std::string& name, std::vector<std::uint8_t>& sheet) {
  sheet.assign(kScreenBytes, 0);
  return g_.ReadPcx(name, sheet, false);
}

void Activity::DrawCell(const std::vector<std::uint8_t>& sheet, int sx, int sy, int x, int y,
                        std::uint8_t key) {
  constexpr int kCellWidth = 80, kCellHeight = 60;
  // An unread sheet is empty and would be indexed out of bounds below, so only a full-screen sheet
  // is used.
  if (sheet.size() != kScreenBytes) return;
  for (int row = 0; row < kCellHeight; ++row) {
    const int from_y = sy + row, to_y = y + row;
    // Source and target are checked separately, so a cell that hangs over an edge is cut off: at y
    // = 450 only rows 0 to 29 land.
    if (from_y < 0 || from_y >= kScreenHeight || to_y < 0 || to_y >= kScreenHeight) continue;
    for (int col = 0; col < kCellWidth; ++col) {
      const int from_x = sx + col, to_x = x + col;
      if (from_x < 0 || from_x >= kScreenWidth || to_x < 0 || to_x >= kScreenWidth) continue;
      const std::uint8_t c = sheet[static_cast<std::size_t>(from_y) * kScreenWidth + from_x];
      if (c != key) g_.back_buffer_[static_cast<std::size_t>(to_y) * kScreenWidth + to_x] = c;
    }
  }
}

ClipRecord& Activity::obj(int i) {
  // Out-of-range numbers settle on the nearest record, so -1 gives object 0.
  return g_.scene_.objects[static_cast<std::size_t>(std::clamp(i, 0, kObjects - 1))];
}
ClipRecord& Activity::cmd(int i) {
  return g_.scene_.commands[static_cast<std::size_t>(std::clamp(i, 0, kCommands - 1))];
}

void Activity::Draw(ClipRecord& record, bool into_background) {
  if (into_background) g_.DrawZavFrame(record, g_.background_);
  g_.DrawZavFrame(record, g_.back_buffer_);
}

void Activity::Erase(const ClipRecord& record, bool from_background) {
  if (from_background) g_.EraseZavSprite(record, g_.background_);
  g_.EraseZavSprite(record, g_.back_buffer_);
}

void Activity::PlayToEnd(const ClipRecord& record) {
  if (record.name.empty()) return;
  g_.PlayZav(g_.FirstFreeChannel(), record);
}

bool Activity::ReadDiscFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
  auto file = g_.ReadDataFile(name);
  // On failure `bytes` keeps what the caller had in it.
  if (!file) return false;
  bytes = std::move(*file);
  return true;
}

void Activity::ShowError(const std::string& text) {
  g_.ShowError(text);
}

void Activity::SeedFromClock() {
  g_.random_.Seed(g_.platform_.clock().now_ms());
}

std::uint32_t Activity::NowMs() {
  return g_.platform_.clock().now_ms();
}

plat::Point Activity::PointerOnScreen() {
  const plat::Point p = g_.platform_.events().mouse_position();
  return {p.x - g_.screen_offset_.x, p.y - g_.screen_offset_.y};
}

std::optional<plat::Point> Activity::TakeLeftPress() {
  // Events taken before the press are lost. The answer is the event's own position, without the
  // offset that PointerOnScreen subtracts.
  while (auto event = g_.platform_.events().take(plat::kMouseEvents)) {
    if (event->type == plat::EventType::MouseDown && event->button == plat::MouseButton::Left) return event->pos;
  }
  return std::nullopt;
}

bool Activity::CloseWaiting() {
  // Peeked, not taken, so the close request stays queued for the window's own handling.
  const auto event = g_.platform_.events().peek(plat::kWindowEvents);
  return event && event->type == plat::EventType::Close;
}

int Activity::ZoneAt(plat::Point screen_point) {
  return g_.ZoneAtCursor(screen_point);
}

void Activity::ShowCursor(bool visible) {
  g_.ShowCursor(visible);
}

}  // namespace vorrit
