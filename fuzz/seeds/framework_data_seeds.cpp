// Seeds for the classroom framework's data files (resource files, script files), from the datakit writers,
// in both byte orders, with damaged copies.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/resource_file_writer.h"
#include "datakit/script_file_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

// Builds byte images of resource files and script files, and a list of DOS paths, as starting
// inputs for three fuzz targets. Two local builders describe one rich, well-formed file each, with
// the byte order as a parameter. The public functions write that file in both orders, add cut
// copies of the little-endian one, then rebuild it for each damaged case and change one thing
// before it is turned into bytes. A damaged seed therefore differs from a good layout in a single
// known place.
datakit::ResourceFileLayout sound_file(datakit::ByteOrder order) {
  datakit::ResourceFileLayout layout;
  layout.kind_name = "ZUDU Sounds";
  layout.file_id = 0x8001;
  layout.timestamp = 0x1D6C4C5D;
  layout.order = order;
  layout.items = {{"first", 7, {1, 2, 3}}, {std::string(40, 'L'), 0xFFFFFFFF, {4, 5}}, {"empty", 0, {}}};
  return layout;
}

datakit::ScriptFileWriter script_file(datakit::ByteOrder order, std::uint16_t file_id) {
  datakit::ScriptFileWriter writer(4, file_id, order);
  auto& rows = writer.record(0);
  // Tag 7 is given twice, with 100 and 200, and tag 3 between them, so a lookup by tag meets a
  // duplicate and unsorted keys.
  rows.tagged(7, {100}).tagged(3, {-2}).tagged(7, {200});
  rows.row().cell(0, 21).cell(2, 1).cell(4, 2).cell(6, 640).cell(8, -480);
  rows.row().cell(0, 22).text_at(2, "Hello").text_at(6, "World");
  // 0xC012 is above the signed 16-bit maximum of 32767, so the cast is needed to keep its bit
  // pattern; the cell holds -16366.
  rows.row().cell(0, 23).cell(2, -1).cell(4, static_cast<std::int16_t>(0xC012));
  // Both values need 32 bits: -70000 lies below -32768. The second starts at 6 because the first
  // fills bytes 2 to 5.
  rows.row().cell(0, 24).long_at(2, 0x12345678).long_at(6, -70000);
  // Record 1 of the four gets no rows here, which leaves it free for the row count cases in
  // framework_script_file_seeds.
  writer.record(2, 2).row().cell(0, 5).row().cell(0, 6);
  writer.record(3, 10).row().cell(0, 1).raw_pool("no final zero");
  writer.timestamp(0x1D6C4C5D);
  writer.second_table({1, 2, 3});
  return writer;
}

}  // namespace

Seeds framework_dos_path_seeds() {
  return {
      text_seed("hard_disk", "C:\\DATA\\Scene.PCX"),
      text_seed("disc_any_case", "d:\\data\\scene.pcx"),
      text_seed("share", "\\\\SRV\\DATA\\DATA\\SCENE.PCX"),
      text_seed("share_lower", "\\\\srv\\data\\"),
      text_seed("root_only", "C:\\"),
      text_seed("new_file", "C:\\DATA\\NEW.SAV"),
      text_seed("up_out", "C:\\..\\..\\etc\\passwd"),
      text_seed("link_out", "D:\\escape\\secret.txt"),
      text_seed("unmounted", "E:\\X"),
      text_seed("relative", "DATA\\Scene.PCX"),
      text_seed("drive_relative", "C:DATA"),
      text_seed("short_share", "\\\\SRV"),
      text_seed("forward_slashes", "C:/DATA/Scene.PCX"),
  };
}

Seeds framework_resource_file_seeds() {
  using datakit::ByteOrder;
  Seeds seeds{
      {"little.snd", datakit::write_resource_file(sound_file(ByteOrder::Little))},
      {"big.snd", datakit::write_resource_file(sound_file(ByteOrder::Big))},
  };
  add_truncations(seeds, seeds[0]);
  // Each call starts from a fresh layout, so damage from one case cannot leak into the next.
  auto damaged = [&](std::string name, auto change) {
    auto layout = sound_file(ByteOrder::Little);
    change(layout.damage);
    seeds.push_back({std::move(name), datakit::write_resource_file(layout)});
  };
  damaged("wrong_version.snd", [](auto& d) { d.version = 2; });
  damaged("unterminated_names.snd", [](auto& d) { d.unterminated_names = true; });
  damaged("count_too_high.snd", [](auto& d) { d.count = 200; });
  damaged("negative_count.snd", [](auto& d) { d.count = -1; });
  damaged("offset_backwards.snd", [](auto& d) { d.offsets[1] = 4; });
  damaged("offset_past_end.snd", [](auto& d) { d.offsets[2] = 100000; });
  damaged("negative_offset.snd", [](auto& d) { d.offsets[0] = -8; });
  damaged("cut_in_table.snd", [](auto& d) { d.cut_to = 40; });
  // Eleven characters are given for sixteen places; aggregate initialisation fills the last five
  // with zero.
  damaged("wrong_kind.snd", [](auto& d) {
    d.kind_field = std::array<std::uint8_t, 16>{'Z', 'U', 'D', 'U', ' ', 'M', 'o', 'v', 'i', 'e', 's'};
  });
  return seeds;
}

Seeds framework_script_file_seeds() {
  using datakit::ByteOrder;
  Seeds seeds{
      {"little.mms", script_file(ByteOrder::Little, 0).bytes()},
      {"big_slot2.mms", script_file(ByteOrder::Big, 0x8000).bytes()},
  };
  add_truncations(seeds, seeds[0]);
  // The change must come before bytes() is called, since it edits the writer and not the finished
  // bytes.
  auto damaged = [&](std::string name, auto change) {
    auto writer = script_file(ByteOrder::Little, 0x4000);
    change(writer);
    seeds.push_back({std::move(name), writer.bytes()});
  };
  damaged("rows_too_many.mms", [](auto& w) { w.record(1, 10).row().claim_rows(1000); });
  damaged("rows_negative.mms", [](auto& w) { w.record(1, 10).row().claim_rows(-3); });
  damaged("record_count_high.mms", [](auto& w) { w.damage().record_count = 3000; });
  damaged("second_count_high.mms", [](auto& w) { w.damage().second_count = 3000; });
  damaged("offset_past_end.mms", [](auto& w) { w.damage().offsets[1] = 1 << 20; });
  damaged("offset_into_tables.mms", [](auto& w) { w.damage().offsets[0] = 8; });
  damaged("wrong_version.mms", [](auto& w) { w.damage().version = 9; });
  damaged("cut_in_record.mms", [](auto& w) { w.damage().cut_to = 80; });
  return seeds;
}

}  // namespace fuzz_seeds
