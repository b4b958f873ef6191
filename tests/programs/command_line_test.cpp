// The three programs read their command lines the same way: an unknown option is named and refused with exit
// code 1, --help starts with a usage line, the preschool title's own letter options still pass; and a display
// that does not answer is no display; a --disc folder that is not there is named.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"

namespace {

struct Result {
  int code = -1;
  std::string out;  // stdout and stderr together
};

Result RunCommand(const std::string& command) {
  Result result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// No display and no sound card; leaks are checked, but for the block SDL's desktop bus library keeps to the
// end.
std::string Quiet(const datakit::TempDir& dir) {
  return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
         "ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions='" LSAN_SUPPRESSIONS
         "' "
         "XDG_CONFIG_HOME='" +
         (dir.path() / "config").string() + "' XDG_DATA_HOME='" + (dir.path() / "data").string() + "' ";
}

struct Program {
  const char* name;
  const char* path;
};
constexpr Program kPrograms[] = {
    {"lumora", LUMORA_PROGRAM}, {"pebbrin", PEBBRIN_PROGRAM}, {"vorrit", VORRIT_PROGRAM}};

TEST(CommandLine, EveryProgramRefusesAnUnknownOptionByName) {
  datakit::TempDir dir;
  for (const Program& program : kPrograms) {
    for (const std::string option : {"--untill=100", "--headles", "-_x", "--help=yes", "--until"}) {
      SCOPED_TRACE(std::string(program.name) + " " + option);
      const Result result = RunCommand(Quiet(dir) + program.path + " --headless " + option);
      EXPECT_EQ(result.code, 1) << result.out;
      EXPECT_EQ(result.out.rfind(std::string(program.name) + ": ", 0), 0u) << result.out;
      EXPECT_NE(result.out.find("see --help"), std::string::npos) << result.out;
    }
    const Result unknown = RunCommand(Quiet(dir) + program.path + " --headless --frobnicate");
    EXPECT_NE(unknown.out.find("unknown option '--frobnicate'"), std::string::npos) << unknown.out;
  }
}

TEST(CommandLine, HelpStartsWithAUsageLineAndListsTheHarnessOptions) {
  datakit::TempDir dir;
  for (const Program& program : kPrograms) {
    // -h is the preschool title's letter option H.
    const bool short_help = std::string(program.name) != "pebbrin";
    for (const char* help : {"--help", "-h"}) {
      if (!short_help && std::string(help) == "-h") continue;
      SCOPED_TRACE(std::string(program.name) + " " + help);
      const Result result = RunCommand(Quiet(dir) + program.path + " " + help);
      EXPECT_EQ(result.code, 0);
      EXPECT_EQ(result.out.rfind(std::string("Usage: ") + program.name + " [options]", 0), 0u) << result.out;
      EXPECT_NE(result.out.find("--headless"), std::string::npos);
    }
  }
}

// The preschool title's own options (a minus sign, a letter or digit in any case, a value) are its own; a
// word without a minus sign is passed over as the title always did. Each run ends on the missing data.
TEST(CommandLine, ThePreschoolTitlesLetterOptionsStillPass) {
  datakit::TempDir dir;
  for (const char* options : {"-C", "-c", "-h", "-Inext.ini", "-Z -W -E", "-3", "-", "word"}) {
    SCOPED_TRACE(options);
    const Result result = RunCommand(Quiet(dir) + PEBBRIN_PROGRAM + " --headless --until 2000 --data '" +
                                     dir.path().string() + "' " + options);
    EXPECT_EQ(result.out.find("unknown option"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("message box"), std::string::npos) << "the title ran: " << result.out;
  }
}

// SDL falls back to drawing off-screen when the display named by DISPLAY does not answer; unless that driver
// was asked for by name, the program says there is no display, names --headless and fails.
TEST(CommandLine, ADisplayThatDoesNotAnswerIsNoDisplay) {
  datakit::TempDir dir;
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const Result result = RunCommand(Quiet(dir) + "DISPLAY=:4279 timeout 60 " + program.path);
    EXPECT_EQ(result.code, 1) << result.out;
    EXPECT_NE(result.out.find("--headless"), std::string::npos) << result.out;
  }
}

// A start that fails (here: no disc) ends with exit code 1 in every title.
TEST(CommandLine, AFailedStartEndsWithExitCodeOne) {
  datakit::TempDir dir;
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const Result result = RunCommand(Quiet(dir) + program.path + " --headless --until 5000 --data '" +
                                     dir.path().string() + "' --disc '" + dir.path().string() + "'");
    EXPECT_EQ(result.code, 1) << result.out;
    EXPECT_NE(result.out.find("message box"), std::string::npos) << result.out;
  }
}

// A --disc folder that is not there is named on stderr, with the folders looked in and the file not found
// there; the title's own box is still shown.
TEST(CommandLine, AMissingDiscFolderIsNamedWithWhatWasLookedFor) {
  datakit::TempDir dir;
  const std::string gone = (dir.path() / "no such disc").string();
  const struct {
    const char* program;
    const char* path;
    std::vector<std::string> said;
  } cases[] = {
      {"vorrit",
       VORRIT_PROGRAM,
       {"no disc found: TSL000\\SCRN000.PCX is in none of these folders:\n  " + dir.path().string()}},
      {"lumora",
       LUMORA_PROGRAM,
       {"TAMSEL.MMS is in none of these folders:\n  " + dir.path().string() + "\n",
        "no disc labelled TSLTGD was found, nor a usable --disc folder: " + gone + ")"}},
      {"pebbrin", PEBBRIN_PROGRAM, {"the data folder " + dir.path().string() + " holds no memsize.dta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const Result result = RunCommand(Quiet(dir) + c.path + " --headless --until 5000 --data '" +
                                     dir.path().string() + "' --disc '" + gone + "'");
    EXPECT_NE(result.out.find(std::string(c.program) + ": the --disc folder " + gone + " does not exist\n"),
              std::string::npos)
        << result.out;
    for (const std::string& part : c.said) EXPECT_NE(result.out.find(part), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("message box"), std::string::npos) << result.out;
  }
}

TEST(PlayScript, AMistypedTitleIsNamedWithTheThreeTitlesAndFails) {
  const Result result = RunCommand(std::string("'") + PLAY_SCRIPT + "' vorit");
  EXPECT_NE(result.code, 0);
  EXPECT_NE(result.out.find("'vorit'"), std::string::npos) << result.out;
  for (const char* title : {"vorrit", "pebbrin", "lumora"})
    EXPECT_NE(result.out.find(title), std::string::npos) << result.out;
}

}  // namespace
