/*
 * Shows one page of sticker pictures in a fixed set of cells and keeps track of the chosen one.
 * The constructor reads the layout once; turning a page swaps the pictures in the same cells
 * instead of building new ones. Clicks come back as events to HandleEvent, which updates the
 * selection or page first and then tells the tool, so that the tool can ask for the selected
 * picture at once. The selection is a cell index on the current page and is dropped when the page
 * turns.
 */
#include "classroom/studio/tools/sticker_chooser.h"

#include "classroom/shell/controls/labels.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"

namespace {
// Row tags of the layout record.
enum LayoutTag : int {
  kNextButtonTag = 0,
  kCellCountTag = 1,
  kHighlightTag = 2,
  kCellSizeTag = 3,
  kCellTopLeftTag = 4,
  kCellLayerTag = 5,
  kMirrorButtonTag = 6,
  kTurnButtonTag = 7,
  kBackgroundTag = 8,
  kPreviousButtonTag = 9,
};
// The first two tags belong to the tool's record, the other two to a page's record, which is why
// the numbers overlap.
constexpr int kLayoutTag = 1;
constexpr int kPagesTag = 2;
constexpr int kStickerTag = 0;
constexpr int kThumbnailTag = 1;
}  // namespace

StickerChooser::StickerChooser(std::uint16_t toolRecord, EventTarget* tool)
    : toolRecord_(toolRecord), tool_(tool) {
  const MMScriptRecord record(toolRecord_, kKeyedRowWidth);
  const MMScriptRecord layout(IdRow(record, kLayoutTag), kKeyedRowWidth);
  const MMScriptRecord pages(IdRow(record, kPagesTag), kKeyedRowWidth);

  if (const std::uint16_t background = IdRow(layout, kBackgroundTag); background != kNoId)
    background_ = MakeScriptPicture(background);
  const std::int16_t count = ShortRow(layout, kCellCountTag);
  // A negative count becomes 0, which gives a chooser without cells.
  cellCount_ = count > 0 ? count : 0;
  // Each tag 0 row of the pages record names one page, so the number of these rows is the page
  // count.
  pageCount_ = static_cast<std::int16_t>(CountTaggedRows(pages, 0));
  const std::uint16_t firstPage = PageRecord(0);
  const std::int16_t layer = ShortRow(layout, kCellLayerTag);
  const MMPoint size = PointRow(layout, kCellSizeTag);
  for (int i = 0; i < cellCount_; ++i) {
    const MMPoint topLeft = PointRow(layout, kCellTopLeftTag, i);
    cellPositions_.push_back(topLeft);
    // The click area is the cell's top left plus the common cell size: a cell at (40, 60) of size
    // (50, 30) reaches to (90, 90).
    const MMRect click{topLeft.x, topLeft.y, static_cast<std::int16_t>(topLeft.x + size.x),
                       static_cast<std::int16_t>(topLeft.y + size.y)};
    cells_.push_back(
        new FramedPictureButton(CellPicture(firstPage, i), topLeft, layer,
                                new EventCommand(this, kCellChosen, static_cast<std::int16_t>(i)), click,
                                StandardSoundId(StandardSound::kClick)));
  }
  // The page buttons report to the chooser, while mirror and turn go straight to the tool. A
  // button with no id in the layout is left out.
  const struct {
    int tag;
    EventTarget* target;
    std::uint8_t code;
  } buttons[] = {{kNextButtonTag, this, kNextPage},
                 {kPreviousButtonTag, this, kPreviousPage},
                 {kMirrorButtonTag, tool_, kMirror},
                 {kTurnButtonTag, tool_, kTurn}};
  for (const auto& button : buttons) {
    if (const std::uint16_t id = IdRow(layout, button.tag); id != kNoId)
      buttons_.push_back(new ScriptStateButton(id, new EventCommand(button.target, button.code, -1)));
  }
  if (const std::uint16_t highlight = IdRow(layout, kHighlightTag); highlight != kNoId) {
    highlight_ = MakeScriptPicture(highlight);
    // The highlight stays hidden until a cell is selected.
    if (highlight_->GetArtist() != nullptr) highlight_->GetArtist()->SetHidden(1);
  }
}

// The parts are deleted here but not detached, so the chooser has to leave the scene first, as the
// sticker tool's destructor makes sure.
StickerChooser::~StickerChooser() {
  for (FramedPictureButton* cell : cells_) delete cell;
  for (ScriptStateButton* button : buttons_) delete button;
  delete highlight_;
  delete background_;
}

void StickerChooser::AttachToEnclosure(MMEnclosure* enclosure) {
  if (background_ != nullptr) background_->AttachToEnclosure(enclosure);
  for (FramedPictureButton* cell : cells_) cell->AttachToEnclosure(enclosure);
  for (ScriptStateButton* button : buttons_) button->AttachToEnclosure(enclosure);
  if (highlight_ != nullptr) highlight_->AttachToEnclosure(enclosure);
}

// Detaches in the reverse of the order in which AttachToEnclosure attached.
void StickerChooser::DetachFromEnclosure(MMEnclosure* enclosure) {
  if (highlight_ != nullptr) highlight_->DetachFromEnclosure(enclosure);
  for (ScriptStateButton* button : buttons_) button->DetachFromEnclosure(enclosure);
  for (FramedPictureButton* cell : cells_) cell->DetachFromEnclosure(enclosure);
  if (background_ != nullptr) background_->DetachFromEnclosure(enclosure);
}

void StickerChooser::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kCellChosen:
      // Selected before the tool is told, because the tool answers by calling GetSelectedPicture.
      SelectCell(value);
      if (tool_ != nullptr) tool_->HandleEvent(kCellChosen, -1);
      break;
    case kNextPage:
      TurnPage(true);
      break;
    case kPreviousPage:
      TurnPage(false);
      break;
    case kShowPage:
      ShowPage(value);
      break;
    default:
      break;
  }
}

FramedPictureButton* StickerChooser::Cell(int cell) const {
  return cell >= 0 && cell < cellCount_ ? cells_[static_cast<std::size_t>(cell)] : nullptr;
}

void StickerChooser::SelectCell(int cell) {
  // The range check keeps selection_ a valid index into cellPositions_, or -1 for none.
  if (cell == selection_ || cell < 0 || cell >= cellCount_) return;
  selection_ = static_cast<std::int16_t>(cell);
  ShowSelection();
}

void StickerChooser::ShowSelection() {
  if (highlight_ == nullptr || highlight_->GetArtist() == nullptr || selection_ < 0) return;
  MMArtist* artist = highlight_->GetArtist();
  artist->MoveTo(cellPositions_[static_cast<std::size_t>(selection_)]);
  artist->SetHidden(0);
}

// Hides the frame but keeps selection_, so the tool can still fetch the original picture to mirror
// or turn a sticker already placed.
void StickerChooser::HideHighlight() {
  if (highlight_ != nullptr && highlight_->GetArtist() != nullptr) highlight_->GetArtist()->SetHidden(1);
}

void StickerChooser::ClearSelection() {
  selection_ = -1;
  HideHighlight();
}

// Wraps at both ends: with 3 pages, forward from page 2 gives 0 and back from page 0 gives 2. With
// no pages nothing happens; a single page turns to itself and still goes through PageTurned.
void StickerChooser::TurnPage(bool forward) {
  if (pageCount_ <= 0) return;
  if (forward)
    page_ = static_cast<std::int16_t>(page_ + 1 >= pageCount_ ? 0 : page_ + 1);
  else
    page_ = static_cast<std::int16_t>(page_ - 1 < 0 ? pageCount_ - 1 : page_ - 1);
  PageTurned();
}

void StickerChooser::ShowPage(int page) {
  if (page < 0 || page >= pageCount_) return;
  page_ = static_cast<std::int16_t>(page);
  PageTurned();
}

void StickerChooser::PageTurned() {
  const std::uint16_t pageRecord = PageRecord(page_);
  for (int i = 0; i < cellCount_; ++i)
    cells_[static_cast<std::size_t>(i)]->SetPicture(CellPicture(pageRecord, i));
  ClearSelection();
  // Told last, when cells and selection already belong to the new page. The sticker tool can still
  // press in a placed sticker, since it takes the picture from its own artist and not from the
  // chooser.
  if (tool_ != nullptr) tool_->HandleEvent(kPageChanged, -1);
}

std::uint16_t StickerChooser::PageRecord(int page) const {
  const MMScriptRecord record(toolRecord_, kKeyedRowWidth);
  const MMScriptRecord pages(IdRow(record, kPagesTag), kKeyedRowWidth);
  return IdRow(pages, 0, page);
}

std::uint16_t StickerChooser::CellPicture(std::uint16_t pageRecord, int cell) const {
  if (pageRecord == kNoId) return kNoId;
  const MMScriptRecord page(pageRecord, kKeyedRowWidth);
  // With 2 thumbnails and 4 stickers, cells 0 and 1 show thumbnails and cells 2 and 3 show the
  // stickers themselves.
  if (CountTaggedRows(page, kThumbnailTag) > cell) return MediaRow(page, kThumbnailTag, cell);
  return MediaRow(page, kStickerTag, cell);
}

MMPicture StickerChooser::GetSelectedPicture() const {
  if (selection_ < 0) return {};
  const std::uint16_t pageRecord = PageRecord(page_);
  if (pageRecord == kNoId) return {};
  const MMScriptRecord page(pageRecord, kKeyedRowWidth);
  // Takes the sticker row even when the cell shows a thumbnail, so what is carried is the sticker
  // and not its small picture.
  return MMPicture(MediaRow(page, kStickerTag, selection_));
}
