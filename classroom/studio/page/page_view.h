// The artist that shows a paint page and owns its two surfaces, current and backup. One of them is shown and
// painted on; a commit makes the other a copy of it, and undo shows the other one, so a second undo brings
// the change back. The box is the page's place on the screen; the page rectangle is where its template
// picture or coloured area lies inside the box.
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/studio/paint/paint_picture.h"
#include "framework/pictures/picture.h"
#include "framework/scene/artists/mm_artist.h"

class MMInStream;
class MMOutStream;

class PageView : public MMBoxArtist {
 public:
  explicit PageView(const MMPalette& palette);
  ~PageView() override;

  // Sizes the page to the box (a new pair of surfaces when the size changes, made before the old pair goes),
  // places the box and asks for the page to be redrawn. 0 when the surfaces cannot be had: the view is then
  // as it was.
  int SetPageBox(MMPoint topLeft, MMPoint bottomRight);
  virtual int StartWithPicture(MMPoint topLeft, MMPoint bottomRight, const MMPicture& picture);
  virtual int StartWithColour(MMPoint topLeft, MMPoint bottomRight, std::uint8_t colour, MMPoint size);
  // Reads a page record of the box's size into the current surface and shows it. A damaged record, or one of
  // another size, is refused (0) with the view as it was.
  virtual int LoadPage(MMPoint topLeft, MMPoint bottomRight, MMInStream& stream);
  // 1 when the record of the shown surface was written.
  int SavePage(MMOutStream& stream);

  void PlacePageRect(MMPoint size);
  void SetPagePicture(const MMPicture& picture);
  void PaintBlankPage(std::uint8_t colour, MMPoint size);
  // The undo point: the surface not shown becomes a copy of the shown one.
  void Commit();
  // Shows the other surface.
  void Undo();

  MMPoint ScreenToPage(MMPoint point);
  // Asks the enclosure to redraw a rectangle of the page (page coordinates).
  void Invalidate(MMPoint topLeft, MMPoint bottomRight);
  void Invalidate(const MMRect& pageRect) {
    Invalidate({pageRect.left, pageRect.top}, {pageRect.right, pageRect.bottom});
  }
  using MMArtist::Invalidate;
  // Draws a picture at a screen point, its key index drawn in `colour` when both are 0-255, mirrored as
  // asked.
  void DrawPicture(MMPoint screenPoint, const MMPicture& picture, bool mirrorLeftRight, bool mirrorTopBottom,
                   int colour, int key);
  void DrawText(const char* text, MMPoint screenPoint, const MMTextStyle& style);

  // Artist.
  MMRect GetBounds() override { return box_; }
  MMRect GetHitBounds() override { return box_; }
  void Draw(MMCanvas& canvas) override;

  PaintPicture* Shown() const { return shown_; }
  PaintPicture* Current() const { return current_.get(); }
  PaintPicture* Backup() const { return backup_.get(); }
  const MMRect& PageRect() const { return pageRect_; }

 private:
  // A new pair of surfaces of the size; false (nothing changed) when one cannot be had.
  bool MakePair(int width, int height);
  bool HasPair() const { return current_ != nullptr && backup_ != nullptr; }

  std::unique_ptr<PaintPicture> current_;
  std::unique_ptr<PaintPicture> backup_;
  PaintPicture* shown_ = nullptr;
  MMRect pageRect_;
  MMPalette palette_;
};
