// A stream over a file named by a DOS directory and name (drives.h maps them onto host files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/streams/stream.h"
#include "platform/files/files.h"

// Opening modes.
enum : int {
  kMMOpenRead = 0,    // an existing file, shared for reading
  kMMOpenCreate = 1,  // read-write; created, or emptied when it exists
  kMMOpenUpdate = 2,  // read-write; created when missing, contents kept
};

class MMFileStream : public MMStream {
 public:
  MMFileStream() = default;
  MMFileStream(std::string_view directory, std::string_view name);
  MMFileStream(std::string_view directory, std::string_view name, int mode, const MMFileOpenInfo& info);
  ~MMFileStream() override;
  MMFileStream(const MMFileStream&) = delete;
  MMFileStream& operator=(const MMFileStream&) = delete;

  // Clears the error and opens directory + name; true when no error is set afterwards.
  bool Open(std::string_view directory, std::string_view name, int mode, const MMFileOpenInfo& info);
  bool Close();
  bool IsOpen() const { return open_; }

  // The stored code: an operating system error code (low 16 bits), or -1 for a short transfer or a bad
  // position.
  std::int16_t Error() override { return error_; }
  bool Read(void* buffer, std::uint32_t count) override;
  bool Write(const void* buffer, std::uint32_t count) override;
  bool Seek(std::int32_t distance, int origin) override;
  std::int32_t Tell() override;
  // Cuts the file at the current position.
  bool Truncate();
  // The size of the open file in bytes, or -1.
  std::int64_t Size();

  // Forgets a stored error so that one failed request does not end the use of a file that stays open.
  void ClearError() { error_ = 0; }
  // True when the open file lies on a CD-ROM drive.
  bool OnDisc() const { return on_disc_; }
  // True when the stored error came from the device rather than from the end of the file.
  bool HasDeviceError() const { return error_ != 0 && error_ != -1; }

 private:
  void StoreError(plat::FileError error, int os_error);

  plat::File file_;
  bool open_ = false;
  std::int16_t error_ = 0;
  std::string drive_root_;
  bool on_disc_ = false;
};
