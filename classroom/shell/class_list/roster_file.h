// The roster of known players ("roster.txt" in the save folder): a count line, then one "name,file,level"
// line per player; lines past the count are names too. It is a person's data, written by hand in any editor
// or kept in a spreadsheet: a list may begin without its count (names one a line, as a teacher starts a
// class: its first line is a line like any other), blank lines name nobody, a row is read as a spreadsheet
// means it (listed_row.h), and it is read as platform/files/hand_written_text.h reads what editors write
// (UTF-8 with or without its mark, code pages 1252 and 1250, UTF-16 and UTF-32, lines of both in one list,
// any line ends), every name in its own letters. A list in the program's own form is written whole in the
// same form, a line that cannot be read kept as it was written after the names; any other list is the
// teacher's, written back as she wrote it, byte for byte, with new children's rows after it. File names from
// it are accepted only in the form this program makes (so they never leave the save folder), and it is
// written to a temporary file and renamed into place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/hand_written_text.h"

struct RosterEntry {
  // What a child can type of a name; a listed name is held whole, up to its own bound.
  static constexpr std::size_t kMaxName = 12;
  static constexpr std::size_t kMaxListedName = 63;
  static constexpr std::size_t kMaxFile = 63;
  std::string name;  // the whole name, upper case, code page 1252
  // The progress file in the save folder; empty when the roster named none we accept (one is made when the
  // player signs in).
  std::string file;
  std::uint8_t level = 0;  // 0..2
  // The name as the list writes it (UTF-8), where it holds letters `name` cannot: written back so.
  std::string listedName;
  // What the row holds after its level (a spreadsheet's further columns, from their comma): written back so.
  std::string rest;
  // The row named no file (a name alone, an empty cell): the file its name gives, when it is there, is the
  // child's.
  bool listedWithoutFile = false;
  // The line the list holds for this row, as it was read (UTF-8, without its line end); empty for a row the
  // list does not hold yet (a new child's), which is written after the teacher's.
  std::string listedLine;
  // The name is written in letters no keyboard here types (another script): the program holds it by its
  // file's name.
  bool nameFromFile = false;
  // The file cell as the list holds it, where the teacher filled it: written back so, whichever file is hers
  // (row_files.h).
  std::string listedFile;
};

// A child's name as a box shows it: in the list's own letters.
std::string ShownName(const RosterEntry& entry);

// How many names a class list gave, and what of it the teacher is told by name.
struct RosterNames {
  int counted = -1;  // the number its first line gives; -1 when it does not begin with one
  // It begins with a number that cannot be a count, or holds nothing but blank lines.
  bool countDamaged = false;
  // Its lines that are not blank, after the count line (more than counted: names added by hand).
  int listed = 0;
  // It holds fewer names than it counts and its last line has no line end: cut short, names lost with it
  // (else its count was only too high).
  bool cutShort = false;
  int kept = 0;       // names the list holds after it was read
  int corrected = 0;  // of those, names kept with their level, file name or letters put right
  std::vector<std::string> correctedNames;  // their names
  // Lines that could not be read, by what they begin with: kept as written at the end of the list.
  std::vector<std::string> unread;
  // Children whose file cells crossed another row's (swapped, or one file on two rows): each plays in the
  // file that names her, the list kept as written (row_files.h).
  std::vector<std::string> refiled;
  // Files that could be any of several listed children's (named by the twelve letters they share): given
  // to none of them.
  struct Undecided {
    std::string file;
    std::vector<std::string> children;
  };
  std::vector<Undecided> undecided;
  // Rows alike that nothing but the list's order told apart from what their files remember: each child as
  // shown, and the file she plays in.
  struct ByOrder {
    std::string shown;
    std::string file;
  };
  std::vector<ByOrder> byOrder;
  // Rows alike (two MIA, ŁUCJA and LUCJA): each a child with a file of her own, and how the sign-in list
  // shows each.
  struct Alike {
    std::vector<std::string> listed;
    std::vector<std::string> shown;
  };
  std::vector<Alike> alike;
  // Names the list writes in letters the program's names cannot hold, and the name they are shown and typed
  // as (ŁUCJA as LUCJA).
  struct Spelled {
    std::string listed;  // box text
    std::string name;
  };
  std::vector<Spelled> spelled;
  // Children signed in whose rows wait to be added to the list (another computer held it).
  std::vector<std::string> waiting;
  // The copy of the list as it was before it was corrected ("roster.bak", "roster1.bak", ...); empty when
  // nothing of it had to be put right.
  std::string copy;
};

// How a class list is laid out, beyond its text's encoding and line ends: written back so.
struct RosterLayout {
  char separator = ',';        // or ';' or a tab, as the spreadsheet exported it
  bool separatorLine = false;  // the list names it on a first line "sep=;", as spreadsheets do
  // Its count line is written; and what followed the count on it (a spreadsheet's empty cells, ",,,,").
  bool countLine = true;
  std::string countCells;
  // A heading row (Name,Birthday): no child, written back first.
  std::string header;
  // In the teacher's own columns, how many lines that cannot be read stood before her heading (or her first
  // child): written back before them, so that the list reads back with the same heading.
  std::size_t keptFirst = 0;
  // The cells after a name are the program's file name and level; else they are the teacher's own columns
  // (a names-only list, a birthday column), written back as they stand, and each child's file is the one
  // that names her (row_files.h).
  bool fileColumn = true;
  // In the teacher's own columns, the cells that hold the name (listed_row.h's RowForm).
  std::size_t nameColumn = 0;
  std::size_t nameColumns = 1;
  // Its count line, then the program's rows (or nothing yet): written whole as the program writes a list.
  // Any other list is the teacher's: what she wrote stays byte for byte, new rows after it.
  bool ownForm = true;
  bool operator==(const RosterLayout&) const = default;
};

// Everything a list is written back with.
struct RosterForm {
  plat::TextForm text;
  RosterLayout layout;
  RosterForm() = default;
  RosterForm(const plat::TextForm& textForm) : text(textForm) {}  // NOLINT: a plain list of that text form
  bool operator==(const RosterForm&) const = default;
};

struct RosterReadResult {
  std::vector<RosterEntry> entries;  // in file order
  // The lines that could not be read, as the file has them (in UTF-8, without their line end), and what each
  // begins with as text to show.
  std::vector<std::string> unreadLines;
  std::vector<std::string> unreadNames;
  std::vector<RosterNames::Spelled> spelled;
  bool notText = false;  // the file holds no text (a spreadsheet's own file): nothing is read of it
  std::vector<std::string> repairedNames;  // the names of the entries put right
  bool countLine = false;                  // its first line is a number: the count it was written with
  bool countLineGood = false;              // that number can be a count (0 and up)
  RosterForm form;                         // how the file is written (written back so)
  std::int16_t counted = 0;                // the count line's number, when it is good
  int listed = 0;           // lines read after the count line (without one, every line), but for blank ones
  int damagedLines = 0;     // lines lost: more names than a count can say
  int repairedEntries = 0;  // entries kept with a level, file name or letters put right
  bool shorterThanCount = false;
  bool lastLineEnded = true;  // its last line has its line end (else it may have been cut short)
  // The teacher's list, never written whole (WriteBackRosterText adds rows after her bytes): nothing of
  // what she wrote is put right or left out, so nothing is told so and no copy of it is kept.
  bool keptAsWritten = false;
  // Something the teacher wrote had to be put right or left out: the old file is kept aside before it is
  // rewritten. (Lines that cannot be read are kept as they are, and only told.)
  bool Damaged() const {
    if (keptAsWritten) return false;
    return CountDamaged() || damagedLines > 0 || repairedEntries > 0 || shorterThanCount;
  }
  // A count line that cannot be a count, or a file that holds nothing but blank lines.
  bool CountDamaged() const { return countLine ? !countLineGood : listed == 0; }
  RosterNames Names() const;
};

// The file whose lock every computer sharing the save folder holds while it reads, changes and writes the
// class list and its copies (they are replaced whole, so they cannot carry the lock).
constexpr const char* kClassListLockFile = "class.lck";

constexpr std::size_t kMaxRosterFileSize = 1 << 20;
constexpr std::size_t kMaxRosterNumberLine = 119;

RosterReadResult ParseRosterText(std::span<const std::uint8_t> text);
// The list as a file: the count line, one line per entry, then the lines kept as they were written, in
// `form` (by default the program's own: code page 1252 with LF line ends, "name,file,level" rows).
std::string FormatRosterText(const std::vector<RosterEntry>& entries,
                             const std::vector<std::string>& keptLines = {},
                             const RosterForm& form = plat::TextForm{plat::TextEncoding::kCp1252});
// The list as it is written back over `read`, the bytes it was read from (parsed as `form`): a list in the
// program's own form as FormatRosterText writes it; the teacher's list as she wrote it, byte for byte, with a
// row after it for each entry the list does not hold yet (no listedLine), in its own encoding, line ends,
// separator and columns.
std::string WriteBackRosterText(std::span<const std::uint8_t> read, const std::vector<RosterEntry>& entries,
                                const std::vector<std::string>& keptLines, const RosterForm& form);
// Whether a list read in `form` ends inside a character (UTF-16 or UTF-32 cut short): such a list is written
// whole by WriteBackRosterText.
bool EndsInsideACharacter(std::span<const std::uint8_t> read, const plat::TextForm& form);
// Ascending by name in unsigned byte order, a prefix first; equal names keep their order.
void SortRoster(std::vector<RosterEntry>& entries);
// The row of the child whose name was typed: the one row whose name is typed so, or whose letters without
// their accents are the typed ones (a keyboard here cannot type ZOË: ZOE finds her), or whose plain letters
// are those of the typed name (ZOË typed finds ZOE), or the same letters without blanks (ANNEMARIE finds
// ANNE-MARIE), or a name in another script by its file's name; else the one name longer than a child can
// type whose first twelve letters were typed. -1 when there is none; kSeveralChildren when the typed letters
// can be more than one row's: rows alike (two MIA, ŁUCJA and LUCJA), a whole name of twelve letters that
// begins another (ANNA SCHMIDT, ANNA SCHMIDTKE), the start of several long names (ALEXANDER SC for ALEXANDER
// SCHMIDT and ALEXANDER SCHNEIDER). They are none of them: she picks her row.
constexpr int kSeveralChildren = -2;
int FindTypedName(const std::vector<RosterEntry>& entries, std::string_view typed);
// Whether `typed` is what a child types of the long name `name`: its first twelve letters (without the
// blanks after them, with or without its blanks).
bool TypedStartOfName(std::string_view name, std::string_view typed);
// A code page 1252 letter in upper case (ë as Ë, ÿ as Ÿ); any other character as it is.
char UpperCaseLetter(char c);
// A code page 1252 name in plain letters: accents left out, Æ as AE, ß as SS.
std::string PlainLetters(std::string_view name);

// Whether two names are one child's as a child types them: the same plain letters, blanks left out.
bool SameTypedLetters(std::string_view a, std::string_view b);

// The name without the blanks after it: they are not part of a name.
std::string_view WithoutTrailingBlanks(std::string_view name);
// A character a child may type at position `at` of a name: ASCII letters and digits, and the blank except
// first.
bool IsNameCharacter(std::uint16_t code, int at);
// A character a class list's name may hold: those, and the letters of code page 1252.
bool IsListedNameCharacter(std::uint8_t code, int at);
// Names of the form MakePlayerFileName makes: 1 to 8 of A-Z, 0-9 and '_', then ".DAT".
bool IsPlayerFileName(std::string_view file);
// Whether MakePlayerFileName could have made `file` for `name`: its stem, or a start of it and digits.
bool IsFileMadeFromName(std::string_view file, std::string_view name);
// The progress file name for a name: its first 8 plain letters (blanks as '_') and ".DAT", with digits worked
// in while `taken` says the candidate is in use. Empty when no free name is found.
std::string MakePlayerFileName(std::string_view name, const std::function<bool(const std::string&)>& taken);
// The name of the class list's copy before it is corrected: "roster.bak", else "roster1.bak", "roster2.bak"
// ..., the first that `taken` does not hold; empty when none is free. An earlier copy is never written over.
std::string MakeRosterCopyName(const std::function<bool(const std::string&)>& taken);
// Whether `name` is the class list or one of its copies.
bool IsRosterFileName(std::string_view name);
