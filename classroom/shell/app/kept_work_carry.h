// The children's work kept in another folder (the settings folder) while it could not be written into the
// save folder (the folder could not be made, or another computer or account kept a lock of it): the class
// list's rows and the progress files, with their kept copies, added to the save folder's under the same locks
// as any other change there. A kept progress file holds answers that the save folder's file lacks, so its
// counters are added to that file's; the kept list's rows are added to the list the folder holds now. What is
// taken is taken away from where it was kept; what cannot be taken yet stays there for a later carry.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"
#include "platform/files/files.h"

struct KeptWorkCarry {
  enum class Outcome : std::uint8_t {
    kNothing,      // no work there, or only copies carried before (those are taken away)
    kCarried,      // all of it is in the save folder now, and gone from where it was kept
    kClash,        // some left where it was: the save folder holds other work of those names
    kUnreadable,   // some left where it was: this account may not read the save folder's file of that name
    kStuck,        // some left where it was: it could not be taken from there, so it is not added yet
    kWaiting,      // some left where it was: the save folder's lock for it could not be taken (carried later)
    kCopied,       // all of it is in the save folder now, but some could not be taken away from where it was
    kFailed,       // some left where it was: a file could not be written into the save folder
    kOtherFolder,  // all left where it was: the folder at the save folder's path is another class's now
    kNotThere,  // some left where it was: the save folder neither holds nor lists the child it was kept for
  };
  Outcome outcome = Outcome::kNothing;
  int progressFiles = 0;  // the children's progress files carried
  bool classList = false;
  std::vector<std::string> clashes;               // the names the save folder holds with other work
  std::string failedFile;                         // the file that could not be written, and why
  plat::FileError error = plat::FileError::None;  // or why those left behind could not be taken away
  // The files of the work that stay where they were kept (kCopied), as old copies that are no longer used: a
  // later carry takes them away with nothing to tell.
  std::vector<std::string> leftBehind;
  // The save folder's files this account could not read (kUnreadable), and why; the kept answers for them
  // wait.
  std::vector<std::string> unreadable;
  plat::FileError unreadableError = plat::FileError::None;
  // The kept files that could not be taken for carrying (kStuck): `error` says why.
  std::vector<std::string> stuck;
  // The kept files that wait for a lock of the save folder (kWaiting), the lock file (a host path) and why.
  std::vector<std::string> waiting;
  std::string waitingLock;
  plat::FileError waitingError = plat::FileError::None;  // The kept files of children who had their files in
                                                         // the class folder when their answers were kept, and
  // whom the save folder neither lists nor holds a file of now (kNotThere): no new child is made of them.
  std::vector<std::string> notThere;
};

// The folder in the settings folder `settings` where work kept from the named save folder `saveFolder` (both
// host paths) waits, apart from any other folder's: carried into that folder only, never into another
// class's. `classId` is the name the class folder holds (class_folder_identity.h), when it holds one: another
// class's folder mounted at the same path has work kept apart from it.
std::string KeptWorkFolderFor(const std::string& settings, const std::string& saveFolder,
                              const std::string& classId = {});

// Carries the work kept in the host folder `from` into the host folder `to`, waiting up to `wait` for each
// lock there.
KeptWorkCarry CarryKeptWork(const std::string& from, const std::string& to,
                            std::chrono::milliseconds wait = plat::kSharedFolderWait);
