// A folder only this user can reach, for the one-copy marker of a title: nobody else can make, replace or
// open a file in it, so whether a copy of this user's runs is decided there and nowhere shared.
#pragma once

#include <optional>
#include <string>

namespace plat {

struct RuntimeFolderPlaces {
  std::string session;  // the session's runtime folder (XDG_RUNTIME_DIR); empty when there is none
  std::string home;     // the account's home folder, under which its own folder is made otherwise
};

// This process's places: XDG_RUNTIME_DIR, and the home folder the account database gives this user (HOME
// when it gives none), so that every start of the user's finds the same folder whatever its environment.
RuntimeFolderPlaces runtime_folder_places();

// The session's folder when it is this user's and closed to everyone else (mode 0700); otherwise the folder
// ".local/state/children-titles" in the home folder, made (or closed) 0700 when it is a real folder of this
// user's; otherwise (no home folder, or the name is a link, a file or another account's) none.
std::optional<std::string> private_runtime_folder(const RuntimeFolderPlaces& places);

// `path` open as a folder when it is one itself (not a link to one), this user's, and closed to everyone
// else; -1 otherwise.
int open_private_folder(const std::string& path);

}  // namespace plat
