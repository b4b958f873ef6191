/*
 * Opens a list of fonts on a worker thread and hands them over through a registry shared by the
 * whole process. The constructor registers an entry for each request before the thread starts, the
 * worker fills the entries in order, and take_prepared_font finds a matching one and waits until
 * it is ready. The registry's mutex guards the list and the entries' font, ready and taken fields.
 */
#include "platform/screen/font_preparation.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>

namespace plat {

struct FontPreparation::Entry {
  FontRequest request;
  bool bundled_only = false;  // the mode it was made in: a font made for the other mode is not handed out
  std::unique_ptr<Font> font;
  // Set after a failed opening as well, with `font` left null, so that a waiting taker wakes.
  bool ready = false;
  bool taken = false;
};

namespace {

struct Registry {
  std::mutex mutex;
  std::condition_variable made;
  std::vector<std::shared_ptr<FontPreparation::Entry>> entries;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool same_request(const FontRequest& a, const FontRequest& b) {
  return a.face == b.face && a.pixel_height == b.pixel_height && a.weight == b.weight &&
         a.italic == b.italic && a.underline == b.underline;
}

}  // namespace

FontPreparation::FontPreparation(const std::vector<FontRequest>& requests) {
  Registry& r = registry();
  {
    // All entries are registered before the worker exists, so a font asked for right after
    // construction is found and waited for, not opened twice.
    const std::lock_guard lock(r.mutex);
    for (const FontRequest& request : requests) {
      auto entry = std::make_shared<Entry>();
      entry->request = request;
      entry->bundled_only = bundled_fonts_only();
      entries_.push_back(entry);
      r.entries.push_back(std::move(entry));
    }
  }
  // The worker reads `entries_`, `request` and `bundled_only` without the lock, because they do
  // not change once it runs.
  worker_ = std::thread([this] {
    for (const std::shared_ptr<Entry>& entry : entries_) {
      std::unique_ptr<Font> font;
      try {
        font = Font::open_unprepared(entry->request, entry->bundled_only);
      } catch (const std::bad_alloc&) {
        // No font: the program's own Font::open tries again and meets the shortage itself.
      }
      Registry& reg = registry();
      {
        // Held only to publish the result, not during the slow opening, so other fonts can be
        // taken meanwhile.
        const std::lock_guard lock(reg.mutex);
        entry->font = std::move(font);
        entry->ready = true;
      }
      reg.made.notify_all();
    }
  });
}

FontPreparation::~FontPreparation() {
  // Must come before the lock is taken: the worker needs the same mutex for each entry it
  // finishes, and joining while holding it would deadlock.
  worker_.join();
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  std::erase_if(r.entries, [this](const std::shared_ptr<Entry>& e) {
    return std::find(entries_.begin(), entries_.end(), e) != entries_.end();
  });
}

int FontPreparation::untaken() const {
  const std::lock_guard lock(registry().mutex);
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->taken; }));
}

std::unique_ptr<Font> take_prepared_font(const FontRequest& request) {
  Registry& r = registry();
  std::unique_lock lock(r.mutex);
  const bool bundled_only = bundled_fonts_only();
  const auto found = std::find_if(r.entries.begin(), r.entries.end(), [&](const auto& e) {
    // Equal requests have an entry each, so a font prepared twice can be taken twice.
    return !e->taken && e->bundled_only == bundled_only && same_request(e->request, request);
  });
  if (found == r.entries.end()) return nullptr;
  // Waiting releases the mutex, and the list may change meanwhile. The shared pointer keeps the
  // entry alive where the iterator could become invalid.
  const std::shared_ptr<FontPreparation::Entry> entry = *found;
  r.made.wait(lock, [&] { return entry->ready; });
  entry->taken = true;
  return std::move(entry->font);
}

}  // namespace plat
