// Applicators are the small owners that put artists (and their interactors) into a molecule's enclosure:
// attaching adds the artist, detaching removes it, deleting the applicator deletes what it owns.
#pragma once

#include <cstdint>

#include "framework/pictures/picture.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"

class MMArtist;
class MMCommand;
class MMCursor;
class MMInteractor;
class MMTwoStateArtist;

class MMApplicator : public MMObject {
 public:
  // Owns the artist.
  explicit MMApplicator(MMArtist* artist) : artist(artist) {}
  ~MMApplicator() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMArtist* GetArtist() const { return artist; }

 protected:
  MMArtist* artist;
};

// An applicator that also owns the artist's interactor; the two are linked both ways.
class MMInteractiveApplicator : public MMApplicator {
 public:
  MMInteractiveApplicator(MMInteractor* interactor, MMArtist* artist);
  // Deletes the interactor, then the artist.
  ~MMInteractiveApplicator() override;
  MMInteractor* GetInteractor() const { return interactor; }

 private:
  MMInteractor* interactor;
};

// A two-state picture button: pressed shows the on picture, a click posts the command.
class MMButtonApplicator : public MMObject {
 public:
  // Without an interactor a button interactor is made with the command and cursor (it then owns the command).
  MMButtonApplicator(MMPoint position, std::uint16_t offPictureId, std::uint16_t onPictureId,
                     MMCommand* command, std::int16_t layer, MMCursor* cursor,
                     MMInteractor* interactor = nullptr);
  ~MMButtonApplicator() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMTwoStateArtist* GetArtist() const { return artist; }
  MMInteractor* GetInteractor() const { return interactor; }

 private:
  MMTwoStateArtist* artist;
  MMInteractor* interactor;
};

// Puts one picture artist into the enclosure.
class MMArtistApplicator : public MMObject {
 public:
  MMArtistApplicator(MMArtist* artist, std::int16_t layer);
  MMArtistApplicator(const MMPicture& picture, MMPoint position, std::int16_t layer, int mirrorX = 0,
                     int mirrorY = 0);
  MMArtistApplicator(std::uint16_t pictureId, MMPoint position, std::int16_t layer, int mirrorX = 0,
                     int mirrorY = 0);
  // Deletes the artist.
  ~MMArtistApplicator() override;
  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  MMArtist* GetArtist() const { return artist; }

 private:
  MMArtist* artist;
};
