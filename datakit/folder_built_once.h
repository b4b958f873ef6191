// A folder that takes long to build (a demo disc) and that many runs in one process each need a fresh copy
// of.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace datakit {

// Builds the folder named `key` once per process with `build` (into a temporary folder kept until the process
// ends), then copies everything in it into `to` (made when missing). A build that fails is tried again next
// time. Returns false with `error` set when the build or the copy fails.
using FolderBuilder = std::function<bool(const std::filesystem::path& out, std::string& error)>;
bool copy_folder_built_once(std::string_view key, const FolderBuilder& build, const std::filesystem::path& to,
                            std::string& error);

}  // namespace datakit
