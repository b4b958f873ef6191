/*
 * Settles on one host folder for containers and loose files and keeps it for later calls. The
 * public queries all go through container_dir(), which runs the search when no result is held, so
 * they can be called in any order. The search also leaves the path, the read result and the first
 * word of "zep.drv" in members, and why_not_found() builds its explanation from these when the
 * folder came out empty.
 */
#include "preschool/runtime/assets/container_dir.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/dialogs.h"
#include "platform/files/files.h"
#include "platform/files/path_resolver.h"
#include "preschool/core/engine.h"
#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/run_files.h"

namespace pebbrin {

namespace {

// A longer word is cut to this length, not refused.
constexpr std::size_t kLongestFolderText = 255;

// An unreadable file and a blank one both give an empty word; only `read` tells them apart, and
// why_not_found() words its answer by it.
std::string first_word_of_file(const std::filesystem::path& file, bool& read) {
  const auto bytes = plat::read_file(file.string());
  read = bytes.has_value();
  if (!bytes) return {};
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string word;
  in >> word;
  if (word.size() > kLongestFolderText) word.resize(kLongestFolderText);
  return word;
}

// The size test must come first: with a name shorter than the extension the subtraction below
// would wrap around.
bool has_extension(const std::string& name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  return plat::names_equal_ignoring_case(std::string_view(name).substr(name.size() - extension.size()),
                                         extension);
}

// Stricter than container_markers_present(): "QZB.QZB" does not count here. A folder accepted for
// that marker alone therefore leaves holds_containers_ false.
bool folder_has_containers(const std::string& folder) {
  if (folder.empty()) return false;
  const auto entries = plat::list_directory(folder);
  if (!entries) return false;
  return std::any_of(entries->begin(), entries->end(), [](const plat::DirectoryEntry& e) {
    return !e.is_directory && has_extension(e.name, ".CON");
  });
}

}  // namespace

container_directory::container_directory(Engine& engine, std::filesystem::path program_directory)
    : engine_(engine), program_directory_(std::move(program_directory)) {}

std::optional<std::string> container_directory::resolve(const std::string& dos_folder) const {
  const plat::PathResolver resolver(program_directory_.string());
  const plat::Resolved found = resolver.resolve(dos_folder);
  if (!found.ok() || !plat::is_directory(found.path)) return std::nullopt;
  return found.path;
}

bool container_directory::container_markers_present(const std::string& folder) const {
  const auto entries = plat::list_directory(folder);
  if (!entries) return false;
  return std::any_of(entries->begin(), entries->end(), [](const plat::DirectoryEntry& e) {
    return !e.is_directory &&
           (plat::names_equal_ignoring_case(e.name, "QZB.QZB") || has_extension(e.name, ".CON"));
  });
}

const std::string& container_directory::container_dir(bool refresh) {
  if (computed_ && !refresh) return folder_;
  // Set even when the search finds nothing, so an empty result is kept too and the disk is
  // searched again only with `refresh`. The returned reference is to the member, so a refresh
  // changes what earlier callers still hold.
  computed_ = true;
  folder_ = search();
  holds_containers_ = folder_has_containers(folder_);
  return folder_;
}

std::string container_directory::search() {
  zep_drv_ = run_file(program_directory_, "zep.drv").string();
  std::string text = first_word_of_file(zep_drv_, zep_drv_read_);
  // Stored before the "D:\" default is put in, so that why_not_found() sees what the file really
  // said.
  zep_word_ = text;
  if (text.empty()) text = "D:\\";
  // Option U drops the marker test; a candidate must then only exist as a folder and be readable.
  const bool check = !engine_.options.on('U');
  const auto qualifies = [&](const std::string& candidate) -> std::optional<std::string> {
    const std::optional<std::string> host = resolve(candidate);
    if (!host) return std::nullopt;
    // A folder that lists its containers but may not be entered holds none this account can open.
    if (unreadable_folder_reason(*host)) return std::nullopt;
    if (check && !container_markers_present(*host)) return std::nullopt;
    return host;
  };
  if (auto found = qualifies(text)) return *found;
  // The word was tried as written first. Upper case lets the test below find "contain" in any
  // case: "d:\data" goes on as "D:\DATA\CONTAIN\", while "d:\contain" gets nothing added and is
  // tried again as "D:\CONTAIN". `text` is never empty here, so back() is valid.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (text.find("CONTAIN") == std::string::npos) text += text.back() == '\\' ? "CONTAIN\\" : "\\CONTAIN\\";
  if (auto found = qualifies(text)) return *found;
  for (const char* root : {"D:\\", "D:\\CONTAIN\\", "E:\\", "E:\\CONTAIN\\", "F:\\"}) {
    if (auto found = qualifies(root)) return *found;
  }
  // "F:\CONTAIN\" without a check: a drive name, which leads nowhere here.
  return {};
}

bool container_directory::holds_containers() {
  container_dir();
  return holds_containers_;
}

// Goes from the most specific cause to the least: "zep.drv" unread, the way to its folder refused,
// the folder itself unreadable, and last a word that leads to no usable folder.
std::string container_directory::why_not_found() {
  if (!container_dir().empty()) return {};
  const std::string file = plat::box_text_from_host(zep_drv_);
  if (!zep_drv_read_) return file_trouble(zep_drv_).value_or(file + " is missing");
  // The folder it names may be behind a link another account made, or there but closed to this account:
  // that is what keeps its containers away.
  if (!zep_word_.empty())
    if (const plat::Resolved named = plat::PathResolver(program_directory_.string()).resolve(zep_word_);
        named.way_refused())
      return way_trouble_text(named);
  if (const std::optional<std::string> named = zep_word_.empty() ? std::nullopt : resolve(zep_word_))
    if (const std::optional<std::string> why = unreadable_folder_reason(*named))
      return plat::box_text_from_host(*named) + " cannot be read (" + *why + ")";
  // Only what a box can show of the word: a damaged file may hold anything.
  std::string word;
  // Shows at most 40 characters, with control and non-ASCII bytes as "?".
  for (char c : zep_word_.substr(0, 40)) word += c >= ' ' && c <= '~' ? c : '?';
  return file + " names \"" + word + "\", which is no folder of containers";
}

std::optional<std::string> container_directory::find(const std::string& name) {
  const std::string& folder = container_dir();
  if (folder.empty()) return std::nullopt;
  const plat::PathResolver resolver(folder);
  const plat::Resolved found = resolver.resolve(name);
  // A folder of that name does not count as found. The disk is asked on each call, so a file that
  // has gone away since is noticed.
  if (!found.ok() || !plat::is_regular_file(found.path)) return std::nullopt;
  return found.path;
}

}  // namespace pebbrin
