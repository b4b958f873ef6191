// Seeds for the adventure title's save-file reader, from the datakit save writer, with damaged variants.
#include <array>
#include <cstdint>
#include <vector>

#include "datakit/adventure/save_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

// The same ten pages go into each file. The variants alter either the progress record or one
// stored page size, so the remaining contents stay comparable with good.sav.
Seeds adventure_save_file_seeds() {
  using namespace datakit::adv;
  std::array<std::vector<std::uint8_t>, 10> pages;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i].assign(kSavePageBlockBytes, static_cast<std::uint8_t>(i));
    // Breaks up the constant fill with a byte that wraps at 256. The last index is 3999 * 13 =
    // 51987, so kSavePageBlockBytes must be larger than that.
    for (std::size_t j = 0; j < 4000; ++j) pages[i][j * 13] = static_cast<std::uint8_t>(j);
  }
  const auto record = write_progress_record({});
  SaveRecordFields bad_scene;
  bad_scene.resume_scene = 300;
  SaveFileOptions wrong_size;
  wrong_size.size_override[3] = 5;
  SaveFileOptions huge_size;
  // The largest signed 32-bit value: adding anything to it in that type overflows.
  huge_size.size_override[0] = 0x7FFFFFFF;
  Seeds seeds{
      {"good.sav", write_save_file(record, pages)},
      {"bad_scene.sav", write_save_file(write_progress_record(bad_scene), pages)},
      {"wrong_size.sav", write_save_file(record, pages, wrong_size)},
      {"huge_size.sav", write_save_file(record, pages, huge_size)},
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
