// A molecule is a group of member objects attached together to one enclosure and detached together. Scenes
// are molecules: attaching one runs its Enter, which builds and adds the members; detaching runs Exit, which
// detaches and deletes them. A molecule also routes keys to the focus and asks its enclosure for the
// interactor under the mouse.
#pragma once

#include <cstdint>

#include "framework/scene/mm_object.h"
#include "framework/util/mm_list.h"
#include "framework/util/mm_rect.h"

class MMCommand;
class MMInteractor;

class MMMolecule : public MMObject {
 public:
  MMMolecule() = default;
  // Destroys the member list; the members themselves are not deleted here.
  ~MMMolecule() override = default;

  // Stores the enclosure, then Enter.
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  // Exit while the enclosure is still known, then forgets it.
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  // Builds the members and adds them.
  virtual void Enter() = 0;
  // Detaches, unlinks and deletes every member, first to last.
  virtual void Exit();
  // The interactor under a point of the enclosure.
  virtual MMInteractor* ForwardToEnclosure(MMPoint p);
  // Offered to the keyboard focus; 1 when taken.
  virtual int HandleChar(std::uint16_t code);
  virtual int HandleKeyCommand(int id);

  // Appends the member and attaches it to the molecule's enclosure (when the molecule is attached).
  void Add(MMObject* member);
  // Detaches the member and unlinks it; the caller owns it again.
  void Remove(MMObject* member);
  // Commands named "Add molecule" and "Remove molecule" that add or remove the member when they run.
  static MMCommand* MakeAddCommand(MMMolecule* molecule, MMObject* member);
  static MMCommand* MakeRemoveCommand(MMMolecule* molecule, MMObject* member);

  MMEnclosure* GetEnclosure() const { return enclosure; }
  const MMList& Members() const { return members; }

 protected:
  MMEnclosure* enclosure = nullptr;
  MMList members;
};
