// Temporary files that a whole write (write_file_atomic) leaves when the program is killed between writing
// and renaming: ".NAME.tmp-XXXXXX" beside the file NAME it was for. A program removes its own at start. So
// does a whole replacement killed in the instant its old file stood aside, as ".NAME.old-XXXXXX": that file
// goes back to its name.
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

// The name of the file a whole replacement set aside, when `name` is such a file (".NAME.old-XXXXXX").
std::optional<std::string_view> set_aside_target(std::string_view name);

// In `folder`, each file this account set aside for a name `is_own` accepts goes back to that name where
// nothing stands at it, and is removed where a file stands there again (or where it is empty: a name claimed
// before the old file moved); another account's is left as it is.
// Answers how many went back.
int restore_set_aside_files(const std::string& folder, const std::function<bool(std::string_view)>& is_own);

}  // namespace plat
