/*
 * Compares the memory the system reports with the needs read from a data file, and keeps a second
 * set of figures for on-screen reports. At start the file's four numbers go into the memory test,
 * which may show two warnings; only a Cancel there stops the start, while unreadable figures or a
 * missing key let it go on. The reports store their figures and query time in the program, so the
 * text lines are built from the last successful query. Both paths ask the same memory source.
 */
#include "preschool/runtime/memory_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/dialogs.h"
#include "preschool/core/file_trouble.h"
#include "preschool/core/messages.h"
#include "preschool/core/startup_notices.h"
#include "preschool/runtime/program.h"
#include "preschool/runtime/run_files.h"

namespace pebbrin {

namespace {

constexpr const char* kLastSentence =
    "To ignore this message and try to play, click OK; otherwise, click Cancel.";

// The pattern must hold exactly one %ld. Results are cut at 255 characters, so callers format only
// the sentences with a number and append the long fixed text afterwards.
std::string format(const char* pattern, long value) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Any answer but Cancel counts as going on.
bool warn(Program& program, const std::string& text) {
  return show_box(program.engine, "Warning", text, plat::BoxIcon::Error, plat::Buttons::OkCancel) !=
         plat::Answer::Cancel;
}

// A source given in the setup takes the place of the system's own, which is created once, at the
// first call.
plat::MemoryStatus& memory_source(Program& program) {
  static plat::SystemMemoryStatus system;
  return program.setup.memory != nullptr ? *program.setup.memory : system;
}

}  // namespace

bool check_memory_parameters(Program& program) {
  const std::filesystem::path file = run_file(program.run_directory, "memsize.dta");
  carylist_table table;
  table.carylist_read(file);
  std::int32_t ram = 0, total = 0, shown_ram = 0, shown_total = 0;
  const bool have_sizes = table.carylist_numbers("MEMSIZE", &ram, &total);
  const bool have_shown = table.carylist_numbers("DISPSIZE", &shown_ram, &shown_total);
  // The four numbers are already copied into locals, so the table is no longer needed.
  table.carylist_free();
  if (!have_sizes || !have_shown) {
    // The overload with an error code does not throw; a failed check counts as not there and
    // prints the hint too.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
      std::fprintf(stderr, "pebbrin: the data folder %s holds no memsize.dta (--data names the folder)\n",
                   program.run_directory.string().c_str());
    // What is wrong with the file, so that a parent knows what to mend.
    const std::optional<std::string> trouble = file_trouble(file.string());
    // Trouble with the file itself goes before a missing key. With a readable file, finding
    // MEMSIZE alone means that DISPSIZE is the one to name.
    const std::string why = trouble      ? *trouble
                            : have_sizes ? std::string("it has no DISPSIZE line")
                            : have_shown ? std::string("it has no MEMSIZE line")
                                         : std::string("it has no MEMSIZE and DISPSIZE lines");
    tell_at_start(
        program.engine,
        {kMessageCaption,
         "Error reading Memory parameters from " + plat::box_text_from_host(file.string()) + ": " + why,
         trouble.value_or("")},
        false);
    // The problem is only reported; the memory test is skipped because there is nothing to compare
    // with.
    return true;
  }
  return memory_test(program, ram, total, shown_ram, shown_total);
}

bool memory_test(Program& program, std::int32_t needed_ram, std::int32_t needed_total, std::int32_t shown_ram,
                 std::int32_t shown_total) {
  const auto figures = memory_source(program).query();
  if (!figures) {
    show_message(program.engine, "Could not load MEMINFO.DLL", true);
    return true;
  }
  // The RAM available, and a second figure (free swap) that makes the total with it; both in KB.
  const std::int64_t ram = static_cast<std::int64_t>(figures->available_physical / 1024);
  // The physical part is taken out of the page file figure so that it is not counted twice. With
  // 30720 KB of page file and 10240 KB of RAM, swap is 20480 and the total 30720. The minimum
  // keeps swap at 0 when RAM is the larger figure.
  const std::int64_t swap = static_cast<std::int64_t>(
      (figures->available_page_file - std::min(figures->available_page_file, figures->available_physical)) /
      1024);
  const std::int64_t total = ram + swap;
  const bool always = program.engine.options.on('3');

  // The needed figure decides whether to warn, while the text names the shown one; the two come
  // from different keys and may differ.
  if (ram < needed_ram || always) {
    const std::string text =
        format(
            "Zubo's Preschool has detected that your system has the following amount of RAM available to "
            "Windows: %ld KB. ",
            static_cast<long>(ram)) +
        format("You need a total of %ld KB of Windows physical memory to play Zubo's Preschool.\r\n\r\n",
               static_cast<long>(shown_ram)) +
        "To increase the RAM available to Windows, free-up more DOS memory or " +
        "install more RAM.\r\n\r\nIf you want/require additional help, please refer " +
        "to the help file found on the Options Screen.\r\n\r\n" + kLastSentence;
    // A Cancel here ends the test before the second warning can appear.
    if (!warn(program, text)) return false;
  }
  bool go_on = true;
  if (total < needed_total || always) {
    std::string text = std::string("Zubo's Preschool has determined that your system does not have enough ") +
                       format(
                           "Windows memory available.  You need a total of %ld KB of Windows memory to play "
                           "Zubo's Preschool.\r\n\r\n",
                           static_cast<long>(shown_total));
    // The measured total is added only when option 3 forces the warnings.
    if (always) text += format("%ld detected\r\n\r\n", static_cast<long>(total));
    text += std::string("To increase the amount of virtual memory, increase the size of your Virtual ") +
            "Memory swap file.\r\n\r\nIf you want/require additional help, please refer " +
            "to the help file found on the Options Screen.\r\n\r\n" + kLastSentence;
    go_on = warn(program, text);
  }
  return go_on;
}

bool memory_status(Program& program) {
  const auto figures = memory_source(program).query();
  // The time is noted even when the query fails, so the throttled report also waits after a
  // failure, and the older figures stay.
  program.memory_query_time = program.engine.platform.clock().now_ms();
  program.memory_queried = true;
  if (!figures) return false;
  program.memory_figures = *figures;
  return true;
}

std::array<std::string, 2> memory_status_lines(const Program& program) {
  const plat::MemoryFigures& f = program.memory_figures;
  char first[200];
  char second[200];
  std::snprintf(first, sizeof first, "AvailPageFile:%ld AvailVirtual:%ld AvailPhys:%ld TotalVirtual:%ld",
                static_cast<long>(f.available_page_file), static_cast<long>(f.available_virtual),
                static_cast<long>(f.available_physical), static_cast<long>(f.total_virtual));
  // UsedVirtual and AVAIL are worked out here: total less available virtual memory, and free RAM
  // plus free page file. The figures are printed as kept, without conversion to KB.
  std::snprintf(second, sizeof second, "TotalPhys:%ld  UsedVirtual:%ld load:%ld AVAIL:%ld TotPageFil:%ld.",
                static_cast<long>(f.total_physical), static_cast<long>(f.total_virtual - f.available_virtual),
                static_cast<long>(f.load_percent),
                static_cast<long>(f.available_physical + f.available_page_file),
                static_cast<long>(f.total_page_file));
  return {first, second};
}

void memory_status_text(Program& program) {
  // The figures are refreshed before the option is looked at, so they are kept up to date without
  // option M too.
  memory_status(program);
  if (!program.engine.options.on('M') || !program.engine.hooks.screen_text) return;
  const auto lines = memory_status_lines(program);
  program.engine.hooks.screen_text(5, 35, lines[0]);
  program.engine.hooks.screen_text(5, 50, lines[1]);
}

void memory_status_text_throttled(Program& program) {
  const std::uint32_t now = program.engine.platform.clock().now_ms();
  // Before the first query there is no wait. After it, 499 ms is too early and 500 ms queries
  // again.
  if (program.memory_queried && now - program.memory_query_time < 500) return;
  memory_status_text(program);
}

}  // namespace pebbrin
