/*
 * Asks a path resolver for the name and falls back to the plain joined path, so the result may
 * name a file that does not exist.
 */
#include "preschool/runtime/run_files.h"

#include "platform/files/path_resolver.h"

namespace pebbrin {

std::filesystem::path run_file(const std::filesystem::path& directory, std::string_view name) {
  const plat::PathResolver resolver(directory.string());
  const plat::Resolved found = resolver.resolve(name);
  return found.ok() ? std::filesystem::path(found.path) : directory / name;
}

}  // namespace pebbrin
