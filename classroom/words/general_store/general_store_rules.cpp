/*
 * Holds the spelling game's decisions as plain functions and two small classes: which letter
 * buttons are lit, which presses count as answers, and where letters stand and light up. The scene
 * feeds in indices, times and measured boxes and draws the results; out-of-range input gives -1,
 * false or no change.
 */
#include "classroom/words/general_store/general_store_rules.h"

#include <algorithm>

namespace general_store {

bool LetterMatches(char a, char b) {
  return letters::Capital(a) == letters::Capital(b);
}

int NextLetterPhraseKey(bool lastLetter) {
  return lastLetter ? 6 : 5;
}

int LetterSoundIndex(const std::vector<std::string>& letterTexts, char letter) {
  for (std::size_t k = 0; k < letterTexts.size(); ++k)
    if (!letterTexts[k].empty() && LetterMatches(letterTexts[k][0], letter)) return static_cast<int>(k);
  return -1;
}

void ButtonLooks::LightAll() {
  std::fill(lit_.begin(), lit_.end(), true);
}

void ButtonLooks::DimAll() {
  std::fill(lit_.begin(), lit_.end(), false);
}

void ButtonLooks::Wrong(int button) {
  if (button >= 0 && button < static_cast<int>(lit_.size())) lit_[static_cast<std::size_t>(button)] = false;
}

// After the last letter no letter is sought, so the buttons must not light up again.
void ButtonLooks::Right(bool lastLetter) {
  if (!lastLetter) LightAll();
}

bool ButtonLooks::IsLit(int button) const {
  return button >= 0 && button < static_cast<int>(lit_.size()) && lit_[static_cast<std::size_t>(button)];
}

bool LetterPresses::IsAnswer(char letter, char sought, std::uint32_t nowMs, std::uint32_t doubleClickMs) {
  // Unsigned difference: the clock may wrap between the two presses.
  const bool repeated =
      judged_ != '\0' && LetterMatches(letter, judged_) && nowMs - judgedAt_ < doubleClickMs;
  // A dropped press leaves the stored letter and time alone, so further quick clicks do not
  // stretch the double-click time.
  if (repeated && (sought == '\0' || !LetterMatches(letter, sought))) return false;
  judged_ = letter;
  judgedAt_ = nowMs;
  return true;
}

// Slots 10, 50, 90, three boxes from 0 to 20 and a label 100 wide: the letters pack to 10, 33, 56,
// their widths sum to 60, and the shift of 20 gives 30, 53, 76.
std::vector<int> LayOutLetters(const std::vector<int>& slotXs, const std::vector<LetterBox>& boxes,
                               int labelWidth) {
  std::vector<int> xs;
  int summed = 0;
  for (std::size_t i = 0; i < boxes.size() && i < slotXs.size(); ++i) {
    int x = slotXs[i];
    // A letter without width gives no edge to follow, so the one after it falls back to its own
    // slot.
    if (i > 0 && boxes[i - 1].right > boxes[i - 1].left) x = xs[i - 1] + boxes[i - 1].right + 3;
    xs.push_back(x);
    summed += boxes[i].right - boxes[i].left;
  }
  const int shift = (labelWidth - summed) / 2;
  for (int& x : xs) x += shift;
  return xs;
}

int ShownLetters(std::size_t wordLength, int slots) {
  return std::min(static_cast<int>(wordLength), std::max(slots, 0));
}

// For three letters, item 0 only lights letter 0, item 3 only turns letter 2 plain, and item 4
// changes nothing.
SpellLight LightForSpelledItem(int b, int letterCount) {
  SpellLight light;
  if (b >= 1 && b - 1 < letterCount) light.plain = b - 1;
  if (b >= 0 && b < letterCount) light.lit = b;
  return light;
}

int NextItem(int position, int listSize) {
  return position >= 0 && position < listSize ? position : -1;
}

}  // namespace general_store
