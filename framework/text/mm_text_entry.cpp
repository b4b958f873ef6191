/*
 * Holds the typed text in a fixed buffer and coordinates the text artist, the caret and the thread
 * that blinks it. A click on the text artist sets the focus to the entry; gaining the focus wakes
 * the thread, losing it parks the thread and hides the caret. Each edit changes the buffer and
 * length, then calls Refresh, which invalidates the text and moves the caret to its new end.
 */
#include "framework/text/mm_text_entry.h"

#include <algorithm>
#include <cstring>

#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/mm_interactor.h"

MMTextEntry::MMTextEntry(std::int16_t maximumLength, MMPoint position, std::int16_t maximumWidth,
                         std::uint8_t verticalAlignment, std::uint16_t colour, MMFont* font,
                         std::int16_t caretColour)
    : MMTextEntry(maximumLength,
                  new (MMDefaultHeap) MMEntryTextArtist(position, maximumWidth, verticalAlignment, colour, font),
                  new (MMDefaultHeap) MMCaretArtist(caretColour, font)) {}

MMTextEntry::MMTextEntry(std::int16_t maximumLength, MMEntryTextArtist* textArtist, MMCaretArtist* caret)
    : maximumLength(std::max<std::int16_t>(maximumLength, 0)), textArtist(textArtist), caret(caret) {
  Init();
}

void MMTextEntry::Init() {
  cursorThread = new (MMDefaultHeap) MMCursorThread(caret);
  if (cursorThread != nullptr) {
    cursorThread->Activate();
    // Parked until FocusGained wakes it with Sleep(0), so an entry without the focus does not
    // blink.
    cursorThread->SleepUntil(MMCooperativeThread::kNever);
  }
  clickInteractor =
      new (MMDefaultHeap) MMHitInteractor(textArtist, MMMakeSetFocusCommand(&MMTheFocus(), this), nullptr);
  if (textArtist != nullptr) {
    textArtist->SetInteractor(clickInteractor);
    textArtist->SetOwner(this);
  }
  // One byte more than maximumLength, for the terminator; a negative maximum was raised to 0,
  // which leaves room for the empty text alone.
  buffer = MMAllocateArray<char>(MMDefaultHeap, static_cast<std::size_t>(maximumLength) + 1);
  if (buffer != nullptr) buffer[0] = '\0';
  length = 0;
  SetLayer(2);
}

MMTextEntry::~MMTextEntry() {
  if (enclosure != nullptr) DetachFromEnclosure(enclosure);
  // The thread is terminated before the caret is deleted, since its Body toggles that caret.
  if (cursorThread != nullptr) cursorThread->Terminate();
  delete textArtist;
  delete caret;
  delete cursorThread;
  delete clickInteractor;
  MMFreeTagged(buffer);
}

void MMTextEntry::SetLayer(std::int16_t layer) {
  if (textArtist != nullptr) textArtist->SetLayer(layer);
  if (caret != nullptr) caret->SetLayer(static_cast<std::int16_t>(layer + 1));
}

std::int16_t MMTextEntry::GetLayer() const { return textArtist != nullptr ? textArtist->GetLayer() : 0; }

void MMTextEntry::SetText(const char* text) {
  if (buffer == nullptr) return;
  // Longer text is cut to maximumLength characters, and null counts as empty.
  const std::size_t n = text != nullptr ? strnlen(text, static_cast<std::size_t>(maximumLength)) : 0;
  std::memcpy(buffer, text != nullptr ? text : "", n);
  buffer[n] = '\0';
  length = static_cast<std::int16_t>(n);
  Refresh();
}

void MMTextEntry::Refresh() {
  if (textArtist == nullptr) return;
  textArtist->Invalidate();
  if (caret != nullptr) caret->SetPosition(textArtist->GetCaretPoint());
}

int MMTextEntry::HandleChar(std::uint16_t c) {
  if (c < 32) return 0;
  // A full entry still answers 1, so the character counts as handled though it is dropped.
  if (length >= maximumLength || buffer == nullptr) return 1;
  buffer[length] = static_cast<char>(c);
  ++length;
  buffer[length] = '\0';
  Refresh();
  return 1;
}

int MMTextEntry::HandleKeyCommand(int command) {
  if (command != kBackCommand) return 0;
  if (length > 0) {
    --length;
    buffer[length] = '\0';
    Refresh();
  }
  return 1;
}

void MMTextEntry::FocusGained() {
  MMFocusable::FocusGained();
  if (cursorThread != nullptr) cursorThread->Sleep(0);
}

int MMTextEntry::FocusLost() {
  if (cursorThread != nullptr) cursorThread->SleepUntil(MMCooperativeThread::kNever);
  // The blinking may have stopped with the caret showing.
  if (caret != nullptr) caret->SetHidden(1);
  return MMFocusable::FocusLost();
}

void MMTextEntry::AttachToEnclosure(MMEnclosure* e) {
  enclosure = e;
  if (textArtist != nullptr) e->AddArtist(textArtist);
  if (caret != nullptr) {
    e->AddArtist(caret);
    // The text artist can measure on a canvas only after it has joined the enclosure; before that
    // GetCaretPoint gives the bare position.
    if (textArtist != nullptr) caret->SetPosition(textArtist->GetCaretPoint());
  }
}

void MMTextEntry::DetachFromEnclosure(MMEnclosure* e) {
  MMFocusable::DetachFromEnclosure(e);
  if (textArtist != nullptr) e->RemoveArtist(textArtist);
  if (caret != nullptr) e->RemoveArtist(caret);
  enclosure = nullptr;
}
