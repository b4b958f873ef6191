/*
 * Keeps one paint page at a time in the palette and the others in their files. ChangePage drives
 * the cycle: the tool in hand finishes, SavePage writes the page, the index moves and ShowPage
 * brings in the next one through LoadPage or from its template. The two halves meet in kept_,
 * which belongs to the owner: SavePage sets a page's bit and LoadPage refuses a file whose bit is
 * clear. ShowPage has to run once after construction before there is a page to turn.
 */
#include "classroom/studio/scene/paint_page_book.h"

#include <algorithm>

#include "classroom/shell/records/keyed_rows.h"
#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/page/page_file.h"
#include "classroom/studio/tools/sticker_tool.h"
#include "classroom/studio/tools/tool_palette.h"
#include "framework/app/mm_cursor_manager.h"

namespace {

// The busy cursor for the length of a page file's read or write.
class BusyCursor {
 public:
  BusyCursor() {
    if (MMTheCursorManager != nullptr) MMTheCursorManager->BeginBusy();
  }
  ~BusyCursor() {
    if (MMTheCursorManager != nullptr) MMTheCursorManager->EndBusy();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

PaintPageBook::PaintPageBook(ToolPalette& palette, std::uint16_t pageListRecord, std::string pageFolder,
                             int pageIndex, KeptPages& kept, int child)
    : palette_(palette),
      pageListRecord_(pageListRecord),
      pageFolder_(std::move(pageFolder)),
      kept_(kept),
      child_(child) {
  const MMScriptRecord record(pageListRecord_, kKeyedRowWidth);
  pageCount_ = std::min(static_cast<int>(CountTaggedRows(record, 0)), kMaxPages);
  // A remembered index the list no longer covers falls back to the first page: 7 with a list of
  // five gives 0.
  pageIndex_ = pageIndex >= 0 && pageIndex < pageCount_ ? pageIndex : 0;
}

std::uint16_t PaintPageBook::TemplateId(int index) const {
  const MMScriptRecord record(pageListRecord_, kKeyedRowWidth);
  return MediaRow(record, 0, index);
}

std::int16_t PaintPageBook::StickerPage() const {
  return ShortRow(MMScriptRecord(pageListRecord_, kKeyedRowWidth), 1, pageIndex_);
}

std::optional<std::string> PaintPageBook::PagePath(int index) const {
  if (pageFolder_.empty() || index < 0 || index >= kMaxPages) return std::nullopt;
  const std::string name = PageFileName(child_, index);
  if (name.empty()) return std::nullopt;
  return plat::join_path(pageFolder_, name);
}

int PaintPageBook::SavePage() {
  std::optional<std::string> path = PagePath(pageIndex_);
  if (!path) {
    lastSaveError_ = noFolderReason_;
    return 0;
  }
  const BusyCursor busy;
  if (SavePageFile(*palette_.Page(), *path, &lastSaveError_) == 0) {
    // The run's page folder went with its stick: a new one keeps the page. The pages kept in the lost one
    // went with it.
    plat::FileError whyNot = plat::FileError::None;
    // An empty answer with no reason set means the folder was not lost, so the error from the
    // first write stands.
    const std::string renewed = renewal_ ? renewal_(whyNot) : std::string();
    if (renewed.empty() && whyNot == plat::FileError::None) return 0;
    // Bits left set here would send LoadPage to files the new folder does not hold.
    kept_.reset();
    pageFolder_ = renewed;
    if (renewed.empty()) {
      noFolderReason_ = lastSaveError_ = whyNot;
      return 0;
    }
    path = PagePath(pageIndex_);
    if (!path || SavePageFile(*palette_.Page(), *path, &lastSaveError_) == 0) return 0;
  }
  kept_.set(static_cast<std::size_t>(pageIndex_));
  return 1;
}

int PaintPageBook::LoadPage() {
  const std::optional<std::string> path = PagePath(pageIndex_);
  if (!path || !kept_.test(static_cast<std::size_t>(pageIndex_))) return 0;
  const BusyCursor busy;
  const MMRect box = palette_.Page()->View().GetBounds();
  return LoadPageFile(*palette_.Page(), *path, {box.left, box.top}, {box.right, box.bottom});
}

void PaintPageBook::ShowPage() {
  pageLoaded_ = LoadPage();
  const std::uint16_t id = TemplateId(pageIndex_);
  palette_.SetPagePicture(id, MMPicture(id), pageLoaded_ == 0 ? 1 : 0);
  // The flag is carried over before it is cleared, because PageChanged starts afresh with each
  // page shown while changedThisVisit_ stays 1 for the life of the book.
  if (palette_.PageChanged() != 0) changedThisVisit_ = 1;
  palette_.ClearPageChanged();
  palette_.Page()->View().Commit();
  // The sticker chooser turns to the stickers of this page.
  if (PaintTool* sticker = palette_.Tool(ToolPalette::kStickerTool); sticker != nullptr)
    sticker->HandleEvent(StickerTool::kShowChooserPage, StickerPage());
}

int PaintPageBook::ChangePage(int step) {
  // Finishing comes before the test and the save, so that whatever the tool still puts on the page
  // is counted and written.
  palette_.FinishCurrent();
  if (palette_.PageChanged() != 0 || pageLoaded_ != 0) {
    if (SavePage() == 0) return 0;
  }
  if (pageCount_ <= 0) return 1;
  pageIndex_ += step;
  // With five pages, +1 from page 4 gives 5 and wraps to 0, and -1 from page 0 wraps to 4.
  if (pageIndex_ >= pageCount_) pageIndex_ = 0;
  if (pageIndex_ < 0) pageIndex_ = pageCount_ - 1;
  ShowPage();
  return 1;
}
