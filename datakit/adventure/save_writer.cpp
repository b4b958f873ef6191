/*
 * Builds save files in memory, from single fields up to the whole file. A progress record is laid
 * out at fixed offsets, and the file writer joins such a record, a table of ten packed sizes and
 * the ten packed pages. Pages are packed before the table is written, since the table needs their
 * lengths. Numbers are stored low byte first, and deliberate damage is applied after the regular
 * content.
 */
#include "datakit/adventure/save_writer.h"

#include <algorithm>

namespace datakit::adv {

namespace {

// Does no bounds check, so a caller must keep at + 1 inside the buffer.
void poke16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> write_progress_record(const SaveRecordFields& record) {
  std::vector<std::uint8_t> out(kSaveRecordBytes, 0);
  // Stopping at 15 bytes leaves byte 15 zero, so the name is always followed by a NUL.
  for (std::size_t i = 0; i < record.name.size() && i < 15; ++i)
    out[i] = static_cast<std::uint8_t>(record.name[i]);
  poke16(out, 16, record.resume_scene);
  poke16(out, 18, record.card_return);
  // The 45 counters fill bytes 116 to 205.
  for (std::size_t n = 0; n < record.visits.size(); ++n) poke16(out, 116 + 2 * n, record.visits[n]);
  poke16(out, 238, record.in_progress);
  poke16(out, 240, record.finished);
  // Runs last so that an override wins over the fields above; offsets past the record are ignored.
  for (const auto& [offset, value] : record.poke) {
    if (offset < out.size()) out[offset] = value;
  }
  return out;
}

std::vector<std::uint8_t> pack_runs(const std::vector<std::uint8_t>& block) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> literals;
  // Writes the pending literals in stretches of at most 128: 300 of them become 128, 128 and 44,
  // with controls 127, 127 and 43. With nothing pending it writes nothing.
  auto flush = [&] {
    for (std::size_t start = 0; start < literals.size(); start += 128) {
      const std::size_t n = std::min<std::size_t>(128, literals.size() - start);
      out.push_back(static_cast<std::uint8_t>(n - 1));
      out.insert(out.end(), literals.begin() + static_cast<std::ptrdiff_t>(start),
                 literals.begin() + static_cast<std::ptrdiff_t>(start + n));
    }
    literals.clear();
  };
  std::size_t i = 0;
  while (i < block.size()) {
    std::size_t same = 1;
    while (i + same < block.size() && block[i + same] == block[i] && same < 128) ++same;
    if (same >= 2) {
      // Pending literals must go out before the run, or the bytes would unpack in the wrong order.
      flush();
      // Two equal bytes give control 255 and 128 give 129, so 128 itself is never used as a
      // control.
      out.push_back(static_cast<std::uint8_t>(256 - (same - 1)));
      out.push_back(block[i]);
      i += same;
    } else {
      literals.push_back(block[i]);
      ++i;
    }
  }
  flush();
  return out;
}

std::vector<std::uint8_t> write_save_file(const std::vector<std::uint8_t>& record,
                                          const std::array<std::vector<std::uint8_t>, 10>& pages,
                                          const SaveFileOptions& options) {
  std::vector<std::uint8_t> out = record;
  out.resize(kSaveRecordBytes, 0);
  std::vector<std::vector<std::uint8_t>> packed;
  for (const auto& page : pages) {
    std::vector<std::uint8_t> block(kSavePageBlockBytes, 0);
    std::copy_n(page.begin(), std::min(page.size(), block.size()), block.begin());
    packed.push_back(pack_runs(block));
  }
  // An override changes the table entry and leaves the packed bytes alone. The table takes 40
  // bytes, so the first page starts at 282.
  for (std::size_t i = 0; i < packed.size(); ++i)
    append32(out, options.size_override[i].value_or(static_cast<std::uint32_t>(packed[i].size())));
  for (const auto& p : packed) out.insert(out.end(), p.begin(), p.end());
  out.insert(out.end(), options.trailing.begin(), options.trailing.end());
  if (options.cut_to > 0 && options.cut_to < out.size()) out.resize(options.cut_to);
  return out;
}

}  // namespace datakit::adv
