/*
 * Keeps one print root alive from BeginPage to EndPage and draws its artists into each band.
 * BuildPage fills the root once; the artists then serve all the page's bands, because PrintPage
 * moves the canvas origin between them.
 */
#include "framework/printing/mm_molecule_print_session.h"

#include "framework/graphics/canvas.h"
#include "framework/graphics/region.h"
#include "framework/scene/artists/mm_artist.h"

MMPrintRoot::~MMPrintRoot() {
  DeleteArtists();
  canvas = nullptr;  // the band canvas belongs to the page
}

void MMPrintRoot::DeleteArtists() {
  // The loop ends only because RemoveArtist shortens the list.
  while (MMArtist* artist = static_cast<MMArtist*>(artists.Last())) {
    RemoveArtist(artist);
    delete artist;
  }
}

MMMoleculePrintSession::~MMMoleculePrintSession() { DropRoot(); }

void MMMoleculePrintSession::DropRoot() {
  // May be called with no root, as after EndPage or a failed BeginPage.
  if (!root) return;
  root->DeleteArtists();
  // The band canvas belongs to the page, not to the root.
  root->SetCanvas(nullptr);
  root.reset();
}

int MMMoleculePrintSession::BeginPage(int index, MMCanvas& canvas) {
  DropRoot();
  root = std::make_unique<MMPrintRoot>(&canvas);
  const MMSize16 size = GetPageSize();
  if (BuildPage(index, *root, {0, 0, size.x, size.y}) == 0) {
    // PrintPage does not call EndPage after a 0, so a partly built page is dropped here.
    DropRoot();
    return 0;
  }
  return 1;
}

int MMMoleculePrintSession::RenderBand(int, MMCanvas& canvas) {
  if (!root) return 0;
  const MMRegion region(canvas.GetBounds());
  root->Draw(region);
  return 1;
}

void MMMoleculePrintSession::EndPage(int, MMCanvas&) { DropRoot(); }
