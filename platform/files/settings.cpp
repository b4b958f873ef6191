/*
 * Keeps settings as INI text in three layers: Settings picks a folder, IniFile reads and edits one
 * file in it, and Registry maps key paths and value names to sections and keys of an IniFile.
 * Reads go through parsed(), which holds on to the last parse and its index of keys as long as
 * stat reports the same file state. Writes bypass that cache: write_string loads the file anew,
 * edits its list of lines, writes the whole text back and drops the cached parse. Both sides turn
 * bytes into lines through load and classify, so a written line is read back by the same rules.
 */
#include "platform/files/settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "platform/files/hand_written_text.h"
#include "platform/files/path_resolver.h"

namespace plat {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes off one pair at most, and only when both ends are the same quote: 'a" stays as it is, and
// so does a lone quote, which the size test keeps from counting as its own partner.
std::string_view strip_quotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool has_line_break_or_nul(std::string_view text) {
  // The length is given because a view built from the bare literal would end at the NUL and leave
  // it out of the set.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

// One line of an INI file as read, with what it means.
struct IniLine {
  enum class Kind : std::uint8_t { Blank, Comment, Section, Entry };
  std::string text;  // the line as it stands in the file, without its line break
  Kind kind = Kind::Blank;
  std::string name;   // section name or key, trimmed
  std::string value;  // an entry's value, trimmed, quotes kept
  // Read in code page 1252 for want of UTF-8: its letters are a guess (hand_written_text.h).
  bool read_in_code_page = false;
};

// Splits a line into its parts but leaves the text itself untouched, so that a rewrite can give it
// back unchanged. The text is moved into the line before it is trimmed, as the views below point
// into it; name and value are copies.
IniLine classify(std::string text) {
  IniLine line;
  line.text = std::move(text);
  const std::string_view body = trim(line.text);
  if (body.empty()) {
    line.kind = IniLine::Kind::Blank;
  } else if (body.front() == ';') {
    line.kind = IniLine::Kind::Comment;
  } else if (body.front() == '[') {
    line.kind = IniLine::Kind::Section;
    const std::string_view inner = body.substr(1);
    // Without a closing bracket find gives npos and the rest of the line is the name; whatever
    // follows the bracket is ignored, so "[ Video ] x" names "Video".
    line.name = trim(inner.substr(0, inner.find(']')));
  } else {
    line.kind = IniLine::Kind::Entry;
    // The first '=' divides, so "a=b=c" is key "a" with value "b=c". A line without one is a key
    // with an empty value, since substr takes npos as the whole body.
    const auto equals = body.find('=');
    line.name = trim(body.substr(0, equals));
    if (equals != body.npos) line.value = trim(body.substr(equals + 1));
  }
  return line;
}

// The lines of an INI file, with the form it is stored in (its encoding and line ends), which a rewrite
// keeps so that the editor that wrote the file reads it again.
struct IniDocument {
  std::vector<IniLine> lines;
  TextForm form;
  bool not_text = false;

  static IniDocument parse(std::string_view bytes) {
    IniDocument document;
    HandWrittenText text = read_hand_written_text(bytes);
    document.form = text.form;
    document.not_text = text.not_text;
    document.lines.reserve(text.lines.size());
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      document.lines.push_back(classify(std::move(text.lines[i])));
      document.lines.back().read_in_code_page =
          i < text.read_in_code_page.size() && text.read_in_code_page[i];
    }
    return document;
  }

  // Built from the raw line texts, not from name and value, so edits must replace a whole line
  // through classify to reach the file.
  std::string text() const {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const IniLine& line : lines) texts.push_back(line.text);
    return write_hand_written_text_keeping_letters(texts, form);
  }

  // Index of the first section header named `section`, or npos.
  std::size_t find_section(std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == IniLine::Kind::Section && names_equal_ignoring_case(lines[i].name, section))
        return i;
    }
    return std::string::npos;
  }

  // One past the last line of the section whose header is at `header`.
  std::size_t section_end(std::size_t header) const {
    // Starts past the header, which is itself a Section line and would end the search at once. For
    // the last section the result is lines.size().
    std::size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != IniLine::Kind::Section) ++i;
    return i;
  }

  std::size_t find_key(std::size_t header, std::string_view key) const {
    const std::size_t end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::Kind::Entry && names_equal_ignoring_case(lines[i].name, key)) return i;
    }
    return std::string::npos;
  }
};

// A missing file gives an empty document and no error, so that a first write can start from it. On
// nullopt, `error` holds the reason, which write_string returns without having written anything.
std::optional<IniDocument> load(const std::string& path, FileError& error) {
  const auto bytes = read_file(path, &error);
  if (!bytes) {
    if (error != FileError::NotFound) return std::nullopt;
    error = FileError::None;
    return IniDocument{};
  }
  IniDocument document =
      IniDocument::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // What is no text is read as no settings, and never written over with some.
  if (document.not_text) {
    error = FileError::NotText;
    return std::nullopt;
  }
  return document;
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Above every base parse_profile_int uses, so a character that is no digit ends the number
  // there.
  return 99;
}

std::int32_t parse_profile_int(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // A leading zero alone does not change the base: "010" is ten. "0x" with nothing after it loses
  // both characters and gives 0.
  if (text.size() >= 2 && text[0] == '0') {
    const char marker = text[1];
    base = (marker == 'x' || marker == 'X')   ? 16
           : (marker == 'o' || marker == 'O') ? 8
           : (marker == 'b' || marker == 'B') ? 2
                                              : 10;
    if (base != 10) text.remove_prefix(2);
  }
  // Unsigned, so that too many digits wrap instead of overflowing a signed integer: "4294967295"
  // comes out as -1. Parsing ends at the first digit outside the base: "0b102" takes 1 and 0,
  // stops at 2 and gives 2.
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = digit_value(c);
    if (digit >= base) break;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

// Brings the spellings of a key path to one section name: either slash becomes a backslash, runs
// collapse to one, and those at the ends are dropped, so "/Software//Maker\" gives
// "Software\Maker".
std::string registry_section(std::string_view key_path) {
  std::string section;
  for (const char c : key_path) {
    const bool separator = c == '\\' || c == '/';
    if (separator) {
      if (!section.empty() && section.back() != '\\') section += '\\';
    } else {
      section += c;
    }
  }
  if (!section.empty() && section.back() == '\\') section.pop_back();
  return section;
}

std::string registry_key(std::string_view value_name) {
  return value_name.empty() ? std::string("@") : std::string(value_name);
}

}  // namespace

namespace {

std::string lower_ascii_text(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// The look-up key of a section and a key; a line break can be in neither, so it keeps the two apart.
std::string entry_key(std::string_view section, std::string_view key) {
  std::string out = lower_ascii_text(section);
  out += '\n';
  return out.append(lower_ascii_text(key));
}

}  // namespace

// One parse together with the stat fields it belongs to. Once parsed() has stored it, it is
// replaced as a whole and not edited, which keeps the line numbers in `entries` valid.
struct IniFile::Parsed {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  IniDocument document;
  // Where each key's value is: the first entry of that name in the first section of that name, as the profile
  // rules read them; so a read does not scan the file.
  std::unordered_map<std::string, std::size_t> entries;

  void index() {
    entries.clear();
    std::unordered_map<std::string, bool> seen_sections;
    // False until the first header, so entries above it belong to no section and are not indexed.
    bool first_of_its_name = false;
    std::string section;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
      const IniLine& line = document.lines[i];
      if (line.kind == IniLine::Kind::Section) {
        section = lower_ascii_text(line.name);
        first_of_its_name = seen_sections.emplace(section, true).second;
      } else if (line.kind == IniLine::Kind::Entry && first_of_its_name) {
        // emplace leaves an existing entry alone, so the first one wins. With lines [A], x=1, x=2,
        // [a], x=3, the key x of A stays at line index 1: x=2 is a duplicate, and the second
        // section is skipped because its lowered name was seen.
        entries.emplace(entry_key(section, line.name), i);
      }
    }
  }

  // `exists` is tested first because the stamp of a missing file is all zeros and stands for
  // nothing. The inode tells a file swapped in by rename; the change time tells an edit after
  // which size and modification time were put back.
  bool same_file(const struct stat& now) const {
    return exists && now.st_dev == device && now.st_ino == inode && now.st_size == size &&
           now.st_mtim.tv_sec == modified.tv_sec && now.st_mtim.tv_nsec == modified.tv_nsec &&
           now.st_ctim.tv_sec == changed.tv_sec && now.st_ctim.tv_nsec == changed.tv_nsec;
  }
};

IniFile::IniFile(std::string path, std::string folder_to_make)
    : path_(std::move(path)), folder_to_make_(std::move(folder_to_make)) {}

// Gives nullptr when the file is there but cannot be used, which callers treat like a missing key.
// The pointer belongs to parsed_, so it holds until the next call that parses again or writes.
const IniFile::Parsed* IniFile::parsed() const {
  struct stat now {};
  if (::stat(path_.c_str(), &now) != 0) {
    // A missing file reads as an empty one; anything else that stops the look-up reads as nothing.
    if (errno != ENOENT) return nullptr;
    if (!parsed_ || parsed_->exists) parsed_ = std::make_shared<Parsed>();
    return parsed_.get();
  }
  if (parsed_ && parsed_->same_file(now)) return parsed_.get();
  FileError error = FileError::None;
  auto document = load(path_, error);
  if (!document) return nullptr;
  auto fresh = std::make_shared<Parsed>();
  fresh->exists = true;
  // The stamp comes from the stat made before the load. If the file changes in between, the next
  // stat differs from it and the file is parsed again, rather than old content passing as current.
  fresh->device = now.st_dev;
  fresh->inode = now.st_ino;
  fresh->size = now.st_size;
  fresh->modified = now.st_mtim;
  fresh->changed = now.st_ctim;
  fresh->document = std::move(*document);
  fresh->index();
  parsed_ = std::move(fresh);
  return parsed_.get();
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
  const Parsed* file = parsed();
  if (file == nullptr) return std::nullopt;
  const auto found = file->entries.find(entry_key(section, key));
  if (found == file->entries.end()) return std::nullopt;
  return std::string(strip_quotes(file->document.lines[found->second].value));
}

bool IniFile::read_in_code_page(std::string_view section, std::string_view key) const {
  const Parsed* file = parsed();
  if (file == nullptr) return false;
  const auto found = file->entries.find(entry_key(section, key));
  return found != file->entries.end() && file->document.lines[found->second].read_in_code_page;
}

std::string IniFile::read_string(std::string_view section, std::string_view key, std::string_view fallback,
                                 std::optional<std::size_t> buffer_size) const {
  std::string value = find(section, key).value_or(std::string(fallback));
  // Fallbacks are cut as well. A size of 4 turns "abcdef" into "abc"; 0 is handled apart because 0
  // - 1 would wrap to a huge length, and min keeps resize from padding a short value.
  if (buffer_size) value.resize(std::min(value.size(), *buffer_size == 0 ? 0 : *buffer_size - 1));
  return value;
}

std::int32_t IniFile::read_int(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const auto value = find(section, key);
  // find has already removed the quotes, so a value written as "" also gives the fallback.
  if (!value || value->empty()) return fallback;
  return parse_profile_int(*value);
}

// Walks the lines instead of the index, which has no order. A key repeated in the section is
// listed each time it occurs.
std::vector<std::string> IniFile::section_keys(std::string_view section) const {
  std::vector<std::string> keys;
  const Parsed* file = parsed();
  if (file == nullptr) return keys;
  const IniDocument* document = &file->document;
  const std::size_t header = document->find_section(section);
  if (header == std::string::npos) return keys;
  const std::size_t end = document->section_end(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (document->lines[i].kind == IniLine::Kind::Entry) keys.emplace_back(document->lines[i].name);
  }
  return keys;
}

FileError IniFile::write_string(std::string_view section, std::string_view key,
                                std::optional<std::string_view> value) {
  const std::string_view clean_section = trim(section);
  const std::string_view clean_key = trim(key);
  // Line breaks are looked for in the untrimmed names, since trim would take a '\r' off the ends
  // unnoticed. An empty path is refused here too, which is how the file Settings::ini returns for
  // a bad name rejects writes.
  if (path_.empty() || has_line_break_or_nul(section) || section.find(']') != section.npos ||
      has_line_break_or_nul(key) || clean_key.empty() || clean_key.find('=') != clean_key.npos ||
      clean_key.front() == '[' || clean_key.front() == ';' || (value && has_line_break_or_nul(*value))) {
    return FileError::InvalidName;
  }

  FileError error = FileError::None;
  // Loaded from disk and not taken from parsed_, so the edit is made on a separate document and
  // starts from the file as it is now.
  auto document = load(path_, error);
  if (!document) return error;
  auto& lines = document->lines;
  // Left empty for a removal; the branches that insert it have returned by then.
  const std::string entry = value ? std::string(clean_key) + "=" + std::string(*value) : std::string();

  const std::size_t header = document->find_section(clean_section);
  if (header == std::string::npos) {
    if (!value) return FileError::None;
    // Sets the new section off with one blank line, unless the file is empty or already ends in a
    // blank one.
    if (!lines.empty() && lines.back().kind != IniLine::Kind::Blank) lines.push_back(classify(""));
    lines.push_back(classify("[" + std::string(clean_section) + "]"));
    lines.push_back(classify(entry));
  } else if (const std::size_t at = document->find_key(header, clean_key); at != std::string::npos) {
    if (value) {
      // Keep the key as it is spelt in the file.
      lines[at] = classify(std::string(lines[at].name) + "=" + std::string(*value));
    } else {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    }
  } else {
    if (!value) return FileError::None;
    // After the section's last entry, so that blank lines and comments before the next section stay there.
    std::size_t insert_at = header + 1;
    // With the header at 4, entries at 5 and 6, a blank at 7 and the next section at 8, the new
    // line goes in at 7. A section without entries gets it right below its header.
    const std::size_t end = document->section_end(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::Kind::Entry) insert_at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), classify(entry));
  }

  // Reached only when there is something to write: refused names, failed loads and removals of
  // absent keys have returned above, so they create no folder.
  if (!folder_to_make_.empty()) {
    if (const FileError made = make_directories(folder_to_make_); made != FileError::None) return made;
  }
  const FileError written = write_file_atomic(path_, document->text());
  parsed_.reset();  // read again from the file as written
  return written;
}

std::optional<std::string> Registry::get(std::string_view key_path, std::string_view value_name) const {
  return file_.find(registry_section(key_path), registry_key(value_name));
}

// A value with quotes of its own comes back whole, because find takes off just the outer pair
// added here. Names go through the same two helpers as in get and remove, so all three reach the
// same entry.
FileError Registry::set(std::string_view key_path, std::string_view value_name, std::string_view value) {
  // Quoted, so that blanks at either end survive the profile rules.
  return file_.write_string(registry_section(key_path), registry_key(value_name),
                            std::string("\"").append(value).append("\""));
}

// Uses the helpers that set uses, so the message shows the names as they are stored:
// "Software/Maker" with an empty value name gives "[Software\Maker] @".
std::string Registry::spelling(std::string_view key_path, std::string_view value_name) {
  return "[" + registry_section(key_path) + "] " + registry_key(value_name);
}

FileError Registry::remove(std::string_view key_path, std::string_view value_name) {
  return file_.delete_key(registry_section(key_path), registry_key(value_name));
}

// An empty $HOME counts as unset. The result is copied at once, as pw_dir points into storage that
// a later account look-up may overwrite.
std::string Settings::home_folder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
  }
  return home != nullptr ? std::string(home) : std::string();
}

std::optional<Settings> Settings::locate(std::string_view title,
                                         const std::optional<std::string>& config_dir) {
  const std::string home = home_folder();
  return locate(title, config_dir, std::getenv("XDG_CONFIG_HOME"), home.c_str());
}

std::optional<Settings> Settings::locate(std::string_view title, const std::optional<std::string>& config_dir,
                                         const char* xdg_config_home, const char* home) {
  // Checked before anything else, so a bad title fails even with a config_dir, which is used as
  // given without the title added.
  if (!is_single_component(title)) return std::nullopt;
  if (config_dir && !config_dir->empty()) return Settings(*config_dir);
  // A relative value is passed over, not an error: with "conf" here and "/home/u" as home, title
  // "Pong" gives "/home/u/.config/Pong".
  if (xdg_config_home && xdg_config_home[0] == '/') return Settings(join_path(xdg_config_home, title));
  if (home && *home) return Settings(join_path(join_path(home, ".config"), title));
  return std::nullopt;
}

FileError Settings::make_folder() const {
  return make_directories(folder_);
}

std::optional<std::string> Settings::file_path(std::string_view name) const {
  return join_component(folder_, name);
}

// A bad name becomes an empty path, for which stat reports ENOENT, so reads see an empty file. For
// a good name the folder is passed along, so that the first write can make it.
IniFile Settings::ini(std::string_view name) const {
  const auto path = file_path(name);
  return IniFile(path.value_or(std::string()), path ? folder_ : std::string());
}

Registry Settings::registry() const {
  return Registry(ini("registry.ini"));
}

}  // namespace plat
