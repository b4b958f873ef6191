// The carried-items bar: five spots along the bottom of every location scene.
#include "adventure/story/items_bar.h"

#include <algorithm>
#include <array>

#include "adventure/game.h"
#include "adventure/media/media_texts.h"
#include "adventure/texts.h"
#include "adventure/world/zones.h"

namespace vorrit {

namespace {

constexpr std::array<plat::Point, kBarSpots> kSpotPositions{
    {{10, 402}, {106, 402}, {205, 402}, {299, 408}, {398, 407}}};
constexpr const char* kItemFolder = "tsl400\\";

}  // namespace

plat::Point SpotPosition(int spot) {
  return spot >= 0 && spot < kBarSpots ? kSpotPositions[static_cast<std::size_t>(spot)] : plat::Point{};
}
// Plain items use their own number, while pieces use shifted ones: piece 3 of collection B is
// item23.zav and piece 3 of collection A is item33.zav.
std::string ItemPicture(int k) {
  return "item" + std::to_string(k) + ".zav";
}
std::string PiecePictureB(int i) {
  return ItemPicture(20 + i);
}
std::string PiecePictureA(int i) {
  return ItemPicture(30 + i);
}

// A full bar is reported, yet 0 is still returned, so the caller goes on with spot 0 and replaces
// what it holds.
int Game::MenuBarFreeSpot() {
  for (int spot = 0; spot < kBarSpots; ++spot) {
    if (story_.spots[static_cast<std::size_t>(spot)] == -1) return spot;
  }
  ShowError(kNoFreeSpot);
  return 0;
}

// Asking for -1 finds the first empty spot, because that is how empty spots are marked.
int Game::FindItemSpot(int item) const {
  for (int spot = 0; spot < kBarSpots; ++spot) {
    if (story_.spots[static_cast<std::size_t>(spot)] == item) return spot;
  }
  return -1;
}

// The result -1 means either an empty spot or a zone outside the bar; callers can't tell the two
// apart.
int Game::ItemInSpot(int zone) const {
  if (zone < kFirstBarZone || zone > kLastBarZone) return -1;
  return story_.spots[static_cast<std::size_t>(zone - kFirstBarZone)];
}

// An item's still picture at a spot, into the back buffer and the background.
void Game::DrawBarPicture(const std::string& name, int spot) {
  ClipRecord& staging = scene_.spare[1];
  // The record belongs to the scene and is reused, so it is reset to keep earlier values out of
  // this draw.
  staging = {};
  staging.name = name;
  staging.x = static_cast<std::int16_t>(SpotPosition(spot).x);
  staging.y = static_cast<std::int16_t>(SpotPosition(spot).y);
  // The drawing goes by the scene's folder, so that is switched to the item folder and put back
  // afterwards; otherwise later reads for the scene would look in the wrong place.
  const std::string folder = scene_folder_;
  scene_folder_ = kItemFolder;
  bool drawn = false;
  for (auto* target : {&back_buffer_, &background_}) {
    staging.draw_state = 2;
    // The call stands before the || so that the second target is drawn even when the first
    // succeeded. The result is false only if both draws failed.
    drawn = DrawZavFrame(staging, *target) || drawn;
  }
  scene_folder_ = folder;
  // Told as a clip is, but once: the bar is drawn again in every scene.
  const std::string path = kItemFolder + name;
  if (!drawn && std::ranges::find(told_bar_pictures_, path) == told_bar_pictures_.end()) {
    told_bar_pictures_.push_back(path);
    ShowError(CannotOpen(path));
  }
}

// The item a spot held is taken away, once one pixel to the left and once in place, from both pictures.
void Game::EraseBarItem(int spot) {
  // The spot must be 0 to 4, as it is not checked here. The picture is found from what the spot
  // still holds, so this has to run before the spot is overwritten.
  const int held = story_.spots[static_cast<std::size_t>(spot)];
  if (held < 0) return;
  ClipRecord staging;
  staging.name = ItemPicture(held);
  staging.draw_state = 2;
  staging.y = static_cast<std::int16_t>(SpotPosition(spot).y);
  const std::string folder = scene_folder_;
  scene_folder_ = kItemFolder;
  for (const int dx : {-1, 0}) {
    staging.x = static_cast<std::int16_t>(SpotPosition(spot).x + dx);
    EraseZavSprite(staging, back_buffer_);
    EraseZavSprite(staging, background_);
  }
  scene_folder_ = folder;
}

// Kind 0 puts a plain item in a spot, with spot -1 meaning the first free one and item -1 emptying
// it. Kind 1 adds a piece of collection B and any other kind a piece of collection A; then item is
// the piece number and the spot passed in is ignored. Only pieces are recorded in the progress
// here: for a plain item the caller sets the value itself.
void Game::SetItemSpot(int spot, int item, bool redraw, int kind) {
  if (kind == 0) {
    if (spot == -1) spot = MenuBarFreeSpot();
    if (spot < 0 || spot >= kBarSpots) return;
    EraseBarItem(spot);
    if (item != -1) DrawBarPicture(ItemPicture(item), spot);
    story_.spots[static_cast<std::size_t>(spot)] = static_cast<std::int16_t>(item);
  } else {
    if (item < 0 || item > 4) return;
    const bool b = kind == 1;
    const int id = b ? kCollectionBId : kCollectionAId;
    // All pieces of a collection share one spot, so each new piece is drawn over those already
    // there without erasing them.
    spot = FindItemSpot(id);
    if (spot < 0) spot = MenuBarFreeSpot();
    progress_.SetByte((b ? ProgressRecord::kCollectionB : ProgressRecord::kCollectionA) + item, 1);
    story_.spots[static_cast<std::size_t>(spot)] = static_cast<std::int16_t>(id);
    DrawBarPicture(b ? PiecePictureB(item) : PiecePictureA(item), spot);
  }
  if (redraw) BlitAll();
}

void Game::ShowItemsBar() {
  // Emptying the spots first means SetItemSpot finds nothing to erase, and the bar is drawn onto
  // whatever both pictures already show. Spots are then handed out in a fixed order: collection B,
  // collection A, plain items by number. With pieces of B only and items 0 and 3 at 1, the spots
  // hold 15, 0, 3, -1, -1. Nothing is blitted here; that is left to the caller.
  story_.spots.fill(-1);
  if (progress_.CountB() > 0 && progress_.Item(14) != 1) {
    for (int i = 0; i < 5; ++i)
      if (progress_.Byte(ProgressRecord::kCollectionB + i) != 0) SetItemSpot(-1, i, false, 1);
  }
  if (progress_.CountA() > 0 && progress_.Item(kCollectionAId) == 0) {
    for (int i = 0; i < 5; ++i)
      if (progress_.Byte(ProgressRecord::kCollectionA + i) != 0) SetItemSpot(-1, i, false, 2);
  }
  for (int k = 0; k < ProgressRecord::kItems; ++k)
    if (progress_.Item(k) == 1) SetItemSpot(-1, k, false, 0);
}

}  // namespace vorrit
