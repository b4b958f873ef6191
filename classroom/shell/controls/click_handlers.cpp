/*
 * Turns pointer events into commands. A handler hit-tests its artist and, when the press or
 * release counts, calls Fire, which starts the click sound and then lets the base class post the
 * command. The rollover handler also reports enter, leave and click to its owner. The push handler
 * needs two events, a press inside and a later release, and returns 1 while it follows that press;
 * the others return 0 even after firing.
 */
#include "classroom/shell/controls/click_handlers.h"

#include "classroom/shell/app/title_globals.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"

MMCursor* StandardCursor() {
  return MMTheCursorManager != nullptr ? MMTheCursorManager->defaultCursor : nullptr;
}

ClickHandler::ClickHandler(MMCommand* command, std::uint16_t clickSound, MMCursor* cursor)
    : MMInteractor(command, cursor), clickSound_(clickSound) {}

void ClickHandler::Fire() {
  // A muted handler, the id 0xFFFF or a missing button channel skips the sound only; the command
  // is still posted.
  if (soundEnabled_ != 0 && clickSound_ != kNoSound && ButtonChannel != nullptr)
    ButtonChannel->Play(MMSoundHandle(clickSound_), 0);
  MMInteractor::Fire();
}

int ClickHandler::Inside(MMArtist* artist, const MMInputEvent& event) {
  return artist != nullptr && artist->HitTestGlobal({event.x, event.y}) != 0 ? 1 : 0;
}

RolloverClickHandler::RolloverClickHandler(MMCommand* command, EventTarget* owner, MMArtist* picture,
                                           std::uint16_t clickSound, MMCursor* cursor)
    : ClickHandler(command, clickSound, cursor), owner_(owner), picture_(picture) {}

void RolloverClickHandler::Tell(std::uint8_t code, std::int16_t value) {
  if (owner_ != nullptr) owner_->HandleEvent(code, value);
}

void RolloverClickHandler::Activate() {
  MMInteractor::Activate();
  if (enabled != 0) Tell(SceneEvent::kPointerEntered, -1);
}

void RolloverClickHandler::Deactivate() {
  if (enabled != 0) Tell(SceneEvent::kPointerLeft, -1);
}

int RolloverClickHandler::HandleEvent(const MMInputEvent& event) {
  if (enabled != 0 && (event.flags & kMMPressedNow) != 0 && Inside(picture_, event) != 0) {
    // The command goes out before the owner hears of the click.
    Fire();
    Tell(SceneEvent::kClicked, -1);
  }
  return 0;
}

PressClickHandler::PressClickHandler(MMCommand* command, MMArtist* picture, std::uint16_t clickSound,
                                     MMCursor* cursor)
    : ClickHandler(command, clickSound, cursor), picture_(picture) {}

int PressClickHandler::HandleEvent(const MMInputEvent& event) {
  if (enabled != 0 && (event.flags & kMMPressedNow) != 0 && Inside(picture_, event) != 0) {
    // Set before Fire, so it already reads 1 when the command is posted; nothing in this class
    // sets it back to 0.
    pressed = 1;
    Fire();
  }
  return 0;
}

SimpleClickHandler::SimpleClickHandler(MMCommand* command, MMArtist* picture, std::uint16_t clickSound,
                                       MMCursor* cursor)
    : ClickHandler(command, clickSound, cursor), picture_(picture) {}

int SimpleClickHandler::HandleEvent(const MMInputEvent& event) {
  if ((event.flags & kMMPressedNow) != 0 && Inside(picture_, event) != 0) Fire();
  return 0;
}

PushClickHandler::PushClickHandler(MMCommand* command, MMTwoStateArtist* artist, std::uint16_t clickSound,
                                   MMCursor* cursor)
    : ClickHandler(command, clickSound, cursor), artist_(artist) {}

int PushClickHandler::HandleEvent(const MMInputEvent& event) {
  const int inside = Inside(artist_, event);
  // Once a press is tracked, the picture follows the pointer: dragging out turns it off, dragging
  // back turns it on. A release outside ends the press without firing.
  if (tracking_ != 0) {
    if ((event.flags & kMMReleasedNow) != 0) {
      // The artist and tracking_ are still used after Fire, so the handler must outlive that call.
      if (inside != 0) Fire();
      artist_->SetOn(0);
      tracking_ = 0;
      return 0;
    }
    artist_->SetOn(inside);
    return 1;
  }
  if ((event.flags & kMMPressedNow) != 0 && Matches(event) != 0 && inside != 0) {
    artist_->SetOn(1);
    tracking_ = 1;
    return 1;
  }
  return 0;
}
