// Loading script records, which the classroom title does for every screen and activity it opens: a script
// file of many records, each a table of rows with a text pool, read one record at a time and walked by row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "datakit/script_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/resources/script_file.h"
#include "framework/resources/script_record.h"
#include "framework/streams/drives.h"

namespace {

constexpr int kRecords = 64;
constexpr int kRows = 200;

// A file of `kRecords` records of `kRows` title-style rows (a tag, values, a text), in the given byte order,
// mounted as C:\ and loaded into its slot.
class LoadedScript {
 public:
  explicit LoadedScript(datakit::ByteOrder order) {
    datakit::ScriptFileWriter writer(kRecords, 0, order);
    for (int r = 0; r < kRecords; ++r) {
      auto& record = writer.record(r, 12);
      for (int row = 0; row < kRows; ++row) {
        record.tagged(static_cast<std::int16_t>(row % 9), {static_cast<std::int16_t>(row), -3, 640})
            .text_at(8, "label " + std::to_string(row));
      }
    }
    folder_.write("SCRIPT.MMS", writer.bytes());
    ok_ = MMMountDrive({"C:\\", folder_.path().string(), MMDriveType::Fixed, "BENCH"}) &&
          MMScriptFile::Load("C:\\", "SCRIPT.MMS");
  }
  ~LoadedScript() {
    MMScriptFile::UnloadAll();
    MMUnmountAllDrives();
  }
  bool ok() const { return ok_; }

 private:
  datakit::TempDir folder_;
  bool ok_ = false;
};

void load_records(benchmark::State& state) {
  const LoadedScript script(state.range(0) == 0 ? datakit::ByteOrder::Little : datakit::ByteOrder::Big);
  if (!script.ok()) state.SkipWithError("the script file does not load");
  int next = 0;
  for (auto _ : state) {
    const MMScriptRecord record(static_cast<std::uint16_t>(next), 12);
    benchmark::DoNotOptimize(record.RowCount());
    next = (next + 1) % kRecords;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(load_records)->ArgName("big_endian")->Arg(0)->Arg(1);

// What a screen does with a record once loaded: find its rows by tag and read their values and texts.
void walk_record(benchmark::State& state) {
  const LoadedScript script(datakit::ByteOrder::Little);
  if (!script.ok()) state.SkipWithError("the script file does not load");
  const MMScriptRecord record(0, 12);
  for (auto _ : state) {
    std::int32_t sum = 0;
    for (std::int32_t n = 0;; ++n) {
      const std::int32_t row = record.FindRow(0, 0, n, 4);
      if (row < 0) break;
      MMScriptPoint point;
      record.GetPoint(point, row, 2);
      sum +=
          point.x + point.y + record.GetShort(row, 6) + static_cast<std::int32_t>(record.GetText(row, 8)[0]);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(walk_record);

}  // namespace

BENCHMARK_MAIN();
