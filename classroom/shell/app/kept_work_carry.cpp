#include "classroom/shell/app/kept_work_carry.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "classroom/shell/scenes/sign_in/roster_file.h"
#include "platform/files/path_resolver.h"

namespace {

constexpr std::string_view kCopySuffix = ".bak";

bool IsClassList(std::string_view name) {
  return plat::names_equal_ignoring_case(name, "roster.txt") ||
         plat::names_equal_ignoring_case(name, "roster.bak");
}

// A child's progress file, or the copy kept of a damaged one.
bool IsProgressFile(std::string_view name) {
  if (name.size() > kCopySuffix.size() &&
      plat::names_equal_ignoring_case(name.substr(name.size() - kCopySuffix.size()), kCopySuffix))
    name.remove_suffix(kCopySuffix.size());
  return IsPlayerFileName(name);
}

// The entry of `folder` named `name` in any case.
std::optional<std::string> FindEntry(const std::vector<plat::DirectoryEntry>& folder, std::string_view name) {
  for (const plat::DirectoryEntry& entry : folder)
    if (plat::names_equal_ignoring_case(entry.name, name)) return entry.name;
  return std::nullopt;
}

// The mark a carry leaves in the save folder for a file it wrote there but could not take away from where it
// was kept: named by the file and its contents, so that a later carry knows that very file for a copy of work
// the save folder holds (and may have added to since), not for other work of the same name.
std::string CarriedMark(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return ".carried-" + std::string(name) + "-" + hex;
}

}  // namespace

KeptWorkCarry CarryKeptWork(const std::string& from, const std::string& to) {
  KeptWorkCarry carry;
  const auto kept = plat::list_directory(from);
  const auto there = plat::list_directory(to);
  if (!kept || !there) return carry;
  struct Move {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool alreadyThere = false;
  };
  std::vector<Move> moves;
  // Kept files carried before that could not be taken away then: they only go now.
  std::vector<std::string> carriedBefore;
  for (const plat::DirectoryEntry& entry : *kept) {
    const bool classList = IsClassList(entry.name);
    if (entry.is_directory || (!classList && !IsProgressFile(entry.name))) continue;
    const std::string source = plat::join_path(from, entry.name);
    if (!plat::is_regular_file(source)) continue;
    plat::FileError error = plat::FileError::None;
    auto bytes = plat::read_file(source, &error);
    // What cannot be read is left where it is, as it is.
    if (!bytes) continue;
    Move move{entry.name, std::move(*bytes)};
    if (const auto existing = FindEntry(*there, entry.name)) {
      const auto theirs = plat::read_file(plat::join_path(to, *existing));
      if (!theirs || *theirs != move.bytes) {
        const std::string mark = CarriedMark(entry.name, move.bytes);
        if (FindEntry(*there, mark))
          carriedBefore.push_back(entry.name);
        else
          carry.clashes.push_back(*existing);
        continue;
      }
      move.alreadyThere = true;
    } else if (plat::names_equal_ignoring_case(entry.name, "roster.txt")) {
      carry.classList = true;
    } else if (!classList && IsPlayerFileName(entry.name)) {
      ++carry.progressFiles;
    }
    moves.push_back(std::move(move));
  }
  if (!carry.clashes.empty()) {
    carry.outcome = KeptWorkCarry::Outcome::kClash;
    return carry;
  }
  // Every file is written before any is taken away: a failure leaves the work whole where it was kept.
  std::vector<std::string> written;
  for (const Move& move : moves) {
    if (move.alreadyThere) continue;
    const std::string target = plat::join_path(to, move.name);
    const plat::FileError error = plat::write_file_atomic(target, move.bytes);
    if (error != plat::FileError::None) {
      for (const std::string& file : written) plat::remove_file(file);
      carry.outcome = KeptWorkCarry::Outcome::kFailed;
      carry.failedFile = target;
      carry.error = error;
      return carry;
    }
    written.push_back(target);
  }
  // The save folder holds the work now. A kept file that cannot be taken away (its folder cannot be written)
  // stays there as an old copy, marked in the save folder so that a later carry takes it away quietly.
  for (const Move& move : moves) {
    const plat::FileError error = plat::remove_file(plat::join_path(from, move.name));
    // A copy an earlier carry left behind and marked is gone now, and so is its mark.
    if (error == plat::FileError::None && move.alreadyThere)
      plat::remove_file(plat::join_path(to, CarriedMark(move.name, move.bytes)));
    if (error == plat::FileError::None) continue;
    plat::write_file(plat::join_path(to, CarriedMark(move.name, move.bytes)),
                     std::span<const std::uint8_t>());
    if (move.alreadyThere) continue;  // carried before, and told then
    carry.leftBehind.push_back(move.name);
    carry.error = error;
  }
  for (const std::string& name : carriedBefore) {
    const auto bytes = plat::read_file(plat::join_path(from, name));
    if (!bytes || plat::remove_file(plat::join_path(from, name)) != plat::FileError::None) continue;
    plat::remove_file(plat::join_path(to, CarriedMark(name, *bytes)));
  }
  if (!carry.leftBehind.empty()) {
    carry.outcome = KeptWorkCarry::Outcome::kCopied;
    return carry;
  }
  carry.outcome = written.empty() ? KeptWorkCarry::Outcome::kNothing : KeptWorkCarry::Outcome::kCarried;
  return carry;
}
