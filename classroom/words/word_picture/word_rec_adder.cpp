/*
 * Works through lists of raw pointers that the scene hands over before it activates the thread.
 * Body sleeps between pieces and empties the lists whether it finishes or is broken off. The
 * pieces are never deleted here.
 */
#include "classroom/words/word_picture/word_rec_adder.h"

#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/sound/button_sound.h"
#include "classroom/words/word_picture/word_picture_object.h"
#include "classroom/words/word_picture/word_tile.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_molecule.h"

WordRecAdder::WordRecAdder(MMMolecule* scene) : MMStackThread("WordRec Adder"), scene_(scene) {
  stackWords = 2048;
  SetPriority(kPriority);
}

void WordRecAdder::SetPictures(std::vector<DragItem*> slots, std::vector<MMArtistApplicator*> pictures,
                               std::vector<WordPicture*> wordPictures) {
  // The three lists are parallel: the same index means the same board place.
  slots_ = std::move(slots);
  pictures_ = std::move(pictures);
  wordPictures_ = std::move(wordPictures);
}

void WordRecAdder::SetTiles(std::vector<WordTile*> tiles) {
  tiles_ = std::move(tiles);
}

void WordRecAdder::SetPauses(std::int32_t pictureMs, std::int32_t tileMs, std::uint16_t pictureSound,
                             std::uint16_t tileSound) {
  picturePause_ = pictureMs;
  tilePause_ = tileMs;
  pictureSound_ = pictureSound;
  tileSound_ = tileSound;
}

void WordRecAdder::FreeArrays() {
  slots_.clear();
  pictures_.clear();
  wordPictures_.clear();
  tiles_.clear();
}

void WordRecAdder::Body() {
  const auto pause = [this](std::int32_t ms) {
    // Sleep answering 0 ends the run: the lists are emptied, and the false result makes Body
    // return at once.
    if (Sleep(ms) != 0) return true;
    FreeArrays();
    return false;
  };
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    DragItem* slot = i < slots_.size() ? slots_[i] : nullptr;
    WordPicture* word = i < wordPictures_.size() ? wordPictures_[i] : nullptr;
    // An incomplete place is passed over without a pause, so it causes no gap in the rhythm.
    if (slot == nullptr || pictures_[i] == nullptr || word == nullptr) continue;
    scene_->Add(slot);
    if (!pause(kSlotPauseMs)) return;
    scene_->Add(pictures_[i]);
    scene_->Add(word);
    PlayButtonSound(pictureSound_);
    if (!pause(picturePause_)) return;
  }
  for (WordTile* tile : tiles_) {
    // A null entry costs neither a sound nor a pause.
    if (tile == nullptr) continue;
    scene_->Add(tile);
    PlayButtonSound(tileSound_);
    if (!pause(tilePause_)) return;
  }
  // Nothing can be picked up before the last tile is there.
  for (WordTile* tile : tiles_)
    if (tile != nullptr) tile->SetEnabled(1);
  FreeArrays();
}
