// Reads a byte range of a file as if it were a file of its own: reads stop at the range's end and seeks are
// relative to its start, so a movie embedded in a larger file can never reach the bytes around it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/movie/movie.h"

namespace plat {

class ByteRangeReader {
 public:
  // nullptr when the file does not open or the range does not lie inside it.
  static std::unique_ptr<ByteRangeReader> open(const MovieByteRange& range, std::string& error);
  ~ByteRangeReader();
  ByteRangeReader(const ByteRangeReader&) = delete;
  ByteRangeReader& operator=(const ByteRangeReader&) = delete;

  // Up to `size` bytes from the current position; 0 at the end of the range, -1 on a read error.
  long read(std::uint8_t* buffer, std::size_t size);
  // Sets the position (0..length); false outside the range.
  bool seek(std::uint64_t position);
  std::uint64_t position() const { return position_; }
  std::uint64_t length() const { return length_; }

 private:
  ByteRangeReader(std::FILE* file, std::uint64_t offset, std::uint64_t length)
      : file_(file), offset_(offset), length_(length) {}

  std::FILE* file_;
  std::uint64_t offset_;
  std::uint64_t length_;
  std::uint64_t position_ = 0;
};

}  // namespace plat
