#include "classroom/shell/class_list/remembered/row_file_claim.h"

#include "classroom/shell/class_list/child_files.h"
#include "classroom/shell/class_list/roster_file.h"

namespace {

// Names tried before giving up: each was free a moment before, so only computers racing for the same names
// take more than one.
constexpr int kMostTries = 8;

}  // namespace

ClaimedFile ClaimNewFile(const std::string& folder, std::string file, const std::string& name,
                         const RememberedRow& row, const std::function<std::string(const std::string&)>& text,
                         const std::function<bool(const std::string&)>& held) {
  for (int tries = 0; tries < kMostTries && !file.empty(); ++tries) {
    const plat::FileError made = plat::write_new_file_whole(folder + "/" + file, text(file));
    if (made != plat::FileError::Exists) return {made == plat::FileError::None ? file : std::string(), made};
    // Hers after all: the same row put it there (she signed in at two computers at once).
    const std::optional<NamedFile> there = ReadNamedFile(folder, file);
    if (there && there->remembered == row) return {file, plat::FileError::None};
    file = MakePlayerFileName(name, [&](const std::string& candidate) {
      return held(candidate) || plat::exists(folder + "/" + candidate);
    });
  }
  return {{}, plat::FileError::Exists};
}
