// The ten save slots: "<n>.sav" in the installation folder.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/saves/save_file.h"
#include "platform/files/files.h"

namespace vorrit {

// A child's name is the same whatever its capitals and the blanks typed before or after it.
bool SameChildName(std::string_view a, std::string_view b);

// The file of a slot: "<n>.sav", or the file of that name in other capitals when the folder holds one; of
// several, the one this account can read (her "0.SAV" behind a stray folder at "0.sav"), the exact name
// first.
std::string SaveSlotPath(const std::string& install_dir, int slot);

// Whether nothing stands at the slot's name (or only a link of the user's own that leads nowhere yet, into
// a folder that is there), so that a save may go there without writing over or through anything.
bool SaveSlotFree(const std::string& install_dir, int slot);

// What stands at the slot's file `path` that no game may go into, in words to follow "is": "a folder", "a
// link that the account kim made", "a link into /media/stick/saves, a folder that is not there"; empty when
// nothing does, or a file.
std::string WhatStandsInSlot(const std::string& path);
// The first free slot; -1 when none is.
int FirstFreeSaveSlot(const std::string& install_dir);

// A whole save in a slot and the name of the player it belongs to.
struct SavedGame {
  int slot = -1;
  std::string name;
};

// Whether a save may replace the file in the slot: a plain file (reached through no other account's link) in
// a folder this account may write, and one it may replace there (a folder with the sticky bit keeps other
// accounts' files from it).
bool SaveSlotWritable(const std::string& install_dir, int slot);

// A game a save may take the place of, when all ten slots are in use, as its file was when chosen.
struct SlotOffer {
  int slot = -1;
  std::string name;
  plat::FileStamp stamp;
};

// The game to offer `player` when all ten slots are in use: of the whole saves in slots this account may
// write (SaveSlotWritable; a damaged file is kept for whoever can mend it), her own older game first (one
// bearing her name, or saved by this account), then the one saved longest ago; never one stamped in
// `passed_over` (a game saved while she was asked). Nullopt when none is.
std::optional<SlotOffer> SlotToOffer(const std::string& install_dir, std::string_view player,
                                     const std::vector<plat::FileStamp>& passed_over);

// What the ten slots hold when none holds a whole save: how many files could not be read, how many were read
// but are no whole save, and the one file they all lead to when every slot is a link to it.
struct SlotsWithoutSave {
  int unreadable = 0;
  int not_saves = 0;
  int not_replaceable = 0;  // whole saves in slots this account may not write (SaveSlotWritable)
  int passed_over = 0;      // whole saves it may write, each saved while the player was asked
  std::string linked_to;
};
SlotsWithoutSave LookAtSlotsWithoutSave(const std::string& install_dir,
                                        const std::vector<plat::FileStamp>& passed_over = {});

// Reads and decodes the save file at `path` (DecodeSaveFile); not ok, with why, when it cannot be read or is
// longer than any save the game writes (then it is not read into memory).
SaveFileLoad ReadSaveFile(const std::string& path);

// A slot's file that bears a player's name but cannot be played from: it cannot be loaded.
struct UnreadableSave {
  int slot = -1;
  std::string problem;  // what is wrong with the file, as a sentence without its end
};

struct SaveSlotScan {
  int slot = -1;                           // the player's save, -1 when none
  std::vector<UnreadableSave> unreadable;  // the player's files met before it that are not whole saves
};

// Scans the slots in order: a file that is not a whole save (its length is not that of its record, size table
// and packed pages) is passed over and kept, and noted when its name field bears `name`; a finished game's
// save is deleted when `delete_finished` (only while holding the installation folder's lock, so that no save
// written there meanwhile goes instead), else passed over; the first save whose name is `name`, whatever the
// capitals and the blanks around either, is the player's, unless it cannot be played from (ReadSaveFile): it
// is then noted and kept, and the scan goes on. One read through another account's link (which no save
// writes through) is hers only when no later one is.
SaveSlotScan ScanSaveSlots(const std::string& install_dir, std::string_view name,
                           bool delete_finished = true);
// The slot of ScanSaveSlots.
int FindSaveSlot(const std::string& install_dir, std::string_view name);

// Puts a new game whole into a slot that was free: never in place of what another run put there meanwhile,
// with or without the installation folder's lock, on any file system (files.h, write_new_file_whole);
// Exists when the slot was taken so.
plat::FileError ClaimSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes);

// Writes a whole save file beside the slot and renames it over the slot, so that a failed write leaves the
// old file as it was.
plat::FileError WriteSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes);
// As WriteSaveSlot, in place only of the file `was` stamps (plat::replace_file_whole), with or without the
// installation folder's lock: Exists when the slot holds another file, or none, now.
plat::FileError ReplaceSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes,
                                const plat::FileStamp& was);

}  // namespace vorrit
