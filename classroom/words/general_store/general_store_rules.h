// The rules of the general store that need no screen: letters compared without regard to case, the letter
// buttons' looks while a letter is sought, the prompt for the next letter, the covered word's layout under
// its label, the spelling praise and its lighting, and the shopping list of six items.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/words/letters/letters.h"

namespace general_store {

constexpr int kShoppingListItems = 6;

bool LetterMatches(char a, char b);
// The phrase before the next letter: key 6 before the word's last letter, key 5 before the others.
int NextLetterPhraseKey(bool lastLetter);
// The index of the first entry equal to the letter (either case); -1 when none is.
int LetterSoundIndex(const std::vector<std::string>& letters, char letter);

// Which letter buttons are lit (clickable) while one letter of the word is sought.
class ButtonLooks {
 public:
  explicit ButtonLooks(int buttons) : lit_(static_cast<std::size_t>(std::max(buttons, 0)), false) {}
  // A new letter: every button lit.
  void LightAll();
  void DimAll();
  // A wrong letter dims the button pressed for it, until the next right letter.
  void Wrong(int button);
  // A right letter lights every button again, but the word's last letter leaves them as they are.
  void Right(bool lastLetter);
  bool IsLit(int button) const;

 private:
  std::vector<bool> lit_;
};

// A hurried child's double click on a letter is one answer: a press of the letter judged last, within the
// system's double-click time of that judgement, is the same press again, unless the word now seeks that
// letter (a doubled letter, as in EGG, is pressed twice). A later press is judged as any other.
class LetterPresses {
 public:
  // Whether the press of `letter` at `nowMs` is an answer to judge (it then becomes the press that later
  // ones are compared with). `sought` is the letter the word asks for now, '\0' while it asks for none.
  bool IsAnswer(char letter, char sought, std::uint32_t nowMs, std::uint32_t doubleClickMs);

 private:
  char judged_ = '\0';
  std::uint32_t judgedAt_ = 0;
};

// A letter's box relative to its position, as measured in the label's font.
struct LetterBox {
  int left = 0;
  int right = 0;
};
// The x of each shown letter (at most one per slot): slot i's x, or 3 pixels after the previous letter's
// right edge when that letter has a box; then all moved right by half of what the label's width leaves of the
// summed widths (toward zero).
std::vector<int> LayOutLetters(const std::vector<int>& slotXs, const std::vector<LetterBox>& boxes,
                               int labelWidth);
// How many letters of a word are shown (and spelled): no more than the layout has slots.
int ShownLetters(std::size_t wordLength, int slots);

// The colours of the spelled letters when item b of the spelling starts: letter b - 1 back to plain, letter b
// lit (each -1 when there is no such letter).
struct SpellLight {
  int plain = -1;
  int lit = -1;
};
SpellLight LightForSpelledItem(int b, int letters);

// The next item's index in a shopping list; -1 when the list is used up (a new one is drawn).
int NextItem(int position, int listSize);

}  // namespace general_store
