#include "classroom/studio/page/page_file.h"

#include <new>
#include <vector>

#include "framework/streams/memory_stream.h"
#include "platform/files/files.h"

int SavePageFile(DrawingPage& page, const std::string& path) {
  PaintPicture* shown = page.View().Shown();
  if (shown == nullptr) return 0;
  const MMRect bounds = shown->GetBounds();
  // A record is never larger than its raw form.
  const std::size_t limit =
      6 + static_cast<std::size_t>(bounds.Width()) * static_cast<std::size_t>(bounds.Height());
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(limit);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  MMMemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  const std::int32_t written = shown->WriteRecord(stream);
  if (written <= 0) return 0;
  bytes.resize(static_cast<std::size_t>(written));
  return plat::write_file_atomic(path, std::span<const std::uint8_t>(bytes)) == plat::FileError::None ? 1 : 0;
}

int LoadPageFile(DrawingPage& page, const std::string& path, MMPoint topLeft, MMPoint bottomRight) {
  auto bytes = plat::read_file(path);
  if (!bytes.has_value()) return 0;
  MMMemoryStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
  return page.LoadPage(topLeft, bottomRight, stream);
}
