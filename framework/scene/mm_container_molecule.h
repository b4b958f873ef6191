// A molecule with an enclosure of its own: its members are drawn at an offset inside a box of the parent,
// shown there by an enclosure artist. With a picture id the container centres itself on the parent's canvas
// at the picture's size and puts the picture at the bottom of its enclosure. The input-box form is modal:
// clicks outside its own artists reach nothing below it.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_enclosure_artist.h"
#include "framework/scene/mm_molecule.h"
#include "framework/scene/mm_offset_enclosure.h"

class MMArtistApplicator;
class MMCommand;

class MMContainerMolecule : public MMMolecule {
 public:
  // Centred at attach time on the picture's size; -1 = no picture.
  explicit MMContainerMolecule(std::int16_t pictureId);
  // At a fixed place, without a picture.
  explicit MMContainerMolecule(MMPoint origin);
  ~MMContainerMolecule() override;

  // Adds the enclosure artist to the parent, borrows its canvas, then attaches the members to the nested
  // enclosure (Enter) and, with a picture, places the container and adds the picture.
  void AttachToEnclosure(MMEnclosure* parent) override;
  // Takes the picture out, detaches the members (Exit deletes them), lets go of the parent.
  void DetachFromEnclosure(MMEnclosure* parent) override;
  virtual MMEnclosureArtist* GetEnclosureArtist() = 0;

  // Adds a rectangle of the colour covering the enclosure artist's box (in the container's own coordinates),
  // layer 0, to the members.
  void FillBackground(std::uint16_t colour);

  MMOffsetEnclosure& Nested() { return nested; }

 protected:
  MMOffsetEnclosure nested;
  std::int16_t pictureId;
  MMArtistApplicator* background = nullptr;
};

class MMBoxContainerMolecule : public MMContainerMolecule {
 public:
  // The artist's box is set when it is attached.
  MMBoxContainerMolecule(std::int16_t pictureId, std::int16_t layer);
  // Nested origin at the rectangle's top-left, the artist covering the rectangle.
  MMBoxContainerMolecule(const MMRect& rect, std::int16_t layer);
  MMEnclosureArtist* GetEnclosureArtist() override { return &artist; }

 private:
  MMEnclosureArtist artist;
};

class MMInputBoxContainerMolecule : public MMContainerMolecule {
 public:
  MMInputBoxContainerMolecule(std::int16_t pictureId, std::int16_t layer);
  MMInputBoxContainerMolecule(const MMRect& rect, std::int16_t layer);
  // Also drops the input queued before the box appeared.
  void AttachToEnclosure(MMEnclosure* parent) override;
  MMEnclosureArtist* GetEnclosureArtist() override { return &artist; }

 private:
  MMModalEnclosureArtist artist;
};

// Takes the container out of the molecule and deletes it.
void MMDestroyContainer(MMContainerMolecule* container, MMMolecule* molecule);
// A command named "Destroy container molecule" that runs MMDestroyContainer.
MMCommand* MMMakeDestroyContainerCommand(MMContainerMolecule* container, MMMolecule* molecule);
