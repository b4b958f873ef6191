// The seed corpora of the fuzz targets: for each target a few well-formed inputs made by the datakit writers,
// and a few broken variants that reach the error paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_seeds {

struct Seed {
  std::string name;  // a file name for the corpus folder
  std::vector<std::uint8_t> bytes;
};
using Seeds = std::vector<Seed>;

Seed text_seed(std::string name, std::string_view text);
// Adds copies of `seed` cut short at a few lengths (a quarter, half, all but one byte), named after it.
void add_truncations(Seeds& seeds, Seed seed);

Seeds headless_script_seeds();
Seeds ini_file_seeds();
Seeds hand_written_text_seeds();
Seeds path_resolver_seeds();
Seeds preschool_keyed_file_seeds();
Seeds preschool_compiled_script_seeds();
Seeds preschool_container_table_seeds();
Seeds preschool_picture_seeds();
Seeds preschool_rle8_seeds();
Seeds preschool_wave_seeds();
Seeds preschool_stream_seeds();
Seeds preschool_verb_arguments_seeds();
Seeds framework_lzss_seeds();
Seeds framework_rle_seeds();
Seeds framework_dos_path_seeds();
Seeds framework_resource_file_seeds();
Seeds framework_script_file_seeds();
Seeds platform_movie_seeds();
Seeds framework_movie_file_seeds();
Seeds framework_sound_file_seeds();
Seeds framework_animation_seeds();
Seeds adventure_pcx_seeds();
Seeds adventure_mask_fill_seeds();
Seeds adventure_bmp_seeds();
Seeds adventure_scene_records_seeds();
Seeds adventure_zav_seeds();
Seeds adventure_avc_seeds();
Seeds midi_file_seeds();
Seeds mount_table_seeds();
Seeds memory_figures_seeds();
Seeds machine_id_seeds();
Seeds iso_label_seeds();
Seeds posix_acl_seeds();
Seeds framework_picture_file_seeds();
Seeds classroom_progress_file_seeds();
Seeds classroom_class_folder_id_seeds();
Seeds classroom_page_record_seeds();
Seeds classroom_roster_file_seeds();
Seeds adventure_save_file_seeds();
Seeds adventure_card_file_seeds();

}  // namespace fuzz_seeds
