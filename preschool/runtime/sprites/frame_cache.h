// Numbered pictures ("BASE.00", "BASE.01", ...) loaded once into the DIBC pool and kept newest first, each
// stamped with when it was last used; while the pool holds more than 200000 bytes, one least recently used
// picture goes before the next load.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "preschool/runtime/display/dib.h"

namespace pebbrin {

class Media;

inline constexpr std::size_t kCacheLimitBytes = 200000;

struct cached_frame {
  std::string name;  // the picture's file name without folder, kept whole
  std::uint32_t last_used = 0;
  std::shared_ptr<Dib> picture;
};

class frame_cache {
 public:
  explicit frame_cache(Media& media) : media_(media) {}

  cached_frame* find_cached(std::string_view name);
  // As find_cached; a hit is stamped with now and its picture answered.
  std::shared_ptr<Dib> touch_cached(std::string_view name);
  std::optional<std::string> cached_frame_name(const Dib* picture) const;
  // The picture of `base` + ".%02d", loaded on a miss; null when it cannot be had.
  cached_frame* get_cached_frame(std::string_view base, int number);
  // `file_name` is "BASE.NN": trims the cache and gets that frame; null for a name of another form.
  std::shared_ptr<Dib> load_cached_frame(std::string_view file_name, std::uint32_t stream_version);
  // Why the frame `file_name` ("BASE.NN", looked for as the last load_cached_frame did) is damaged, naming
  // its file: "its frame FILE: REASON"; nullopt when it is not there, cannot be read, or is a picture.
  std::optional<std::string> cached_frame_damage(std::string_view file_name) const;
  // Frames 0.. up to `last` (-1: until the first that cannot be loaded).
  void preload_frames(std::string_view base, int last);
  // When the DIBC pool holds more than the limit, evicts the least recently used frame other than the one
  // about to be requested.
  void report_cache_memory(std::string_view base, int number);
  void evict(cached_frame* entry);
  void flush_cache();

  const std::list<cached_frame>& entries() const { return entries_; }
  bool eight_char_names = false;

 private:
  // The host path of the numbered frame `name`, in the tree folder of its base's first characters.
  std::optional<std::string> frame_file(const std::string& name) const;

  Media& media_;
  std::list<cached_frame> entries_;  // newest first
};

// A reference "BASE.NN" taken apart; nullopt for a name of another form.
struct frame_reference {
  std::string_view base;
  int number = 0;
};
std::optional<frame_reference> parse_frame_reference(std::string_view file_name);

// "BASE.NN" from a base name and a frame number; nullopt when the base is not a plain name.
std::optional<std::string> numbered_frame_name(std::string_view base, int number);

}  // namespace pebbrin
