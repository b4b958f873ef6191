#include "platform/files/closed_folder.h"

#include "platform/files/way_walk.h"

namespace plat {

ClosedFolderWords closed_folder_words(const std::string& shown, const std::string& host_path,
                                      FolderRefusal refusal) {
  const std::optional<std::string> owner = owner_name(host_path);
  const std::string refused = refusal == FolderRefusal::Entry
                                  ? std::string(describe(WayTrouble::ClosedFolder))
                                  : "a folder this account cannot write into";
  return {
      shown + ": " + refused + (owner ? " (its owner: " + *owner + ")" : " (its owner cannot be learned)"),
      owner ? "Ask " + *owner : "Ask whoever looks after this computer"};
}

}  // namespace plat
