// The words of a word card: up to six lines of text stacked one line height apart, centred in the card's box.
#pragma once

#include <array>
#include <cstdint>

#include "classroom/words/flip_cards/flip_card_rules.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMFont;
class MMStringArtist;

class WordStack : public MMObject {
 public:
  static constexpr std::int16_t kLayer = 200;
  WordStack(MMFont* font, std::uint16_t colour);
  ~WordStack() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void SetBox(const MMRect& box);
  void SetText(const char* text);
  void SetHidden(int hidden);
  int LinesInUse() const { return linesInUse_; }
  MMStringArtist* Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }

 private:
  void Arrange();
  std::array<MMStringArtist*, flip_cards::kStackLines> lines_{};
  MMRect box_{};
  int linesInUse_ = 0;
  MMFont* font_;
  int hidden_ = 1;
};
