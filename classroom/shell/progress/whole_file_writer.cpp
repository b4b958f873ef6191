/*
 * Fills a sibling file named path + ".new" and renames it over the target, with each file
 * operation sent through a replaceable layer. WriteFileWhole looks the layer up once, then calls
 * Create, Write, Close and Replace on it in that order.
 */
#include "classroom/shell/progress/whole_file_writer.h"

#include "platform/files/files.h"

namespace {

class HostSaveFileLayer : public SaveFileLayer {
 public:
  bool Create(const std::string& path) override {
    return file_.open(path, plat::OpenMode::CreateAlways) == plat::FileError::None;
  }
  bool Write(std::string_view bytes) override { return file_.write(bytes.data(), bytes.size()).ok(); }
  bool Close() override {
    // Both results are taken before they are combined, so the file is closed even when the sync
    // fails.
    const bool synced = file_.sync() == plat::FileError::None;
    const bool closed = file_.close() == plat::FileError::None;
    return synced && closed;
  }
  bool Replace(const std::string& from, const std::string& to) override {
    return plat::rename_file(from, to) == plat::FileError::None;
  }
  void Remove(const std::string& path) override { plat::remove_file(path); }

 private:
  plat::File file_;
};

SaveFileLayer* currentLayer = nullptr;

}  // namespace

SaveFileLayer& DefaultSaveFileLayer() {
  static HostSaveFileLayer layer;
  return layer;
}

void SetSaveFileLayer(SaveFileLayer* layer) {
  currentLayer = layer;
}

SaveFileLayer& CurrentSaveFileLayer() {
  return currentLayer != nullptr ? *currentLayer : DefaultSaveFileLayer();
}

bool WriteFileWhole(const std::string& path, std::string_view bytes) {
  SaveFileLayer& layer = CurrentSaveFileLayer();
  const std::string temporary = path + ".new";
  if (!layer.Create(temporary)) return false;
  const bool written = layer.Write(bytes);
  // Runs even after a failed write: the temporary file is still open and has to be closed before
  // it is renamed or removed.
  const bool closed = layer.Close();
  if (!written || !closed || !layer.Replace(temporary, path)) {
    layer.Remove(temporary);
    return false;
  }
  return true;
}
