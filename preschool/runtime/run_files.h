// Files of the run directory, found whatever the case of their names on disk.
#pragma once

#include <filesystem>
#include <string_view>

namespace pebbrin {

// The file `name` of `directory`, matched without regard to case; `directory / name` when there is none.
std::filesystem::path run_file(const std::filesystem::path& directory, std::string_view name);

}  // namespace pebbrin
