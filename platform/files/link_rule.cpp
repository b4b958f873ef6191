/*
 * Reduces the verdict of way_trouble to the refused link's path.
 */
#include "platform/files/link_rule.h"

namespace plat {

std::optional<std::string> refused_link_on_way(const std::string& path, bool including_last) {
  const WayEnd way = way_trouble(path, including_last);
  // Closed folders and link loops pass as nullopt too, so it proves no access.
  if (way.trouble != WayTrouble::ForeignLink) return std::nullopt;
  return way.at;
}

}  // namespace plat
