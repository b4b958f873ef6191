// Files that keep a child's work are written whole to a temporary file in the same folder and renamed over
// the old one, so a failed or interrupted write leaves the old file. The file operations go through a small
// layer that tests replace to make a write fail half-way.
#pragma once

#include <string>
#include <string_view>

class SaveFileLayer {
 public:
  virtual ~SaveFileLayer() = default;
  virtual bool Create(const std::string& path) = 0;
  virtual bool Write(std::string_view bytes) = 0;
  // Flushes to the disc and closes; false when the data may not be there.
  virtual bool Close() = 0;
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The host file system.
SaveFileLayer& DefaultSaveFileLayer();
// Tests swap the layer; null puts the host file system back.
void SetSaveFileLayer(SaveFileLayer* layer);
SaveFileLayer& CurrentSaveFileLayer();

// Writes `bytes` as the whole new content of `path`; true only when every write, the close and the rename
// went through. On failure the file at `path` is as it was.
bool WriteFileWhole(const std::string& path, std::string_view bytes);
