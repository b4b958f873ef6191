/*
 * Lays a file out from front to back in one ByteWriter and patches the offset table as the
 * position of each item's data becomes known. Damage to the version, the count and the names goes
 * in during the writing. Replaced offsets, the kind field and the cut are applied to the finished
 * layout, so they never shift other bytes.
 */
#include "datakit/resource_file_writer.h"

#include <algorithm>

namespace datakit {

std::uint16_t byte_order_mark(ByteOrder order) {
  return order == ByteOrder::Little ? 0x4949 : 0x4D4D;
}

std::vector<std::uint8_t> write_resource_file(const ResourceFileLayout& layout) {
  ByteWriter out(layout.order);
  const auto count = static_cast<std::uint32_t>(layout.items.size());
  out.text_field(layout.kind_name, 16);
  // The mark is written as the two letters, which read the same in either order.
  out.u16(byte_order_mark(layout.order));
  out.i16(layout.damage.version.value_or(layout.version));
  out.u16(layout.file_id);
  out.u32(layout.timestamp);
  out.i16(layout.damage.count.value_or(static_cast<std::int16_t>(count)));
  const std::size_t offsets_at = out.size();
  // Room for one offset more than there are items: the last marks where the final item ends. Two
  // items take 12 bytes here.
  out.fill(4 * (count + 1));
  for (const ResourceItem& item : layout.items)
    out.text_field(item.name, 32, !layout.damage.unterminated_names);
  for (const ResourceItem& item : layout.items) out.u32(item.value);
  if (layout.columns) layout.columns(out);
  for (std::uint32_t i = 0; i < count; ++i) {
    out.patch_u32(offsets_at + 4 * i, static_cast<std::uint32_t>(out.size()));
    out.raw(layout.items[i].data);
  }
  out.patch_u32(offsets_at + 4 * count, static_cast<std::uint32_t>(out.size()));

  for (const auto& [index, value] : layout.damage.offsets) {
    out.patch_u32(offsets_at + 4 * static_cast<std::size_t>(index), static_cast<std::uint32_t>(value));
  }
  std::vector<std::uint8_t> bytes = out.take();
  if (layout.damage.kind_field)
    std::copy(layout.damage.kind_field->begin(), layout.damage.kind_field->end(), bytes.begin());
  // The cut comes last, so that the kind field is copied into a full buffer; a length at or past
  // the end changes nothing.
  if (layout.damage.cut_to && *layout.damage.cut_to < bytes.size()) bytes.resize(*layout.damage.cut_to);
  return bytes;
}

}  // namespace datakit
