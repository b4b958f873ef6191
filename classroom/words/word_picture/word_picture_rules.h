// The rules of word and picture that need no display: which keys of a word record hold a language's text and
// sound, which words a problem takes at each level, how a drop is judged and where a placed tile goes. The
// words come through a WordSource, so that the rules run on records or on a table of words alike.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace word_picture {

constexpr int kLanguages = 3;
constexpr std::uint16_t kNoWord = 0xFFFF;
constexpr int kNoKey = -1;
// Words of this many characters are kept out of the first level.
constexpr std::size_t kAvoidedLength = 5;
constexpr std::int16_t kPlacedFrontLayer = 600;
constexpr std::int16_t kPlacedBackLayer = 2;

// The word record's key of a language's text (1, 3, 5) and spoken word (8, 4, 6); kNoKey outside 0..2.
int TextKey(int language);
int SoundKey(int language);

// The row of the letter list for a text's initial: 'A'..'Z' give 0..25, anything else -1.
int LetterRow(std::string_view text);
// The first bytes are equal (an empty text counts as the byte 0).
bool SameInitialText(std::string_view a, std::string_view b);

// The last row of the list that holds the word; -1 when none does.
int CardRow(std::span<const std::uint16_t> list, std::uint16_t word);

// A shuffled sequence over 0 .. count - 1: each call of the draw answers the next value, -1 when it has none.
using SequenceFactory = std::function<std::function<int()>(int count)>;

// Two distractors with the word's initial from its letter list, skipping the word itself and every word for
// which `used` is true. A list of exactly three words whose other two are free gives those two in row order;
// otherwise the first two draws of a sequence over the free words. kNoWord fills what the list cannot give.
std::pair<std::uint16_t, std::uint16_t> PickFromLetterList(std::span<const std::uint16_t> letterList,
                                                           std::uint16_t word,
                                                           const std::function<bool(std::uint16_t)>& used,
                                                           const SequenceFactory& sequence);

// What the choosing rules read of the words: the activity's word list drawn in a shuffled order, their
// language-0 texts, the pairs the data forbids and the letter lists.
class WordSource {
 public:
  virtual ~WordSource() = default;
  // Words in the list.
  virtual int Count() const = 0;
  // The next word of the shuffled order; kNoWord when the list is empty.
  virtual std::uint16_t NextDrawn() = 0;
  virtual std::string Text(std::uint16_t word) const = 0;
  virtual bool MayPair(std::uint16_t a, std::uint16_t b) const = 0;
  // Two distractors with the word's initial (PickFromLetterList over the word's letter list); a word whose
  // initial has no letter list gives kNoWord twice.
  virtual std::pair<std::uint16_t, std::uint16_t> SameInitialDistractors(
      std::uint16_t word, const std::function<bool(std::uint16_t)>& used) = 0;
};

// A problem's words: the targets (one picture each) and the distractors (tiles without a picture), each array
// of its fixed size, kNoWord where nothing was chosen.
struct ProblemWords {
  std::vector<std::uint16_t> targets;
  std::vector<std::uint16_t> distractors;
  bool IsUsed(std::uint16_t word) const;
};

// The next drawn word that the problem does not use yet and that `accept` takes. The draws are bounded by two
// passes of the list: kNoWord when no word qualifies.
std::uint16_t NextUnused(WordSource& source, const ProblemWords& words,
                         const std::function<bool(std::uint16_t)>& accept = {});
// The next unused word whose initial is (same) or is not (!same) the word's.
std::uint16_t NextByInitial(WordSource& source, const ProblemWords& words, std::uint16_t word, bool same);

// Fills the targets (n of them, at most the array's size) by the level's rule: level 0 passes over words of
// five characters, level 1 takes later targets with another initial than the first, level 2 any unused
// words. Level 1 writes its first target even when n is 0.
void ChooseTargets(int level, int n, WordSource& source, ProblemWords& words);
// Fills the distractors: level 0 takes m words with another initial than the first target, a pair the data
// allows and not five characters long; level 1 takes two words with the initial of each of the first two
// targets from the letter lists (never a word the problem already uses); level 2 any m unused words.
void ChooseDistractors(int level, int m, WordSource& source, ProblemWords& words);

// A drop of the carried word on a picture's slot.
struct DropOutcome {
  bool right = false;
  // A wrong distractor shows its used look and stays disabled; a wrong target tile can be carried again.
  bool showUsedLook = false;
  bool enableAgain = false;
};
DropOutcome JudgeDrop(std::uint16_t slotWord, std::uint16_t carriedWord, bool carriedIsDistractor);

// Every one of the first n slots holds its word (n is cut to the flags there are).
bool IsRoundComplete(const std::vector<bool>& filled, int n);

// A tile placed at the point goes in front of the picture when the point is the one the data names.
struct Point16 {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Point16&) const = default;
};
std::int16_t PlacedTileLayer(Point16 placedAt, Point16 frontPoint);

}  // namespace word_picture
