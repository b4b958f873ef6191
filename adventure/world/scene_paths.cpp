/*
 * Builds scene paths from the scene number as plain text, without touching the disc.
 */
#include "adventure/world/scene_paths.h"

namespace vorrit {

std::string SceneFolder(int scene) {
  return (scene < 10 ? "tsl0" : "tsl") + std::to_string(scene) + "0\\";
}

std::string SceneRecordFile(int scene) {
  const std::string folder = SceneFolder(scene);
  // The folder name is repeated without its final backslash.
  const std::string named = folder + folder.substr(0, folder.size() - 1) + ".rsd";
  return ReplaceExtension(named, "DAT");
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  const std::size_t name_start =
      path.find_last_of("\\/") == std::string_view::npos ? 0 : path.find_last_of("\\/") + 1;
  // The cut is at the first dot of the last name, so "a.b.c" with "DAT" becomes "a.DAT".
  const std::size_t dot = path.find('.', name_start);
  std::string out(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
  out += '.';
  out += extension;
  return out;
}

}  // namespace vorrit
