// The typed name of the sign-in scene: at most 12 characters, letters (those of code page 1252 too) and
// digits and inner blanks, kept in upper case; every key is told to the scene first (event 57) and answered
// with the key or the wrong sound.
#pragma once

#include <cstdint>

#include "classroom/shell/controls/click_handlers.h"
#include "framework/text/mm_text_entry.h"

class EventTarget;

class PlayerNameEntry : public MMTextEntry, public Switchable {
 public:
  static constexpr std::int16_t kMaxLength = 12;
  static constexpr std::uint8_t kKeyEvent = 57;
  // The value of a second event 57, told once a letter was taken.
  static constexpr std::int16_t kTypedTaken = 1;

  PlayerNameEntry(EventTarget* scene, MMPoint position, std::int16_t width, std::uint16_t colour,
                  std::int16_t caretColour, MMFont* font);
  // 1 when taken.
  int HandleChar(std::uint16_t code) override;

 private:
  EventTarget* scene_;
};
