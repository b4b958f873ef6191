#include "datakit/picture_lzss.h"

#include <algorithm>

namespace datakit {

std::vector<std::uint8_t> lzss_pack_items(std::span<const LzssItem> items) {
  std::vector<std::uint8_t> out;
  for (std::size_t group = 0; group < items.size(); group += 8) {
    const std::size_t flag_at = out.size();
    out.push_back(0);
    for (std::size_t k = 0; k < 8 && group + k < items.size(); ++k) {
      const LzssItem& item = items[group + k];
      if (item.literal) {
        out[flag_at] = static_cast<std::uint8_t>(out[flag_at] | (1u << k));
        out.push_back(item.byte);
      } else {
        out.push_back(static_cast<std::uint8_t>(((item.length - 3) << 2) | ((item.position >> 8) & 3)));
        out.push_back(static_cast<std::uint8_t>(item.position & 0xFF));
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> lzss_pack_literals(std::span<const std::uint8_t> data) {
  std::vector<LzssItem> items;
  for (std::uint8_t b : data) items.push_back(LzssItem::Literal(b));
  return lzss_pack_items(items);
}

std::vector<std::uint8_t> lzss_pack_runs(std::span<const std::uint8_t> data) {
  std::vector<LzssItem> items;
  int r = kLzssStart;  // where the next output byte lands in the window
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t run = 1;
    while (i + run < data.size() && data[i + run] == data[i]) ++run;
    items.push_back(LzssItem::Literal(data[i]));
    const int written_at = r;
    r = (r + 1) & 0x3FF;
    std::size_t left = run - 1;
    // Each match starts at the literal's own position and reads what it is writing.
    while (left >= 3) {
      const int n = static_cast<int>(std::min<std::size_t>(66, left));
      items.push_back(LzssItem::Match(written_at, n));
      r = (r + n) & 0x3FF;
      left -= static_cast<std::size_t>(n);
    }
    for (; left > 0; --left) {
      items.push_back(LzssItem::Literal(data[i]));
      r = (r + 1) & 0x3FF;
    }
    i += run;
  }
  return lzss_pack_items(items);
}

}  // namespace datakit

namespace datakit {

namespace {

constexpr int kWindow = 1024;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 66;
constexpr int kHashBits = 12;
constexpr int kChainDepth = 128;

struct Match {
  int length = 0;
  int distance = 0;
};

// Hash chains over the three bytes at each position: head[h] is the latest position with hash h, previous[i]
// the one before position i.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::uint8_t> data)
      : data_(data), head_(1u << kHashBits, -1), previous_(data.size(), -1) {}

  // Enters every position below `end` that is not in yet.
  void insert_up_to(std::size_t end) {
    for (; inserted_ < end && inserted_ + kMinMatch <= data_.size(); ++inserted_) {
      const std::uint32_t h = hash(inserted_);
      previous_[inserted_] = head_[h];
      head_[h] = static_cast<long>(inserted_);
    }
  }

  // The longest match for position i among earlier positions at most a window back.
  Match longest(std::size_t i) {
    Match best;
    if (i + kMinMatch > data_.size()) return best;
    insert_up_to(i);
    const std::size_t limit = std::min<std::size_t>(kMaxMatch, data_.size() - i);
    long candidate = head_[hash(i)];
    for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
      const auto distance = static_cast<long>(i) - candidate;
      if (distance > kWindow) break;
      std::size_t length = 0;
      while (length < limit && data_[static_cast<std::size_t>(candidate) + length] == data_[i + length])
        ++length;
      if (static_cast<int>(length) > best.length) {
        best = {static_cast<int>(length), static_cast<int>(distance)};
        if (length == limit) break;
      }
      candidate = previous_[static_cast<std::size_t>(candidate)];
    }
    if (best.length < kMinMatch) best = {};
    return best;
  }

 private:
  std::uint32_t hash(std::size_t i) const {
    const std::uint32_t key = data_[i] | (data_[i + 1] << 8) | (data_[i + 2] << 16);
    return (key * 2654435761u) >> (32 - kHashBits);
  }

  std::span<const std::uint8_t> data_;
  std::vector<long> head_;
  std::vector<long> previous_;
  std::size_t inserted_ = 0;
};

}  // namespace

std::vector<std::uint8_t> lzss_pack(std::span<const std::uint8_t> data) {
  std::vector<LzssItem> items;
  MatchFinder finder(data);
  std::size_t i = 0;
  Match match = finder.longest(0);
  while (i < data.size()) {
    if (match.length == 0) {
      items.push_back(LzssItem::Literal(data[i]));
      ++i;
      match = finder.longest(i);
      continue;
    }
    const Match next = finder.longest(i + 1);
    if (next.length > match.length) {
      items.push_back(LzssItem::Literal(data[i]));
      ++i;
      match = next;
      continue;
    }
    // The byte `distance` back sits at window position (start + i - distance); a distance of a whole window
    // names the position about to be written, which still holds that byte.
    const int position =
        static_cast<int>((kLzssStart + i - static_cast<std::size_t>(match.distance)) & 0x3FF);
    items.push_back(LzssItem::Match(position, match.length));
    i += static_cast<std::size_t>(match.length);
    match = finder.longest(i);
  }
  return lzss_pack_items(items);
}

}  // namespace datakit
