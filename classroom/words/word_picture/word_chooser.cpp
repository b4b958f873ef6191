/*
 * Connects the script's word list and one shuffled row order to the choosing rules, which call
 * back through the overrides here. The rules draw until a word passes, and each draw moves the
 * order on, so words passed over are spent too. The words in use are read through a pointer, so
 * their owner must outlive the drawing.
 */
#include "classroom/words/word_picture/word_chooser.h"

#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/words/word_picture/word_records.h"

using namespace word_picture;

// Count() reads wordList_, so that field must stay declared before order_.
WordChooser::WordChooser(const ProblemWords* inUse, std::uint16_t wordList)
    : inUse_(inUse), wordList_(wordList), order_(std::make_unique<RandomSequence>(Count())) {}

WordChooser::~WordChooser() = default;

int WordChooser::Count() const {
  return static_cast<int>(CountTaggedRows(MMScriptRecord(wordList_, kKeyedRowWidth), 0));
}

std::uint16_t WordChooser::NextDrawn() {
  // A chooser made before the script file was open has an empty order: it takes the list's length now.
  if (order_->Count() == 0) order_->Reset(Count());
  const int row = order_->Next();
  if (row < 0) return kNoWord;
  return IdRow(MMScriptRecord(wordList_, kKeyedRowWidth), 0, row);
}

std::string WordChooser::Text(std::uint16_t word) const {
  return WordText(word);
}

bool WordChooser::MayPair(std::uint16_t a, std::uint16_t b) const {
  return MayPairWords(a, b);
}

std::uint16_t WordChooser::NextUnused() {
  static const ProblemWords kNone;
  // Without a problem's words an empty set stands in, and no word counts as used.
  return word_picture::NextUnused(*this, inUse_ != nullptr ? *inUse_ : kNone);
}

std::uint16_t WordChooser::NextByInitial(std::uint16_t word, bool same, std::uint16_t besides) {
  static const ProblemWords kNone;
  const std::string text = WordText(word);
  return word_picture::NextUnused(*this, inUse_ != nullptr ? *inUse_ : kNone, [&](std::uint16_t candidate) {
    return candidate != besides && SameInitialText(WordText(candidate), text) == same;
  });
}

std::pair<std::uint16_t, std::uint16_t> WordChooser::SameInitialDistractors(
    std::uint16_t word, const std::function<bool(std::uint16_t)>& used) {
  return PickSameInitialDistractors(*this, word, used);
}
