/*
 * Keeps a list of members in step with one enclosure. While attached, Add attaches a newcomer at
 * once; while detached it only lists it. Keys go to the focus and point queries to the enclosure.
 */
#include "framework/scene/mm_molecule.h"

#include "framework/scene/mm_enclosure.h"
#include "framework/scene/mm_focus.h"
#include "framework/tasks/mm_task.h"

void MMMolecule::AttachToEnclosure(MMEnclosure* newEnclosure) {
  enclosure = newEnclosure;
  Enter();
}

void MMMolecule::DetachFromEnclosure(MMEnclosure*) {
  // Exit passes the stored enclosure to each member, so the pointer is cleared only afterwards;
  // the argument is not used.
  Exit();
  enclosure = nullptr;
}

void MMMolecule::Exit() {
  while (members.Count() > 0) {
    auto* member = static_cast<MMObject*>(members.First());
    // The member is detached and unlinked before it is deleted, so the list never holds a dead
    // pointer.
    member->DetachFromEnclosure(enclosure);
    members.RemoveFirst();
    delete member;
  }
}

MMInteractor* MMMolecule::ForwardToEnclosure(MMPoint p) {
  return enclosure != nullptr ? enclosure->FindInteractorAt(p) : nullptr;
}

int MMMolecule::HandleChar(std::uint16_t code) {
  return MMTheFocus().HandleChar(code);
}

int MMMolecule::HandleKeyCommand(int id) {
  return MMTheFocus().HandleKeyCommand(id);
}

void MMMolecule::Add(MMObject* member) {
  members.Append(member);
  if (enclosure != nullptr) member->AttachToEnclosure(enclosure);
}

void MMMolecule::Remove(MMObject* member) {
  member->DetachFromEnclosure(enclosure);
  // The search is by address; a member not found leaves the list unchanged.
  MMListIterator it(members, static_cast<const void*>(member));
  if (it.IsValid()) members.RemoveAt(it);
}

MMCommand* MMMolecule::MakeAddCommand(MMMolecule* molecule, MMObject* member) {
  return new (MMDefaultHeap)
      MMMemberCommand<MMMolecule, MMObject*>("Add molecule", molecule, &MMMolecule::Add, member);
}

MMCommand* MMMolecule::MakeRemoveCommand(MMMolecule* molecule, MMObject* member) {
  return new (MMDefaultHeap)
      MMMemberCommand<MMMolecule, MMObject*>("Remove molecule", molecule, &MMMolecule::Remove, member);
}
