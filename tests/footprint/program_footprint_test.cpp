// The programs as a person starts them: what they link at start, how they play when the movie, synthesiser
// and printing modules cannot be loaded, what they cost left alone in a window, and how their memory holds
// over a long headless run. Every figure is the kernel's count for the child process; the margins are wide,
// so a busy machine does not fail them, while a loop that never waits or a record that keeps growing does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/footprint/child_process.h"
#include "tests/windowed_title_lock.h"

namespace {

namespace fs = std::filesystem;
using footprint::ChildOptions;
using footprint::run_child;
using namespace std::chrono_literals;

struct Title {
  const char* name;
  const char* program;
};

const Title kTitles[] = {
    {"lumora", LUMORA_PROGRAM}, {"pebbrin", PEBBRIN_PROGRAM}, {"vorrit", VORRIT_PROGRAM}};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "footprint-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A title's demo disc made by its builder program, and the arguments that play it (as scripts/play.sh does).
class DemoRun {
 public:
  explicit DemoRun(const Title& title) : title_(title) {
    const auto built =
        run_child({std::string(PROGRAM_FOLDER) + "/make_demo_" + title.name, demo().string()}, {});
    made_ = built.exit_code == 0;
    fs::create_directories(folder_.path() / "runtime");
  }
  bool made() const { return made_; }
  fs::path demo() const { return folder_.path() / "demo"; }
  fs::path scratch() const { return folder_.path(); }

  std::vector<std::string> command(const std::vector<std::string>& extra) const {
    const std::string data = (demo() / (std::string(title_.name) == "lumora" ? "data" : "disc")).string();
    std::vector<std::string> args = {title_.program, "--disc",       (demo() / "disc").string(),  "--data",
                                     data,           "--config-dir", (demo() / "config").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // Each run keeps its single-instance lock to itself, so that runs in parallel never meet. Leaks are
  // checked, but for the block SDL's desktop bus library keeps to the end (ASAN_OPTIONS comes last: the
  // memory runs replace it).
  std::vector<std::string> environment(std::vector<std::string> extra) const {
    extra.push_back("XDG_RUNTIME_DIR=" + (folder_.path() / "runtime").string());
    extra.push_back(std::string("LSAN_OPTIONS=suppressions=") + LSAN_SUPPRESSIONS);
    extra.push_back("ASAN_OPTIONS=detect_leaks=1");
    return extra;
  }

 private:
  Title title_;
  ScratchFolder folder_;
  bool made_ = false;
};

// The flat-memory runs: their lengths, and the growth allowed between them. The short run is long enough for
// the bounded records to have reached their bounds (the sound record's is 1 to 2 MiB, 24 to 48 virtual
// seconds); a record that kept everything would grow by 1.3 MB a virtual minute of sound.
constexpr std::uint32_t kShortRunMinutes = 4;
constexpr std::uint32_t kLongRunMinutes = 16;
constexpr long kGrowthMarginKib = 4 * 1024;

std::vector<std::string> missing_modules(const fs::path& folder) {
  const fs::path gone = folder / "no-modules";
  return {"TITLES_MOVIE_MODULE=" + (gone / "libtitles_movie_ffmpeg.so").string(),
          "TITLES_MIDI_MODULE=" + (gone / "libtitles_midi_fluidsynth.so").string(),
          "TITLES_PRINTER_MODULE=" + (gone / "libtitles_printer_cups.so").string()};
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PrintTo(const Title& title, std::ostream* out) {
  *out << title.name;
}

class ProgramFootprint : public ::testing::TestWithParam<Title> {};

// The heavy libraries come with the modules only: the program's own list of needed objects names none of
// them.
TEST_P(ProgramFootprint, StartsWithoutTheMovieSynthesiserOrPrintingLibraries) {
  ChildOptions options;
  options.environment = {"LD_TRACE_LOADED_OBJECTS=1"};
  options.keep_output = true;
  const auto listed = run_child({GetParam().program}, options);
  ASSERT_NE(listed.output.find("libSDL2"), std::string::npos) << "the loader listed nothing:\n"
                                                              << listed.output;
  for (const char* heavy :
       {"libavformat", "libavcodec", "libswscale", "libswresample", "libfluidsynth", "libcups"})
    EXPECT_EQ(listed.output.find(heavy), std::string::npos) << heavy << " is linked:\n" << listed.output;
}

// Headless on the demo disc, with the modules pointed at files that are not there: the title starts, plays
// and shows the same screen as with its modules (the demo's opening plays no movie), and ends as it should.
TEST_P(ProgramFootprint, PlaysHeadlessWhenItsModulesCannotBeLoaded) {
  DemoRun run(GetParam());
  ASSERT_TRUE(run.made());
  std::ofstream(run.scratch() / "play.script") << "4000 screenshot shown\n";
  const auto play = [&](const std::string& shots, std::vector<std::string> environment) {
    ChildOptions options;
    options.environment = run.environment(std::move(environment));
    return run_child(
        run.command({"--headless", "--until", "6000", "--screenshot", (run.scratch() / shots).string(),
                     "--script", (run.scratch() / "play.script").string()}),
        options);
  };
  const auto with = play("with", {});
  const auto without = play("without", missing_modules(run.scratch()));
  EXPECT_EQ(with.exit_code, 0);
  EXPECT_EQ(without.exit_code, with.exit_code);
  const std::string shown_with = file_bytes(run.scratch() / "with" / "shown.png");
  ASSERT_FALSE(shown_with.empty());
  EXPECT_EQ(file_bytes(run.scratch() / "without" / "shown.png"), shown_with);
}

// Left alone in a window (SDL's dummy drivers), a title waits for input: the processor time it takes between
// two and eight seconds after its start is a small part of those six seconds. A frame loop that polls without
// waiting takes all of them.
TEST_P(ProgramFootprint, LeftAloneInAWindowItTakesLittleProcessorTime) {
  DemoRun run(GetParam());
  ASSERT_TRUE(run.made());
  const auto cpu_after = [&](std::chrono::milliseconds alone) {
    ChildOptions options;
    options.environment = run.environment({"DISPLAY=:99", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    options.interrupt_after = alone;
    return run_child(run.command({}), options);
  };
  const testing_titles::WindowedTitleLock window(GetParam().name);
  const auto short_run = cpu_after(2000ms);
  const auto long_run = cpu_after(8000ms);
  EXPECT_EQ(long_run.exit_code, 0);
  EXPECT_LT(long_run.cpu_seconds - short_run.cpu_seconds, 1.5)
      << "2 s: " << short_run.cpu_seconds << " s of processor, 8 s: " << long_run.cpu_seconds << " s";
}

// Headless, a run of many virtual minutes holds about the memory of a short one: the records the backend
// keeps (the sound played, the frames shown) are bounded. The sanitizer's quarantine of freed blocks is kept
// small, so that only what the program holds counts.
TEST_P(ProgramFootprint, ALongHeadlessRunStaysFlatInMemory) {
  DemoRun run(GetParam());
  ASSERT_TRUE(run.made());
  const auto peak_after = [&](std::uint32_t virtual_minutes) {
    ChildOptions options;
    options.environment = run.environment({});
    options.environment.back() =
        "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
    return run_child(run.command({"--headless", "--until", std::to_string(virtual_minutes * 60000u)}),
                     options);
  };
  const auto short_run = peak_after(kShortRunMinutes);
  const auto long_run = peak_after(kLongRunMinutes);
  EXPECT_EQ(short_run.exit_code, 0);
  EXPECT_EQ(long_run.exit_code, 0);
  EXPECT_LT(long_run.peak_resident_kib - short_run.peak_resident_kib, kGrowthMarginKib)
      << kShortRunMinutes << " min: " << short_run.peak_resident_kib << " KiB, " << kLongRunMinutes
      << " min: " << long_run.peak_resident_kib << " KiB";
}

INSTANTIATE_TEST_SUITE_P(Titles, ProgramFootprint, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
