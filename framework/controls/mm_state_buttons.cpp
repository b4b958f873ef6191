/*
 * Follows a press from the tracker to the button and shows the artist that matches the result. The
 * tracker hit-tests the press, calls Press, and on release calls Release with whether the pointer
 * is still inside. State (held or not) and value (on or off) together select the artist, and the
 * overrides of SetState and SetValue swap it in the enclosure. Radio buttons are linked in a ring,
 * which is walked to turn the others off.
 */
#include "framework/controls/mm_state_buttons.h"

#include <algorithm>

#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/tasks/mm_task.h"

int MMStateButtonTracker::HandleEvent(const MMInputEvent& event) {
  if (pressed == 0) {
    if ((event.flags & kMMPressedNow) != 0 && owner->HitTest(event) != 0) {
      owner->Press();
      pressed = 1;
    }
  } else if ((event.flags & kMMReleasedNow) != 0) {
    const bool inside = owner->HitTest(event) != 0;
    // Cleared first, so the tracker no longer counts as held during anything Release sets off.
    pressed = 0;
    owner->Release(inside);
  }
  return pressed;
}

MMStateButton::MMStateButton() : tracker(new (MMDefaultHeap) MMStateButtonTracker(this)) {}

MMStateButton::~MMStateButton() {
  delete tracker;
  delete command;
}

void MMStateButton::SetState(int s) { state = s; }

int MMStateButton::HitTest(const MMInputEvent& event) {
  MMArtist* artist = GetArtist();
  return artist != nullptr ? artist->HitTestGlobal({event.x, event.y}) : 0;
}

void MMStateButton::Press() { SetState(1); }

void MMStateButton::Release(bool inside) {
  SetState(0);
  if (inside && command != nullptr) command->Post();
}

void MMStateButton::SetCommand(MMCommand* newCommand) {
  delete command;
  command = newCommand;
}

void MMToggleButtonPart::Release(bool inside) {
  // The value flips before the base class posts the command, so the command finds the new value.
  // The picture goes from off pressed to on pressed, then to on when the state returns to 0.
  if (inside) SetValue(value == 0 ? 1 : 0);
  MMStateButton::Release(inside);
}

MMRadioButtonPart::~MMRadioButtonPart() {
  // Unlinks the button so that no neighbour keeps a pointer to it.
  if (next != this) LeaveGroup();
}

void MMRadioButtonPart::SetValue(int v) {
  const int wanted = v != 0 ? 1 : 0;
  if (wanted == 1 && value == 1) return;
  value = wanted;
  if (value != 1) return;
  // The value is already 1 here, and each nested SetValue(0) returns before its own walk, so the
  // recursion is one level deep. The call is virtual, so the other button's picture changes too.
  for (MMRadioButtonPart* other = next; other != this; other = other->next) {
    if (other->value == 1) other->SetValue(0);
  }
}

void MMRadioButtonPart::Release(bool inside) {
  if (inside && value == 0) SetValue(1);
  MMStateButton::Release(inside);
}

void MMRadioButtonPart::JoinGroup(MMRadioButtonPart* other) {
  if (other == nullptr || other == this) return;
  // Already in one ring: nothing to splice.
  for (MMRadioButtonPart* p = next; p != this; p = p->next) {
    if (p == other) return;
  }
  // Swapping the links of two separate rings joins them: A-B and C-D, joined at A and C, become
  // A-D-C-B. Within a single ring the same swap would cut it in two, hence the search above.
  std::swap(next, other->next);
}

void MMRadioButtonPart::LeaveGroup() {
  // The ring is linked one way only, so the button before this one is found by going all the way
  // round.
  MMRadioButtonPart* before = this;
  while (before->next != this) before = before->next;
  before->next = next;
  next = this;
}

MMPictureStateButton::MMPictureStateButton(std::initializer_list<MMArtist*> list) : artists(list) {
  current = artists.empty() ? nullptr : artists.front();
}

MMPictureStateButton::~MMPictureStateButton() {
  if (enclosure != nullptr && current != nullptr) enclosure->RemoveArtist(current);
  // The same artist may stand for several states: each is deleted once.
  std::vector<MMArtist*> unique;
  for (MMArtist* a : artists) {
    if (a != nullptr && std::find(unique.begin(), unique.end(), a) == unique.end()) unique.push_back(a);
  }
  for (MMArtist* a : unique) delete a;
}

void MMPictureStateButton::ShowArtist(MMEnclosure* newEnclosure, MMArtist* artist) {
  // The old artist must leave the old enclosure before either field is overwritten. With a null
  // enclosure the artist is only remembered, and it appears at the next attach.
  if (enclosure != nullptr && current != nullptr) enclosure->RemoveArtist(current);
  enclosure = newEnclosure;
  current = artist;
  if (current != nullptr) current->SetInteractor(tracker);
  if (enclosure != nullptr && current != nullptr) enclosure->AddArtist(current);
}

void MMPictureStateButton::ShowArtistAt(int index) {
  if (index < 0 || index >= static_cast<int>(artists.size())) return;
  ShowArtist(enclosure, artists[static_cast<std::size_t>(index)]);
}

void MMPushStateButton::SetState(int s) {
  MMStateButton::SetState(s);
  ShowArtistAt(state);
}

void MMToggleStateButton::SetState(int s) {
  MMStateButton::SetState(s);
  // Index 0 is off, 1 off pressed, 2 on and 3 on pressed.
  ShowArtistAt(state + 2 * value);
}

void MMToggleStateButton::SetValue(int v) {
  MMValueButtonPart::SetValue(v);
  ShowArtistAt(state + 2 * value);
}

void MMRadioStateButton::SetState(int s) {
  MMStateButton::SetState(s);
  ShowArtistAt(state + 2 * value);
}

void MMRadioStateButton::SetValue(int v) {
  MMRadioButtonPart::SetValue(v);
  ShowArtistAt(state + 2 * value);
}
