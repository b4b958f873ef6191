/*
 * Reports a file that cannot be read once per name and tells the caller to skip it.
 */
#include "preschool/runtime/engine/unreadable_assets.h"

#include <optional>
#include <string>

#include "preschool/core/messages.h"
#include "preschool/core/text.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

bool skip_unreadable_asset(Media& media, std::string_view name) {
  const std::optional<std::string> unreadable = media.containers.unreadable_asset_file(name);
  if (!unreadable) return false;
  // The insert succeeds just for a name not yet in the set; upper-casing makes "a.bmp" and "A.BMP"
  // one entry.
  if (media.unreadable_told.insert(upper_case(name)).second)
    show_message(media.engine, "Cant load " + std::string(name) + ": " + *unreadable);
  return true;
}

}  // namespace pebbrin
