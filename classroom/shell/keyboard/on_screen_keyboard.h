// A keyboard drawn on the screen for children who type by clicking. Its keys, their places, pictures and
// characters come from script records; a pressed key posts event 44 with its character to one target, which
// decides what the key means.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/events/event_command.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMArtistApplicator;
class MMFont;
class MMPictureArtist;
class MMStringArtist;
class SimpleClickHandler;

class OnScreenKey : public MMObject {
 public:
  // Takes the command; the font belongs to the keyboard.
  OnScreenKey(const MMPicture& picture, std::uint8_t code, MMPoint topLeft, std::int16_t layer,
              MMCommand* command, MMFont* font);
  ~OnScreenKey() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The one-character label of a code: printable ASCII stands for itself, anything else shows a blank.
  static char LabelCharacter(std::uint8_t code);

  std::uint8_t Code() const { return code_; }
  MMPictureArtist* KeyCap() const { return keyCap_; }
  MMStringArtist* Label() const { return label_; }

 private:
  std::uint8_t code_;
  MMPictureArtist* keyCap_;
  MMStringArtist* label_;
  SimpleClickHandler* handler_;
};

class OnScreenKeyboard : public MMObject {
 public:
  static constexpr std::uint8_t kKeyEvent = 44;
  static constexpr std::int16_t kLabelColour = 11;

  // Builds every key at once; the target must outlive the keyboard.
  OnScreenKeyboard(std::uint16_t record, EventTarget* target);
  ~OnScreenKeyboard() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The value a key's press carries: its code as a signed byte widened to 16 bits.
  static std::int16_t EventValue(std::uint8_t code) { return static_cast<std::int8_t>(code); }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int KeyCount(int row) const;
  // Null for a row or key the keyboard does not have.
  OnScreenKey* Key(int row, int index) const;
  MMArtistApplicator* Background() const { return background_; }
  MMFont* Font() const { return font_; }

 private:
  std::uint16_t record_;
  std::vector<std::vector<OnScreenKey*>> rows_;
  MMArtistApplicator* background_ = nullptr;
  MMFont* font_ = nullptr;
};
