/*
 * Works out why a file or folder cannot be read and words the answer for a message box. After a
 * failed read, trouble_of checks the folder and the links on the way before the file itself, so
 * the text names the thing that needs mending. The finished text also carries the diagnosis:
 * advice_for and read_rights_subject recognise a trouble by searching for exact phrases, and
 * end_as_unreadable picks its ending from that. A change of wording therefore has to be made in
 * the matching search as well.
 */
#include "preschool/core/file_trouble.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dialogs.h"
#include "platform/files/closed_folder.h"
#include "platform/files/files.h"
#include "platform/files/link_rule.h"
#include "platform/files/way_walk.h"
#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/startup_notices.h"

namespace pebbrin {

namespace {

// Both part of the message and the mark that tells_read_rights and closed_folder_trouble look for,
// so texts about lacking rights have to use this constant.
constexpr const char* kNoReadRights = "this account may not read it";

// What read_file's error tells of the file at `host_path`; `missing` when it is not there.
std::optional<std::string> trouble_of(const std::string& host_path, bool& missing) {
  missing = false;
  plat::FileError error = plat::FileError::None;
  // A file that reads has no trouble, even when its folder cannot be listed.
  if (plat::read_file(host_path, &error)) return std::nullopt;
  const std::string shown = plat::box_text_from_host(host_path);
  // A folder that cannot be entered hides whether its file is there: the folder is what to mend.
  const std::string folder = std::filesystem::path(host_path).parent_path().string();
  // A bare file name has no parent path, so this check is skipped for it.
  if (!folder.empty() && plat::is_directory(folder))
    if (const std::optional<std::string> why = unreadable_folder_reason(folder))
      return plat::box_text_from_host(folder) + " cannot be read (" + *why + ")";
  // The link, a loop or a closed folder may stand on the way: it is what to name.
  if (const plat::WayEnd way = plat::way_trouble(host_path); way.trouble == plat::WayTrouble::ForeignLink ||
                                                             way.trouble == plat::WayTrouble::ClosedFolder ||
                                                             way.trouble == plat::WayTrouble::LinkLoop) {
    if (way.trouble == plat::WayTrouble::ClosedFolder)
      return plat::box_text_from_host(way.at) + " cannot be read (" + kNoReadRights + ")";
    return plat::box_text_from_host(way.at) + " cannot be read (" + std::string(plat::describe(way.trouble)) +
           ")";
  }
  if (error == plat::FileError::IsDirectory || plat::is_directory(host_path))
    return shown + " is a folder, not a file";
  // Comes after the checks of the folder and the way, so that a file hidden by a closed folder is
  // not reported as missing.
  if (error == plat::FileError::NotFound) {
    missing = true;
    return shown + " is missing";
  }
  if (error == plat::FileError::AccessDenied) return shown + " cannot be read (" + kNoReadRights + ")";
  if (error == plat::FileError::ForeignLink)
    return foreign_link_trouble(plat::refused_link_on_way(host_path).value_or(host_path));
  return shown + " cannot be read (" + std::string(plat::describe(error)) + ")";
}

}  // namespace

std::string foreign_link_trouble(const std::string& link) {
  return plat::box_text_from_host(link) + " cannot be read (" +
         std::string(plat::describe(plat::FileError::ForeignLink)) + ")";
}

std::string way_trouble_text(const plat::Resolved& refused) {
  // A folder this account cannot enter is one to be let into, as any unreadable folder.
  if (refused.error == plat::ResolveError::ClosedFolder)
    return plat::box_text_from_host(refused.trouble_at) + " cannot be read (" + kNoReadRights + ")";
  return plat::box_text_from_host(refused.trouble_at) + " cannot be read (" + refused.trouble + ")";
}

std::optional<std::string> closed_folder_trouble(const std::string& folder) {
  std::optional<plat::FolderRefusal> refusal;
  // A folder that cannot be entered is settled here; listing is tried only when another account
  // owns the folder. A folder that is not there fails stat and gives nothing.
  if (plat::folder_entry_trouble(folder).trouble == plat::WayTrouble::ClosedFolder) {
    refusal = plat::FolderRefusal::Entry;
  } else if (struct stat status{}; ::stat(folder.c_str(), &status) == 0 && status.st_uid != ::geteuid()) {
    const std::optional<std::string> why = unreadable_folder_reason(folder);
    // Only a lack of rights counts as a refusal; a listing that fails for another reason gives no
    // text.
    if (why && *why == kNoReadRights) refusal = plat::FolderRefusal::Listing;
  }
  if (!refusal) return std::nullopt;
  const plat::ClosedFolderWords words =
      plat::closed_folder_words(plat::box_text_from_host(folder), folder, *refusal);
  return words.what + ", so the game cannot start. " + words.ask + kReadRightsRequest;
}

std::optional<std::string> unreadable_folder_reason(const std::string& folder) {
  plat::FileError error = plat::FileError::None;
  // Listing needs the right to read the folder, opening its files the right to search it.
  if (plat::list_directory(folder, &error) && plat::is_directory(plat::join_path(folder, ".")))
    return std::nullopt;
  // With no error set, the listing worked but the folder's "." could not be reached, which is
  // taken as lacking the right to search it.
  if (error == plat::FileError::None || error == plat::FileError::AccessDenied) return kNoReadRights;
  return std::string(plat::describe(error));
}

std::optional<std::string> unopenable_file(const std::string& host_path) {
  bool missing = false;
  std::optional<std::string> trouble = trouble_of(host_path, missing);
  // The text about an absent file is dropped here, while file_trouble passes it on.
  if (missing) return std::nullopt;
  return trouble;
}

std::optional<std::string> file_trouble(const std::string& host_path) {
  bool missing = false;
  return trouble_of(host_path, missing);
}

bool tells_read_rights(std::string_view trouble) {
  return trouble.find(std::string(" (") + kNoReadRights + ")") != std::string_view::npos;
}

std::optional<std::string> read_rights_subject(std::string_view trouble) {
  // What stands before the phrase is the subject: "DISC/A.DAT cannot be read (this account may not
  // read it)" gives "DISC/A.DAT".
  const std::size_t at = trouble.find(std::string(" cannot be read (") + kNoReadRights + ")");
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(trouble.substr(0, at));
}

std::optional<std::string_view> advice_for(std::string_view trouble) {
  if (tells_read_rights(trouble)) return kReadRightsAdvice;
  const std::string foreign_link =
      " cannot be read (" + std::string(plat::describe(plat::FileError::ForeignLink)) + ")";
  if (trouble.find(foreign_link) != std::string_view::npos) return kForeignLinkAdvice;
  return std::nullopt;
}

void end_as_unreadable(Engine& engine, std::string_view trouble) {
  const std::optional<std::string_view> advice = advice_for(trouble);
  // A folder standing at a file's name is a copy of the disc gone wrong: the disc message fits that.
  if (!advice) emergency_exit(engine, true, trouble);
  // The advice is dereferenced here, so this relies on the call above not returning when there is
  // none. Once a fatal end has begun, its one box has been dealt with and no second one is opened.
  if (!engine.fatal_exit_begun)
    show_message(engine, std::string(trouble) + ", so the game cannot go on." +
                             held_troubles_for_end(engine, trouble, *advice) + " " + std::string(*advice));
  emergency_exit(engine, false);
}

}  // namespace pebbrin
