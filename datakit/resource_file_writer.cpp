#include "datakit/resource_file_writer.h"

#include <algorithm>

namespace datakit {

std::uint16_t byte_order_mark(ByteOrder order) {
  return order == ByteOrder::Little ? 0x4949 : 0x4D4D;
}

std::vector<std::uint8_t> write_resource_file(const ResourceFileSpec& spec) {
  ByteWriter out(spec.order);
  const auto count = static_cast<std::uint32_t>(spec.items.size());
  out.text_field(spec.kind_name, 16);
  // The mark is written as the two letters, which read the same in either order.
  out.u16(byte_order_mark(spec.order));
  out.i16(spec.damage.version.value_or(spec.version));
  out.u16(spec.file_id);
  out.u32(spec.timestamp);
  out.i16(spec.damage.count.value_or(static_cast<std::int16_t>(count)));
  const std::size_t offsets_at = out.size();
  out.fill(4 * (count + 1));
  for (const ResourceItem& item : spec.items) out.text_field(item.name, 32, !spec.damage.unterminated_names);
  for (const ResourceItem& item : spec.items) out.u32(item.value);
  if (spec.columns) spec.columns(out);
  for (std::uint32_t i = 0; i < count; ++i) {
    out.patch_u32(offsets_at + 4 * i, static_cast<std::uint32_t>(out.size()));
    out.raw(spec.items[i].data);
  }
  out.patch_u32(offsets_at + 4 * count, static_cast<std::uint32_t>(out.size()));

  for (const auto& [index, value] : spec.damage.offsets) {
    out.patch_u32(offsets_at + 4 * static_cast<std::size_t>(index), static_cast<std::uint32_t>(value));
  }
  std::vector<std::uint8_t> bytes = out.take();
  if (spec.damage.kind_field)
    std::copy(spec.damage.kind_field->begin(), spec.damage.kind_field->end(), bytes.begin());
  if (spec.damage.cut_to && *spec.damage.cut_to < bytes.size()) bytes.resize(*spec.damage.cut_to);
  return bytes;
}

}  // namespace datakit
