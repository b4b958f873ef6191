// The progress files of a class folder and the child each names (its "Player=" line, her whole name): who is
// who, whatever the class list says or could not say. A row of the list reaches the file that names its
// child; a file that names another child is never hers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classroom/shell/class_list/remembered/remembered_row.h"
#include "classroom/shell/class_list/roster_file.h"
#include "platform/files/files.h"

struct NamedFile {
  std::string file;
  std::string player;  // as the file writes it (UTF-8)
  std::string held;    // as the program holds names: upper case, code page 1252
  // The row of the class list her file remembers her by; none in a file from before rows were remembered.
  std::optional<RememberedRow> remembered = std::nullopt;
};

// How a file's named child stands to a row of the list.
enum class FileChild {
  kNobody,   // the file names no child (a file from before files named their child)
  kHers,     // it names her whole name
  kLikely,   // it names her name in other letters or blanks, or cut where a child's typing stops
  kAnother,  // it names another child
};
FileChild WhoseFile(const NamedFile& named, const RosterEntry& entry);

// A name's words in plain letters, sorted: the same for "MÜLLER ANNA" and "ANNA MÜLLER", as a list's surname
// and first name cells may be exported in either order.
std::string NameWordsInAnyOrder(const std::string& name);
// The files of the form the program makes in the host folder `folder` that name their child, by file name.
// Whatever is no plain file of ours, or larger than a progress file, or unreadable, names nobody.
std::vector<NamedFile> ReadNamedFiles(const std::string& folder);
// The same, of the folder's entries as listed.
std::vector<NamedFile> ReadNamedFiles(const std::string& folder,
                                      const std::vector<plat::DirectoryEntry>& listed);
// One of them; `there` (when given) tells whether a plain file stands at its name, naming anybody or not.
std::optional<NamedFile> ReadNamedFile(const std::string& folder, const std::string& file,
                                       bool* there = nullptr);

// The child whose typed name a file names, as a typed name finds a row (FindTypedName), among the files
// `taken` does not hold: her row as the file gives it (name, listed name, file). nullopt when none does;
// `several` is set when the typed letters begin the names of more than one.
std::optional<RosterEntry> FindTypedChildFile(const std::vector<NamedFile>& files, std::string_view typed,
                                              const std::function<bool(const std::string&)>& taken,
                                              bool* several = nullptr);
