// The item's name under the store's label: one string artist per letter slot of the level's layout, covered
// by the label picture until the child finds the letter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMFont;
class MMPictureArtist;
class MMStringArtist;

class GeneralStoreWord : public MMObject {
 public:
  static constexpr std::int16_t kLetterLayer = 1000;
  static constexpr std::int16_t kLabelLayer = 1001;
  static constexpr std::int16_t kUncoveredLayer = 1002;
  static constexpr std::uint16_t kLetterColour = 11;
  static constexpr std::uint16_t kSpelledColour = 111;

  // `layout` is the level's layout record.
  GeneralStoreWord(const std::string& text, std::uint16_t layout, MMFont* font);
  ~GeneralStoreWord() override;
  // Adds the label and the letters and lays the letters out under the label.
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  // The letter sought now; '\0' when the word has none left.
  char CurrentLetter() const;
  int Current() const { return current_; }
  bool IsLastLetter() const { return current_ + 1 >= Count(); }
  void NextLetter() { ++current_; }
  // Moves the current letter above the label.
  void UncoverCurrent();
  // The letter the child is asked for now: the current one while it is covered, '\0' once it was found and
  // the word has not yet moved on.
  char SoughtLetter() const;
  void SetLetterColour(int i, std::uint16_t colour);
  // The letters shown (no more than the layout has slots).
  int Count() const { return static_cast<int>(artists_.size()); }
  const std::string& Text() const { return text_; }
  MMStringArtist* Letter(int i) const;
  MMPictureArtist* Label() const { return label_; }

 private:
  std::string text_;
  std::vector<MMStringArtist*> artists_;
  std::vector<int> slotXs_;
  MMPictureArtist* label_;
  int current_ = 0;
};
