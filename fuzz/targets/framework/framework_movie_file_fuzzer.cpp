// The movie file and its movie handles on any bytes: the file is refused when opened, or every movie id gives
// an empty handle or a byte range that lies inside the file and inside its own item, and a name (read from
// the file when asked) of printable characters that fits its field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/movies/mm_movie.h"
#include "framework/movies/mm_movie_set.h"
#include "fuzz/framework_drive.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDrive drive;
  drive.put("FUZZ.MOV", data, size);
  MMMovieSet* set = MMMovieSet::Open("C:\\", "FUZZ.MOV", false);
  if (set == nullptr) return 0;
  if (!set->Register()) {
    delete set;
    return 0;
  }
  if (MMMovieSet::InSlot(0) == set) {
    for (int id = 0; id <= 0xFF; ++id) {
      const MMMovie movie(static_cast<std::uint8_t>(id));
      const auto range = movie.GetByteRange();
      FUZZ_CHECK(range.has_value() != movie.IsEmpty());
      if (!range) continue;
      FUZZ_CHECK(id < 0x80 && movie.Index() < set->Count());
      const std::int64_t start = set->File().GetItemOffset(movie.Index());
      const std::int64_t end = start + set->File().GetItemSize(movie.Index());
      FUZZ_CHECK(static_cast<std::int64_t>(range->offset) >= start);
      FUZZ_CHECK(static_cast<std::int64_t>(range->offset + range->length) == end);
      FUZZ_CHECK(range->offset + range->length <= size);
      movie.GetSize();
      const std::string name = movie.Name();
      FUZZ_CHECK(name.size() < 32);
      for (const char c : name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
  }
  MMMovieSet::CloseAll();
  return 0;
}
