/*
 * Finds numbered pictures in a list by file name and, on a miss, reads and parses them from the
 * media tree into the DIBC pool. load_cached_frame is the whole path: it splits the name, lets
 * report_cache_memory evict one picture if the pool is over its limit, then has get_cached_frame
 * search and load. preload_frames enters at get_cached_frame and so does not trim. The name mode
 * set by load_cached_frame stays in force for later file lookups.
 */
#include "preschool/runtime/sprites/frame_cache.h"

#include <cstdio>

#include "platform/dialogs.h"
#include "platform/files/files.h"
#include "preschool/core/engine.h"
#include "preschool/core/memory/pools.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/assets/asset_name.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

constexpr std::uint32_t kEightCharStreamVersion = 513;

void screen_text(Media& media, int x, int y, const std::string& text) {
  if (media.engine.hooks.screen_text) media.engine.hooks.screen_text(x, y, text);
}

}  // namespace

// Splits at the last dot, so "A.B.07" gives base "A.B" and number 7. The base is a view into
// file_name and must not outlive its text.
std::optional<frame_reference> parse_frame_reference(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 >= file_name.size()) return std::nullopt;
  int number = 0;
  for (const char c : file_name.substr(dot + 1)) {
    // The size test runs before a digit is added, so 99 may still grow to 999 but 100 takes no
    // further digit, which also rules out overflow.
    if (c < '0' || c > '9' || number > 99) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return frame_reference{file_name.substr(0, dot), number};
}

std::optional<std::string> numbered_frame_name(std::string_view base, int number) {
  if (number < 0 || number > 999) return std::nullopt;
  char suffix[8];
  // Pads to two digits but does not cut: 7 gives ".07" and 123 gives ".123".
  std::snprintf(suffix, sizeof suffix, ".%02d", number);
  std::optional<std::string> plain = plain_asset_name(std::string(asset_base_name(base)) + suffix);
  return plain;
}

cached_frame* frame_cache::find_cached(std::string_view name) {
  const std::string_view base = asset_base_name(name);
  for (cached_frame& entry : entries_)
    if (entry.name == base) return &entry;
  return nullptr;
}

std::shared_ptr<Dib> frame_cache::touch_cached(std::string_view name) {
  cached_frame* entry = find_cached(name);
  if (entry == nullptr) return nullptr;
  entry->last_used = media_.engine.platform.clock().now_ms();
  return entry->picture;
}

std::optional<std::string> frame_cache::cached_frame_name(const Dib* picture) const {
  for (const cached_frame& entry : entries_)
    if (entry.picture.get() == picture) return entry.name;
  return std::nullopt;
}

std::optional<std::string> frame_cache::frame_file(const std::string& name) const {
  // The folder comes from the lookup name: the base's first two characters (or eight) over blanks.
  std::string lookup(8, ' ');
  const std::size_t kept = eight_char_names ? 8 : 2;
  // Stopping at the dot keeps a one-letter base from using it as a second folder: "CAT.03" is
  // looked for as "C\A\CAT.03", "C.03" as "C\C.03".
  for (std::size_t i = 0; i < kept && i < name.size() && name[i] != '.'; ++i) lookup[i] = name[i];
  std::string folder;
  folder.push_back(lookup[0]);
  folder.push_back('\\');
  if (lookup[1] != ' ') {
    folder.push_back(lookup[1]);
    folder.push_back('\\');
  }
  return media_.directory.find(folder + name);
}

cached_frame* frame_cache::get_cached_frame(std::string_view base, int number) {
  const std::optional<std::string> name = numbered_frame_name(base, number);
  if (!name) return nullptr;
  // A hit keeps its old time stamp here; touch_cached is what renews it.
  if (cached_frame* hit = find_cached(*name)) return hit;
  Engine& engine = media_.engine;
  if (engine.options.on('S')) screen_text(media_, 10, 450, "=" + *name + "=");

  const std::optional<std::string> file = frame_file(*name);
  if (!file) return nullptr;
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(*file);
  if (!bytes) return nullptr;
  std::string error;
  Dib picture = parse_dib(*bytes, engine.pool(PoolId::DIBC), error);
  if (picture.empty()) {
    // Other parse errors end silently here; cached_frame_damage can parse the file again to tell
    // the reason.
    if (error == "out of memory") show_message(engine, "out of memory in cache load");
    return nullptr;
  }
  entries_.push_front(
      cached_frame{*name, engine.platform.clock().now_ms(), std::make_shared<Dib>(std::move(picture))});
  return &entries_.front();
}

std::shared_ptr<Dib> frame_cache::load_cached_frame(std::string_view file_name,
                                                    std::uint32_t stream_version) {
  eight_char_names = stream_version == kEightCharStreamVersion || media_.debug.bitmap_variant;
  const std::optional<frame_reference> frame = parse_frame_reference(file_name);
  if (!frame) return nullptr;
  // Trimming comes before the lookup, so the entry found next cannot be evicted by it. The new
  // picture itself may take the pool over the limit until a later call.
  report_cache_memory(frame->base, frame->number);
  cached_frame* entry = get_cached_frame(frame->base, frame->number);
  return entry != nullptr ? entry->picture : nullptr;
}

std::optional<std::string> frame_cache::cached_frame_damage(std::string_view file_name) const {
  const std::optional<frame_reference> frame = parse_frame_reference(file_name);
  if (!frame) return std::nullopt;
  const std::optional<std::string> name = numbered_frame_name(frame->base, frame->number);
  if (!name) return std::nullopt;
  const std::optional<std::string> file = frame_file(*name);
  if (!file) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(*file);
  if (!bytes) return std::nullopt;
  std::string error;
  if (!parse_dib(*bytes, nullptr, error).empty()) return std::nullopt;
  return "its frame " + plat::box_text_from_host(*file) + ": " + error;
}

void frame_cache::preload_frames(std::string_view base, int last) {
  for (int number = 0; last < 0 || number <= last; ++number) {
    // A gap ends the run only when no last frame was given; with last 5, a missing frame 3 is
    // skipped.
    if (get_cached_frame(base, number) == nullptr && last < 0) return;
    if (number >= 999) return;
  }
}

void frame_cache::report_cache_memory(std::string_view base, int number) {
  const std::uint32_t held = pool_bytes_in_use(media_.engine.pool(PoolId::DIBC));
  if (held > kCacheLimitBytes && !entries_.empty()) {
    const std::optional<std::string> requested = numbered_frame_name(base, number);
    cached_frame* oldest = nullptr;
    cached_frame* previous = nullptr;
    for (cached_frame& entry : entries_) {
      if (oldest == nullptr || entry.last_used < oldest->last_used) {
        // Remembers the holder of the lowest stamp so far before replacing it. With stamps 30, 20,
        // 10 in list order it ends at 20, and that entry goes if the frame stamped 10 is the one
        // requested.
        previous = oldest;
        oldest = &entry;
      }
    }
    cached_frame* victim = oldest;
    // A sole entry that is the requested one leaves previous null, so nothing is evicted.
    if (requested && oldest->name == *requested) victim = previous;
    if (victim != nullptr) evict(victim);
  }
  if (media_.engine.options.on('S')) {
    char text[32];
    std::snprintf(text, sizeof text, "CACHEMEM:%ld", static_cast<long>(held));
    screen_text(media_, 440, 1, text);
  }
}

void frame_cache::evict(cached_frame* entry) {
  // Cells share the picture, so dropping only the entry would keep its memory in the pool. The
  // cells stay, without a picture, and the caller's entry pointer is dead afterwards.
  for (auto& s : media_.sprites.all())
    for (frame_cell& c : s->cells)
      if (c.picture == entry->picture) c.picture.reset();
  entries_.remove_if([&](const cached_frame& e) { return &e == entry; });
}

void frame_cache::flush_cache() {
  while (!entries_.empty()) evict(&entries_.front());
}

}  // namespace pebbrin
