// The children's work the title kept in another folder while its save folder could not be made (the class
// list and the progress files, with their kept copies), carried over into the save folder once it can be:
// whole or not at all, and never over a file of the save folder.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"

struct KeptWorkCarry {
  enum class Outcome : std::uint8_t {
    kNothing,  // no work there, or only copies the save folder already holds (those are taken away)
    kCarried,  // all of it is in the save folder now, and gone from where it was kept
    kClash,    // left where it was: the save folder holds other files of those names
    kCopied,   // all of it is in the save folder now, but some could not be taken away from where it was
    kFailed,   // left where it was: a file could not be written into the save folder
  };
  Outcome outcome = Outcome::kNothing;
  int progressFiles = 0;  // the children's progress files carried
  bool classList = false;
  std::vector<std::string> clashes;               // the names the save folder holds with other contents
  std::string failedFile;                         // the file that could not be written, and why
  plat::FileError error = plat::FileError::None;  // or why those left behind could not be taken away
  // The files of the work that stay where they were kept (kCopied), as old copies that are no longer used: a
  // later carry takes them away with nothing to tell.
  std::vector<std::string> leftBehind;
};

// Carries the work kept in the host folder `from` into the host folder `to`.
KeptWorkCarry CarryKeptWork(const std::string& from, const std::string& to);
