#include "classroom/shell/scenes/sign_in/player_name_entry.h"

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/sound/standard_sounds.h"

PlayerNameEntry::PlayerNameEntry(EventTarget* scene, MMPoint position, std::int16_t width,
                                 std::uint16_t colour, std::int16_t caretColour, MMFont* font)
    : MMTextEntry(kMaxLength, position, width, 2, colour, font, caretColour), scene_(scene) {}

int PlayerNameEntry::HandleChar(std::uint16_t code) {
  if (enabled == 0) return 0;
  if (scene_ != nullptr) scene_->HandleEvent(kKeyEvent, -1);
  if (code == MMTextEntry::kBackCommand) {
    PlayStandardSound(GetLength() > 0 ? StandardSound::kKey : StandardSound::kWrong);
    return 1;
  }
  // A letter the names hold is kept as typed (É on a keyboard that has it); the keyboard gives a letter they
  // do not hold as its plain letter.
  if (code > 0xFF || !IsListedNameCharacter(static_cast<std::uint8_t>(code), GetLength())) {
    PlayStandardSound(StandardSound::kWrong);
    return 0;
  }
  if (GetLength() < kMaxLength) {
    MMTextEntry::HandleChar(static_cast<std::uint8_t>(UpperCaseLetter(static_cast<char>(code))));
    PlayStandardSound(StandardSound::kKey);
    if (scene_ != nullptr) scene_->HandleEvent(kKeyEvent, kTypedTaken);
  } else {
    PlayStandardSound(StandardSound::kWrong);
  }
  return 1;
}
