// A loose file of the disc that is there but cannot be read (another account's file, say) is not a file the
// disc lacks: it is told once a run, by name and why, and each later request for it is skipped quietly, as
// a family cannot mend it by clicking the box away again.
#pragma once

#include <string_view>

namespace pebbrin {

class Media;

// True when the asset `name` is such a file; the first time, a box says "Cant load NAME: FILE cannot be read
// (WHY)".
bool skip_unreadable_asset(Media& media, std::string_view name);

}  // namespace pebbrin
