// A folder only this user can reach, for names that must be the user's alone (the one-copy marker of a
// title): nobody else can make, replace or open a file in it, so what is found there was put there by this
// user.
#pragma once

#include <optional>
#include <string>

namespace plat {

struct RuntimeFolderPlaces {
  std::string session;      // the session's runtime folder (XDG_RUNTIME_DIR); empty when there is none
  std::string shared_temp;  // the shared temporary folder where the user's own folder is made otherwise
};

// This process's places: XDG_RUNTIME_DIR and /tmp.
RuntimeFolderPlaces runtime_folder_places();

// The session's folder when it is this user's and closed to everyone else (mode 0700); otherwise the folder
// "children-titles-UID" in the shared temporary folder, made (or closed) 0700 when it is a real folder of
// this user's; otherwise (another account made that name first, or it cannot be made) none.
std::optional<std::string> private_runtime_folder(const RuntimeFolderPlaces& places);

}  // namespace plat
