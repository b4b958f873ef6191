#include "classroom/shell/class_list/told_notes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "platform/files/files.h"

namespace {

// The notes of a few lists stay remembered; the oldest are let go so that the file stays small.
constexpr std::size_t kMostNotesKept = 512;

// A note's words as a line of the file: FNV-1a, 64 bits, in hex.
std::string NoteHash(const std::string& note) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : note) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::vector<bool> FirstTellings(const std::string& folder, const std::vector<std::string>& notes) {
  std::vector<bool> first(notes.size(), true);
  if (folder.empty() || notes.empty()) return first;
  const std::string path = plat::join_path(folder, kToldNotesFile);
  std::deque<std::string> told;
  // The program's own file, read only as large as it writes it.
  constexpr std::size_t kMostBytes = (kMostNotesKept + 1) * 17;
  const auto size = plat::file_size(path);
  if (const auto bytes = size && *size <= kMostBytes ? plat::read_file(path) : std::nullopt) {
    std::string line;
    for (const std::uint8_t byte : *bytes) {
      if (byte != '\n') {
        line += static_cast<char>(byte);
        continue;
      }
      if (line.size() == 16) told.push_back(line);
      line.clear();
    }
  }
  bool added = false;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string hash = NoteHash(notes[i]);
    first[i] = std::ranges::find(told, hash) == told.end();
    if (!first[i]) continue;
    told.push_back(hash);
    added = true;
  }
  if (!added) return first;
  while (told.size() > kMostNotesKept) told.pop_front();
  std::string text;
  for (const std::string& hash : told) text += hash + "\n";
  // Not remembered, every note is told again next time: never too little.
  plat::write_file_atomic(path, text);
  return first;
}
