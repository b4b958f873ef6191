#include "classroom/shell/app/kept_work_carry.h"

#include <optional>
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
  // Taken away whole, or not at all: a file that cannot be taken away (a folder that cannot be written) puts
  // back what went, and takes the written files away again, so that the work stands in one place only.
  std::vector<const Move*> removed;
  for (const Move& move : moves) {
    const std::string source = plat::join_path(from, move.name);
    const plat::FileError error = plat::remove_file(source);
    if (error == plat::FileError::None) {
      removed.push_back(&move);
      continue;
    }
    for (const Move* back : removed) plat::write_file_atomic(plat::join_path(from, back->name), back->bytes);
    for (const std::string& file : written) plat::remove_file(file);
    carry.outcome = KeptWorkCarry::Outcome::kFailed;
    carry.failedFile = source;
    carry.error = error;
    carry.notTakenAway = true;
    return carry;
  }
  carry.outcome = written.empty() ? KeptWorkCarry::Outcome::kNothing : KeptWorkCarry::Outcome::kCarried;
  return carry;
}
