/*
 * Finds a shared object, loads it at its first use and looks up symbols in it. module_symbol()
 * keeps a table for the whole process under a mutex, and asks module_path() for a place only when
 * a module is not in it yet. Failures stay in the table with their message, so a module that did
 * not load is not tried again.
 */
#include "platform/modules/loadable_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace plat {
namespace {

// The folder of the running program, from the kernel's link to it.
std::string program_folder() {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : self.parent_path().string();
}

std::vector<std::string> candidates(const ModuleName& module) {
  // A path set in the environment is the only candidate: if it is wrong, loading fails instead of
  // falling back to another copy.
  if (const char* forced = std::getenv(module.environment); forced != nullptr && *forced != '\0') return {forced};
  std::vector<std::string> paths;
  if (const std::string folder = program_folder(); !folder.empty()) paths.push_back(folder + "/" + module.file);
#ifdef TITLES_MODULE_DIR
  paths.push_back(std::string(TITLES_MODULE_DIR) + "/" + module.file);
#endif
  return paths;
}

struct OpenedModule {
  void* handle = nullptr;
  std::string error;
};

}  // namespace

std::string module_path(const ModuleName& module) {
  const std::vector<std::string> paths = candidates(module);
  for (const std::string& path : paths) {
    std::error_code failed;
    if (std::filesystem::is_regular_file(path, failed)) return path;
  }
  // With no file found, the first candidate is still returned, so that the loader's error names
  // the place expected.
  return paths.empty() ? std::string(module.file) : paths.front();
}

void* module_symbol(const ModuleName& module, const char* symbol, std::string& error) {
  static std::mutex lock;
  static std::map<std::string, OpenedModule> opened;  // by file name: each module is tried once per process
  const std::lock_guard<std::mutex> hold(lock);
  // `fresh` is true only for the first request of this file name. A later change of the
  // environment variable therefore has no effect on it.
  auto [entry, fresh] = opened.try_emplace(module.file);
  OpenedModule& found = entry->second;
  if (fresh) {
    const std::string path = module_path(module);
    // RTLD_NOW resolves the module's functions here, so a missing one fails the load rather than a
    // later call. The handle is never closed, which keeps the addresses handed out valid.
    found.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (found.handle == nullptr) {
      const char* why = dlerror();
      found.error = "cannot load " + path + (why != nullptr ? std::string(": ") + why : std::string());
    }
  }
  if (found.handle == nullptr) {
    error = found.error;
    return nullptr;
  }
  void* address = dlsym(found.handle, symbol);
  if (address == nullptr) error = std::string(module.file) + " has no " + symbol;
  return address;
}

}  // namespace plat
