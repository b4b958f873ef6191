/*
 * Keeps a process-wide map from key to a temporary folder with the built files, and serves each
 * call by copying from it under one lock.
 */
#include "datakit/folder_built_once.h"

#include <map>
#include <memory>
#include <mutex>

#include "datakit/temp_dir.h"

namespace datakit {

bool copy_folder_built_once(std::string_view key, const FolderBuilder& build, const std::filesystem::path& to,
                            std::string& error) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<TempDir>, std::less<>> built;
  const std::lock_guard lock(guard);
  auto found = built.find(key);
  if (found == built.end()) {
    auto folder = std::make_unique<TempDir>();
    // The lock is held during the build, so `build` must not call copy_folder_built_once itself.
    // On failure the TempDir is dropped without entering the map, which is why the next call
    // builds afresh.
    if (!build(folder->path() / "built", error)) return false;
    found = built.emplace(std::string(key), std::move(folder)).first;
  }
  std::error_code failure;
  std::filesystem::create_directories(to.parent_path(), failure);
  std::filesystem::copy(found->second->path() / "built", to, std::filesystem::copy_options::recursive,
                        failure);
  if (failure) {
    error = "cannot copy the built " + std::string(key) + " to " + to.string() + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace datakit
