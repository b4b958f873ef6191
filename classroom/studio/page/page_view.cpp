/*
 * Gives a paint page one level of undo by keeping two surfaces of equal size and moving a pointer
 * between them. Painting calls take screen points, subtract the box origin, change the shown
 * surface alone and ask for the touched area to be redrawn. Commit has to run before a change that
 * is to be undoable, because Undo shows whatever the other surface holds. Until a pair of surfaces
 * exists, painting, Commit and Undo do nothing.
 */
#include "classroom/studio/page/page_view.h"

#include <algorithm>
#include <array>

#include "framework/scene/mm_enclosure.h"

PageView::PageView(const MMPalette& palette) : palette_(palette) {}

PageView::~PageView() = default;

bool PageView::MakePair(int width, int height) {
  const MMRect rect{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  auto current = PaintPicture::Create(rect, palette_, nullptr);
  auto backup = current != nullptr ? PaintPicture::Create(rect, palette_, nullptr) : nullptr;
  if (backup == nullptr) return false;
  current_ = std::move(current);
  backup_ = std::move(backup);
  // shown_ is a plain pointer into the pair, so it must be set again whenever the pair is
  // replaced; otherwise it would point at a destroyed surface.
  shown_ = current_.get();
  return true;
}

int PageView::SetPageBox(MMPoint topLeft, MMPoint bottomRight) {
  const int width = bottomRight.x - topLeft.x;
  const int height = bottomRight.y - topLeft.y;
  // A box of the same size is only a move: both surfaces and their pixels are kept.
  if (!HasPair() || width != box_.Width() || height != box_.Height()) {
    if (!MakePair(width, height)) return 0;
  }
  // The box must be placed before Invalidate, which adds the box origin to turn page coordinates
  // into screen ones.
  SetBox({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  Invalidate({0, 0}, {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)});
  return 1;
}

int PageView::StartWithPicture(MMPoint topLeft, MMPoint bottomRight, const MMPicture& picture) {
  const int done = SetPageBox(topLeft, bottomRight);
  // The picture is placed after the box is set, because PlacePageRect centres it in the new box.
  if (done) SetPagePicture(picture);
  return done;
}

int PageView::StartWithColour(MMPoint topLeft, MMPoint bottomRight, std::uint8_t colour, MMPoint size) {
  const int done = SetPageBox(topLeft, bottomRight);
  if (done) PaintBlankPage(colour, size);
  return done;
}

int PageView::LoadPage(MMPoint topLeft, MMPoint bottomRight, MMInStream& stream) {
  const int width = bottomRight.x - topLeft.x;
  const int height = bottomRight.y - topLeft.y;
  // The record is read into a surface of its own first: a refused record changes nothing on the page.
  const MMRect rect{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  auto loaded = PaintPicture::Create(rect, palette_, nullptr);
  if (loaded == nullptr || loaded->ReadRecord(stream) == 0) return 0;
  // When the size changes, the loaded surface itself becomes current_, but not until a matching
  // backup has been made, so a failure leaves both members as they were. When the size is the
  // same, the pixels are copied into the existing surface.
  if (!HasPair() || width != box_.Width() || height != box_.Height()) {
    auto backup = PaintPicture::Create(rect, palette_, nullptr);
    if (backup == nullptr) return 0;
    current_ = std::move(loaded);
    backup_ = std::move(backup);
    pageRect_ = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  } else {
    current_->DrawCanvas(*loaded, {0, 0}, false);
  }
  // The record goes into current_ even if an undo had left backup_ on show, so the pointer has to
  // come back to it.
  shown_ = current_.get();
  SetBox({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  MMArtist::Invalidate();
  return 1;
}

int PageView::SavePage(MMOutStream& stream) {
  return shown_ != nullptr && shown_->WriteRecord(stream) > 0 ? 1 : 0;
}

// Centres a page of the given size in the box, in screen coordinates. With a box from 100 to 740
// and a width of 600, left is 100 + (640 - 600) / 2 = 120 and right is 720. A page wider than the
// box hangs out on both sides: a width of 700 gives left 70. A negative size takes the whole box.
void PageView::PlacePageRect(MMPoint size) {
  if ((size.x == box_.Width() && size.y == box_.Height()) || size.x < 0 || size.y < 0) {
    pageRect_ = box_;
    return;
  }
  pageRect_.left = static_cast<std::int16_t>(box_.left + (box_.Width() - size.x) / 2);
  pageRect_.top = static_cast<std::int16_t>(box_.top + (box_.Height() - size.y) / 2);
  pageRect_.right = static_cast<std::int16_t>(pageRect_.left + size.x);
  pageRect_.bottom = static_cast<std::int16_t>(pageRect_.top + size.y);
}

void PageView::SetPagePicture(const MMPicture& picture) {
  PlacePageRect(picture.GetSize());
  // pageRect_ is in screen coordinates while the surfaces start at (0, 0), hence the subtraction.
  const MMPoint at{static_cast<std::int16_t>(pageRect_.left - box_.left),
                   static_cast<std::int16_t>(pageRect_.top - box_.top)};
  // Both surfaces get the same page, so an undo straight after this shows no difference. Filling
  // with 0 first removes old pixels around a picture smaller than the box.
  for (PaintPicture* page : {current_.get(), backup_.get()}) {
    if (page == nullptr) continue;
    page->FillRect(page->GetBounds(), 0);
    page->DrawPicture(picture, at);
  }
}

void PageView::PaintBlankPage(std::uint8_t colour, MMPoint size) {
  PlacePageRect(size);
  const MMRect area{static_cast<std::int16_t>(pageRect_.left - box_.left),
                    static_cast<std::int16_t>(pageRect_.top - box_.top),
                    static_cast<std::int16_t>(pageRect_.right - box_.left),
                    static_cast<std::int16_t>(pageRect_.bottom - box_.top)};
  // As with a picture, both surfaces are painted alike, and the margin outside the area becomes
  // index 0.
  for (PaintPicture* page : {current_.get(), backup_.get()}) {
    if (page == nullptr) continue;
    page->FillRect(page->GetBounds(), 0);
    page->FillRect(area, colour);
  }
}

void PageView::Commit() {
  if (!HasPair()) return;
  // The copy goes into the hidden surface and shown_ stays put, so painting carries on where it
  // was.
  PaintPicture* other = shown_ == current_.get() ? backup_.get() : current_.get();
  other->DrawCanvas(*shown_, {0, 0}, false);
}

void PageView::Undo() {
  if (!HasPair()) return;
  // No pixels move here. The undone change survives in the hidden surface until the next Commit
  // overwrites it.
  shown_ = shown_ == current_.get() ? backup_.get() : current_.get();
  Invalidate({0, 0}, {static_cast<std::int16_t>(box_.Width()), static_cast<std::int16_t>(box_.Height())});
}

MMPoint PageView::ScreenToPage(MMPoint point) {
  return {static_cast<std::int16_t>(point.x - box_.left), static_cast<std::int16_t>(point.y - box_.top)};
}

void PageView::Invalidate(MMPoint topLeft, MMPoint bottomRight) {
  MMEnclosure* enclosure = GetEnclosure();
  if (enclosure == nullptr) return;
  enclosure->Invalidate({static_cast<std::int16_t>(topLeft.x + box_.left),
                         static_cast<std::int16_t>(topLeft.y + box_.top),
                         static_cast<std::int16_t>(bottomRight.x + box_.left),
                         static_cast<std::int16_t>(bottomRight.y + box_.top)});
}

void PageView::DrawPicture(MMPoint screenPoint, const MMPicture& picture, bool mirrorLeftRight,
                           bool mirrorTopBottom, int colour, int key) {
  if (shown_ == nullptr || picture.IsEmpty()) return;
  const MMPoint at = ScreenToPage(screenPoint);
  // The table maps each index to itself except the key, which becomes the colour. If either value
  // is outside 0-255, such as -1, map stays null and no index is replaced.
  std::array<std::uint8_t, 256> table{};
  const std::uint8_t* map = nullptr;
  if (key >= 0 && key <= 255 && colour >= 0 && colour <= 255) {
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    table[static_cast<std::size_t>(key)] = static_cast<std::uint8_t>(colour);
    map = table.data();
  }
  const MMPoint size = picture.GetSize();
  if (!mirrorLeftRight && !mirrorTopBottom) {
    shown_->DrawPicture(picture, at, map);
  } else {
    // The canvas draws pictures only the right way round: draw it aside, mirror the pixels, then copy.
    auto aside = MMCanvas::Create({0, 0, size.x, size.y}, palette_);
    if (aside == nullptr) return;
    // The key is replaced while drawing aside, so the later copy to the page needs no table.
    aside->DrawPicture(picture, {0, 0}, map);
    MMPixelBuffer pixels;
    aside->LockPixels(pixels);
    for (int y = 0; y < size.y; ++y) {
      std::uint8_t* row = pixels.PixelAddress({0, static_cast<std::int16_t>(y)});
      if (mirrorLeftRight) std::reverse(row, row + size.x);
    }
    if (mirrorTopBottom) {
      // Stopping at half the height swaps each pair of rows once; going on would swap them back.
      // With 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
      for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(pixels.PixelAddress({0, static_cast<std::int16_t>(y)}),
                         pixels.PixelAddress({size.x, static_cast<std::int16_t>(y)}),
                         pixels.PixelAddress({0, static_cast<std::int16_t>(size.y - 1 - y)}));
      }
    }
    aside->UnlockPixels();
    shown_->DrawCanvas(*aside, at, !picture.IsOpaque());
  }
  Invalidate(at, {static_cast<std::int16_t>(at.x + size.x), static_cast<std::int16_t>(at.y + size.y)});
}

void PageView::DrawText(const char* text, MMPoint screenPoint, const MMTextStyle& style) {
  if (shown_ == nullptr || text == nullptr) return;
  const MMPoint at = ScreenToPage(screenPoint);
  shown_->DrawAlignedText(text, at, style);
  // The measured rectangle serves the redraw request alone, so it is skipped when there is no
  // enclosure to ask.
  if (GetEnclosure() != nullptr) Invalidate(shown_->MeasureAlignedText(text, at, style));
}

void PageView::Draw(MMCanvas& canvas) {
  if (shown_ != nullptr) canvas.DrawCanvas(*shown_, {box_.left, box_.top}, false);
}
