// Seeds for the parsers of the adventure title, from the datakit writers of its pictures and scene files.
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/adventure_bmp.h"
#include "datakit/adventure_pcx.h"
#include "datakit/adventure_picture.h"
#include "datakit/adventure_scene_records.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

// A small picture with runs, single pixels and values that need escaping in PCX runs (192 and above).
datakit::adv::IndexedPicture strip(int width, int height) {
  datakit::adv::IndexedPicture picture(width, height, 3);
  picture.palette = datakit::adv::ramp_palette(5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; x += 7) picture.at(x, y) = static_cast<std::uint8_t>(x + y);
  }
  // For the 17-pixel picture this rectangle reaches past the right edge and the next one lies
  // wholly outside, so both rely on fill_rect clipping to the picture.
  picture.fill_rect(10, 0, 40, height, 200);
  // One pixel of 192, the lowest value PCX reads as a run marker. Properly written it takes a run
  // of length one, the bytes C1 C0; the bare_192 seed depends on this pixel being there.
  picture.fill_rect(50, 1, 51, 2, 192);
  return picture;
}

// A full 640 x 480 click mask with four separate zones; what they leave uncovered is zone 0. The
// points in adventure_mask_fill_seeds are chosen against these coordinates, so moving a zone
// changes what those seeds exercise.
datakit::adv::IndexedPicture click_mask() {
  const datakit::adv::ZoneRect zones[] = {
      {0, 0, 80, 480, 7}, {300, 200, 360, 260, 100}, {560, 0, 640, 40, 55}, {100, 400, 600, 480, 130}};
  return datakit::adv::zone_mask(zones);
}

// Takes both arguments by value, so a writer's temporary result is moved into the seed without a
// copy.
Seed bytes_seed(std::string name, std::vector<std::uint8_t> bytes) {
  return {std::move(name), std::move(bytes)};
}

}  // namespace

// A mask with a point in front: inside a zone, on zone 0, on the right edge, outside the picture.
Seeds adventure_mask_fill_seeds() {
  const auto mask = datakit::adv::write_pcx(click_mask());
  Seeds seeds;
  // (330, 230) lies in zone 100 and (200, 100) in none. Column 639 is the last of zone 55, and 660
  // is beyond the 640 columns. (10, 10) is in zone 7 and asks for the value 7 it already has.
  const struct {
    const char* name;
    int x, y, value;
  } points[] = {{"in_zone.fill", 330, 230, 9},
                {"on_nothing.fill", 200, 100, 9},
                {"right_edge.fill", 639, 10, 0},
                {"outside.fill", 660, 10, 9},
                {"same_value.fill", 10, 10, 7}};
  for (const auto& p : points) {
    // The point is stored as it is read: (x + 30) and (y + 30), each in two bytes.
    std::vector<std::uint8_t> bytes{
        static_cast<std::uint8_t>((p.x + 30) & 0xFF), static_cast<std::uint8_t>((p.x + 30) >> 8),
        static_cast<std::uint8_t>((p.y + 30) & 0xFF), static_cast<std::uint8_t>((p.y + 30) >> 8),
        static_cast<std::uint8_t>(p.value)};
    // Five bytes precede the PCX file. For (330, 230) with value 9 they are 68 01 04 01 09, since
    // 330 + 30 is 0x168 and 230 + 30 is 0x104.
    bytes.insert(bytes.end(), mask.begin(), mask.end());
    seeds.push_back(bytes_seed(p.name, std::move(bytes)));
  }
  return seeds;
}

// Writes one striped picture under different writer options, one changed at a time, next to an odd
// width and the click mask. The line lengths 700 and 320 lie on either side of the picture's 640
// pixels.
Seeds adventure_pcx_seeds() {
  using datakit::adv::PcxOptions;
  using datakit::adv::write_pcx;
  const auto picture = strip(640, 8);
  Seeds seeds{
      bytes_seed("plain.pcx", write_pcx(picture)),
      bytes_seed("odd_width.pcx", write_pcx(strip(17, 3))),
      bytes_seed("no_trailer.pcx", write_pcx(picture, {.palette_trailer = false})),
      bytes_seed("bare_192.pcx", write_pcx(picture, {.bare_192 = true})),
      bytes_seed("true_colour.pcx", write_pcx(picture, {.planes = 3})),
      bytes_seed("four_bit.pcx", write_pcx(picture, {.bits_per_pixel = 4})),
      bytes_seed("wide_lines.pcx", write_pcx(picture, {.bytes_per_line = 700})),
      bytes_seed("short_lines.pcx", write_pcx(picture, {.bytes_per_line = 320})),
      bytes_seed("runs_cross_lines.pcx", write_pcx(picture, {.runs_cross_lines = true})),
      bytes_seed("click_mask.pcx", write_pcx(click_mask())),
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

// Same scheme as the PCX seeds. BMP pads each row to a multiple of four bytes: 640 and 600 need no
// padding, while 17 grows to 20. With colours_used at 16 the pixels still hold values up to 200,
// beyond the short table.
Seeds adventure_bmp_seeds() {
  using datakit::adv::BmpOptions;
  using datakit::adv::write_bmp;
  const auto picture = strip(640, 8);
  Seeds seeds{
      bytes_seed("plain.bmp", write_bmp(picture)),
      bytes_seed("narrow.bmp", write_bmp(strip(600, 8))),
      bytes_seed("odd_width.bmp", write_bmp(strip(17, 3))),
      bytes_seed("v4_header.bmp", write_bmp(picture, {.info_header_bytes = 108})),
      bytes_seed("v5_header.bmp", write_bmp(picture, {.info_header_bytes = 124})),
      bytes_seed("short_table.bmp", write_bmp(picture, {.colours_used = 16})),
      bytes_seed("gap.bmp", write_bmp(picture, {.gap_before_pixels = 100})),
      bytes_seed("top_down.bmp", write_bmp(picture, {.top_down = true})),
      bytes_seed("true_colour.bmp", write_bmp(picture, {.bits_per_pixel = 24})),
      bytes_seed("compressed.bmp", write_bmp(picture, {.compression = 1})),
      bytes_seed("click_mask.bmp", write_bmp(click_mask())),
  };
  add_truncations(seeds, seeds[0]);
  // A colour count far beyond the table that is there (the count is at byte 46, little-endian).
  Seed huge_table = seeds[0];
  // This is a copy, so plain.bmp stays intact. It is added after the truncations, which are taken
  // from plain.bmp.
  huge_table.name = "huge_table.bmp";
  // A0 86 01 reads as 0x186A0, or 100000 colours, where 8-bit pixels can address 256. The fourth
  // byte of the count keeps what the writer put there.
  huge_table.bytes[46] = 0xA0;
  huge_table.bytes[47] = 0x86;
  huge_table.bytes[48] = 0x01;
  seeds.push_back(std::move(huge_table));
  return seeds;
}

// Chains records through SceneRecordWriter, with end() closing the list and bytes() handing over
// the result. The damaged files break one rule each: no end record, an unknown type, a bad slot,
// or a length that disagrees with the data.
Seeds adventure_scene_records_seeds() {
  using datakit::adv::ClipSpec;
  using datakit::adv::SceneRecordWriter;
  const ClipSpec door{.slot = 100, .name = "door.clp", .x = 120, .y = 40, .frame = 3, .next_zone = 12};
  const ClipSpec command{.slot = 130, .name = "bell.clp", .x = 5, .y = 6, .follow_up = 2};
  const ClipSpec channel{.slot = 2, .name = "bird.clp", .frame = 9, .loop_marker = 1};
  const ClipSpec bad_slot{.slot = 31000, .name = "nowhere.clp"};
  // Nine bytes, which match the length given for type 77. The records claiming -5 and 30000 carry
  // the same nine, so their stated length is wrong in either direction.
  const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Seeds seeds{
      bytes_seed("scene.dat", SceneRecordWriter()
                                  .background("tsl050\\scrn050.pcx")
                                  .mask("tsl050\\mask050.pcx")
                                  .clip(door)
                                  .clip(command)
                                  .clip(channel)
                                  .unused(10)
                                  .unused(30)
                                  .unused(40)
                                  .end()
                                  .bytes()),
      bytes_seed("no_end.dat", SceneRecordWriter().background("a.pcx").clip(door).bytes()),
      bytes_seed("empty.dat", SceneRecordWriter().end().bytes()),
      bytes_seed("bad_slot.dat", SceneRecordWriter().clip(bad_slot).end().bytes()),
      bytes_seed("unknown_type.dat", SceneRecordWriter().raw_record(77, 9, junk).end().bytes()),
      bytes_seed("negative_length.dat", SceneRecordWriter().raw_record(20, -5, junk).end().bytes()),
      bytes_seed("long_length.dat", SceneRecordWriter().raw_record(1, 30000, junk).end().bytes()),
      bytes_seed("trailing.dat", SceneRecordWriter().mask("m.pcx").end().trailing(junk).bytes()),
      bytes_seed("long_name.dat", SceneRecordWriter().background(std::string(200, 'n')).end().bytes()),
  };
  // The first seed mixes background, mask, clip and unused records, so cutting it short can end
  // the data within different kinds of record.
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
