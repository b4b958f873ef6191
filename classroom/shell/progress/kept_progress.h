// A child's answers that could not be added to their progress file in the save folder (another computer or
// account kept its lock from this run, or the program was asked to end while it waited), kept in a file of
// the same name in the settings folder. What a kept file holds is added to the save folder's file once its
// lock can be taken (kept_work_carry.h), so a kept file only ever grows until it is carried.
#pragma once

#include <span>
#include <string>

#include "classroom/shell/progress/player_progress.h"
#include "platform/files/files.h"

// Counters `a` and `b` added, each stopping at the 16-bit bounds.
ProgressCounters AddCounters(const ProgressCounters& a, const ProgressCounters& b);
// Whether every counter of `a` is at least that of `b`.
bool CountsAtLeast(const ProgressCounters& a, const ProgressCounters& b);

// The text of a kept file holding `change`: the progress file's text with a last line of its own, which
// tells it from a whole progress file an older version left in the settings folder (a copy of one it had
// carried already).
std::string KeptChangeText(const ProgressCounters& change);
// Whether `bytes` were written by KeptChangeText.
bool IsKeptChangeText(std::span<const std::uint8_t> bytes);

// Adds `change` to the kept file `file` in the host folder `folder` (each made when missing), under that
// file's lock there. A kept file that cannot be read whole is never written over.
plat::FileError KeepProgressChange(const std::string& folder, const std::string& file,
                                   const ProgressCounters& change);
