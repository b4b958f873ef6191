// A folder other accounts may change (a class folder), judged once and then held open on a descriptor for
// one step of the program (a sign-in, a save, a carry of kept work). While it is held, every DOS path inside
// it resolves through that descriptor (MMResolveHostPath, MMRefusedLink), so that each look and change of the
// step is made in the one folder that stood at its path when it was judged, whatever another account swaps in
// at that path meanwhile. A folder that could not be held (away, or another account's link in its place) is
// away for the whole step: nothing inside it resolves, and MMRefusedLink names what stood in its way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/streams/drives.h"

class MMHeldFolder {
 public:
  // Holds the folder at the DOS path `folder` (a directory path ending in a backslash) as it stands now,
  // walked to with no other account's link followed. A folder held already (by an outer step) stays as it
  // was held; an empty path holds nothing.
  explicit MMHeldFolder(std::string_view folder);
  ~MMHeldFolder();
  MMHeldFolder(const MMHeldFolder&) = delete;
  MMHeldFolder& operator=(const MMHeldFolder&) = delete;

  // Whether the folder is open for this step (here or by an outer step).
  bool Held() const;

 private:
  std::string folder_;  // the DOS path this object holds; empty when an outer step holds it, or for none
};

// A host path through a held folder ("/proc/self/fd/N/C.DAT") as the folder's path was when it was held
// (".../Data/C.DAT"), for what is known by its path (the folder where its work is kept); any other path as it
// is.
std::string MMKnownHostPath(std::string_view host);

// For the drive table: the held folder that the DOS path `dos_path` lies in, with the rest of the path below
// it; nullopt when it lies in none.
struct MMHeldPlace {
  std::string held;  // "/proc/self/fd/N"; empty when the folder could not be held (it is away for the step)
  std::string rest;  // the DOS path below the folder ("" for the folder itself)
  std::optional<MMRefusedWay> refused;  // what stood in the way of a folder not held
};
std::optional<MMHeldPlace> MMFindHeldPlace(std::string_view dos_path);
