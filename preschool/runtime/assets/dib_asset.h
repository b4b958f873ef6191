// Loading a picture asset (from a container or the loose-file tree) or a picture file of the run directory.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process/pools.h"
#include "preschool/runtime/display/dib.h"

namespace pebbrin {

class Engine;
class cont_info;

// The picture of the asset `name`, its bytes charged to `pool`; null when there is no such asset ("Asset not
// found" is shown), when it is there but cannot be read or is not a picture the display can take (the caller
// tells which, by picture_asset_trouble), or when memory runs short ("no memory loading %s").
std::shared_ptr<Dib> load_dib_asset(Engine& engine, cont_info& containers, std::string_view name,
                                    plat::Pool* pool = nullptr);

// What keeps the picture asset `name` from loading, naming the file it was looked for in ("it is missing from
// FOLDER", "FILE cannot be read (WHY)", "FILE is damaged (REASON)"); nullopt when it loads.
std::optional<std::string> picture_asset_trouble(cont_info& containers, std::string_view name);

// What keeps the picture file `name` of `directory` from loading, naming the file ("PATH is missing", "PATH
// cannot be read (WHY)", "PATH is damaged (REASON)"); nullopt when it loads.
std::optional<std::string> picture_file_trouble(const std::filesystem::path& directory,
                                                std::string_view name);

// The picture in the file `name` of `directory` (found in any case); null when it is missing or not a
// picture the display can take.
std::shared_ptr<Dib> load_dib_file(const std::filesystem::path& directory, std::string_view name,
                                   plat::Pool* pool = nullptr);

}  // namespace pebbrin
