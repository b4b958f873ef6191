// What the class list's rows need to know of a child's progress file and the folders it stands in: how large
// one can be, the lock held while it changes, and the folder where work kept from a save folder waits.
// progress/ builds the files themselves on these.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/files.h"

// A progress file's lines (19 of at most 64 bytes) lie well within this: no more of a file is read, and a
// larger file is kept aside by moving it whole.
constexpr std::size_t kMaxProgressFileSize = 4096;

// The file whose lock is held while a progress file at `path` is read, changed and written: the progress
// file itself is replaced by renaming, which a lock on it would not outlast. "C.DAT" is locked through
// "C.DAT.lck" beside it.
std::string ProgressLockPath(const std::string& path);

// Makes the host folder `folder` where work kept from one save folder waits, when it is not there yet (with
// the first work kept from that folder); None when it is there, else why it could not be made (the settings
// folder read-only, say), which is why nothing can be kept in it.
plat::FileError MakeKeptFolder(const std::string& folder);
