// Temporary files that a whole write (write_file_atomic) leaves when the program is killed between writing
// and renaming: ".NAME.tmp-XXXXXX" beside the file NAME it was for. A program removes its own at start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The name of the file a whole write was for, when `name` is such a temporary file; nothing otherwise.
std::optional<std::string_view> whole_write_target(std::string_view name);

// Removes from `folder` the temporary files of whole writes whose target `is_own` accepts, and nothing else;
// answers how many went.
int remove_leftover_whole_writes(const std::string& folder,
                                 const std::function<bool(std::string_view)>& is_own);

}  // namespace plat
