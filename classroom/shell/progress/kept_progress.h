// A child's answers that could not be added to their progress file in the save folder (another computer or
// account kept its lock from this run, her class folder was away, or the program was asked to end while it
// waited), kept in a file of the same name in the settings folder. What a kept file holds is added to the
// save folder's file once it can be (kept_work_carry.h), so a kept file only ever grows until it is carried.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/shell/progress/player_progress.h"
#include "platform/files/files.h"

// The folder of the settings folder `settings` (a host path) where the work kept for the class folder named
// `classId` (class_folder_identity.h) waits, wherever that folder is found again: one folder per class,
// whatever path it stood at. Empty without a class name.
std::string KeptFolderOfClass(const std::string& settings, const std::string& classId);

// Counters `a` and `b` added, each stopping at the 16-bit bounds.
ProgressCounters AddCounters(const ProgressCounters& a, const ProgressCounters& b);

// Each kept file is one kept round: the answers of one or more sessions not yet added anywhere, under a name
// of its own (16 random hexadecimal digits) given when it is first kept. The child's file that a carry adds
// it to records that name with the counters, in the same whole write, so that any later carry knows it is
// there, however far the one before got and whatever other computers wrote into the file meanwhile.
std::string NewRoundName();

// The text of a kept file holding `change` as the round `round`: the progress file's text naming the round,
// with a last line of its own, which says too whether the child had her file in the class folder when her
// answers were kept (`hadFile`): a round of hers never makes her a new file in a folder that lists her not.
std::string KeptChangeText(const ProgressCounters& change, const std::string& round, bool hadFile = false);
// Whether `bytes` were written by KeptChangeText.
bool IsKeptChangeText(std::span<const std::uint8_t> bytes);
// Whether they were written so for a child who had her file in the class folder.
bool IsKeptForHerFile(std::span<const std::uint8_t> bytes);
// The rounds kept in the host folder `folder` for the progress file `file` (KeptFilesFor) for the file the
// child had in the class folder (IsKeptForHerFile).
std::vector<std::string> KeptRoundsForHerFile(const std::string& folder, const std::string& file);
// The round name a child's file made while the round `round` waited, kept for the file she had, holds from
// its making: that round goes into the file she had, never into one made after it was kept.
std::string MadeAfterRoundName(const std::string& round);
// The round a kept file's `bytes` are; empty for a file kept before kept files were named (an older
// version's, whose counters are a change to add all the same) or one that is not a kept file.
std::string KeptRoundOf(std::span<const std::uint8_t> bytes);

// The name a carry gives a kept file while it adds it (kept_work_carry.h): nothing is added to it there, so
// that what is kept meanwhile is another round.
std::string KeptClaimName(std::string_view file);

// The host paths of the files kept in the host folder `folder` for the progress file `file` that are there:
// its kept file, and a carry's claim of it. Everything that counts what is kept for a child finds it here.
std::vector<std::string> KeptFilesFor(const std::string& folder, const std::string& file);

// What is kept in the host folder `folder` for the progress file `file` (KeptFilesFor) that the file does not
// hold yet: the counters of the kept rounds not among `rounds`, those the file says it holds, each round
// once. Answers of hers all the same, which her report counts.
ProgressCounters KeptCountersNotIn(const std::string& folder, const std::string& file,
                                   std::span<const std::string> rounds);

// Why nothing could be kept in the host folder `folder` now (the settings folder read-only, or its disc
// full), judged on it or, while it is not made yet, on the folder that is to hold it; None when work can be
// kept there. Nothing is made.
plat::FileError KeptFolderUnusable(const std::string& folder);

// Adds `change` to the kept file `file` in the host folder `folder` (each made when missing), under that
// file's lock there. A kept file that cannot be read whole is never written over. One an older version kept,
// which may have been added already (a carry of that version marks it so in the class folder), is set aside
// as it stands for the carry to judge; the change starts a round of its own. `hadFile`: the child had her
// file in the class folder (KeptChangeText).
plat::FileError KeepProgressChange(const std::string& folder, const std::string& file,
                                   const ProgressCounters& change, bool hadFile = false);
