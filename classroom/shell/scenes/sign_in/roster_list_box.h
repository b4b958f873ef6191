// The list of known players on the sign-in scene: as many name rows as fit, scroll buttons when there are
// more players, a highlight under the pointer; a click on a row picks that player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/panels/button_panel.h"
#include "framework/scene/artists/mm_string_artist.h"

class MMFont;
class ScriptStateButton;
class SignInScene;

class RosterRow : public MMStringArtist {
 public:
  RosterRow(const MMRect& rect, const char* text, MMFont* font, std::uint16_t colour,
            std::uint16_t highlightColour, std::int16_t layer);
  // Shows a name as the list fits it to its row (row_texts.h).
  void ShowName(const std::string& name);
  void Highlight();
  void Unhighlight();
  bool Highlighted() const { return highlighted_ != 0; }
  MMRect GetBounds() override;
  int HitTest(MMPoint p) override;
  void Draw(MMCanvas& canvas) override;

 private:
  std::int32_t highlighted_ = 0;
  std::uint16_t highlightColour_;
  MMRect rect_;
  MMFont* font_;
};

// Tells the list box 6, 7 and 8 with its row index.
class RosterRowClickHandler : public RolloverClickHandler {
 public:
  RosterRowClickHandler(EventTarget* listBox, MMArtist* row, std::int16_t index);
  void Activate() override;
  void Deactivate() override;
  int HandleEvent(const MMInputEvent& event) override;

 private:
  std::int16_t index_;
};

class RosterListBox : public EventElement {
 public:
  static constexpr std::uint8_t kScrollEvent = 19;
  RosterListBox(SignInScene* scene, std::uint16_t listRecord, MMFont* font, std::vector<RosterEntry>* roster);
  ~RosterListBox() override;
  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  void ScrollUp();
  void ScrollDown();
  // Lights the rows of these entries of the roster (the first of them scrolled into view), and only them.
  void Light(const std::vector<std::size_t>& entries);

  int ShownRows() const { return static_cast<int>(rows_.size()); }
  RosterRow* Row(int i) const { return rows_[static_cast<std::size_t>(i)].row; }
  int BottomIndex() const { return bottomIndex_; }
  ScriptStateButton* ScrollUpButton() const { return up_; }
  ScriptStateButton* ScrollDownButton() const { return down_; }

 private:
  struct Line {
    RosterRow* row;
    RosterRowClickHandler* handler;
  };
  void ShowFrom(int first);
  // Each child's name as her row shows it, within `width` pixels: as the list writes it, or, where the font
  // cannot draw its letters, in the letters she is found by; rows alike numbered, and no two rows alike.
  std::vector<std::string> RowTexts(int width) const;
  std::vector<RosterEntry>* roster_;
  std::vector<std::string> texts_;
  MMFont* font_ = nullptr;
  std::int16_t visibleRows_ = 0;
  std::int16_t bottomIndex_ = -1;
  std::vector<Line> rows_;
  ScriptStateButton* up_ = nullptr;
  ScriptStateButton* down_ = nullptr;
  SignInScene* scene_;
};
