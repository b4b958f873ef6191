// Pieces of the teacher's messages about the children's saved work, in plain words.
#pragma once

#include <optional>
#include <string>

#include "classroom/shell/app/kept_work_carry.h"
#include "classroom/shell/app/save_folder_path.h"
#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/files.h"
#include "platform/files/write_place.h"

// Why a file could not be written: "a folder stands in its place", "the disc is full", ...
std::string UnwrittenReason(plat::FileError error);
// The same for a file of a folder that stands (`folderThere`): a file not found there was taken away while it
// was being written (another computer's clean-up), not a folder that is missing.
std::string UnwrittenReason(plat::FileError error, bool folderThere);
// Why the lock file `lockPath` (a host path) could not be used, naming it and what stands at its name: "its
// lock file /x/Data/class.lck cannot be used: a pipe (FIFO) of another account's stands in its place". For a
// lock another holder kept, why the file it guards could not be written.
std::string LockUnusableReason(plat::FileError error, const std::string& lockPath);
// Whether `error` says that a lock could not be taken (held, or something else at its name), not that the
// file it guards could not be written.
bool IsLockError(plat::FileError error);
// Why a file that is there could not be read: "the account running this program may not read it", ...
std::string UnreadReason(plat::FileError error);
// The same for the file `hostPath`, naming whose it is where it is another account's: "it is another
// account's file, which this account may not read".
std::string UnreadReason(plat::FileError error, const std::string& hostPath);

// What stands at a name, as the teacher is told it: "a pipe (FIFO) of another account's", "a folder", "a file
// of another account's that this account may not read".
std::string NameHolderText(const plat::NameHolder& holder);
// What stands at the host path `path`, named with its owner as the teacher finds them: "a pipe (FIFO) of the
// account nobody", "a link of the account mallory to /dev/zero", "a file of this account's". Empty when
// nothing stands there.
std::string ThingAtText(const std::string& path);
// The same for what was found standing at a name when a step was judged (its type and owner), told as it
// stood then, whatever stands there when it is told.
std::string ThingText(const plat::NameHolder& thing);

// Why a file could not be written for what stands at its name (`error`: IsDirectory or InWay), naming that
// thing and whose it is: "a socket of another account's stands in its place". Empty for another cause or
// when nothing is known of it.
std::string HolderInWayReason(plat::FileError error, const std::optional<plat::NameHolder>& holder);

// What on the way to the file `hostPath` keeps it out of reach, naming it: "/home/teacher: a folder this
// account cannot enter", "/x/Data: a loop of links"; empty when nothing on the way does.
std::string UnreachedReason(const std::string& hostPath);
// Why the file `hostPath` (a host path), a link to a file elsewhere, could not be written for want of the
// right to write (`error`): the folder that could not be written is the one the link leads into, named with
// the link and whose link it is. Empty when `hostPath` is no link or `error` is another cause.
std::string LinkedFileUnwrittenReason(const std::string& hostPath, plat::FileError error);

// "A", "A and B", "A, B and C".
std::string ListedNames(const std::vector<std::string>& items);

// One sentence on the names of a damaged class list that were kept: "1 of the 2 names it counted could be
// read and is kept."
std::string KeptNamesText(const RosterNames& names);

// Why a folder could not be made, naming the folder on its way that could not be: "the folder /media/x cannot
// be written", "/media/x/Class2B is a file, not a folder", ...
std::string UnmadeFolderReason(const SaveFolderMade& made);

// What became of the work kept in the folder `kept` (a host path) while it could not be saved in the save
// folder `save`; empty when there is nothing to tell. `savedThere`: work that could not be carried keeps
// `kept` as the save folder for this run.
std::string KeptWorkText(const KeptWorkCarry& carry, const std::string& kept, const std::string& save,
                         bool savedThere);

// Sentences naming the children and lines of a class list that could not be kept as they were: children given
// a file of their own, rows left out, a name on several rows, lines kept as written. Empty when there are
// none.
std::string RosterNotesText(const RosterNames& names);
