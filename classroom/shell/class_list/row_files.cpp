#include "classroom/shell/class_list/row_files.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "classroom/shell/class_list/listed_row.h"
#include "classroom/shell/class_list/remembered/row_matches.h"
#include "platform/screen/code_page.h"

namespace {

std::string FileKey(std::string_view file) {
  std::string key(file);
  std::transform(key.begin(), key.end(), key.begin(), UpperCaseLetter);
  return key;
}

// A name's plain letters without blanks, as a child may type them.
std::string Letters(std::string_view name) {
  std::string letters = PlainLetters(name);
  std::erase(letters, ' ');
  return letters;
}

// The file her name gives before any other is taken ("MIA.DAT" for MIA).
std::string FileHerNameGives(const std::string& name) {
  return MakePlayerFileName(name, [](const std::string&) { return false; });
}

// Whether a file names the child of a row with a file cell. A name in another script is held by its cell's
// file name, which says nothing of whose that file is: only the name as written does.
bool Names(const NamedFile* named, const RosterEntry& row) {
  if (named == nullptr) return false;
  if (row.nameFromFile) return !row.listedName.empty() && named->player == row.listedName;
  return WhoseFile(*named, row) == FileChild::kHers;
}

class Decider {
 public:
  Decider(const std::vector<RosterEntry>& rows, const std::vector<NamedFile>& files,
          const std::function<bool(const std::string&)>& there, RowFileNotes* notes, const RowCellsForm& form)
      : rows_(rows),
        files_(files),
        there_(there),
        notes_(notes),
        form_(form),
        decided_(rows.size()),
        held_(rows.size()),
        matched_(rows.size(), false) {
    for (const NamedFile& named : files) {
      const std::string key = FileKey(named.file);
      if (!named_.emplace(key, &named).second) continue;
      byName_[named.held].insert(key);
      byName_[named.player].insert(key);
      byLetters_[Letters(named.held)].insert(key);
      if (named.held.find(' ') != std::string::npos) byWords_[NameWordsInAnyOrder(named.held)].insert(key);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].file.empty()) cells_[FileKey(rows[i].file)].push_back(i);
  }

  std::vector<RowFile> Decide() {
    KeepRemembered();
    KeepCells();
    // A name in another script held by the crossed cell's file name is held by its letters spelled out.
    for (const std::size_t row : open_) {
      RosterEntry& entry = held_[row];
      entry = rows_[row];
      if (!entry.nameFromFile || entry.file.empty()) continue;
      const std::optional<ListedRow> spelled = ReadListedRow(ListedCellText(entry.listedName, ','));
      if (!spelled) continue;
      entry.name = spelled->entry.name;
      decided_[row].name = entry.name;
    }
    for (const std::size_t row : open_) {
      if (held_[row].name.empty()) held_[row] = rows_[row];
      held_[row].file.clear();
    }
    for (const std::size_t row : open_) TakeFileNaming(row, /*exactly=*/true);
    for (const std::size_t row : open_) TakeFileNaming(row, /*exactly=*/false);
    for (const std::size_t row : open_) TakeUnnamedFile(row);
    for (const std::size_t row : open_) MakeFile(row);
    NoteUndecided();
    return std::move(decided_);
  }

 private:
  const NamedFile* NamedAt(const std::string& file) const {
    const auto found = named_.find(FileKey(file));
    return found == named_.end() ? nullptr : found->second;
  }
  bool Claimed(const std::string& file) const { return claimed_.contains(FileKey(file)); }
  void Give(std::size_t row, const std::string& file, bool made = false) {
    decided_[row].file = file;
    decided_[row].made = made;
    claimed_.insert(FileKey(file));
  }
  // The one row whose cell names `file`, when only one does.
  std::optional<std::size_t> OnlyCellOf(const std::string& file) const {
    const auto found = cells_.find(FileKey(file));
    if (found == cells_.end() || found->second.size() != 1) return std::nullopt;
    return found->second.front();
  }
  void NoteCrossed(std::size_t row) {
    if (notes_ == nullptr) return;
    const std::string shown = ShownName(rows_[row]);
    if (std::ranges::find(notes_->crossed, shown) == notes_->crossed.end()) notes_->crossed.push_back(shown);
  }

  // A row her file remembers plays in it; a file that remembers a row no longer listed is nobody's.
  void KeepRemembered() {
    const RowMatches matches = MatchRememberedRows(rows_, files_, form_);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      if (!matches.file[row]) continue;
      matched_[row] = true;
      const std::string& file = files_[*matches.file[row]].file;
      Give(row, file);
      // Not the file her cell names: a name in another script is held by its letters spelled out.
      const RosterEntry& entry = rows_[row];
      if (entry.nameFromFile && !entry.file.empty() && FileKey(entry.file) != FileKey(file))
        if (const std::optional<ListedRow> spelled = ReadListedRow(ListedCellText(entry.listedName, ',')))
          decided_[row].name = spelled->entry.name;
    }
    for (const NamedFile& named : files_)
      if (named.remembered && !Claimed(named.file)) gone_.insert(FileKey(named.file));
    if (notes_ == nullptr) return;
    for (const std::size_t row : matches.byOrder)
      notes_->byOrder.push_back({ShownName(rows_[row]), decided_[row].file});
  }

  // Each cell is its row's file, but where two rows' cells cross.
  void KeepCells() {
    std::vector<bool> done = matched_;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      if (done[row]) continue;
      const RosterEntry& entry = rows_[row];
      // A cell naming the file a row it remembers plays in: this row takes a file as a row without a cell.
      if (entry.file.empty() || Claimed(entry.file)) {
        if (!entry.file.empty()) NoteCrossed(row);
        open_.push_back(row);
        continue;
      }
      std::vector<std::size_t> sharing = cells_.at(FileKey(entry.file));
      std::erase_if(sharing, [this](std::size_t r) { return matched_[r]; });
      const NamedFile* named = NamedAt(entry.file);
      if (sharing.size() > 1) {
        // One file named by several rows: the child it names keeps it, else (a file from before files named
        // their child) the one whose name it was made from, else the first row; the others take files as
        // rows without a cell do.
        auto keeper = std::ranges::find_if(sharing, [&](std::size_t r) { return Names(named, rows_[r]); });
        if (keeper == sharing.end() && named == nullptr)
          keeper = std::ranges::find_if(sharing, [&](std::size_t r) {
            return !rows_[r].nameFromFile && IsFileMadeFromName(rows_[r].file, rows_[r].name);
          });
        const std::size_t kept = keeper != sharing.end() ? *keeper : sharing.front();
        for (const std::size_t r : sharing) {
          done[r] = true;
          if (r == kept) {
            Give(r, rows_[r].file);
          } else {
            open_.push_back(r);
            NoteCrossed(r);
          }
        }
        continue;
      }
      done[row] = true;
      // Swapped cells: her cell names a file that names another listed child whose own cell names a file
      // that names her. Each plays in the file that names her.
      if (named != nullptr && !Names(named, entry)) {
        const auto other = std::ranges::find_if(rows_, [&](const RosterEntry& r) {
          return &r != &entry && !r.file.empty() && Names(named, r) && OnlyCellOf(r.file).has_value() &&
                 Names(NamedAt(r.file), entry);
        });
        if (other != rows_.end()) {
          const std::size_t swapped = static_cast<std::size_t>(other - rows_.begin());
          if (!done[swapped]) {
            done[swapped] = true;
            Give(row, other->file);
            Give(swapped, entry.file);
            NoteCrossed(row);
            NoteCrossed(swapped);
            continue;
          }
        }
      }
      Give(row, entry.file);
    }
    std::ranges::sort(open_);
  }

  // Whether a file naming `held` (as a child's typing or other letters may) could be a listed child's other
  // than the row `row`'s.
  bool AnotherChildCouldBe(const NamedFile& named, std::size_t row) const {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      if (r == row || rows_[r].name == held_[row].name) continue;
      if (WhoseFile(named, rows_[r]) != FileChild::kAnother) return true;
    }
    return false;
  }

  // The files that may name her, in the order of their names: by her name as held or written, or (not
  // `exactly`) by her letters, whole or the twelve a child types.
  std::set<std::string> FilesThatMayName(const RosterEntry& entry, bool exactly) const {
    std::set<std::string> keys;
    const auto add = [&keys](const std::unordered_map<std::string, std::set<std::string>>& index,
                             const std::string& by) {
      const auto found = index.find(by);
      if (found != index.end()) keys.insert(found->second.begin(), found->second.end());
    };
    if (exactly) {
      add(byName_, entry.name);
      add(byName_, entry.listedName.empty() ? plat::cp1252_to_utf8(entry.name) : entry.listedName);
      return keys;
    }
    const std::string letters = Letters(entry.name);
    add(byLetters_, letters);
    add(byLetters_,
        Letters(WithoutTrailingBlanks(std::string_view(entry.name).substr(0, RosterEntry::kMaxName))));
    add(byLetters_, letters.substr(0, RosterEntry::kMaxName));
    if (entry.name.find(' ') != std::string::npos) add(byWords_, NameWordsInAnyOrder(entry.name));
    return keys;
  }

  // The free file that names her: her whole name exactly (the name as written first, the file her name gives
  // before others); else in other letters or typed short, when it can be no other listed child's.
  void TakeFileNaming(std::size_t row, bool exactly) {
    if (!decided_[row].file.empty()) return;
    const RosterEntry& entry = held_[row];
    const std::string given = FileKey(FileHerNameGives(entry.name));
    const std::string written = entry.listedName.empty() ? std::string() : entry.listedName;
    const NamedFile* best = nullptr;
    int bestRank = 0;
    for (const std::string& key : FilesThatMayName(entry, exactly)) {
      const NamedFile* named = named_.at(key);
      if (Claimed(key) || cells_.contains(key) || gone_.contains(key)) continue;
      const FileChild whose = WhoseFile(*named, entry);
      if (exactly ? whose != FileChild::kHers : whose != FileChild::kLikely) continue;
      if (!exactly && AnotherChildCouldBe(*named, row)) continue;
      const int rank = (!written.empty() && named->player == written ? 2 : 0) + (key == given ? 1 : 0);
      if (best == nullptr || rank > bestRank) {
        best = named;
        bestRank = rank;
      }
    }
    if (best != nullptr) Give(row, best->file);
  }

  // A file from before files named their child: the one her name gives, when no other listed child's name
  // gives it too.
  void TakeUnnamedFile(std::size_t row) {
    // Only a row that named no file: a cell refused (a name that could lead outside the folder) gets one of
    // its own.
    if (!decided_[row].file.empty() || !rows_[row].listedWithoutFile) return;
    const std::string file = FileHerNameGives(held_[row].name);
    if (file.empty() || Claimed(file) || cells_.contains(FileKey(file)) || NamedAt(file) != nullptr ||
        !there_(file))
      return;
    if (!namesGiving_) {
      namesGiving_.emplace();
      for (const RosterEntry& r : rows_) ++(*namesGiving_)[FileKey(FileHerNameGives(r.name))];
    }
    const auto giving = namesGiving_->find(FileKey(file));
    const int others = (giving == namesGiving_->end() ? 0 : giving->second) -
                       (FileKey(FileHerNameGives(rows_[row].name)) == FileKey(file) ? 1 : 0);
    if (others > 0) return;
    Give(row, file);
  }

  void MakeFile(std::size_t row) {
    if (!decided_[row].file.empty()) return;
    const std::string file = MakePlayerFileName(held_[row].name, [this](const std::string& candidate) {
      return Claimed(candidate) || cells_.contains(FileKey(candidate)) || there_(candidate);
    });
    if (!file.empty()) Give(row, file, true);
  }

  // Files left to nobody that could be several listed children's.
  void NoteUndecided() {
    if (notes_ == nullptr) return;
    for (const auto& [key, named] : named_) {
      if (Claimed(key) || cells_.contains(key) || gone_.contains(key)) continue;
      std::vector<std::string> children;
      for (const RosterEntry& row : rows_) {
        if (WhoseFile(*named, row) != FileChild::kLikely) continue;
        const std::string shown = ShownName(row);
        if (std::ranges::find(children, shown) == children.end()) children.push_back(shown);
      }
      if (children.size() > 1) notes_->undecided.push_back({named->file, std::move(children)});
    }
  }

  const std::vector<RosterEntry>& rows_;
  const std::vector<NamedFile>& files_;
  const std::function<bool(const std::string&)>& there_;
  RowFileNotes* notes_;
  const RowCellsForm& form_;
  std::vector<RowFile> decided_;
  // The open rows as their files are sought: without a cell, by the name they are held by.
  std::vector<RosterEntry> held_;
  std::map<std::string, const NamedFile*> named_;
  // The files by the name they give (held and as written), and by its letters.
  std::unordered_map<std::string, std::set<std::string>> byName_;
  std::unordered_map<std::string, std::set<std::string>> byLetters_;
  std::unordered_map<std::string, std::set<std::string>> byWords_;
  std::unordered_map<std::string, std::vector<std::size_t>> cells_;
  std::unordered_set<std::string> claimed_;
  // Files that remember a row the list no longer holds.
  std::unordered_set<std::string> gone_;
  std::vector<bool> matched_;
  // How many rows' names give each file before any other is taken.
  std::optional<std::map<std::string, int>> namesGiving_;
  std::vector<std::size_t> open_;
};

}  // namespace

std::vector<RowFile> DecideRowFiles(const std::vector<RosterEntry>& rows, const std::vector<NamedFile>& files,
                                    const std::function<bool(const std::string&)>& there, RowFileNotes* notes,
                                    const RowCellsForm& form) {
  return Decider(rows, files, there, notes, form).Decide();
}
