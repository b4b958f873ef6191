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
