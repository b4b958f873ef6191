// Seeds for the readers of the system's own files (the mount table, the memory figures, a disc's volume
// label) and for the picture file read through the picture heap.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

// An image of the ISO 9660 descriptors: sixteen empty sectors, then the descriptors given (type and label),
// each a 2048-byte sector with the standard identifier, and the set terminator.
std::vector<std::uint8_t> iso_image(const std::vector<std::pair<std::uint8_t, std::string>>& descriptors,
                                    bool terminator = true) {
  constexpr std::size_t kSector = 2048;
  // The empty sectors take 32768 bytes, so the first descriptor starts there; one descriptor and
  // its terminator make 18 sectors, 36864 bytes.
  std::vector<std::uint8_t> image(16 * kSector, 0);
  const auto add = [&](std::uint8_t type, const std::string& label) {
    // Byte 0 is the type, bytes 1 to 5 the identifier and byte 6 the version; what is not set
    // below stays zero.
    std::vector<std::uint8_t> sector(kSector, 0);
    sector[0] = type;
    std::copy_n("CD001", 5, sector.begin() + 1);
    sector[6] = 1;
    // The label field, bytes 40 to 71, is filled with blanks first, so a short label keeps
    // trailing spaces and an empty one is 32 spaces.
    std::fill_n(sector.begin() + 40, 32, ' ');
    // Cut at 32 characters, so that a longer label cannot run into the bytes after its field.
    std::copy_n(label.begin(), std::min<std::size_t>(label.size(), 32), sector.begin() + 40);
    image.insert(image.end(), sector.begin(), sector.end());
  };
  for (const auto& [type, label] : descriptors) add(type, label);
  if (terminator) add(255, "");
  return image;
}

// Entry i is i, green, 255 - i, 0: with green 9, entry 10 is 10, 9, 245, 0. Only green tells two
// such palettes apart.
datakit::PaletteBytes ramp_palette(std::uint8_t green) {
  datakit::PaletteBytes palette{};
  for (int i = 0; i < 256; ++i)
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), green,
                                            static_cast<std::uint8_t>(255 - i), 0};
  return palette;
}

// Values go up by one after each three pixels, which leaves short runs: 5 by 3 from 10 gives three
// 10s, three 11s, up to three 14s. Past 255 the cast wraps to 0.
datakit::PictureSpec picture(int width, int height, std::uint8_t seed) {
  datakit::PictureSpec described;
  described.width = width;
  described.height = height;
  for (int i = 0; i < width * height; ++i)
    described.pixels.push_back(static_cast<std::uint8_t>(seed + i / 3));
  return described;
}

// Keep the order of the pictures: the damaged variants change them by index, 0 being the plain one
// and 1 the LZSS one.
datakit::PictureFileLayout picture_file(datakit::ByteOrder order) {
  datakit::PictureFileLayout layout;
  layout.order = order;
  layout.pictures.push_back(picture(5, 3, 10));
  auto packed = picture(16, 4, 40);
  packed.lzss = true;
  layout.pictures.push_back(packed);
  auto runs = picture(12, 6, 80);
  runs.run_length = true;
  runs.transparent = true;
  runs.palette = 1;
  layout.pictures.push_back(runs);
  auto short_rows = picture(7, 2, 120);
  short_rows.run_length = true;
  short_rows.short_row_table = true;
  layout.pictures.push_back(short_rows);
  layout.palettes = {ramp_palette(0), ramp_palette(9)};
  return layout;
}

}  // namespace

// The doubled backslashes leave escapes in the text, such as \040 for a space. The cdrom line has
// no optional field before the lone dash and the next line has two, so the file system type has no
// fixed position. \777 is 511, more than a byte holds.
Seeds mount_table_seeds() {
  return {
      text_seed("mountinfo",
                "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                "40 22 11:0 / /media/cdrom rw,nosuid - iso9660 /dev/sr0 ro\n"
                "41 22 11:1 / /media/My\\040Disc ro master:3 shared:9 - udf /dev/sr1 ro,utf8\n"
                "42 22 0:45 / /tmp rw - tmpfs tmpfs rw\n"),
      text_seed("short_lines", "1 2 3\n- - -\n40 22 11:0 / /m rw -\n\n"),
      text_seed("escapes", "9 1 0:1 / /a\\011b\\134c\\777 rw - iso9660 \\040dev ro\n"),
  };
}

// Both figures of "huge" overflow 64 bits when turned from kB into bytes. Elsewhere a difference
// would go below zero: 2048 kB free of 1024, or a limit of 50 with 80 committed.
Seeds memory_figures_seeds() {
  return {
      text_seed("meminfo",
                "MemTotal:       16318292 kB\nMemFree:         1234567 kB\nMemAvailable:    8123456 kB\n"
                "SwapTotal:       2097148 kB\nSwapFree:        2000000 kB\nCommitLimit:    10256292 kB\n"
                "Committed_AS:    7000000 kB\n"),
      text_seed("no_available", "MemTotal: 1024 kB\nMemFree: 2048 kB\n"),
      text_seed("huge", "MemTotal: 18446744073709551615 kB\nMemAvailable: 99999999999999999 kB\n"),
      text_seed("over_committed",
                "MemTotal: 100 kB\nCommitLimit: 50 kB\nCommitted_AS: 80 kB\nSwapFree: 9 kB\n"),
  };
}

// The first seed is 32 lower-case hex digits and a newline; the variants drop or double the
// newline, use capitals, add a 33rd digit or hold a word instead.
Seeds machine_id_seeds() {
  return {
      text_seed("machine-id", "3d1219c7c4c5404aaa1f6d2a48adfda4\n"),
      text_seed("no_newline", "3d1219c7c4c5404aaa1f6d2a48adfda4"),
      text_seed("uninitialized", "uninitialized\n"),
      text_seed("capitals", "3D1219C7C4C5404AAA1F6D2A48ADFDA4\n"),
      text_seed("too_long", "3d1219c7c4c5404aaa1f6d2a48adfda4a\n"),
      text_seed("two_lines", "3d1219c7c4c5404aaa1f6d2a48adfda4\n\n"),
  };
}

namespace {

// An access list attribute as the kernel stores it: version 2, then (tag, permissions, id) entries.
Seed access_list(std::string name, std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::vector<std::uint8_t> bytes = {2, 0, 0, 0};
  for (const auto& [tag, permissions, id] : entries) {
    // Tag and permissions take two bytes each and the id four, low byte first, so an entry is 8
    // bytes: id 4243 becomes 93 10 00 00 in hex.
    for (const std::uint32_t value : {tag, permissions})
      for (int shift = 0; shift < 16; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(id >> shift));
  }
  return {std::move(name), std::move(bytes)};
}

}  // namespace

Seeds posix_acl_seeds() {
  // Fills the id field of entries that name no particular user or group.
  constexpr std::uint32_t kAnyone = 0xFFFFFFFF;
  Seeds seeds{
      access_list("minimal", {{1, 6, kAnyone}, {4, 4, kAnyone}, {0x20, 4, kAnyone}}),
      access_list("named_user_denied",
                  {{1, 6, kAnyone}, {2, 0, 4243}, {4, 4, kAnyone}, {0x10, 4, kAnyone}, {0x20, 4, kAnyone}}),
      access_list("named_group_granted",
                  {{1, 7, kAnyone}, {4, 5, kAnyone}, {8, 5, 4300}, {0x10, 5, kAnyone}, {0x20, 5, kAnyone}}),
      access_list("mask_closed",
                  {{1, 6, kAnyone}, {2, 4, 4243}, {4, 4, kAnyone}, {0x10, 0, kAnyone}, {0x20, 4, kAnyone}}),
      access_list("no_mask", {{1, 6, kAnyone}, {2, 4, 4243}, {4, 4, kAnyone}, {0x20, 4, kAnyone}}),
      access_list("unknown_tag", {{1, 6, kAnyone}, {0x40, 4, kAnyone}}),
  };
  // A copy of "minimal" with only the low byte of its version changed, so its entries stay well
  // formed.
  Seed version_one = seeds.front();
  version_one.name = "version_one";
  version_one.bytes[0] = 1;
  seeds.push_back(std::move(version_one));
  // This is "named_user_denied", 44 bytes: the cuts at 11, 22 and 43 all fall inside an entry, not
  // between two.
  add_truncations(seeds, seeds[1]);
  return seeds;
}

Seeds iso_label_seeds() {
  Seeds seeds{
      {"primary.iso", iso_image({{1, "TSLTGD"}})},
      {"boot_then_primary.iso", iso_image({{0, ""}, {2, "SUPPLEMENT"}, {1, std::string(32, 'L')}})},
      {"terminator_only.iso", iso_image({})},
      {"blank_label.iso", iso_image({{1, ""}})},
      {"no_terminator.iso", iso_image({{0, ""}}, false)},
  };
  // Of 36864 bytes, the cuts at 9216 and 18432 end before the first descriptor, and the one at
  // 36863 loses the terminator's last byte.
  add_truncations(seeds, seeds[0]);
  return seeds;
}

Seeds framework_picture_file_seeds() {
  using datakit::ByteOrder;
  Seeds seeds{
      {"little.pic", datakit::write_picture_file(picture_file(ByteOrder::Little))},
      {"big.pic", datakit::write_picture_file(picture_file(ByteOrder::Big))},
  };
  add_truncations(seeds, seeds[0]);
  // Each call builds a fresh layout, so changes do not add up and a variant differs from
  // little.pic in one field.
  auto damaged = [&](std::string name, auto change) {
    auto layout = picture_file(ByteOrder::Little);
    change(layout);
    seeds.push_back({std::move(name), datakit::write_picture_file(layout)});
  };
  damaged("palettes_missing.pic", [](auto& l) { l.palette_count = 40; });
  damaged("no_palettes.pic", [](auto& l) { l.palette_count = 0; });
  damaged("offset_past_end.pic", [](auto& l) { l.damage.offsets[2] = 1 << 20; });
  damaged("wrong_size_column.pic", [](auto& l) { l.pictures[0].size_column = 0x7FFF7FFFu; });
  // Picture 1 has 16 x 4 = 64 pixels, while the column is set to 16777216.
  damaged("unpacked_too_large.pic", [](auto& l) { l.pictures[1].unpacked_column = 1 << 24; });
  damaged("unpacked_negative.pic", [](auto& l) { l.pictures[1].unpacked_column = -5; });
  return seeds;
}

}  // namespace fuzz_seeds
