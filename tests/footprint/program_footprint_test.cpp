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
#include <utility>
#include <vector>

#include "platform/process/instance.h"
#include "tests/footprint/child_process.h"
#include "tests/footprint/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using footprint::ChildOptions;
using footprint::run_child;
using footprint::ScratchFolder;
using namespace std::chrono_literals;

struct Title {
  const char* name;
  const char* program;
};

const Title kTitles[] = {
    {"lumora", LUMORA_PROGRAM}, {"pebbrin", PEBBRIN_PROGRAM}, {"vorrit", VORRIT_PROGRAM}};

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
  // Each run holds its single instance in a scope of its own, so that it never meets another run nor a copy a
  // person plays. Leaks are checked, but for the block SDL's desktop bus library keeps to the end
  // (ASAN_OPTIONS comes last: the memory runs replace it).
  std::vector<std::string> environment(std::vector<std::string> extra) const {
    extra.push_back(std::string(plat::kInstanceScopeVariable) + "=" + folder_.path().string());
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

// Each module's variable and file.
const std::pair<const char*, const char*> kModules[] = {
    {"TITLES_MOVIE_MODULE", "libtitles_movie_ffmpeg.so"},
    {"TITLES_MIDI_MODULE", "libtitles_midi_fluidsynth.so"},
    {"TITLES_PRINTER_MODULE", "libtitles_printer_cups.so"},
};

std::vector<std::string> missing_modules(const fs::path& folder) {
  std::vector<std::string> environment;
  for (const auto& [variable, file] : kModules)
    environment.push_back(std::string(variable) + "=" + (folder / "no-modules" / file).string());
  return environment;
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
// and shows the same screen as with its modules, and ends as it should. (ModulesAskedFor shows the modules'
// variables are followed where a run reaches a module.)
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

// The modules' stand-ins (module_probe.c) in `folder`, each under its module's file name, and the variables
// that point the program at them; the stand-ins note their loading in `log`.
std::vector<std::string> probe_modules(const fs::path& folder, const fs::path& log) {
  fs::create_directories(folder);
  std::vector<std::string> environment = {"FOOTPRINT_PROBE_LOG=" + log.string()};
  for (const auto& [variable, file] : kModules) {
    fs::copy_file(MODULE_PROBE, folder / file, fs::copy_options::overwrite_existing);
    environment.push_back(std::string(variable) + "=" + (folder / file).string());
  }
  return environment;
}

// A run that reaches what its title needs a module for: the classroom title's movies walk-through, headless
// (a movie opens); the adventure title left in a window (its title scene plays music). The printing system is
// asked for only when a person prints from a window, which no run without input reaches; the preschool title
// uses none of the modules.
struct ModuleRun {
  Title title;
  const char*
      walk;  // the walk-through of a headless run; nullptr: left in a window until the module is asked for
  std::vector<const char*> asked;  // the modules' files the run loads
};

const ModuleRun kModuleRuns[] = {
    {kTitles[0], "15-movies.script", {"libtitles_movie_ffmpeg.so"}},
    {kTitles[2], nullptr, {"libtitles_midi_fluidsynth.so"}},
};

void PrintTo(const ModuleRun& run, std::ostream* out) {
  *out << run.title.name;
}

class ModulesAskedFor : public ::testing::TestWithParam<ModuleRun> {};

// Pointed at files that are not there, the run still plays to its end; pointed at the stand-ins, the program
// loads each module it reaches from the path its variable gives, and only those.
TEST_P(ModulesAskedFor, TheRunLoadsEachModuleItReachesFromItsVariablesPath) {
  const ModuleRun& c = GetParam();
  DemoRun run(c.title);
  ASSERT_TRUE(run.made());
  const fs::path log = run.scratch() / "probe.log";
  // A window run without the module plays a while; with the stand-ins it ends once one was loaded (or after a
  // limit well past a loaded machine's start-up).
  const auto play = [&](std::vector<std::string> environment, std::chrono::seconds window) {
    ChildOptions options;
    if (c.walk != nullptr) {
      options.environment = run.environment(std::move(environment));
      return run_child(run.command({"--headless", "--script", (run.demo() / "tours" / c.walk).string()}),
                       options);
    }
    for (const char* variable : {"DISPLAY=:99", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"})
      environment.emplace_back(variable);
    options.environment = run.environment(std::move(environment));
    const auto began = std::chrono::steady_clock::now();
    options.interrupt_when = [&] {
      return fs::exists(log) || std::chrono::steady_clock::now() - began > window;
    };
    return run_child(run.command({}), options);
  };
  EXPECT_EQ(play(missing_modules(run.scratch()), std::chrono::seconds(10)).exit_code, 0);
  EXPECT_FALSE(fs::exists(log));
  EXPECT_EQ(play(probe_modules(run.scratch() / "probes", log), std::chrono::seconds(120)).exit_code, 0);
  std::string expected;
  for (const char* file : c.asked) expected += (run.scratch() / "probes" / file).string() + "\n";
  EXPECT_EQ(file_bytes(log), expected);
}

INSTANTIATE_TEST_SUITE_P(Titles, ModulesAskedFor, ::testing::ValuesIn(kModuleRuns),
                         [](const auto& info) { return std::string(info.param.title.name); });

// Left alone in a window (SDL's dummy drivers), a title waits for input: once its start-up is done, the
// processor time it takes over the next six seconds is a small part of them. A frame loop that polls without
// waiting takes all of them (and its start-up is never seen to end). The window is measured from the end of
// the start-up, however long a loaded machine takes to get there.
TEST_P(ProgramFootprint, LeftAloneInAWindowItTakesLittleProcessorTime) {
  DemoRun run(GetParam());
  ASSERT_TRUE(run.made());
  ChildOptions options;
  options.environment = run.environment({"DISPLAY=:99", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  options.idle_window = 6000ms;
  const auto alone = run_child(run.command({}), options);
  ASSERT_TRUE(alone.started)
      << "the start-up never ended: the program kept a processor busy until it was killed";
  EXPECT_EQ(alone.exit_code, 0);
  EXPECT_LT(alone.window_cpu_seconds, 1.5) << "start-up done after " << alone.startup.count() << " ms; then "
                                           << alone.window_cpu_seconds << " s of processor in 6 s";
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
