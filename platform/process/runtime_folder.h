// A folder only this user can reach, for the one-copy marker of a title: nobody else can make, replace or
// open a file in it, so whether a copy of this user's runs is decided there and nowhere shared.
//
// It is decided by the account and the computer alone, never by the environment a start has: a start from
// the desktop, from a terminal reached through `su -` or ssh, or from a timed job all find the same folder.
#pragma once

#include <string>

namespace plat {

struct RuntimeFolderPlaces {
  std::string home;     // the home folder the account database gives this user; empty when it gives none
  std::string machine;  // this computer's name among those sharing the home folder (machine_name.h)
};

// This process's places: neither HOME nor XDG_RUNTIME_DIR, which differ from one way of starting to another.
RuntimeFolderPlaces runtime_folder_places();

struct RuntimeFolder {
  std::string path;     // empty when there is none
  std::string problem;  // why there is none: which folder was found how
};

// The folder ".local/state/children-titles/<machine>" in the home folder, reached by a way only this user and
// root can change (trusted_folder.h). The folders of it that are missing are made 0700; `.local`,
// `.local/state` found open to other accounts are closed to their changes, the last two folders to them
// altogether. A folder on the way that belongs to another account, or that other accounts can change and that
// is not this user's to close, a link of another account's, and a link or a file at either of the last two
// names, leave none.
RuntimeFolder private_runtime_folder(const RuntimeFolderPlaces& places);

// `path` open as a folder when it is one itself (not a link to one), this user's, and closed to everyone
// else; -1 otherwise.
int open_private_folder(const std::string& path);

}  // namespace plat
