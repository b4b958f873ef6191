/*
 * Makes movie bytes at two levels that do not call each other: write_quicktime_movie encodes a
 * clip through a function looked up in a loadable module, and write_movie_file packs finished
 * movies into a resource file.
 */
#include "datakit/framework/movie_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/modules/loadable_module.h"

namespace datakit {

std::optional<std::vector<std::uint8_t>> write_quicktime_movie(const MovieClip& clip, std::string& error) {
  auto encode = reinterpret_cast<EncodeQuickTimeMovieFunction>(
      plat::module_symbol(kMovieEncoderModule, kEncodeQuickTimeMovieSymbol, error));
  if (encode == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (!encode(clip, bytes, error)) return std::nullopt;
  return bytes;
}

std::vector<std::uint8_t> write_movie_file(const std::vector<MovieFileEntry>& movies,
                                           const MovieFileOptions& options,
                                           std::vector<std::uint32_t>* item_starts) {
  ResourceFileLayout layout;
  layout.kind_name = "ZUDU Movies";
  layout.version = 3;
  layout.file_id = options.file_id;
  layout.timestamp = options.timestamp;
  layout.order = options.order;
  layout.damage = options.damage;
  for (const MovieFileEntry& m : movies) layout.items.push_back({m.name, 0, m.movie});
  std::vector<std::uint32_t> starts;
  // The columns' place is known only once the header is written, so the offsets are worked out in
  // this callback. It fills `starts` by reference, which therefore may be read only after
  // write_resource_file returns.
  layout.columns = [&](ByteWriter& out) {
    // The items follow the two columns directly.
    std::size_t at = out.size() + 8 * movies.size();
    for (const MovieFileEntry& m : movies) {
      // With the columns at byte 100 and two movies, the first starts at 116; if it has 50 bytes,
      // the second starts at 166.
      starts.push_back(static_cast<std::uint32_t>(at));
      at += m.movie.size();
    }
    for (std::size_t i = 0; i < movies.size(); ++i) {
      std::uint32_t location = starts[i];
      // A replacement changes the written column only, while `starts` keeps the real offsets. If
      // an index is listed twice, the last value wins.
      for (const auto& [index, value] : options.locations) {
        if (index == static_cast<int>(i)) location = value;
      }
      out.u32(location);
    }
    for (const MovieFileEntry& m : movies)
      out.u32(static_cast<std::uint32_t>(m.width) | (std::uint32_t{m.height} << 16));
  };
  std::vector<std::uint8_t> bytes = write_resource_file(layout);
  if (item_starts) *item_starts = starts;
  return bytes;
}

}  // namespace datakit
