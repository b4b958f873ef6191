// A file made for a while, removed when the last one holding it lets go: a raster that a job's hand-over may
// still be reading after the document that made it has gone.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

namespace plat {

class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace plat
