/*
 * Carries out stream requests on a plat::File found through the drive table. Open joins directory
 * and name, resolves them to a host path and remembers the drive's root and kind. Errors are
 * sticky: once one is stored, Read, Write, Seek, Tell and Truncate refuse to work until ClearError
 * or another Open resets it. Each request returns whether the stored code is still 0.
 */
#include "framework/streams/file_stream.h"

#include <cerrno>

#include "framework/streams/drives.h"
#include "framework/streams/paths.h"

MMFileStream::MMFileStream(std::string_view directory, std::string_view name) {
  Open(directory, name, kMMOpenRead, MMFileOpenInfo{});
}

MMFileStream::MMFileStream(std::string_view directory, std::string_view name, int mode,
                           const MMFileOpenInfo& info) {
  Open(directory, name, mode, info);
}

MMFileStream::~MMFileStream() {
  // The result of this Close is lost, so a caller who needs to know whether closing worked calls
  // Close first.
  if (open_) Close();
}

// Folds platform errors into 16 bits, where 0 means no error and -1 means a short transfer or bad
// position. HasDeviceError relies on that split.
void MMFileStream::StoreError(plat::FileError error, int os_error) {
  if (error == plat::FileError::ShortTransfer || error == plat::FileError::BadPosition) {
    error_ = -1;
  } else if (os_error != 0) {
    error_ = static_cast<std::int16_t>(os_error & 0xFFFF);
    // The cut to 16 bits can land on the two reserved values: 0x10000 becomes 0 and 0xFFFF becomes
    // -1. EIO keeps such a code a device error.
    if (error_ == 0 || error_ == -1) error_ = EIO;
  } else {
    error_ = error == plat::FileError::NotFound ? ENOENT : EIO;
  }
}

bool MMFileStream::Open(std::string_view directory, std::string_view name, int mode, const MMFileOpenInfo&) {
  error_ = 0;
  on_disc_ = false;
  drive_root_.clear();
  std::string path;
  MMJoinPath(path, directory, name);
  // Both writing modes let the last component be missing. An empty name is turned away here
  // because MMJoinPath accepts it and would give the directory itself.
  const auto host =
      path.empty() || name.empty() ? std::nullopt : MMResolveHostPath(path, mode != kMMOpenRead);
  if (!host) {
    error_ = ENOENT;
    return false;
  }
  const plat::OpenMode open_mode = mode == kMMOpenCreate   ? plat::OpenMode::CreateAlways
                                   : mode == kMMOpenUpdate ? plat::OpenMode::OpenAlways
                                                           : plat::OpenMode::Read;
  const plat::FileError result = file_.open(host->path, open_mode);
  if (result != plat::FileError::None) {
    StoreError(result, file_.os_error());
    return false;
  }
  drive_root_ = host->root;
  on_disc_ = host->on_disc;
  open_ = true;
  return true;
}

bool MMFileStream::Close() {
  const plat::FileError result = file_.close();
  if (result != plat::FileError::None) StoreError(result, file_.os_error());
  open_ = false;
  // An error stored before closing also makes this false, even when the close itself succeeds.
  return error_ == 0;
}

bool MMFileStream::Read(void* buffer, std::uint32_t count) {
  if (error_ != 0) return false;
  // Each call uses up one fault of the drive. With 40 bytes before the fault and a count of 100,
  // 40 bytes are requested from the file and the read then fails with EIO.
  if (const auto fault = MMTakeReadFault(drive_root_)) {
    // A disc taken out: what was read before the failure arrives, then the device reports an error.
    if (*fault > 0) file_.read(buffer, std::min(*fault, count));
    error_ = EIO;
    return false;
  }
  const plat::Transfer transfer = file_.read(buffer, count);
  if (!transfer.ok()) StoreError(transfer.error, file_.os_error());
  return error_ == 0;
}

bool MMFileStream::Write(const void* buffer, std::uint32_t count) {
  if (error_ != 0) return false;
  const plat::Transfer transfer = file_.write(buffer, count);
  if (!transfer.ok()) StoreError(transfer.error, file_.os_error());
  return error_ == 0;
}

bool MMFileStream::Seek(std::int32_t distance, int origin) {
  if (error_ != 0) return false;
  const plat::SeekFrom from = origin == kMMSeekCurrent ? plat::SeekFrom::Current
                              : origin == kMMSeekEnd   ? plat::SeekFrom::End
                                                       : plat::SeekFrom::Start;
  const auto position = file_.seek(distance, from);
  if (!position) {
    StoreError(file_.last_error(), file_.os_error());
  } else if (*position > 0x7FFFFFFF) {
    // Tell returns 32 signed bits, so a position past 0x7FFFFFFF counts as a bad one, although the
    // file has already moved there.
    error_ = -1;
  }
  return error_ == 0;
}

std::int32_t MMFileStream::Tell() {
  if (error_ != 0) return -1;
  const auto position = file_.tell();
  if (!position) {
    StoreError(file_.last_error(), file_.os_error());
    return -1;
  }
  if (*position > 0x7FFFFFFF) {
    error_ = -1;
    return -1;
  }
  return static_cast<std::int32_t>(*position);
}

bool MMFileStream::Truncate() {
  if (error_ != 0) return false;
  const plat::FileError result = file_.truncate();
  if (result != plat::FileError::None) StoreError(result, file_.os_error());
  return error_ == 0;
}

// Works regardless of a stored error and does not store one itself.
std::int64_t MMFileStream::Size() {
  const auto size = file_.size();
  return size ? static_cast<std::int64_t>(*size) : -1;
}
