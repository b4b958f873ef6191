// Writes the seed corpus of every fuzz target: `fuzz_write_seeds DIR` fills DIR/<target>/ (emptied first).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "fuzz/seeds/seeds.h"

namespace {

// One row of the table; its function is called only when main reaches the row.
struct Corpus {
  // Printed through data() with %s, so it must view a NUL-terminated string such as a literal.
  std::string_view target;  // the fuzz target's name, without the fuzz_ prefix
  fuzz_seeds::Seeds (*make)();
};

// Target names must differ: a repeated one would have its folder emptied by the later row, losing
// the earlier row's seeds.
constexpr Corpus kCorpora[] = {
    {"headless_script", fuzz_seeds::headless_script_seeds},
    {"ini_file", fuzz_seeds::ini_file_seeds},
    {"hand_written_text", fuzz_seeds::hand_written_text_seeds},
    {"path_resolver", fuzz_seeds::path_resolver_seeds},
    {"preschool_keyed_file", fuzz_seeds::preschool_keyed_file_seeds},
    {"preschool_compiled_script", fuzz_seeds::preschool_compiled_script_seeds},
    {"preschool_container_table", fuzz_seeds::preschool_container_table_seeds},
    {"preschool_picture", fuzz_seeds::preschool_picture_seeds},
    {"preschool_rle8", fuzz_seeds::preschool_rle8_seeds},
    {"preschool_wave", fuzz_seeds::preschool_wave_seeds},
    {"preschool_stream", fuzz_seeds::preschool_stream_seeds},
    {"preschool_verb_arguments", fuzz_seeds::preschool_verb_arguments_seeds},
    {"framework_lzss", fuzz_seeds::framework_lzss_seeds},
    {"framework_rle", fuzz_seeds::framework_rle_seeds},
    {"framework_dos_path", fuzz_seeds::framework_dos_path_seeds},
    {"framework_resource_file", fuzz_seeds::framework_resource_file_seeds},
    {"framework_script_file", fuzz_seeds::framework_script_file_seeds},
    {"platform_movie", fuzz_seeds::platform_movie_seeds},
    {"framework_movie_file", fuzz_seeds::framework_movie_file_seeds},
    {"framework_sound_file", fuzz_seeds::framework_sound_file_seeds},
    {"framework_animation", fuzz_seeds::framework_animation_seeds},
    {"adventure_pcx", fuzz_seeds::adventure_pcx_seeds},
    {"adventure_mask_fill", fuzz_seeds::adventure_mask_fill_seeds},
    {"adventure_bmp", fuzz_seeds::adventure_bmp_seeds},
    {"classroom_progress_file", fuzz_seeds::classroom_progress_file_seeds},
    {"classroom_page_record", fuzz_seeds::classroom_page_record_seeds},
    {"classroom_roster_file", fuzz_seeds::classroom_roster_file_seeds},
    {"classroom_class_folder_id", fuzz_seeds::classroom_class_folder_id_seeds},
    {"adventure_scene_records", fuzz_seeds::adventure_scene_records_seeds},
    {"adventure_zav", fuzz_seeds::adventure_zav_seeds},
    {"adventure_avc", fuzz_seeds::adventure_avc_seeds},
    {"midi_file", fuzz_seeds::midi_file_seeds},
    {"mount_table", fuzz_seeds::mount_table_seeds},
    {"memory_figures", fuzz_seeds::memory_figures_seeds},
    {"machine_id", fuzz_seeds::machine_id_seeds},
    {"iso_label", fuzz_seeds::iso_label_seeds},
    {"posix_acl", fuzz_seeds::posix_acl_seeds},
    {"framework_picture_file", fuzz_seeds::framework_picture_file_seeds},
    {"adventure_save_file", fuzz_seeds::adventure_save_file_seeds},
    {"adventure_card_file", fuzz_seeds::adventure_card_file_seeds},
};

// Writes one file per seed, named by the seed; false at the first failure, with the files written
// so far left in place. Seeds of one set need different names, since each open truncates.
bool write_corpus(const std::filesystem::path& folder, const fuzz_seeds::Seeds& seeds) {
  std::error_code error;
  // A folder that does not exist yet is no error here, so a first run works like a later one.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  // An empty set counts as a failure, so that a target whose maker gives nothing stops the program
  // instead of passing unnoticed.
  if (error || seeds.empty()) return false;
  for (const auto& seed : seeds) {
    std::ofstream out(folder / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    // This also catches a file that could not be opened, since its stream is already in a failed
    // state.
    if (!out) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // No argument, or more than one, becomes the empty text and so ends in the usage error below.
  const std::string_view folder_argument = argc == 2 ? argv[1] : "";
  if (folder_argument == "--help" || folder_argument == "-h") {
    std::printf(
        "usage: fuzz_write_seeds DIR\nWrites the seed corpus of every fuzz target into DIR/<target>/.\n");
    return 0;
  }
  // A leading dash is refused so that a mistyped option is not taken for a folder to create. The
  // emptiness test comes first because front() needs a character.
  if (folder_argument.empty() || folder_argument.front() == '-') {
    std::fprintf(stderr, "usage: fuzz_write_seeds DIR\n");
    return 2;
  }
  for (const Corpus& corpus : kCorpora) {
    // argv[1] is there: a folder_argument that is not empty means argc was 2.
    const auto folder = std::filesystem::path(argv[1]) / corpus.target;
    const auto seeds = corpus.make();
    if (!write_corpus(folder, seeds)) {
      std::fprintf(stderr, "cannot write the seeds of %s into %s\n", corpus.target.data(), folder.c_str());
      // The first failure ends the run, and corpora already written stay. 1 tells this from the 2
      // of wrong usage.
      return 1;
    }
    // Names are padded to 20 columns; a longer one, such as preschool_container_table with 25,
    // pushes its count to the right.
    std::printf("%-20s %zu seeds\n", corpus.target.data(), seeds.size());
  }
  return 0;
}
