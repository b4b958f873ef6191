// A modal message over the whole screen, made from a message record: a picture, an optional spoken line, a
// text of up to two lines and its buttons. A button press takes the message away and hands the button's event
// code and value to the target.
//
// Message record (10-byte rows): tag 0 picture, 1 its position, 2 optional sound, 3 text rectangle, 4 one
// button record per row. Button records: the toggle control's rows, tag 9 event code, tag 10 event value.
#pragma once

#include <cstdint>
#include <string>

#include "classroom/shell/events/event_command.h"
#include "framework/scene/mm_container_molecule.h"

class MMFont;
class MMSoundChannel;

class MessageOverlay : public MMInputBoxContainerMolecule, public EventTarget {
 public:
  // The title's messages.
  static constexpr std::uint16_t kQuitRecord = 1018;
  static constexpr std::uint16_t kHubQuitRecord = 1014;
  static constexpr std::uint16_t kPrintFailureRecord = 1016;
  // A text number of 1 shows no text.
  static constexpr std::uint16_t kNoText = 1;

  // `detail`, when given, follows the text in smaller letters: where a failure happened and why.
  MessageOverlay(EventTarget* target, std::uint16_t record, MMMolecule* owner, std::uint16_t textNumber,
                 std::int16_t layer, std::string detail = {});

  void Enter() override;
  void Exit() override;
  // Whatever the code: the message goes (on the next task pass), then the event goes on to the target. Only
  // the first press counts; a second one before the message is gone is ignored.
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  bool IsClosing() const { return closing_; }
  std::uint16_t TextNumber() const { return textNumber_; }
  MMSoundChannel* Channel() const { return channel_; }

 private:
  EventTarget* target_;
  MMMolecule* owner_;
  std::uint16_t record_;
  std::uint16_t textNumber_;
  std::string detail_;
  MMFont* font_ = nullptr;
  MMFont* detailFont_ = nullptr;
  MMSoundChannel* channel_ = nullptr;
  bool closing_ = false;
};

// Lays message 1016 with the text for a print result over `owner` (layer 10000), its buttons' events going to
// `target`, with where the pages were to go and why they could not be kept when the printer said so; nothing
// for results that need no message. 1 when a message was shown.
int ShowPrintFailureMessage(int result, EventTarget* target, MMMolecule* owner);
