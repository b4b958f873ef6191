#include "framework/streams/held_folder.h"

#include <unistd.h>

#include <vector>

#include "framework/streams/paths.h"
#include "platform/files/files.h"
#include "platform/files/run_folder.h"
#include "platform/files/way_walk.h"

namespace {

struct Hold {
  std::string folder;  // the DOS path, ending in a backslash
  int fd = -1;
  std::string held;   // "/proc/self/fd/N"
  std::string known;  // the host path it was held at
  std::optional<MMRefusedWay> refused;
};

std::vector<Hold>& holds() {
  static std::vector<Hold> active;
  return active;
}

std::string AsFolder(std::string_view path) {
  std::string folder(path);
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// Whether the DOS path `path` is the folder `folder` (ending in a backslash) or lies inside it; `rest` is
// given what follows the folder.
bool LiesIn(std::string_view path, const std::string& folder, std::string_view& rest) {
  if (path.size() + 1 == folder.size() &&
      MMEqualIgnoringCase(path, std::string_view(folder).substr(0, path.size()))) {
    rest = {};
    return true;
  }
  if (path.size() < folder.size() || !MMEqualIgnoringCase(path.substr(0, folder.size()), folder))
    return false;
  rest = path.substr(folder.size());
  return true;
}

const Hold* FindHold(std::string_view path, std::string_view& rest) {
  for (auto hold = holds().rbegin(); hold != holds().rend(); ++hold)
    if (LiesIn(path, hold->folder, rest)) return &*hold;
  return nullptr;
}

}  // namespace

MMHeldFolder::MMHeldFolder(std::string_view folder) {
  if (folder.empty()) return;
  const std::string wanted = AsFolder(folder);
  std::string_view rest;
  if (const Hold* outer = FindHold(wanted, rest); outer != nullptr && rest.empty()) return;
  Hold hold;
  hold.folder = wanted;
  // Found by its path as any folder is, then opened along that path on descriptors: another account's link
  // swapped in at any step of the way is not followed, and the folder is away for this step.
  // What kept it out of reach is told from the same look, never from a later one.
  if (const auto host = MMResolveHostPath(wanted, false, hold.refused)) {
    const plat::WayEnd way = plat::open_write_folder(plat::join_path(host->path, "held"), false);
    if (way.ok() && way.fd >= 0) {
      hold.fd = way.fd;
      hold.known = host->path;
      hold.held = "/proc/self/fd/" + std::to_string(way.fd);
    } else {
      if (way.fd >= 0) ::close(way.fd);
      if (way.trouble == plat::WayTrouble::ForeignLink || way.trouble == plat::WayTrouble::ClosedFolder ||
          way.trouble == plat::WayTrouble::LinkLoop)
        hold.refused = MMRefusedWay{way.at, std::string(plat::describe(way.trouble))};
    }
  }
  if (hold.fd >= 0) plat::name_held_folder(hold.held, hold.known);
  folder_ = wanted;
  holds().push_back(std::move(hold));
}

MMHeldFolder::~MMHeldFolder() {
  if (folder_.empty() || holds().empty()) return;
  Hold& hold = holds().back();
  if (hold.fd >= 0) {
    plat::name_held_folder(hold.held, {});
    ::close(hold.fd);
  }
  holds().pop_back();
}

bool MMHeldFolder::Held() const {
  std::string_view rest;
  const Hold* hold = folder_.empty() ? nullptr : FindHold(folder_, rest);
  return hold != nullptr && hold->fd >= 0;
}

std::string MMKnownHostPath(std::string_view host) {
  for (const Hold& hold : holds()) {
    if (hold.fd < 0 || !host.starts_with(hold.held)) continue;
    const std::string_view rest = host.substr(hold.held.size());
    if (rest.empty() || rest.front() == '/') return hold.known + std::string(rest);
  }
  return std::string(host);
}

std::optional<MMHeldPlace> MMFindHeldPlace(std::string_view dos_path) {
  std::string_view rest;
  const Hold* hold = FindHold(dos_path, rest);
  if (hold == nullptr) return std::nullopt;
  return MMHeldPlace{hold->held, std::string(rest), hold->refused};
}
