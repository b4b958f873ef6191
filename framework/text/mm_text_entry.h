// A one-line keyboard field: it takes the focus when clicked, shows what is typed, removes the last character
// on Back, and blinks a caret after the text while it holds the focus. Its buffer is what the title reads.
#pragma once

#include <cstdint>

#include "framework/scene/mm_focus.h"
#include "framework/text/mm_text_entry_artists.h"

class MMFont;
class MMHitInteractor;

class MMTextEntry : public MMFocusable {
 public:
  // The key command of the Backspace key.
  static constexpr int kBackCommand = 1000;

  MMTextEntry(std::int16_t maximumLength, MMPoint position, std::int16_t maximumWidth,
              std::uint8_t verticalAlignment, std::uint16_t colour, MMFont* font, std::int16_t caretColour);
  // Takes the artists (owned from now on).
  MMTextEntry(std::int16_t maximumLength, MMEntryTextArtist* textArtist, MMCaretArtist* caret);
  ~MMTextEntry() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void FocusGained() override;
  int FocusLost() override;
  int HandleChar(std::uint16_t c) override;
  int HandleKeyCommand(int command) override;
  virtual void SetText(const char* text);

  void SetLayer(std::int16_t layer);
  std::int16_t GetLayer() const;
  // Redraws the text and puts the caret after it.
  void Refresh();

  const char* GetText() const { return buffer != nullptr ? buffer : ""; }
  std::int16_t GetLength() const { return length; }
  std::int16_t GetMaximumLength() const { return maximumLength; }
  MMEntryTextArtist* GetTextArtist() const { return textArtist; }
  MMCaretArtist* GetCaret() const { return caret; }
  MMCursorThread* GetCursorThread() const { return cursorThread; }

 private:
  void Init();

  std::int16_t maximumLength;
  std::int16_t length = 0;
  char* buffer = nullptr;
  MMEntryTextArtist* textArtist;
  MMCaretArtist* caret;
  MMCursorThread* cursorThread = nullptr;
  MMHitInteractor* clickInteractor = nullptr;
  MMEnclosure* enclosure = nullptr;
};
