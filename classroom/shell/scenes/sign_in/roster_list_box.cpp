/*
 * Shows a roster longer than the screen area through a fixed set of rows: scrolling rewrites the
 * rows' names and never moves the rows. Each row's click handler reports pointer and click events
 * with its row position, and the list box turns that position into a roster entry through
 * bottomIndex_, the entry on the last row. A click then hands name, pick and level to the scene.
 * Names are fitted to the row width once, at construction, and scrolling only picks from those
 * texts. The roster itself belongs to the scene and is read through a pointer, so it must outlive
 * the list box.
 */
#include "classroom/shell/scenes/sign_in/roster_list_box.h"

#include <algorithm>
#include <vector>

#include "classroom/shell/class_list/row_texts.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"
#include "framework/scene/mm_enclosure.h"
#include "platform/screen/code_page.h"

namespace {
// The name's cap top stands this far below its row's top.
constexpr int kCapRoom = 3;
}  // namespace

RosterRow::RosterRow(const MMRect& rect, const char* text, MMFont* font, std::uint16_t colour,
                     std::uint16_t highlightColour, std::int16_t layer)
    : MMStringArtist("", layer), highlightColour_(highlightColour), rect_(rect), font_(font) {
  SetFontAndStyle(font, colour, 2, 0);
  // A null text becomes an empty name, because a std::string must not be built from null.
  ShowName(text != nullptr ? text : "");
}

void RosterRow::ShowName(const std::string& name) {
  // A name whose marks stand higher than the font's letters goes lower in its row (as far as a third of the
  // row), so that the row above never covers them.
  const int drop =
      font_ != nullptr ? std::min<int>(font_->GetTextDrop(name.c_str(), kCapRoom), rect_.Height() / 3) : 0;
  // The place is worked out anew for each name, since the drop depends on its letters. In a row 24
  // high with its top at 100, a drop of 10 is cut to 8 and the text starts at 111.
  MoveTo({static_cast<std::int16_t>(rect_.left + 2), static_cast<std::int16_t>(rect_.top + kCapRoom + drop)});
  SetText(name.c_str());
}

void RosterRow::Highlight() {
  if (highlighted_ != 0) return;
  highlighted_ = 1;
  Invalidate();
}

void RosterRow::Unhighlight() {
  if (highlighted_ == 0) return;
  highlighted_ = 0;
  Invalidate();
}

// Covers the whole row as well as the text, because the highlight fills the row and tall or long
// letters may reach past it. An empty text box is left out, or its coordinates would stretch the
// result.
MMRect RosterRow::GetBounds() {
  const MMRect text = MMStringArtist::GetBounds();
  if (text.IsEmpty()) return rect_;
  return {std::min(text.left, rect_.left), std::min(text.top, rect_.top), std::max(text.right, rect_.right),
          std::max(text.bottom, rect_.bottom)};
}

// Tests the row's own rectangle, not the wider bounds. Right and bottom edges are excluded, so a
// point on the edge shared by two rows belongs to the lower one only.
int RosterRow::HitTest(MMPoint p) {
  return p.x >= rect_.left && p.x < rect_.right && p.y >= rect_.top && p.y < rect_.bottom ? 1 : 0;
}

void RosterRow::Draw(MMCanvas& canvas) {
  // The fill goes first, or it would cover the name.
  if (highlighted_ != 0) canvas.FillRect(rect_, static_cast<std::uint8_t>(highlightColour_));
  MMStringArtist::Draw(canvas);
}

// The index is the row's position on screen, not a roster entry, so it stays right when the list
// scrolls.
RosterRowClickHandler::RosterRowClickHandler(EventTarget* listBox, MMArtist* row, std::int16_t index)
    : RolloverClickHandler(nullptr, listBox, row, kNoSound, StandardCursor()), index_(index) {}

void RosterRowClickHandler::Activate() {
  // Calls MMInteractor's version by name, so nothing that RolloverClickHandler may do on
  // activation runs here.
  MMInteractor::Activate();
  if (enabled != 0) Tell(SceneEvent::kPointerEntered, index_);
}

void RosterRowClickHandler::Deactivate() {
  if (enabled != 0) Tell(SceneEvent::kPointerLeft, index_);
}

// The press itself counts as the click; no release is awaited. The result is 0 whether or not the
// press was reported.
int RosterRowClickHandler::HandleEvent(const MMInputEvent& event) {
  if (enabled != 0 && (event.flags & kMMPressedNow) != 0 && Inside(picture_, event) != 0)
    Tell(SceneEvent::kClicked, index_);
  return 0;
}

std::vector<std::string> RosterListBox::RowTexts(int width) const {
  std::vector<std::string> names = RowNames(*roster_);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const RosterEntry& entry = (*roster_)[i];
    // A name that RowNames has already altered keeps that form; only unaltered ones may change to
    // the list's spelling.
    if (names[i] != entry.name) continue;
    // As the list writes it, where the font draws its letters.
    const std::string shown = ShownName(entry);
    if (font_ == nullptr || font_->DrawsWhole(shown.c_str())) names[i] = shown;
  }
  // Without a font nothing can be measured, so every name counts as fitting.
  return FitRowNames(names, [this, width](const std::string& text) {
    return font_ == nullptr || font_->MeasureText(text.c_str(), 0) <= width;
  });
}

RosterListBox::RosterListBox(SignInScene* scene, std::uint16_t listRecord, MMFont* font,
                             std::vector<RosterEntry>* roster)
    : roster_(roster), font_(font), scene_(scene) {
  const MMScriptRecord record(listRecord, kKeyedRowWidth);
  visibleRows_ = ShortRow(record, 3);
  const int count = static_cast<int>(roster_->size());
  // A negative row count from the record is treated as no rows.
  const int shown = std::max(0, std::min<int>(visibleRows_, count));
  if (count > visibleRows_ && visibleRows_ > 0) {
    const std::uint16_t upRecord = IdRow(record, 1);
    const std::uint16_t downRecord = IdRow(record, 2);
    // The command's value gives the direction that HandleEvent reads: 0 for up, 1 for down.
    if (upRecord != kNoId) up_ = new ScriptStateButton(upRecord, new EventCommand(this, kScrollEvent, 0));
    if (downRecord != kNoId)
      down_ = new ScriptStateButton(downRecord, new EventCommand(this, kScrollEvent, 1));
  }
  const MMRect area = RectRow(record, 0);
  // Rows from data that would have no height show nothing.
  const int height = visibleRows_ > 0 ? area.Height() / visibleRows_ : 0;
  const auto colour = static_cast<std::uint16_t>(ShortRow(record, 4));
  const auto highlight = static_cast<std::uint16_t>(ShortRow(record, 5));
  const std::int16_t layer = ShortRow(record, 6);
  // The text stands 2 pixels in from the row's left; as far from its right end, it would leave the list.
  texts_ = RowTexts(area.right - area.left - 4);
  for (int i = 0; i < shown && height > 0; ++i) {
    // Each row's bottom is the next one's top. Heights are whole pixels: 7 rows in an area 100
    // high get 14 each, and the last 2 pixels stay empty.
    const MMRect rect{area.left, static_cast<std::int16_t>(area.top + i * height), area.right,
                      static_cast<std::int16_t>(area.top + (i + 1) * height)};
    auto* row =
        new RosterRow(rect, texts_[static_cast<std::size_t>(i)].c_str(), font, colour, highlight, layer);
    auto* handler = new RosterRowClickHandler(this, row, static_cast<std::int16_t>(i));
    row->SetInteractor(handler);
    rows_.push_back({row, handler});
  }
  // Counts the rows really made, which may be none when the height is 0; the index is then -1.
  bottomIndex_ = static_cast<std::int16_t>(ShownRows() - 1);
}

RosterListBox::~RosterListBox() {
  for (const Line& line : rows_) {
    // The handler goes before the row it points to.
    delete line.handler;
    delete line.row;
  }
  delete up_;
  delete down_;
}

void RosterListBox::AttachToEnclosure(MMEnclosure* enclosure) {
  for (const Line& line : rows_) enclosure->AddArtist(line.row);
  if (up_ != nullptr) up_->AttachToEnclosure(enclosure);
  if (down_ != nullptr) down_->AttachToEnclosure(enclosure);
}

// Mirrors AttachToEnclosure; rows and buttons are made only in the constructor, so both calls
// handle the same set.
void RosterListBox::DetachFromEnclosure(MMEnclosure* enclosure) {
  for (const Line& line : rows_) enclosure->RemoveArtist(line.row);
  if (up_ != nullptr) up_->DetachFromEnclosure(enclosure);
  if (down_ != nullptr) down_->DetachFromEnclosure(enclosure);
}

void RosterListBox::HandleEvent(std::uint8_t code, std::int16_t value) {
  const bool validRow = value >= 0 && value < ShownRows();
  switch (code) {
    case SceneEvent::kPointerEntered:
      if (validRow) Row(value)->Highlight();
      break;
    case SceneEvent::kPointerLeft:
      if (validRow) Row(value)->Unhighlight();
      break;
    case SceneEvent::kClicked: {
      if (!validRow || scene_ == nullptr) break;
      // With 5 rows and bottomIndex_ at 6, row 0 stands for entry 2 and row 4 for entry 6.
      const int entry = value + bottomIndex_ - ShownRows() + 1;
      // The scene refills the roster when it reads the class list again, so the entry is checked
      // against the present size.
      if (entry < 0 || entry >= static_cast<int>(roster_->size())) break;
      scene_->PlayPickSound();
      scene_->HandleEvent(SceneEvent::kPointerLeft, -1);
      Row(value)->Highlight();
      // The row shows her name as the list writes it; she is signed in by the letters the program holds.
      scene_->SetTypedName((*roster_)[static_cast<std::size_t>(entry)].name.c_str());
      scene_->Pick(static_cast<std::size_t>(entry));
      scene_->SelectLevel((*roster_)[static_cast<std::size_t>(entry)].level);
      break;
    }
    case kScrollEvent:
      if (value == 0) ScrollUp();
      if (value == 1) ScrollDown();
      break;
    default:
      break;
  }
}

// Changes names only: highlights stay with their row positions, and the caller must move
// bottomIndex_ by the same step.
void RosterListBox::ShowFrom(int first) {
  for (int i = 0; i < ShownRows(); ++i) {
    const std::size_t entry = static_cast<std::size_t>(first + i);
    if (entry < texts_.size()) Row(i)->ShowName(texts_[entry]);
  }
}

// Moves one entry on, and stops once the last entry is on the bottom row. With 5 rows and
// bottomIndex_ at 4, the rows show entries 1 to 5 and the index becomes 5.
void RosterListBox::ScrollDown() {
  if (bottomIndex_ + 1 >= static_cast<int>(roster_->size())) return;
  ShowFrom(bottomIndex_ + 2 - ShownRows());
  ++bottomIndex_;
}

void RosterListBox::ScrollUp() {
  // The entry just above the present first row; it is negative when the list already starts at
  // entry 0 or all players fit.
  const int first = bottomIndex_ - visibleRows_;
  if (first < 0) return;
  ShowFrom(first);
  --bottomIndex_;
}

void RosterListBox::Light(const std::vector<std::size_t>& entries) {
  if (ShownRows() == 0) return;
  // With no entries the list stays where it is and the loop below puts out every row.
  if (!entries.empty()) {
    // Scrolls only as far as needed: from bottomIndex_ 4, entry 7 takes three steps and lands on
    // the last row. The second condition of each loop matches the scroll method's own stop, so an
    // entry beyond the roster cannot keep it running.
    const int first = static_cast<int>(entries.front());
    while (first > bottomIndex_ && bottomIndex_ + 1 < static_cast<int>(roster_->size())) ScrollDown();
    while (first < bottomIndex_ - ShownRows() + 1 && bottomIndex_ - visibleRows_ >= 0) ScrollUp();
  }
  for (int i = 0; i < ShownRows(); ++i) {
    const int entry = i + bottomIndex_ - ShownRows() + 1;
    if (entry >= 0 && std::ranges::find(entries, static_cast<std::size_t>(entry)) != entries.end())
      Row(i)->Highlight();
    else
      Row(i)->Unhighlight();
  }
}
