// The children's work the title kept in another folder while its save folder could not be made (the class
// list and the progress files, with their kept copies), carried over into the save folder once it can be:
// whole or not at all (never standing in both folders), and never over a file of the save folder.
#pragma once

#include <string>
#include <vector>

#include "platform/files/files.h"

struct KeptWorkCarry {
  enum class Outcome : std::uint8_t {
    kNothing,  // no work there, or only copies the save folder already holds (those are taken away)
    kCarried,  // all of it is in the save folder now, and gone from where it was kept
    kClash,    // left where it was: the save folder holds other files of those names
    kFailed,   // left where it was: a file could not be written into the save folder, or taken away from
               // where it was kept
  };
  Outcome outcome = Outcome::kNothing;
  int progressFiles = 0;  // the children's progress files carried
  bool classList = false;
  std::vector<std::string> clashes;  // the names the save folder holds with other contents
  std::string failedFile;            // the file that could not be written (or taken away), and why
  plat::FileError error = plat::FileError::None;
  bool notTakenAway = false;  // failedFile is a kept file that could not be taken away
};

// Carries the work kept in the host folder `from` into the host folder `to`.
KeptWorkCarry CarryKeptWork(const std::string& from, const std::string& to);
