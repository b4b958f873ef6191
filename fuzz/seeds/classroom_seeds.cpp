// Seeds of the progress file target: files written by the datakit writer with LF and CR LF ends, another
// version, and damaged variants. Seeds of the roster target: rosters with LF and CR LF ends, a wrong count,
// refused fields and cut-off copies.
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

Seeds classroom_roster_file_seeds() {
  namespace dc = datakit::classroom;
  const std::vector<dc::RosterLine> lines = {
      {"MIA", "MIA.DAT", 1}, {"ABCD EFG", "ABCD_EFG.DAT", 2}, {"ZED", "ZED1.DAT", 0}};
  Seeds seeds;
  const std::string good = dc::roster_file(lines);
  seeds.push_back(text_seed("good.txt", good));
  seeds.push_back(text_seed("crlf.txt", dc::roster_file(lines, "\r\n")));
  seeds.push_back(text_seed("count_too_large.txt", dc::roster_file(lines, "\n", 9)));
  seeds.push_back(text_seed("negative_count.txt", dc::roster_file(lines, "\n", -3)));
  seeds.push_back(text_seed("refused_fields.txt", dc::roster_file({{"MIA", "../../WIN.INI", 1},
                                                                   {std::string(20, 'A'), "A.DAT", 7},
                                                                   {"B", "B.DAT", 32767}})));
  add_truncations(seeds, text_seed("cut.txt", good));
  return seeds;
}

}  // namespace fuzz_seeds
