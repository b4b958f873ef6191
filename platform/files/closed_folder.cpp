/*
 * Puts a folder's refusal into words for the user, from a single look-up of its owner: with the
 * folder's name, without it, and as advice on whom to ask.
 */
#include "platform/files/closed_folder.h"

#include "platform/files/way_walk.h"

namespace plat {

ClosedFolderWords closed_folder_words(const std::string& shown, const std::string& host_path,
                                      FolderRefusal refusal) {
  // Looked up by the host path; shown serves only as the name in the text.
  const std::optional<std::string> owner = owner_name(host_path);
  const std::string refused =
      (refusal == FolderRefusal::Entry     ? std::string(describe(WayTrouble::ClosedFolder))
       : refusal == FolderRefusal::Writing ? std::string("a folder this account cannot write into")
                                           : std::string("a folder whose files this account cannot list")) +
      (owner ? " (its owner: " + *owner + ")" : " (its owner cannot be learned)");
  return {shown + ": " + refused, refused, owner ? "Ask " + *owner : "Ask whoever looks after this computer"};
}

}  // namespace plat
