// A stream over a caller's buffer of fixed size; it never grows the buffer.
#pragma once

#include <cstdint>

#include "framework/streams/stream.h"

class MMMemoryStream : public MMStream {
 public:
  // The buffer is not owned and must outlive the stream.
  MMMemoryStream(void* buffer, std::uint32_t size)
      : buffer_(static_cast<std::uint8_t*>(buffer)), size_(size) {}

  std::int16_t Error() override { return error_; }
  bool Read(void* buffer, std::uint32_t count) override;
  bool Write(const void* buffer, std::uint32_t count) override;
  bool Seek(std::int32_t distance, int origin) override;
  std::int32_t Tell() override;

 private:
  std::uint8_t* buffer_;
  std::uint32_t size_;
  std::uint32_t position_ = 0;
  std::int16_t error_ = 0;
};
