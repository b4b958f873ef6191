// Pages built from molecules: at the start of each page a print root is made on the band canvas, the title
// attaches the page's molecules to it, every band draws all of its artists, and at the end of the page the
// artists still in it are removed and deleted.
#pragma once

#include <memory>

#include "framework/printing/mm_banded_print_session.h"
#include "framework/scene/mm_enclosure.h"

// An artist enclosure on a band canvas; nothing it holds is ever brought to a screen, so damage is ignored.
class MMPrintRoot : public MMArtistEnclosure {
 public:
  explicit MMPrintRoot(MMCanvas* canvas) : MMArtistEnclosure(canvas) {}
  ~MMPrintRoot() override;
  void Invalidate(const MMRect&) override {}
  void InvalidateRegion(const MMRegion&) override {}
  // Removes every artist and deletes it.
  void DeleteArtists();
};

class MMMoleculePrintSession : public MMBandedPrintSession {
 public:
  using MMBandedPrintSession::MMBandedPrintSession;
  ~MMMoleculePrintSession() override;

  int BeginPage(int index, MMCanvas& canvas) override;
  int RenderBand(int index, MMCanvas& canvas) override;
  void EndPage(int index, MMCanvas& canvas) override;
  // Attaches the page's molecules to `root` within `page` (0, 0, w, h); 0 when the page cannot be built.
  virtual int BuildPage(int index, MMPrintRoot& root, const MMRect& page) = 0;

  MMPrintRoot* GetPrintRoot() const { return root.get(); }

 private:
  void DropRoot();

  std::unique_ptr<MMPrintRoot> root;
};
