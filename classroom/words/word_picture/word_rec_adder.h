// Brings a problem's pieces onto the board one at a time: each picture over its drop slot, then the tiles,
// and only then lets the tiles be picked up.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/tasks/mm_stack_thread.h"

class DragItem;
class MMArtistApplicator;
class MMMolecule;
class WordPicture;
class WordTile;

class WordRecAdder : public MMStackThread {
 public:
  static constexpr std::int16_t kPriority = 400;
  static constexpr std::int32_t kSlotPauseMs = 500;

  explicit WordRecAdder(MMMolecule* scene);
  void Body() override;

  // One picture entry per picture place: its slot, picture and word picture (null where the place is unused).
  void SetPictures(std::vector<DragItem*> slots, std::vector<MMArtistApplicator*> pictures,
                   std::vector<WordPicture*> wordPictures);
  void SetTiles(std::vector<WordTile*> tiles);
  void SetPauses(std::int32_t pictureMs, std::int32_t tileMs, std::uint16_t pictureSound,
                 std::uint16_t tileSound);
  // Drops the arrays (the pieces stay with the scene).
  void FreeArrays();
  bool HasWork() const { return !pictures_.empty() || !tiles_.empty(); }

 private:
  MMMolecule* scene_;
  std::vector<DragItem*> slots_;
  std::vector<MMArtistApplicator*> pictures_;
  std::vector<WordPicture*> wordPictures_;
  std::vector<WordTile*> tiles_;
  std::int32_t picturePause_ = 0;
  std::int32_t tilePause_ = 0;
  std::uint16_t pictureSound_ = 0xFFFF;
  std::uint16_t tileSound_ = 0xFFFF;
};
