// The sticker chooser of the paint page: a panel of sticker cells in pages, with buttons to turn its pages
// and to mirror or turn the chosen sticker. A chosen cell is framed by the highlight and the sticker tool is
// told (event 19); a page turn tells it too (event 41), so that a placed sticker is pressed in first.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/panels/button_panel.h"
#include "framework/pictures/picture.h"

class FramedPictureButton;
class MMArtistApplicator;
class ScriptStateButton;

class StickerChooser : public EventElement {
 public:
  static constexpr std::uint8_t kCellChosen = 19;
  static constexpr std::uint8_t kNextPage = 37;
  static constexpr std::uint8_t kPreviousPage = 38;
  static constexpr std::uint8_t kMirror = 39;
  static constexpr std::uint8_t kTurn = 40;
  static constexpr std::uint8_t kPageChanged = 41;
  static constexpr std::uint8_t kShowPage = 64;

  // `toolRecord` is the sticker tool's record (its tag 1 names the layout, tag 2 the pages); the tool gets
  // the chooser's events and must outlive it.
  StickerChooser(std::uint16_t toolRecord, EventTarget* tool);
  ~StickerChooser() override;

  void HandleEvent(std::uint8_t code, std::int16_t value) override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;

  void SelectCell(int cell);
  void ShowSelection();
  void ClearSelection();
  void TurnPage(bool forward);
  // A page number the chooser has no page for is refused.
  void ShowPage(int page);
  // The sticker (tag-0 picture) of the selected cell on the current page; empty with no cell selected or
  // when the page has no sticker for the cell.
  MMPicture GetSelectedPicture() const;
  void HideHighlight();

  int Selection() const { return selection_; }
  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  int CellCount() const { return cellCount_; }
  FramedPictureButton* Cell(int cell) const;
  MMArtistApplicator* Highlight() const { return highlight_; }

 private:
  // Every cell shows its picture for the current page, the selection goes, the tool is told.
  void PageTurned();
  std::uint16_t PageRecord(int page) const;
  // Cell i shows the page's i-th tag-1 picture when the page has one, else its sticker.
  std::uint16_t CellPicture(std::uint16_t pageRecord, int cell) const;

  std::uint16_t toolRecord_;
  EventTarget* tool_;
  MMArtistApplicator* highlight_ = nullptr;
  MMArtistApplicator* background_ = nullptr;
  std::vector<ScriptStateButton*> buttons_;
  std::vector<FramedPictureButton*> cells_;
  std::vector<MMPoint> cellPositions_;
  std::int16_t selection_ = -1;
  std::int16_t page_ = 0;
  std::int16_t pageCount_ = 0;
  std::int16_t cellCount_ = 0;
};
