/*
 * Keeps changes to a child's progress counters in a separate folder until they can be added to her
 * file, and reads them back. KeepProgressChange merges each new change into one kept text, which
 * carries a round name and ends in a line telling whether it is meant for a file she had. The
 * readers look at both the kept file and its claim, the same name with ".carrying" added, and
 * KeptCountersNotIn compares round names to leave out what is already counted.
 */
#include "classroom/shell/progress/kept_progress.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <random>
#include <string_view>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"

ProgressCounters AddCounters(const ProgressCounters& a, const ProgressCounters& b) {
  ProgressCounters sum{};
  for (std::size_t group = 0; group < sum.size(); ++group)
    for (std::size_t level = 0; level < sum[group].size(); ++level)
      for (std::size_t counter = 0; counter < sum[group][level].size(); ++counter)
        sum[group][level][counter] = static_cast<std::int16_t>(std::clamp<int>(
            a[group][level][counter] + b[group][level][counter], std::numeric_limits<std::int16_t>::min(),
            std::numeric_limits<std::int16_t>::max()));
  return sum;
}

std::string KeptFolderOfClass(const std::string& settings, const std::string& classId) {
  // An empty path stands for no kept folder: KeptFilesFor then finds nothing and
  // KeptFolderUnusable answers NotFound.
  if (settings.empty() || classId.empty()) return {};
  return plat::join_path(settings, "Kept-class-" + classId);
}

namespace {
// Both lines are matched at the very end of a text, and neither is an ending of the other, so a
// text fits one at most.
constexpr std::string_view kKeptLine = "kept to be added\n";
constexpr std::string_view kKeptForFileLine = "kept to be added to the child's file\n";
}  // namespace

std::string NewRoundName() {
  std::random_device device;
  const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
  return hex;
}

// The marker line has to stay last, because IsKeptChangeText and IsKeptForHerFile look only at the
// end of the text.
std::string KeptChangeText(const ProgressCounters& change, const std::string& round, bool hadFile) {
  return FormatProgressText(change, {}, std::span(&round, 1)) +
         std::string(hadFile ? kKeptForFileLine : kKeptLine);
}

bool IsKeptChangeText(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.ends_with(kKeptLine) || text.ends_with(kKeptForFileLine);
}

bool IsKeptForHerFile(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.ends_with(kKeptForFileLine);
}

std::string KeptRoundOf(std::span<const std::uint8_t> bytes) {
  if (!IsKeptChangeText(bytes)) return {};
  const std::vector<std::string> rounds = ProgressFileRounds(bytes);
  // No round or several give an empty name, which callers treat as a kept file that cannot be told
  // apart by its round.
  return rounds.size() == 1 ? rounds.front() : std::string();
}

std::string MadeAfterRoundName(const std::string& round) {
  // FNV-1a: the same name on every computer and in every version, never the round's own.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : "made after " + round) {
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string KeptClaimName(std::string_view file) {
  return std::string(file) + ".carrying";
}

std::vector<std::string> KeptFilesFor(const std::string& folder, const std::string& file) {
  std::vector<std::string> files;
  if (folder.empty() || !IsPlayerFileName(file)) return files;
  // The kept file is listed before its claim, so when both carry the same round, KeptCountersNotIn
  // counts the kept file and skips the claim.
  for (const std::string& name : {std::string(file), KeptClaimName(file)})
    if (const std::string path = plat::join_path(folder, name); plat::is_regular_file(path))
      files.push_back(path);
  return files;
}

std::vector<std::string> KeptRoundsForHerFile(const std::string& folder, const std::string& file) {
  std::vector<std::string> rounds;
  for (const std::string& path : KeptFilesFor(folder, file)) {
    const auto size = plat::file_size(path);
    if (!size || *size > PlayerProgress::kMaxFileSize) continue;
    const auto bytes = plat::read_file(path);
    if (!bytes || !IsKeptForHerFile(*bytes)) continue;
    if (std::string round = KeptRoundOf(*bytes); !round.empty()) rounds.push_back(std::move(round));
  }
  return rounds;
}

ProgressCounters KeptCountersNotIn(const std::string& folder, const std::string& file,
                                   std::span<const std::string> rounds) {
  ProgressCounters kept{};
  // Starts with the rounds her file holds. With A in it, a kept file of round A is skipped, while
  // a claim of round B holding 2 adds 2. A file without a round is added whatever the list holds.
  std::vector<std::string> counted(rounds.begin(), rounds.end());
  for (const std::string& path : KeptFilesFor(folder, file)) {
    const auto size = plat::file_size(path);
    if (!size || *size > PlayerProgress::kMaxFileSize) continue;
    const auto bytes = plat::read_file(path);
    ProgressCounters counters{};
    if (!bytes || ParseProgressText(*bytes, counters) != ProgressReadResult::kComplete) continue;
    // A round her file holds, or one counted from another kept file already, counts once.
    const std::string round = KeptRoundOf(*bytes);
    if (!round.empty() && std::ranges::find(counted, round) != counted.end()) continue;
    if (!round.empty()) counted.push_back(round);
    kept = AddCounters(kept, counters);
  }
  return kept;
}

plat::FileError KeptFolderUnusable(const std::string& folder) {
  if (folder.empty()) return plat::FileError::NotFound;
  // The kept folder may not have been made yet; its parent, where it would be made, is tested in
  // its place.
  const std::string at = plat::is_directory(folder) ? folder : plat::parent_directory(folder);
  if (!plat::is_directory(at)) return plat::FileError::NotFound;
  // Creating a file in a folder takes both write and search permission, checked here for the
  // effective user. If statvfs itself fails below, the folder is still reported as usable.
  if (::faccessat(AT_FDCWD, at.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return plat::error_from_errno(errno);
  struct statvfs space {};
  if (::statvfs(at.c_str(), &space) == 0 && space.f_bavail == 0) return plat::FileError::NoSpace;
  return plat::FileError::None;
}

plat::FileError KeepProgressChange(const std::string& folder, const std::string& file,
                                   const ProgressCounters& change, bool hadFile) {
  if (!IsPlayerFileName(file)) return plat::FileError::InvalidName;
  if (const plat::FileError made = MakeKeptFolder(folder); made != plat::FileError::None) return made;
  const std::string path = plat::join_path(folder, file);
  // Taken before the old counts are read: two writers starting from the same counts would each
  // write their own sum, and one change would be lost.
  const plat::FileLockAttempt lock = plat::lock_file(ProgressLockPath(path));
  if (!lock.held()) return lock.error;
  ProgressCounters kept{};
  std::string round;
  if (plat::exists(path)) {
    const auto size = plat::file_size(path);
    if (!size || *size > PlayerProgress::kMaxFileSize) return plat::FileError::Other;
    plat::FileError error = plat::FileError::Other;
    const auto bytes = plat::read_file(path, &error);
    if (!bytes) return error;
    // An empty file counts as zero counters. Any other content that does not parse completely ends
    // the call before the file is renamed or overwritten.
    if (!bytes->empty() && ParseProgressText(*bytes, kept) != ProgressReadResult::kComplete)
      return plat::FileError::Other;
    round = KeptRoundOf(*bytes);
    // Once a kept change is marked as meant for her file, later merges keep that mark even when
    // the caller passes false.
    hadFile = hadFile || (!round.empty() && IsKeptForHerFile(*bytes));
    const std::string claim = plat::join_path(folder, KeptClaimName(file));
    // With a claim already there, the file is not renamed; its counters stay in `kept` and are
    // written back with the change under a new round.
    if (round.empty() && !plat::exists(claim)) {
      // An older version's kept file: set aside whole, so that its carry can still tell it by its bytes.
      const plat::FileError aside = plat::rename_file(path, claim);
      if (aside != plat::FileError::None) return aside;
      // These counts now live in the file set aside. With 5 kept and a change of 2, the new file
      // must hold 2; writing 7 would count the 5 twice.
      kept = {};
    }
  }
  // A file that had a round keeps it through the merge: 5 kept and a change of 2 become 7 under
  // the same name.
  if (round.empty()) round = NewRoundName();
  return plat::write_file_atomic(path, KeptChangeText(AddCounters(kept, change), round, hadFile));
}
