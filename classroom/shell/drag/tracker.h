// A picture that follows the mouse in place of the system pointer: while the tracker runs, the pointer is
// hidden over the 640 x 480 screen and the picture is drawn at the mouse less a grab offset; outside the
// screen the picture hides and the arrow comes back. The picture never takes a click.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/tasks/mm_cooperative_thread.h"

class MMApplicator;
class MMMolecule;

class TrackerSprite : public MMPictureArtist {
 public:
  TrackerSprite(const MMPicture& picture, MMPoint position, std::int16_t layer)
      : MMPictureArtist(picture, position, layer) {}
  int HitTest(MMPoint) override { return 0; }
  MMRect GetHitBounds() override { return {}; }
  // The carried picture is drawn through the same colour map as the item it stands for (null: as stored).
  void SetColourTable(const std::uint8_t* colourTable) {
    colourTable_ = colourTable;
    Invalidate();
  }
};

class Tracker : public MMLightweightThread {
 public:
  static constexpr std::int32_t kStepMs = 50;

  // The sprite goes into the molecule (which owns it from then on), hidden; the partner's artist is hidden.
  Tracker(MMMolecule* molecule, std::int16_t layer, std::uint16_t pictureId, MMPoint grabOffset,
          MMApplicator* partner);
  ~Tracker() override;

  void Start(std::uint16_t pictureId, MMPoint grabOffset, const std::uint8_t* colourTable);
  void Stop();
  void SetPicture(std::uint16_t pictureId, MMPoint grabOffset);
  int Body() override;

  TrackerSprite* Sprite() const { return sprite_; }

 private:
  void ShowPartner(int show);

  TrackerSprite* sprite_;
  MMApplicator* partner_;
  MMPoint grabOffset_;
};
