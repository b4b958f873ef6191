// Small widgets the preview tools share: a lone artist as a scene member, a group of labels of which one is
// highlighted, a fixed text, and an entry field that takes only digits.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/scene/mm_object.h"
#include "framework/text/mm_text_entry.h"
#include "framework/util/mm_rect.h"

class FramedLabel;
class MMArtist;
class MMFont;
class MMStringArtist;

// Owns one artist (or none) and puts it into the enclosure it is attached to.
class ArtistElement : public MMObject {
 public:
  // Takes the artist.
  explicit ArtistElement(MMArtist* artist) : artist_(artist) {}
  // A filled rectangle.
  ArtistElement(const MMRect& rect, std::uint16_t colour, std::int16_t layer);
  ~ArtistElement() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMArtist* Artist() const { return artist_; }

 private:
  MMArtist* artist_ = nullptr;
};

// Labels of which the selected one shows its text in the highlight colour. A press only flags its label;
// SelectFlagged then moves the selection, so choosing the selected label again changes nothing.
class RadioGroup : public MMObject {
 public:
  static constexpr std::uint16_t kNormalColour = 11;
  static constexpr std::uint16_t kSelectedColour = 70;

  // Takes the labels.
  explicit RadioGroup(std::vector<FramedLabel*> items);
  ~RadioGroup() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // Indices outside the group are ignored.
  void Select(int index);
  void SetFlag(int index);
  // At most one flagged label that is not the selection is selected, the first in order; its flag clears.
  void SelectFlagged();

  int Count() const { return static_cast<int>(items_.size()); }
  // The selected index; -1 before any.
  int Selection() const { return selected_; }
  FramedLabel* Item(int index) const { return items_[static_cast<std::size_t>(index)]; }

 private:
  static void SetTextColour(FramedLabel* item, std::uint16_t colour);

  std::vector<FramedLabel*> items_;
  std::vector<bool> flags_;
  int selected_ = -1;
  int initialSelection_ = 0;
};

// A fixed text at a point (layer 1000); nothing for an empty text.
class TextLabel : public MMObject {
 public:
  TextLabel(MMPoint position, const char* text, MMFont* font, int length = 0);
  ~TextLabel() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMStringArtist* Artist() const { return artist_; }

 private:
  MMStringArtist* artist_ = nullptr;
};

// A text entry that takes the digits 0 to 9 up to its maximum length and no other character.
class DigitField : public MMTextEntry {
 public:
  using MMTextEntry::MMTextEntry;
  int HandleChar(std::uint16_t code) override;
};
