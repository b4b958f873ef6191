#include "classroom/shell/class_list/child_files.h"

#include <algorithm>
#include <map>
#include <utility>

#include "classroom/shell/class_list/listed_row.h"
#include "classroom/shell/class_list/progress_file_place.h"
#include "classroom/shell/class_list/progress_file_text.h"
#include "platform/files/files.h"
#include "platform/screen/code_page.h"

namespace {

// The name a file gives as a list's row would hold it (with the file, which names a child in another script).
std::optional<RosterEntry> HeldPlayer(const std::string& player, const std::string& file) {
  const std::optional<ListedRow> row = ReadListedRow(ListedCellText(player, ',') + "," + file);
  if (!row) return std::nullopt;
  return row->entry;
}

std::string WrittenName(const RosterEntry& entry) {
  return entry.listedName.empty() ? plat::cp1252_to_utf8(entry.name) : entry.listedName;
}

// The same words in any order ("MÜLLER ANNA", "ANNA MÜLLER"), in plain letters.
bool SameWords(const std::string& a, const std::string& b) {
  return a.find(' ') != std::string::npos && NameWordsInAnyOrder(a) == NameWordsInAnyOrder(b);
}

}  // namespace

std::string NameWordsInAnyOrder(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : PlainLetters(name) + ' ') {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  std::ranges::sort(words);
  std::string key;
  for (const std::string& each : words) key += (key.empty() ? "" : " ") + each;
  return key;
}

FileChild WhoseFile(const NamedFile& named, const RosterEntry& entry) {
  if (named.player.empty()) return FileChild::kNobody;
  if (named.held == entry.name || named.player == WrittenName(entry)) return FileChild::kHers;
  // A file made before the whole name was kept names her by what a child could type of it.
  // Or by her name's words in another order, as a list's surname and first name cells are exported.
  if (SameTypedLetters(named.held, entry.name) || SameWords(named.held, entry.name) ||
      (named.held.size() <= RosterEntry::kMaxName && TypedStartOfName(entry.name, named.held)))
    return FileChild::kLikely;
  return FileChild::kAnother;
}

std::optional<NamedFile> ReadNamedFile(const std::string& folder, const std::string& file, bool* there) {
  if (there != nullptr) *there = false;
  if (!IsPlayerFileName(file)) return std::nullopt;
  const std::string path = folder + "/" + file;
  // Opened once and read up to one byte past what a progress file can hold: a class folder holds a file for
  // every child of a school, each read at every sign-in.
  plat::File opened;
  if (opened.open(path, plat::OpenMode::Read) != plat::FileError::None) {
    if (there != nullptr) *there = plat::file_size(path).has_value();
    return std::nullopt;
  }
  if (there != nullptr) *there = true;
  std::vector<std::uint8_t> read(kMaxProgressFileSize + 1);
  std::size_t size = 0;
  while (size < read.size()) {
    const plat::Transfer got = opened.read(std::span(read).subspan(size));
    size += got.bytes;
    if (got.error == plat::FileError::ShortTransfer) break;
    if (!got.ok()) return std::nullopt;
  }
  if (size > kMaxProgressFileSize) return std::nullopt;
  read.resize(size);
  const std::optional<std::vector<std::uint8_t>> bytes = std::move(read);
  const std::optional<std::string> player = ProgressFilePlayer(*bytes);
  if (!player) return std::nullopt;
  const std::optional<RosterEntry> held = HeldPlayer(*player, file);
  if (!held) return std::nullopt;
  NamedFile named{file, *player, held->name, std::nullopt};
  if (const std::optional<std::string> row = ProgressFileRow(*bytes))
    named.remembered = ParseRememberedRow(*row);
  return named;
}

std::vector<NamedFile> ReadNamedFiles(const std::string& folder) {
  const auto listed = plat::list_directory(folder);
  return listed ? ReadNamedFiles(folder, *listed) : std::vector<NamedFile>{};
}

std::vector<NamedFile> ReadNamedFiles(const std::string& folder,
                                      const std::vector<plat::DirectoryEntry>& listed) {
  std::vector<NamedFile> files;
  for (const plat::DirectoryEntry& item : listed) {
    if (item.is_directory) continue;
    if (std::optional<NamedFile> named = ReadNamedFile(folder, item.name)) files.push_back(std::move(*named));
  }
  return files;
}

std::optional<RosterEntry> FindTypedChildFile(const std::vector<NamedFile>& files, std::string_view typed,
                                              const std::function<bool(const std::string&)>& taken,
                                              bool* several) {
  std::vector<RosterEntry> children;
  std::map<std::pair<std::string, std::string>, std::size_t> seen;
  for (const NamedFile& named : files) {
    if (taken(named.file)) continue;
    std::optional<RosterEntry> child = HeldPlayer(named.player, named.file);
    if (!child) continue;
    child->file = named.file;
    // Several files naming one child are one child: the file her name gives first, else the first.
    const auto [same, added] = seen.try_emplace({child->listedName, child->name}, children.size());
    if (!added) {
      if (named.file == MakePlayerFileName(child->name, [](const std::string&) { return false; }))
        children[same->second].file = named.file;
      continue;
    }
    children.push_back(std::move(*child));
  }
  const int found = FindTypedName(children, typed);
  if (several != nullptr) *several = found == kSeveralChildren;
  if (found < 0) return std::nullopt;
  RosterEntry child = children[static_cast<std::size_t>(found)];
  child.listedWithoutFile = false;
  child.rest.clear();
  return child;
}
