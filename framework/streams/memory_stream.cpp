/*
 * Copies bytes to and from the caller's buffer at a moving position; the first error sticks and
 * makes every later request fail.
 */
#include "framework/streams/memory_stream.h"

#include <cstring>

bool MMMemoryStream::Read(void* buffer, std::uint32_t count) {
  if (error_ != 0) return false;
  // The position is tested first because the unsigned subtraction would wrap. With size 10 and
  // position 8, a count of 3 exceeds the 2 bytes left, so nothing is copied.
  if (position_ > size_ || count > size_ - position_) {
    error_ = -1;
    return false;
  }
  if (count > 0) std::memcpy(buffer, buffer_ + position_, count);
  position_ += count;
  return true;
}

bool MMMemoryStream::Write(const void* buffer, std::uint32_t count) {
  if (error_ != 0) return false;
  if (position_ > size_ || count > size_ - position_) {
    error_ = -1;
    return false;
  }
  if (count > 0) std::memcpy(buffer_ + position_, buffer, count);
  position_ += count;
  return true;
}

bool MMMemoryStream::Seek(std::int32_t distance, int origin) {
  if (error_ != 0) return false;
  std::int64_t base = 0;
  if (origin == kMMSeekCurrent) base = position_;
  if (origin == kMMSeekEnd) base = size_;
  const std::int64_t target = base + distance;
  // A position outside the buffer is an error; the position still takes the new value, as readers expect.
  position_ = static_cast<std::uint32_t>(target);
  // A target equal to the size is valid: it is the end of the buffer.
  if (target < 0 || target > static_cast<std::int64_t>(size_)) error_ = -1;
  return error_ == 0;
}

std::int32_t MMMemoryStream::Tell() {
  return error_ != 0 ? -1 : static_cast<std::int32_t>(position_);
}
