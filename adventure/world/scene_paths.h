// Names of a scene's folder and record file, relative to the disc root.
#pragma once

#include <string>
#include <string_view>

namespace vorrit {

// "tsl050\" for scene 5, "tsl120\" for scene 12.
std::string SceneFolder(int scene);
// The record file: named like the folder, with the extension "DAT" ("tsl050\tsl050.DAT").
std::string SceneRecordFile(int scene);
// Replaces the extension of the last name of `path` (or adds one); dots in folder names are left alone.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

}  // namespace vorrit
