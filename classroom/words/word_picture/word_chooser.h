// Draws the words of a problem from the activity's word list in a shuffled order that runs on across problems
// and visits, passing over the words the problem already uses.
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/words/word_picture/word_picture_rules.h"

class RandomSequence;

class WordChooser : public word_picture::WordSource {
 public:
  // `inUse` is the problem's words (the scene's target and distractor arrays), read at every draw.
  WordChooser(const word_picture::ProblemWords* inUse, std::uint16_t wordList);
  ~WordChooser() override;

  std::uint16_t NextUnused();
  // An unused word whose initial is (same) or is not (!same) the word's; never `besides`.
  std::uint16_t NextByInitial(std::uint16_t word, bool same, std::uint16_t besides = word_picture::kNoWord);
  bool IsWordUsed(std::uint16_t word) const { return inUse_ != nullptr && inUse_->IsUsed(word); }

  // The words as the choosing rules see them.
  int Count() const override;
  std::uint16_t NextDrawn() override;
  std::string Text(std::uint16_t word) const override;
  bool MayPair(std::uint16_t a, std::uint16_t b) const override;
  std::pair<std::uint16_t, std::uint16_t> SameInitialDistractors(
      std::uint16_t word, const std::function<bool(std::uint16_t)>& used) override;

  std::uint16_t WordList() const { return wordList_; }

 private:
  const word_picture::ProblemWords* inUse_;
  std::uint16_t wordList_;
  std::unique_ptr<RandomSequence> order_;
};
