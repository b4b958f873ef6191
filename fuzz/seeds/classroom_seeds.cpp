// Seeds of the progress file target: files written by the datakit writer with LF and CR LF ends, another
// version, and damaged variants.
#include "datakit/classroom/classroom_records.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

Seeds classroom_progress_file_seeds() {
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 3, 4};
  cells[5][2] = {-1, 32767, -32768, 9};
  Seeds seeds;
  const std::string good = datakit::classroom::progress_file(cells);
  seeds.push_back(text_seed("good.dat", good));
  seeds.push_back(text_seed("crlf.dat", datakit::classroom::progress_file(cells, "\r\n")));
  seeds.push_back(text_seed("other_version.dat", datakit::classroom::progress_file(cells, "\n", "Other v9")));
  seeds.push_back(text_seed("long_line.dat", "Tamsel Lernwick v1.0\n" + std::string(200, '7') + "\n"));
  add_truncations(seeds, text_seed("cut.dat", good));
  return seeds;
}

}  // namespace fuzz_seeds
