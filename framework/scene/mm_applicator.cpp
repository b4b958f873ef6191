/*
 * Ties the lifetime of artists and interactors to small owner objects and forwards attach and
 * detach to the enclosure's artist list through two shared helpers. An enclosure does not own its
 * artists, so detach an applicator before deleting it: the destructors here free the artist
 * without removing it from any enclosure. Where there is an interactor, the link runs both ways,
 * so that a lookup by point can get from artist to interactor and the interactor can hit-test the
 * artist.
 */
#include "framework/scene/mm_applicator.h"

#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_button_interactor.h"
#include "framework/scene/mm_enclosure.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"

namespace {

// A null enclosure or artist makes this a no-op, so the attach methods can forward both unchecked.
void AddTo(MMEnclosure* enclosure, MMArtist* artist) {
  if (enclosure != nullptr && artist != nullptr) enclosure->AddArtist(artist);
}

void RemoveFrom(MMEnclosure* enclosure, MMArtist* artist) {
  if (enclosure != nullptr && artist != nullptr) enclosure->RemoveArtist(artist);
}

}  // namespace

MMApplicator::~MMApplicator() {
  delete artist;
}

void MMApplicator::AttachToEnclosure(MMEnclosure* enclosure) {
  AddTo(enclosure, artist);
}

void MMApplicator::DetachFromEnclosure(MMEnclosure* enclosure) {
  RemoveFrom(enclosure, artist);
}

MMInteractiveApplicator::MMInteractiveApplicator(MMInteractor* interactor, MMArtist* artist)
    : MMApplicator(artist), interactor(interactor) {
  // Both arguments are dereferenced here, so neither may be null.
  artist->SetInteractor(interactor);
  interactor->SetTarget(artist);
}

MMInteractiveApplicator::~MMInteractiveApplicator() {
  delete interactor;
  delete artist;
  // The base destructor runs next and deletes the same member; clearing it makes that a harmless
  // delete of null.
  artist = nullptr;
}

MMButtonApplicator::MMButtonApplicator(MMPoint position, std::uint16_t offPictureId,
                                       std::uint16_t onPictureId, MMCommand* command, std::int16_t layer,
                                       MMCursor* cursor, MMInteractor* givenInteractor)
    : artist(new (MMDefaultHeap)
                 MMTwoStateArtist(MMPicture(offPictureId), MMPicture(onPictureId), position, 0, layer)),
      interactor(givenInteractor) {
  // The artist member is declared before the interactor, so it is already built and can be passed
  // as the target.
  if (interactor == nullptr) interactor = new (MMDefaultHeap) MMButtonInteractor(command, artist, cursor);
  interactor->SetTarget(artist);
  artist->SetInteractor(interactor);
}

MMButtonApplicator::~MMButtonApplicator() {
  delete artist;
  delete interactor;
}

void MMButtonApplicator::AttachToEnclosure(MMEnclosure* enclosure) {
  AddTo(enclosure, artist);
}

void MMButtonApplicator::DetachFromEnclosure(MMEnclosure* enclosure) {
  RemoveFrom(enclosure, artist);
}

MMArtistApplicator::MMArtistApplicator(MMArtist* artist, std::int16_t layer) : artist(artist) {
  artist->SetLayer(layer);
}

MMArtistApplicator::MMArtistApplicator(const MMPicture& picture, MMPoint position, std::int16_t layer,
                                       int mirrorX, int mirrorY)
    : artist(new (MMDefaultHeap) MMPictureArtist(picture, position, layer, mirrorX, mirrorY, nullptr)) {}

MMArtistApplicator::MMArtistApplicator(std::uint16_t pictureId, MMPoint position, std::int16_t layer,
                                       int mirrorX, int mirrorY)
    : MMArtistApplicator(MMPicture(pictureId), position, layer, mirrorX, mirrorY) {}

MMArtistApplicator::~MMArtistApplicator() {
  delete artist;
}

void MMArtistApplicator::AttachToEnclosure(MMEnclosure* enclosure) {
  AddTo(enclosure, artist);
}

void MMArtistApplicator::DetachFromEnclosure(MMEnclosure* enclosure) {
  RemoveFrom(enclosure, artist);
}
