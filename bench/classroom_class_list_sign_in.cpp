// What a sign-in reads before it knows each child's file: the class list, the class folder's progress files,
// and every row's file decided. A names-only list of a whole school (500, 2,000 and 8,000 rows), each child
// with the file the program made for her: once with files that remember their rows, once with files from
// before rows were remembered (each found by the name it gives). The reference beside ours is the program's
// own form of the same list, whose rows name their files: the work must grow with the rows as that does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/progress_file_text.h"
#include "classroom/shell/class_list/remembered/remembered_row.h"
#include "datakit/temp_dir.h"
#include "platform/files/files.h"
#include "platform/screen/code_page.h"

namespace {

const char* const kFirstNames[] = {"ANNA", "BEN",   "CLARA", "DAVID", "EMMA", "FELIX", "GRETA", "HUGO",
                                   "IDA",  "JONAS", "KAI",   "LENA",  "MIA",  "NOAH",  "OLGA",  "PAUL"};
const char* const kSurnames[] = {"MULLER", "SCHMIDT",  "BERG",   "WAGNER", "BECKER",  "HOFFMANN",
                                 "KOCH",   "RICHTER",  "KLEIN",  "WOLF",   "NEUMANN", "LANGE",
                                 "KRAUSE", "HARTMANN", "WERNER", "LEHMANN"};

// The n-th child's name: a first name, a surname, and from the 257th on a second surname, all told apart.
std::string ChildName(int n) {
  std::string name = std::string(kFirstNames[n % 16]) + " " + kSurnames[(n / 16) % 16];
  if (n >= 256) name += " " + std::string(kSurnames[(n / 256) % 16]) + std::to_string(n / 4096);
  return name;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A class folder of `rows` children who have all played, the list in both forms.
class SchoolFolder {
 public:
  SchoolFolder(int rows, bool remembered) {
    for (int n = 0; n < rows; ++n) namesOnly_ += ChildName(n) + "\n";
    const RosterReadResult read = ParseRosterText(Bytes(namesOnly_));
    const std::vector<RosterEntry> listed =
        DecideListedRows(read.entries, FolderFiles{}, read.form.layout).rows;
    const RowCellsForm form{read.form.layout.separator, read.form.layout.fileColumn};
    ownForm_ = std::to_string(rows) + "\n";
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const RosterEntry& row = listed[i];
      const std::string line = remembered ? FormatRememberedRow(RememberRow(listed, i, form)) : std::string();
      folder_.write(row.file, FormatProgressText({}, plat::cp1252_to_utf8(row.name), {}, line));
      ownForm_ += row.name + "," + row.file + ",0\n";
    }
  }
  // Reads the list and the folder, and decides every row's file; how many rows have one.
  std::size_t SignInReading(const std::string& list) const {
    const RosterReadResult read = ParseRosterText(Bytes(list));
    const ListedRows listed =
        DecideListedRows(read.entries, ReadFolderFiles(folder_.path().string()), read.form.layout);
    std::size_t filed = 0;
    for (const RosterEntry& row : listed.rows) filed += row.file.empty() ? 0 : 1;
    return filed;
  }
  const std::string& NamesOnly() const { return namesOnly_; }
  const std::string& OwnForm() const { return ownForm_; }

 private:
  datakit::TempDir folder_;
  std::string namesOnly_;
  std::string ownForm_;
};

void sign_in_reading(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const SchoolFolder school(rows, state.range(1) != 0);
  std::size_t ours = 0;
  std::size_t reference = 0;
  bench_paired::run(
      state, school.NamesOnly().size(), [&] { ours = school.SignInReading(school.NamesOnly()); },
      [&] { reference = school.SignInReading(school.OwnForm()); });
  if (ours != static_cast<std::size_t>(rows) || reference != static_cast<std::size_t>(rows))
    state.SkipWithError("a row without a file");
  state.counters["rows"] = rows;
}
BENCHMARK(sign_in_reading)
    ->ArgNames({"rows", "remembered"})
    ->ArgsProduct({{500, 2000, 8000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
