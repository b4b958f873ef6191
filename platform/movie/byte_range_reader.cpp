/*
 * Checks the range against the file's real size once, at open, then turns positions within the
 * range into file offsets on each read.
 */
#include "platform/movie/byte_range_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat {

std::unique_ptr<ByteRangeReader> ByteRangeReader::open(const MovieByteRange& range, std::string& error) {
  std::FILE* file = std::fopen(range.path.c_str(), "rb");
  if (!file) {
    error = std::string("cannot open the movie file (") + std::strerror(errno) + ")";
    return nullptr;
  }
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || info.st_size < 0) {
    std::fclose(file);
    error = "cannot size the movie file";
    return nullptr;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Subtracting after the first test avoids the sum offset + length, which could wrap: in a
  // 100-byte file, offset 90 leaves room for a length of 10 at most.
  if (range.offset > size || range.length > size - range.offset) {
    std::fclose(file);
    error = "the movie's byte range lies outside its file";
    return nullptr;
  }
  return std::unique_ptr<ByteRangeReader>(new ByteRangeReader(file, range.offset, range.length));
}

ByteRangeReader::~ByteRangeReader() {
  std::fclose(file_);
}

long ByteRangeReader::read(std::uint8_t* buffer, std::size_t size) {
  const std::uint64_t left = length_ - position_;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, size));
  if (wanted == 0) return 0;
  // Needed before each read, since seek() only records position_ and leaves the file's own
  // position alone.
  if (fseeko(file_, static_cast<off_t>(offset_ + position_), SEEK_SET) != 0) return -1;
  const std::size_t got = std::fread(buffer, 1, wanted, file_);
  // Bytes were still due, so getting none is a failure, not the range's end.
  if (got == 0) return -1;
  position_ += got;
  return static_cast<long>(got);
}

bool ByteRangeReader::seek(std::uint64_t position) {
  if (position > length_) return false;
  position_ = position;
  return true;
}

}  // namespace plat
