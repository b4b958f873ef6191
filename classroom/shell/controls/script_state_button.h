// A two-picture button from a script record (0 off picture, 5 on picture, 1 position, 2 layer, 7 optional
// click sound): shows the on picture while pressed and fires on a release inside. The home button of every
// scene is one.
#pragma once

#include <cstdint>

#include "framework/scene/mm_object.h"

class MMCommand;
class MMTwoStateArtist;
class PushClickHandler;

class ScriptStateButton : public MMObject {
 public:
  // Takes the command.
  ScriptStateButton(std::uint16_t record, MMCommand* command);
  ~ScriptStateButton() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMTwoStateArtist* Artist() const { return artist_; }
  PushClickHandler* Handler() const { return handler_; }

 private:
  MMTwoStateArtist* artist_;
  PushClickHandler* handler_;
};

// A picture button from a script item (0 picture, 1 position, 2 layer, 7 optional click sound) that fires on
// a press inside.
class SimpleClickHandler;
class MMPictureArtist;
class ScriptButton : public MMObject {
 public:
  ScriptButton(std::uint16_t record, MMCommand* command);
  ~ScriptButton() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMPictureArtist* Artist() const { return artist_; }

 private:
  MMPictureArtist* artist_;
  SimpleClickHandler* handler_;
};

// The click sound of a control record: row 7 when present, else the title's click sound.
std::uint16_t RecordClickSound(std::uint16_t record);
