/*
 * Chooses a problem's words and judges drops on plain word numbers, reaching the word list through
 * a WordSource. ChooseTargets must run before ChooseDistractors, which reads the targets. Both
 * first clear their own array to kNoWord and store each pick before the next draw, so that IsUsed
 * already reports it. A slot for which no word is found stays kNoWord.
 */
#include "classroom/words/word_picture/word_picture_rules.h"

#include <algorithm>

namespace word_picture {

int TextKey(int language) {
  constexpr int kKeys[kLanguages] = {1, 3, 5};
  return language >= 0 && language < kLanguages ? kKeys[language] : kNoKey;
}

int SoundKey(int language) {
  // Language 0's sound is key 8: key 2 was never a sound.
  constexpr int kKeys[kLanguages] = {8, 4, 6};
  return language >= 0 && language < kLanguages ? kKeys[language] : kNoKey;
}

int LetterRow(std::string_view text) {
  if (text.empty()) return -1;
  const unsigned char initial = static_cast<unsigned char>(text.front());
  // Only capitals have a row: "Cat" gives 2, "cat" gives -1.
  return initial >= 'A' && initial <= 'Z' ? initial - 'A' : -1;
}

bool SameInitialText(std::string_view a, std::string_view b) {
  // An empty text counts as initial '\0', so two empty texts match. Letter case matters: "Bat" and
  // "ball" differ.
  const char first = a.empty() ? '\0' : a.front();
  const char second = b.empty() ? '\0' : b.front();
  return first == second;
}

int CardRow(std::span<const std::uint16_t> list, std::uint16_t word) {
  // Searching from the end makes the last of several equal entries win: 7 in {7, 9, 7} gives row
  // 2.
  for (int row = static_cast<int>(list.size()) - 1; row >= 0; --row)
    if (list[static_cast<std::size_t>(row)] == word) return row;
  return -1;
}

std::pair<std::uint16_t, std::uint16_t> PickFromLetterList(std::span<const std::uint16_t> letterList,
                                                           std::uint16_t word,
                                                           const std::function<bool(std::uint16_t)>& used,
                                                           const SequenceFactory& sequence) {
  std::vector<std::uint16_t> free;
  // The test of `used` itself comes first because calling an empty std::function throws; without
  // one, no candidate is ruled out as used.
  for (const std::uint16_t candidate : letterList)
    if (candidate != word && candidate != kNoWord && !(used && used(candidate))) free.push_back(candidate);
  std::pair<std::uint16_t, std::uint16_t> picked{kNoWord, kNoWord};
  // A list of three with one entry ruled out needs no draw: {4, 5, 6} for word 5 gives {4, 6}.
  if (letterList.size() == 3 && free.size() == 2) {
    picked = {free[0], free[1]};  // the list's order
    return picked;
  }
  if (free.empty()) return picked;
  if (free.size() == 1) {
    picked.first = free[0];
    return picked;
  }
  const std::function<int()> next = sequence(static_cast<int>(free.size()));
  const auto draw = [&]() -> std::uint16_t {
    // A missing generator or an index outside the free words yields kNoWord instead of a bad
    // access.
    const int i = next ? next() : -1;
    return i >= 0 && i < static_cast<int>(free.size()) ? free[static_cast<std::size_t>(i)] : kNoWord;
  };
  picked.first = draw();
  picked.second = draw();
  // The same word can come up twice if the list repeats it or the sequence repeats an index; the
  // second place then stays empty.
  if (picked.second == picked.first) picked.second = kNoWord;
  return picked;
}

bool ProblemWords::IsUsed(std::uint16_t word) const {
  // kNoWord marks empty slots, so without this test any unfilled slot would make it count as used.
  if (word == kNoWord) return false;
  return std::find(targets.begin(), targets.end(), word) != targets.end() ||
         std::find(distractors.begin(), distractors.end(), word) != distractors.end();
}

std::uint16_t NextUnused(WordSource& source, const ProblemWords& words,
                         const std::function<bool(std::uint16_t)>& accept) {
  // Two passes of the shuffled list see every word at least once, across a pass boundary too.
  const int tries = 2 * std::max(source.Count(), 0);
  // The limit ends the search when no word can pass: a list of 5 allows 10 draws, then the result
  // is kNoWord.
  for (int i = 0; i < tries; ++i) {
    const std::uint16_t word = source.NextDrawn();
    if (word == kNoWord) return kNoWord;
    if (!words.IsUsed(word) && (!accept || accept(word))) return word;
  }
  return kNoWord;
}

std::uint16_t NextByInitial(WordSource& source, const ProblemWords& words, std::uint16_t word, bool same) {
  const std::string text = source.Text(word);
  return NextUnused(source, words, [&](std::uint16_t candidate) {
    return SameInitialText(source.Text(candidate), text) == same;
  });
}

namespace {

bool HasAvoidedLength(const WordSource& source, std::uint16_t word) {
  return source.Text(word).size() == kAvoidedLength;
}

void Put(std::vector<std::uint16_t>& array, int i, std::uint16_t word) {
  // Writes outside the array are dropped, so callers may compute slots without checking: with
  // three distractor slots, index 3 is ignored.
  if (i >= 0 && i < static_cast<int>(array.size())) array[static_cast<std::size_t>(i)] = word;
}

}  // namespace

void ChooseTargets(int level, int n, WordSource& source, ProblemWords& words) {
  std::fill(words.targets.begin(), words.targets.end(), kNoWord);
  // An n above the array's size is cut to it; with n = 2 and four slots the last two stay kNoWord.
  const int count = std::min(n, static_cast<int>(words.targets.size()));
  switch (level) {
    case 0:
      for (int i = 0; i < count; ++i)
        Put(words.targets, i,
            NextUnused(source, words, [&](std::uint16_t w) { return !HasAvoidedLength(source, w); }));
      break;
    case 1: {
      Put(words.targets, 0, NextUnused(source, words));
      const std::uint16_t first = words.targets.empty() ? kNoWord : words.targets[0];
      // Each further target is compared with the first one only, so "Bat", "Cat", "Cow" is
      // possible. Without a first word there is no initial to differ from, and the rest stay
      // empty.
      for (int i = 1; i < count && first != kNoWord; ++i)
        Put(words.targets, i, NextByInitial(source, words, first, false));
      break;
    }
    default:
      for (int i = 0; i < count; ++i) Put(words.targets, i, NextUnused(source, words));
      break;
  }
}

void ChooseDistractors(int level, int m, WordSource& source, ProblemWords& words) {
  std::fill(words.distractors.begin(), words.distractors.end(), kNoWord);
  const int count = std::min(m, static_cast<int>(words.distractors.size()));
  const std::uint16_t first = words.targets.empty() ? kNoWord : words.targets[0];
  switch (level) {
    case 0: {
      // The rules below compare with the first target, so without one all distractors stay empty.
      if (first == kNoWord) return;
      const std::string firstText = source.Text(first);
      // A distractor must start differently from the first target, be allowed to pair with it and
      // not have the avoided length. The other targets matter only through IsUsed.
      for (int i = 0; i < count; ++i)
        Put(words.distractors, i, NextUnused(source, words, [&](std::uint16_t w) {
              return !SameInitialText(source.Text(w), firstText) && source.MayPair(w, first) &&
                     !HasAvoidedLength(source, w);
            }));
      break;
    }
    case 1: {
      // The lambda reads the arrays at each call, so at the second target it already reports the
      // pair placed for the first.
      const auto used = [&words](std::uint16_t w) { return words.IsUsed(w); };
      for (int t = 0; t < 2 && t < static_cast<int>(words.targets.size()); ++t) {
        const std::uint16_t target = words.targets[static_cast<std::size_t>(t)];
        if (target == kNoWord) continue;
        const auto [a, b] = source.SameInitialDistractors(target, used);
        // Target t owns slots 2t and 2t + 1: target 0 fills 0 and 1, target 1 fills 2 and 3. A
        // missing target leaves its pair empty.
        Put(words.distractors, 2 * t, a);
        Put(words.distractors, 2 * t + 1, b);
      }
      break;
    }
    default:
      for (int i = 0; i < count; ++i) Put(words.distractors, i, NextUnused(source, words));
      break;
  }
}

DropOutcome JudgeDrop(std::uint16_t slotWord, std::uint16_t carriedWord, bool carriedIsDistractor) {
  DropOutcome outcome;
  // An empty slot is never right, even when the carried word is kNoWord too.
  outcome.right = slotWord != kNoWord && slotWord == carriedWord;
  if (!outcome.right) {
    // A wrong drop sets exactly one of the two flags: a distractor takes the used look, another
    // tile is enabled again.
    outcome.showUsedLook = carriedIsDistractor;
    outcome.enableAgain = !carriedIsDistractor;
  }
  return outcome;
}

bool IsRoundComplete(const std::vector<bool>& filled, int n) {
  // Only the first n slots count, cut to the array's size; with n = 0 the round is complete at
  // once.
  const int count = std::min(n, static_cast<int>(filled.size()));
  for (int i = 0; i < count; ++i)
    if (!filled[static_cast<std::size_t>(i)]) return false;
  return true;
}

std::int16_t PlacedTileLayer(Point16 placedAt, Point16 frontPoint) {
  return placedAt == frontPoint ? kPlacedFrontLayer : kPlacedBackLayer;
}

}  // namespace word_picture
