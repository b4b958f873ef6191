#pragma once

#include <cstdint>
#include <vector>

#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"

class MMCommand;
class MMPictureArtist;
class SimpleClickHandler;

// Up to five pictures (tag-2 rows) at one place, one shown at a time; a press posts the command.
class PictureSwitch : public MMObject {
 public:
  static constexpr int kMaxPictures = 5;
  PictureSwitch(std::uint16_t record, MMCommand* command);
  ~PictureSwitch() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // An index outside the pictures shows picture 0.
  void SetState(int index);
  // The next picture, after the last the first.
  void Advance();
  int State() const { return state_; }
  int Count() const { return static_cast<int>(pictures_.size()); }
  MMPictureArtist* Artist() const { return artist_; }

 private:
  std::vector<MMPicture> pictures_;
  MMPictureArtist* artist_;
  SimpleClickHandler* handler_;
  int state_ = 0;
};
