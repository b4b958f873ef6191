// The movie file: the common resource header, then two columns, one entry per movie: the location of each
// movie (the file offset where its own bytes begin) and its size (width in the low 16 bits, height in the
// high 16). A movie's item bytes are a QuickTime movie whose offsets count from its location.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/resources/resource_file.h"
#include "framework/util/mm_rect.h"

class MMMovieFile : public MMResourceFile {
 public:
  MMMovieFile* AsMovieFile() override { return this; }
  const char* TimestampKind() const override { return "MOV"; }
  const char* KindName() const override { return "ZUDU Movies"; }
  std::int16_t Version() const override { return 3; }
  bool Close(bool delete_file, bool mark_failed) override;

  // 0 for an index outside the file.
  std::uint32_t GetLocation(std::int16_t movie) const;
  // Width and height; 0, 0 for an index outside the file.
  MMPoint GetSize(std::int16_t movie) const;
  // The movie's name as the file stores it, read from the file when asked (the program opens it without its
  // names): for telling a person which movie. "" when it has none, it holds bytes no name has, or it cannot
  // be read.
  std::string ReadName(std::int16_t movie);

  // For a writer: the location value and the item's start offset; 1 while the file is sound.
  int SetLocation(std::int16_t movie, std::uint32_t location, std::int32_t itemStart);
  int SetSize(std::int16_t movie, std::int16_t width, std::int16_t height);

 protected:
  bool ReadHeader() override;
  bool WriteHeader() override;
  bool AllocateTables() override;
  std::int64_t DataStart() const override { return 32 + 48 * static_cast<std::int64_t>(ItemCount()); }

 private:
  bool IsMovie(std::int16_t movie) const {
    return movie >= 0 && static_cast<std::size_t>(movie) < locations_.size();
  }

  std::vector<std::uint32_t> locations_;
  std::vector<std::uint32_t> sizes_;
};
