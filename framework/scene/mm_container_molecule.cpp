/*
 * Gives a molecule its own nested enclosure and connects it to a parent through an enclosure
 * artist. Attaching works from the outside in: the artist joins the parent, the nested enclosure
 * gets its parent, and then the members attach to the nested one. Detaching undoes this from the
 * inside out. A container can be destroyed directly or by a command that does the same when it
 * runs.
 */
#include "framework/scene/mm_container_molecule.h"

#include "framework/app/mm_application.h"
#include "framework/graphics/canvas.h"
#include "framework/memory/mm_safe_heap.h"
#include "framework/pictures/picture.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/tasks/mm_task.h"

namespace {

class DestroyContainerCommand : public MMCommand {
 public:
  // Both pointers are borrowed, and clones share them, so container and molecule must still exist
  // when the command is performed.
  DestroyContainerCommand(MMContainerMolecule* container, MMMolecule* molecule)
      : MMCommand("Destroy container molecule"), container_(container), molecule_(molecule) {}
  MMCommand* Clone() const override { return new (MMDefaultHeap) DestroyContainerCommand(*this); }
  void Perform() override { MMDestroyContainer(container_, molecule_); }

 private:
  MMContainerMolecule* container_;
  MMMolecule* molecule_;
};

}  // namespace

MMContainerMolecule::MMContainerMolecule(std::int16_t pictureId) : pictureId(pictureId) {}

MMContainerMolecule::MMContainerMolecule(MMPoint origin) : nested(origin), pictureId(-1) {}

MMContainerMolecule::~MMContainerMolecule() {
  delete background;
}

void MMContainerMolecule::AttachToEnclosure(MMEnclosure* parent) {
  MMEnclosureArtist* artist = GetEnclosureArtist();
  parent->AddArtist(artist);
  // Members attach to the nested enclosure on the next step, so it needs its route to the root
  // first.
  nested.SetParent(parent);
  MMMolecule::AttachToEnclosure(&nested);
  // Without a picture the place and size stay as the constructor set them.
  if (pictureId == -1) return;
  const MMPoint size = MMPicture(static_cast<std::uint16_t>(pictureId)).GetSize();
  const MMRect c = parent->GetCanvas() != nullptr ? parent->GetCanvas()->GetBounds() : MMRect{};
  // Half the spare space goes on each side: a 200 by 100 picture on a 640 by 480 canvas at 0, 0
  // gets origin 220, 190 and the box 220, 190, 420, 290.
  const MMPoint origin{static_cast<std::int16_t>(c.left + (c.Width() - size.x) / 2),
                       static_cast<std::int16_t>(c.top + (c.Height() - size.y) / 2)};
  nested.SetOrigin(origin);
  artist->SetBox({origin.x, origin.y, static_cast<std::int16_t>(origin.x + size.x),
                  static_cast<std::int16_t>(origin.y + size.y)});
  // The position is local to the nested enclosure, whose origin was just set to the box's corner,
  // so 0, 0 fills the box exactly.
  background =
      new (MMDefaultHeap) MMArtistApplicator(static_cast<std::uint16_t>(pictureId), MMPoint{0, 0}, 0);
  background->GetArtist()->SetLayer(0);
  Add(background);
}

void MMContainerMolecule::DetachFromEnclosure(MMEnclosure* parent) {
  if (pictureId != -1 && background != nullptr) {
    Remove(background);
    delete background;
    // Cleared so that the destructor or a repeated detach does not delete it twice; attaching
    // again builds a new one.
    background = nullptr;
  }
  MMMolecule::DetachFromEnclosure(&nested);
  nested.SetParent(nullptr);
  if (parent != nullptr) parent->RemoveArtist(GetEnclosureArtist());
}

void MMContainerMolecule::FillBackground(std::uint16_t colour) {
  // The box is read once, so with a picture id call this after attaching, when the box has been
  // set.
  const MMRect box = GetEnclosureArtist()->GetBox();
  auto* rect = new (MMDefaultHeap) MMRectArtist(
      {0, 0, static_cast<std::int16_t>(box.Width()), static_cast<std::int16_t>(box.Height())}, colour, 0);
  Add(new (MMDefaultHeap) MMApplicator(rect));
}

MMBoxContainerMolecule::MMBoxContainerMolecule(std::int16_t pictureId, std::int16_t layer)
    : MMContainerMolecule(pictureId), artist(&nested) {
  artist.SetLayer(layer);
}

MMBoxContainerMolecule::MMBoxContainerMolecule(const MMRect& rect, std::int16_t layer)
    : MMContainerMolecule(MMPoint{rect.left, rect.top}), artist(rect, &nested, layer) {}

MMInputBoxContainerMolecule::MMInputBoxContainerMolecule(std::int16_t pictureId, std::int16_t layer)
    : MMContainerMolecule(pictureId), artist(&nested) {
  artist.SetLayer(layer);
}

MMInputBoxContainerMolecule::MMInputBoxContainerMolecule(const MMRect& rect, std::int16_t layer)
    : MMContainerMolecule(MMPoint{rect.left, rect.top}), artist(rect, &nested, layer) {}

void MMInputBoxContainerMolecule::AttachToEnclosure(MMEnclosure* parent) {
  MMContainerMolecule::AttachToEnclosure(parent);
  if (MMCurrentApplication != nullptr) MMCurrentApplication->FlushInput();
}

void MMDestroyContainer(MMContainerMolecule* container, MMMolecule* molecule) {
  // Removal comes first, while the container is still alive to be detached.
  molecule->Remove(container);
  delete container;
}

MMCommand* MMMakeDestroyContainerCommand(MMContainerMolecule* container, MMMolecule* molecule) {
  return new (MMDefaultHeap) DestroyContainerCommand(container, molecule);
}
