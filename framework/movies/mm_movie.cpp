/*
 * Resolves an id to a movie set and an index once, at construction; the accessors then ask that
 * set's file, or return an empty value when there is no set. The handle holds a bare pointer, so
 * the set must outlive it.
 */
#include "framework/movies/mm_movie.h"

#include "framework/movies/mm_movie_set.h"

MMMovie::MMMovie(std::uint8_t id) {
  // Ids of 0x80 and above would pick no slot at all; they are no movie.
  if (id == kNoMovie || id >= 0x80) return;
  MMMovieSet* set = MMMovieSet::InSlot(0);
  // Returning early leaves set_ null and index_ at -1, which is the empty handle.
  if (set == nullptr || id >= set->Count()) return;
  set_ = set;
  index_ = static_cast<std::int16_t>(id);
}

MMPoint MMMovie::GetSize() const {
  return set_ != nullptr ? set_->File().GetSize(index_) : MMPoint{};
}

std::uint32_t MMMovie::GetLocation() const {
  return set_ != nullptr ? set_->File().GetLocation(index_) : 0;
}

std::string MMMovie::Name() const {
  return set_ != nullptr ? set_->File().ReadName(index_) : std::string();
}

std::optional<plat::MovieByteRange> MMMovie::GetByteRange() const {
  if (set_ == nullptr) return std::nullopt;
  MMMovieFile& file = set_->File();
  const std::int64_t start = file.GetItemOffset(index_);
  const std::int64_t end = start + file.GetItemSize(index_);
  std::int64_t from = GetLocation();
  // For an item at 1000 with 500 bytes, location 1200 gives 300 bytes from 1200, while location
  // 2000 lies outside and gives all 500 from 1000.
  if (from < start || from >= end) from = start;
  return plat::MovieByteRange{set_->HostPath(), static_cast<std::uint64_t>(from),
                              static_cast<std::uint64_t>(end - from)};
}
