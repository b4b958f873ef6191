/*
 * Turns pointer events on a bar artist into a value clamped between 0 and the maximum, and turns
 * that value back into a thumb position. The interactor asks the artist which part lies under the
 * pointer, then either lets the artist drag the thumb or has the owner step the value. A drag
 * reaches the value only on release, while arrows and page areas act at once. Both paths end in
 * ChangeValue, which posts the command, whereas SetValue moves the thumb without posting.
 */
#include "framework/controls/mm_scroll_bar.h"

#include <algorithm>

#include "framework/scene/mm_enclosure.h"
#include "framework/tasks/mm_task.h"
#include "framework/util/mm_muldiv.h"

int MMScrollBarInteractor::HandleEvent(const MMInputEvent& event) {
  const MMPoint p{event.x, event.y};
  if (pressed == 0) {
    if ((event.flags & kMMPressedNow) != 0 && Matches(event) != 0) {
      const int part = bar->PartAt(p);
      pressed = static_cast<std::uint8_t>(part);
      if (part == MMScrollBarArtist::kThumb) {
        bar->BeginDrag(p);
      } else if (part != MMScrollBarArtist::kNone) {
        owner->Step(part);
        bar->SetPressed(part);
      }
    }
    return pressed;
  }
  if ((event.flags & kMMReleasedNow) != 0) {
    // The order matters: EndDrag commits the dragged position, and ValueFromThumb then reads it.
    // If the value changes, UpdateThumb also snaps the thumb to the exact place for that value.
    if (pressed == MMScrollBarArtist::kThumb) {
      bar->EndDrag();
      owner->ValueFromThumb();
    }
    bar->SetPressed(MMScrollBarArtist::kNone);
    pressed = 0;
    return 0;
  }
  if (pressed == MMScrollBarArtist::kThumb) {
    bar->Drag(p);
    return pressed;
  }
  // A held arrow or page area repeats while the pointer stays over it.
  if (bar->PartAt(p) == pressed) {
    owner->Step(pressed);
    bar->SetPressed(pressed);
  } else {
    bar->SetPressed(MMScrollBarArtist::kNone);
  }
  return pressed;
}

MMScrollBar::MMScrollBar(MMScrollBarArtist* bar, std::int16_t layer) : MMScrollBar(bar, 0, 1, layer) {}

MMScrollBar::MMScrollBar(MMScrollBarArtist* bar, std::int16_t maximum, std::int16_t pageSize, std::int16_t layer)
    : bar(bar), maximum(maximum), pageSize(pageSize) {
  interactor = new (MMDefaultHeap) MMScrollBarInteractor(this, bar);
  if (bar != nullptr) {
    bar->SetLayer(layer);
    bar->SetInteractor(interactor);
  }
}

// The artist leaves its enclosure before it is deleted, so the enclosure is not left holding a
// dead pointer.
MMScrollBar::~MMScrollBar() {
  if (bar != nullptr && bar->GetEnclosure() != nullptr) bar->GetEnclosure()->RemoveArtist(bar);
  delete bar;
  delete interactor;
  delete changeCommand;
}

void MMScrollBar::AttachToEnclosure(MMEnclosure* enclosure) {
  if (bar != nullptr) enclosure->AddArtist(bar);
}

void MMScrollBar::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (bar != nullptr) enclosure->RemoveArtist(bar);
}

void MMScrollBar::SetMaximum(std::int16_t m) {
  maximum = m;
  // The maximum is the last starting position, so the whole length is the maximum plus one page:
  // maximum 90 with page 10 gives 10 visible of 100. This call also sends the thumb to the start,
  // which is why the value returns to 0.
  bar->SetThumbProportion(static_cast<std::int32_t>(m) + pageSize, pageSize);
  value = 0;
  UpdateThumb();
}

void MMScrollBar::SetPageSize(std::int16_t p) {
  pageSize = p;
  bar->SetThumbProportion(static_cast<std::int32_t>(p) + maximum, p);
}

void MMScrollBar::SetChangeCommand(MMCommand* command) {
  delete changeCommand;
  changeCommand = command;
}

void MMScrollBar::SetValue(std::int16_t v) {
  if (v == value) return;
  value = v;
  UpdateThumb();
}

void MMScrollBar::ChangeValue(std::int16_t v) {
  if (v == value) return;
  SetValue(v);
  if (changeCommand != nullptr) changeCommand->Post();
}

void MMScrollBar::Step(int part) {
  // Held as int so that a step past the 16-bit range is clamped before it is narrowed.
  int v = value;
  switch (part) {
    case MMScrollBarArtist::kFirstArrow:
      v -= lineStep;
      break;
    case MMScrollBarArtist::kPageBefore:
      v -= pageSize - 1;
      break;
    case MMScrollBarArtist::kPageAfter:
      v += pageSize - 1;
      break;
    case MMScrollBarArtist::kSecondArrow:
      v += lineStep;
      break;
    default:
      break;
  }
  // The inner max keeps the clamp bounds in order when the maximum is negative.
  ChangeValue(static_cast<std::int16_t>(std::clamp(v, 0, std::max<int>(maximum, 0))));
}

void MMScrollBar::ValueFromThumb() {
  // A thumb that cannot move says nothing about the value: it stays.
  if (bar->GetThumbRange() <= 0) return;
  // The inverse of UpdateThumb: with maximum 90 and thumb range 60, position 20 gives value 30.
  const int v = maximum == 0 ? 0 : MulDiv(maximum, bar->GetThumbPosition(), bar->GetThumbRange());
  ChangeValue(static_cast<std::int16_t>(std::clamp(v, 0, std::max<int>(maximum, 0))));
}

void MMScrollBar::UpdateThumb() {
  // A zero maximum would be the divisor here, so it is answered with position 0 first.
  const int position = maximum == 0 ? 0 : MulDiv(value, bar->GetThumbRange(), maximum);
  bar->SetThumbPosition(static_cast<std::int16_t>(std::max(position, 0)));
}
