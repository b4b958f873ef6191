// The path resolver on any name, inside a small root holding folders, files and symbolic links (some of which
// lead outside): a name is refused with a message, or gives a path that stays inside the root.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "datakit/temp_dir.h"
#include "fuzz/fuzz_check.h"
#include "platform/files/path_resolver.h"

namespace {

// A root folder and, beside it, a folder the names must never reach.
struct Tree {
  datakit::TempDir outside;
  datakit::TempDir root;
  std::string canonical_root;

  Tree() {
    namespace fs = std::filesystem;
    outside.write("secret.txt", "outside");
    root.write("DATA/Scene.PCX", "pcx");
    root.write("DATA/sub/Deep.TXT", "deep");
    root.write("Readme.txt", "readme");
    fs::create_directories(root.path() / "empty");
    fs::create_symlink(outside.path(), root.path() / "escape");                // a folder outside
    fs::create_symlink(outside.path() / "secret.txt", root.path() / "leak");   // a file outside
    fs::create_symlink(outside.path() / "new.txt", root.path() / "dangling");  // would create outside
    fs::create_symlink("..", root.path() / "DATA" / "up");                     // back to the root: fine
    fs::create_symlink("../..", root.path() / "DATA" / "upup");                // one step too far
    fs::create_symlink("Scene.PCX", root.path() / "DATA" / "alias.pcx");
    fs::create_symlink("loop", root.path() / "loop");
    canonical_root = fs::canonical(root.path()).string();
  }
};

bool inside_root(const std::string& path, const std::string& root) {
  return path == root ||
         (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::string real_path(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool exists_as_entry(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Tree tree;
  static const plat::PathResolver resolver(tree.root.path().string());
  const std::string_view name(reinterpret_cast<const char*>(data), size);

  const plat::Resolved found = resolver.resolve(name);
  if (found.ok()) {
    // An existing entry, which is the root or lies below it once every link is followed.
    const std::string real = real_path(found.path);
    FUZZ_CHECK(!real.empty());
    FUZZ_CHECK(inside_root(real, tree.canonical_root));
  } else {
    FUZZ_CHECK(!found.message.empty());
  }

  const plat::Resolved created = resolver.resolve_for_create(name);
  if (created.ok()) {
    // Writing there must not touch anything outside: an existing entry is checked through its links, a new
    // one through its folder.
    if (exists_as_entry(created.path)) {
      const std::string real = real_path(created.path);
      FUZZ_CHECK(!real.empty());
      FUZZ_CHECK(inside_root(real, tree.canonical_root));
    } else {
      const std::string folder = real_path(std::filesystem::path(created.path).parent_path().string());
      FUZZ_CHECK(!folder.empty());
      FUZZ_CHECK(inside_root(folder, tree.canonical_root));
    }
  } else {
    FUZZ_CHECK(!created.message.empty());
  }
  return 0;
}
