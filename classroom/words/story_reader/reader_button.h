// The read button: a two-picture button that shows its pressed picture while pressed inside and posts its
// command on a release inside. Disabled, it takes no input at all.
#pragma once

#include <cstdint>

#include "framework/scene/mm_interactor.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMTwoStateArtist;

class ReaderButtonInteractor : public MMInteractor {
 public:
  ReaderButtonInteractor(MMTwoStateArtist* artist, MMCommand* command);
  int HandleEvent(const MMInputEvent& event) override;
  bool disabled = true;
  bool pressed = false;

 private:
  MMTwoStateArtist* artist_;
};

class ReaderButton : public MMObject {
 public:
  ReaderButton(std::uint16_t released, std::uint16_t pressedPicture, MMPoint position, std::int16_t layer,
               MMCommand* command);
  ~ReaderButton() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void SetEnabled(bool enabled);
  bool Enabled() const { return !interactor_->disabled; }
  MMTwoStateArtist* Artist() const { return artist_; }

 private:
  MMTwoStateArtist* artist_;
  ReaderButtonInteractor* interactor_;
};
