// A handle to one movie of a registered movie file. A movie id is one byte: 0xFF is none, 0 to 127 index the
// movies of the file in slot 0. Ids from 0x80 up, indexes past the file's count and files not registered all
// give an empty handle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/util/mm_rect.h"
#include "platform/movie/movie.h"

class MMMovieSet;

class MMMovie {
 public:
  static constexpr std::uint8_t kNoMovie = 0xFF;

  MMMovie() = default;
  explicit MMMovie(std::uint8_t id);

  bool IsEmpty() const { return set_ == nullptr; }
  std::int16_t Index() const { return index_; }
  MMMovieSet* Set() const { return set_; }
  // From the movie file's size column; 0, 0 when empty.
  MMPoint GetSize() const;
  std::uint32_t GetLocation() const;
  // The movie's name in its file ("" when empty or unnamed), for telling a person which movie.
  std::string Name() const;
  // Where the movie's bytes are: from its location (or its item's start when the location lies outside the
  // item) to the end of its item; nullopt when empty.
  std::optional<plat::MovieByteRange> GetByteRange() const;

 private:
  MMMovieSet* set_ = nullptr;
  std::int16_t index_ = -1;
};
