/*
 * Moves one page record between a drawing page and a file by way of a memory buffer. Saving gives
 * the shown surface a buffer of the largest possible size, trims it to the length written and
 * hands it to the atomic write. Loading passes the file's bytes as a stream to the page, which
 * decides whether to take them.
 */
#include "classroom/studio/page/page_file.h"

#include <new>
#include <vector>

#include "framework/streams/memory_stream.h"

int SavePageFile(DrawingPage& page, const std::string& path, plat::FileError* error) {
  const auto failed = [error](plat::FileError why) {
    if (error != nullptr) *error = why;
    return 0;
  };
  PaintPicture* shown = page.View().Shown();
  if (shown == nullptr) return failed(plat::FileError::Other);
  const MMRect bounds = shown->GetBounds();
  // A record is never larger than its raw form.
  const std::size_t limit =
      6 + static_cast<std::size_t>(bounds.Width()) * static_cast<std::size_t>(bounds.Height());
  // A page of 640 by 480 gets 6 + 307200 = 307206 bytes here and is cut to the real length after
  // writing.
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(limit);
  } catch (const std::bad_alloc&) {
    return failed(plat::FileError::NoSpace);
  }
  MMMemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  const std::int32_t written = shown->WriteRecord(stream);
  // This return comes before the file write, so a record that fails leaves the file alone.
  if (written <= 0) return failed(plat::FileError::Other);
  bytes.resize(static_cast<std::size_t>(written));
  const plat::FileError result = plat::write_file_atomic(path, std::span<const std::uint8_t>(bytes));
  if (result != plat::FileError::None) return failed(result);
  if (error != nullptr) *error = plat::FileError::None;
  return 1;
}

int LoadPageFile(DrawingPage& page, const std::string& path, MMPoint topLeft, MMPoint bottomRight) {
  auto bytes = plat::read_file(path);
  if (!bytes.has_value()) return 0;
  MMMemoryStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
  return page.LoadPage(topLeft, bottomRight, stream);
}
