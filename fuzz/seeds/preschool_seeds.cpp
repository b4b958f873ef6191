// Seeds for the parsers of the preschool title, from the datakit writers of its files.
#include <string>
#include <vector>

#include "datakit/preschool_text_files.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

Seeds preschool_keyed_file_seeds() {
  const std::vector<datakit::KeyedLine> cary{
      {"PLAYGROUND", 3, 12, std::nullopt},
      {"Kitchen", 1, std::nullopt, std::nullopt},
      {"garden", std::nullopt, std::nullopt, "BACKYARD"},
      {"SHED", 4, 5, "tools"},
      {"numbers", -7, 2147483647, std::nullopt},
      {"playground", 9, 9, std::nullopt},  // a later line of the same key wins
  };
  Seeds seeds{
      text_seed("cary.txt", datakit::keyed_text(cary)),
      text_seed("memsize.dta", datakit::memsize_text({4096, 8192, 4000, 8000, true, true})),
      text_seed("memsize_no_disp.dta", datakit::memsize_text({4096, 8192, 4000, 8000, true, false})),
      text_seed("commas.txt", "KEY,1,,2,,BRANCH\n;comment 1 2\nNEXT\t3\n"),
      text_seed("ends_early.txt", "FIRST 1 2\n\nHIDDEN 3 4\n"),
      text_seed("huge_numbers.txt", "BIG 99999999999999999999 -99999999999999999999\nSIGN - +\n"),
      text_seed("long_key.txt", std::string(300, 'k') + " 1 2 " + std::string(300, 'b') + "\n"),
      text_seed("no_newline.txt", "LAST 1 2 END"),
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
