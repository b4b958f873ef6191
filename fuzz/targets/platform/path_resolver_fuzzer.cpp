// The path resolver on any name, inside a small root holding folders, files and symbolic links of this
// account's (some of which lead outside, as a disc copied as a tree of links does): a name is refused with a
// message, or gives a path that the name itself never takes out of the root (no "..", no absolute name), to
// an entry that is there.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/files/path_resolver.h"

namespace {

// A folder whose name is the same letters on every run (the process number, always ten digits): the resolver
// walks the root's own path and the links' targets, and a temporary folder's random letters would steer it
// down other branches each run, so that a fixed seed would not try the same inputs twice.
class SteadyDir {
 public:
  explicit SteadyDir(const std::filesystem::path& path) : path_(path) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SteadyDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  SteadyDir(const SteadyDir&) = delete;
  SteadyDir& operator=(const SteadyDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

std::filesystem::path steady_base() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%010u", static_cast<unsigned>(::getpid()));
  return std::filesystem::temp_directory_path() / (std::string("titles-resolver-") + digits);
}

// A root folder and, beside it, a folder the names must never reach.
struct Tree {
  SteadyDir base{steady_base()};
  SteadyDir outside{base.path() / "outside"};
  SteadyDir root{base.path() / "root"};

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
  }
};

// Whether `path` is the root or a name below it, by its names alone: no "." or ".." among them.
bool named_below_root(const std::string& path, const std::string& root) {
  if (path == root) return true;
  if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
    return false;
  for (const auto& part : std::filesystem::path(path.substr(root.size() + 1)))
    if (part == "." || part == ".." || part.empty()) return false;
  return true;
}

std::string real_path(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Tree tree;
  static const plat::PathResolver resolver(tree.root.path().string());
  const std::string_view name(reinterpret_cast<const char*>(data), size);

  const std::string root = tree.root.path().string();
  const plat::Resolved found = resolver.resolve(name);
  if (found.ok()) {
    // An existing entry, named below the root; the links of this account's on its way may lead anywhere.
    FUZZ_CHECK(named_below_root(found.path, root));
    FUZZ_CHECK(!real_path(found.path).empty());
  } else {
    FUZZ_CHECK(!found.message.empty());
  }

  const plat::Resolved created = resolver.resolve_for_create(name);
  if (created.ok()) {
    // A name for a file below the root, in a folder that is there.
    FUZZ_CHECK(named_below_root(created.path, root));
    FUZZ_CHECK(created.path != root);
    FUZZ_CHECK(!real_path(std::filesystem::path(created.path).parent_path().string()).empty());
  } else {
    FUZZ_CHECK(!created.message.empty());
  }
  return 0;
}
