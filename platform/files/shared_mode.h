// What a run makes in a folder that other accounts share (a class folder the README sets up as 2775 with the
// class's group, or 0777) is as shared as that folder, whatever the player's umask: a folder its group may
// change gives what is made there to that group, writable by it; a folder every account may change makes it
// open to all. A folder only its owner changes, or a sticky one (where each account keeps its own files),
// leaves the mode the umask gives.
#pragma once

#include <sys/stat.h>

namespace plat {

// The mode a file (or a folder, `folder_made`) with the umask-given `mode` gets in a folder of status
// `parent`.
mode_t mode_shared_as(const struct stat& parent, mode_t mode, bool folder_made);

// Gives what `fd` holds, just made by this run in the folder open at `folder` (a descriptor), its group and
// mode as above: the group is set before the mode, so that a setgid bit is kept. Nothing for a folder that is
// not shared, nor for what this account does not own (it was not made by this run).
void share_in_folder(int fd, int folder, bool folder_made);

}  // namespace plat
