// The pages of one child's paint book: which page is shown, its template picture from the page list, and the
// page file each page is kept in while the program runs (in the run's own page folder, named by the page and
// the child's number in the run) and read back only once the run kept it there. A page is saved before the
// book turns away from it; when that save fails the book stays on the page, so the child's painting is
// neither shown away nor lost.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "classroom/shell/app/page_file_names.h"
#include "platform/files/files.h"

class ToolPalette;

// The pages of one child's book kept in their files in this run: only those files are read back. A page file
// the run did not write (one an earlier run left in a save folder that could not be cleared) is nobody's.
using KeptPages = std::bitset<kPageFileCount>;

class PaintPageBook {
 public:
  // Page files have names for ten pages only: a longer list is cut to ten.
  static constexpr int kMaxPages = kPageFileCount;

  // `pageFolder` is the host folder of the run's pages; empty when there is none, and then no page can be
  // saved. `kept` is the owner's record of pages kept this run, which outlives
  // the book. `child` is the book's owner: the child's number in the run, 0 for the first child who opened
  // the studio.
  PaintPageBook(ToolPalette& palette, std::uint16_t pageListRecord, std::string pageFolder, int pageIndex,
                KeptPages& kept, int child = 0);

  int PageCount() const { return pageCount_; }
  int PageIndex() const { return pageIndex_; }
  int PageLoaded() const { return pageLoaded_; }
  int ChangedThisVisit() const { return changedThisVisit_; }
  // The sticker page the page list gives the current page.
  std::int16_t StickerPage() const;

  // The page from its file when there is one, else from its template; the undo point is the page as shown.
  void ShowPage();
  // Saves the current page when it was changed or came from its file, then turns by `step` (wrapping
  // round). 0 when the save failed: the book stays on the page as it is.
  int ChangePage(int step);
  // 1 when the page was written whole and renamed into place.
  int SavePage();
  // Why there is no page folder (told when a page cannot be kept for want of it).
  void SetNoFolderReason(plat::FileError why) { noFolderReason_ = why; }
  // Makes the run's page folder anew when a page cannot be kept because the folder is lost (it went with its
  // stick): the new folder's host path; empty when the folder was not lost, or, with `whyNot` set, when no
  // new one could be made.
  using FolderRenewal = std::function<std::string(plat::FileError& whyNot)>;
  void SetFolderRenewal(FolderRenewal renewal) { renewal_ = std::move(renewal); }
  // Why the last save failed: the reason given for having no page folder when there is none.
  plat::FileError LastSaveError() const { return lastSaveError_; }
  // The host path of the current page's file; none without a save folder.
  std::optional<std::string> PageFile() const { return PagePath(pageIndex_); }
  int LoadPage();

 private:
  std::optional<std::string> PagePath(int index) const;
  std::uint16_t TemplateId(int index) const;

  ToolPalette& palette_;
  std::uint16_t pageListRecord_;
  std::string pageFolder_;
  KeptPages& kept_;
  int child_ = 0;
  int pageCount_ = 0;
  int pageIndex_ = 0;
  std::int32_t pageLoaded_ = 0;
  std::int32_t changedThisVisit_ = 0;
  plat::FileError lastSaveError_ = plat::FileError::None;
  plat::FileError noFolderReason_ = plat::FileError::NotFound;
  FolderRenewal renewal_;
};
