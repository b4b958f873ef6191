#include "classroom/shell/class_list/listed_rows.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

#include "platform/files/files.h"
#include "platform/screen/code_page.h"

namespace {

std::string FileKey(std::string_view file) {
  std::string key(file);
  std::transform(key.begin(), key.end(), key.begin(), UpperCaseLetter);
  return key;
}

}  // namespace

FolderFiles ReadFolderFiles(const std::string& folder) {
  FolderFiles files;
  auto names = std::make_shared<std::unordered_set<std::string>>();
  if (const auto listed = plat::list_directory(folder)) {
    files.named = ReadNamedFiles(folder, *listed);
    for (const plat::DirectoryEntry& item : *listed)
      if (!item.is_directory) names->insert(FileKey(item.name));
  }
  files.there = [names](const std::string& name) { return names->contains(FileKey(name)); };
  return files;
}

ListedRows DecideListedRows(std::vector<RosterEntry> rows, const FolderFiles& folder,
                            const RosterLayout& layout) {
  ListedRows listed;
  for (RosterEntry& row : rows) row.listedFile = row.file;
  const auto there = folder.there ? folder.there : [](const std::string&) { return false; };
  const std::vector<RowFile> files =
      DecideRowFiles(rows, folder.named, there, &listed.notes, {layout.separator, layout.fileColumn});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RosterEntry& row = rows[i];
    row.file = files[i].file;
    const bool filled = row.listedFile.empty() && !row.file.empty() && layout.ownForm;
    // Her empty cell is filled in the program's own form.
    if (filled) listed.filled = true;
    // A name in another script is held by her file's name, as reading the list back holds it where her
    // cell is filled; never by the name of another child's file her cell crossed (by her letters spelled
    // out then, as her own file names her).
    if (!files[i].name.empty()) {
      row.name = files[i].name;
    } else if (row.nameFromFile && filled) {
      row.name = row.file.substr(0, row.file.find('.'));
      std::replace(row.name.begin(), row.name.end(), '_', ' ');
    }
  }
  listed.rows = std::move(rows);
  return listed;
}

bool RowHoldsFile(const std::vector<RosterEntry>& rows, const std::string& file) {
  const std::string key = FileKey(file);
  return std::ranges::any_of(rows, [&key](const RosterEntry& row) {
    return FileKey(row.file) == key || (!row.listedFile.empty() && FileKey(row.listedFile) == key);
  });
}

std::string NewChildFile(const std::vector<RosterEntry>& rows, const std::string& name,
                         const FolderFiles& folder) {
  return MakePlayerFileName(name, [&](const std::string& candidate) {
    return RowHoldsFile(rows, candidate) || (folder.there && folder.there(candidate));
  });
}

ChosenRow ChooseRow(std::vector<RosterEntry>& rows, const SignInChoice& choice, const FolderFiles& folder) {
  if (choice.picked) {
    if (*choice.picked >= rows.size()) return {};
    return {static_cast<int>(*choice.picked), false};
  }
  const std::string typed(WithoutTrailingBlanks(choice.typed));
  if (typed.empty()) return {};
  const int found = FindTypedName(rows, typed);
  // The files rows hold, gathered once: every file of the folder is asked about.
  std::set<std::string> held;
  for (const RosterEntry& row : rows) {
    if (!row.file.empty()) held.insert(FileKey(row.file));
    if (!row.listedFile.empty()) held.insert(FileKey(row.listedFile));
  }
  const auto holds = [&held](const std::string& file) { return held.contains(FileKey(file)); };
  // Twelve letters that are the whole name of a child a free file names (one the list lost) and begin a
  // listed longer name may be either child.
  const auto namesTyped = [&](const NamedFile& named) { return named.held == typed && !holds(named.file); };
  if (found >= 0 && rows[static_cast<std::size_t>(found)].name != typed &&
      std::ranges::any_of(folder.named, namesTyped))
    return {};
  if (found >= 0) return {found, false};
  if (found == kSeveralChildren) return {};
  // A child the list does not hold (it was lost, could not be read or written) whose file names her is
  // hers again, with her file; a file a row holds is never another child's.
  bool several = false;
  if (std::optional<RosterEntry> child = FindTypedChildFile(folder.named, typed, holds, &several)) {
    // Her row comes back at the list's end, as a new child's row is written.
    child->listedLine.clear();
    rows.push_back(std::move(*child));
    return {static_cast<int>(rows.size() - 1), false};
  }
  if (several) return {};
  RosterEntry entry;
  entry.name = typed;
  entry.file = NewChildFile(rows, typed, folder);
  rows.push_back(std::move(entry));
  return {static_cast<int>(rows.size() - 1), true};
}
