// The three programs read their command lines the same way: an unknown option is named and refused with exit
// code 1, --help starts with a usage line, the preschool title's own letter options still pass; and a display
// that does not answer is no display; a --disc folder that is not there is named.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "tests/programs/run_command.h"

namespace {

using program_test::Result;
using program_test::RunCommand;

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
      EXPECT_NE(result.out.find("--script, --screenshot and --until need --headless"), std::string::npos)
          << result.out;
    }
  }
}

// Each program's help says what its settings folder holds for it: the classroom title saves into Data, the
// adventure title into the installation folder its settings name, the preschool title nothing.
TEST(CommandLine, EachProgramsHelpSaysWhatItsSettingsFolderHolds) {
  datakit::TempDir dir;
  const struct {
    const char* path;
    std::vector<std::string> said;
  } cases[] = {
      {LUMORA_PROGRAM,
       {"--config-dir DIR    folder for the settings (LUMORA.INI)", "the folder Data inside --data"}},
      {VORRIT_PROGRAM, {"--config-dir DIR    folder for the settings (registry.ini)", "installation"}},
      {PEBBRIN_PROGRAM, {"--config-dir DIR    taken and unused", "saves nothing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Result result = RunCommand(Quiet(dir) + c.path + " --help");
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out.find("settings and saved work"), std::string::npos) << result.out;
    for (const std::string& part : c.said) EXPECT_NE(result.out.find(part), std::string::npos) << result.out;
  }
}

// A settings folder that cannot be made (its parent is a plain file) is named on stderr and in a box.
TEST(CommandLine, TheClassroomTitleTellsASettingsFolderThatCannotBeMade) {
  datakit::TempDir dir;
  std::ofstream(dir.path() / "plain") << "a file";
  const std::string settings = (dir.path() / "plain" / "config").string();
  const Result result = RunCommand(Quiet(dir) + LUMORA_PROGRAM + " --headless --until 3000 --data '" +
                                   dir.path().string() + "' --config-dir '" + settings + "'");
  EXPECT_NE(result.out.find("lumora: cannot make the settings folder " + settings + " ("), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("The settings folder " + settings + " cannot be made"), std::string::npos)
      << result.out;
}

// Every letter and digit the preschool title reads as its own option is in its help, -H (which -h is) among
// them: those that do something with a line of their own, the rest among the ones that do nothing.
TEST(CommandLine, ThePreschoolTitlesHelpNamesEachOfItsLetterOptions) {
  datakit::TempDir dir;
  const Result result = RunCommand(Quiet(dir) + PEBBRIN_PROGRAM + " --help");
  ASSERT_EQ(result.code, 0) << result.out;
  for (const char letter : std::string("0123ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    SCOPED_TRACE(std::string("-") + letter);
    const std::regex named(std::string("(^|[ ,(])-") + letter + "([^A-Za-z]|$)", std::regex::multiline);
    EXPECT_TRUE(std::regex_search(result.out, named)) << result.out;
  }
}

// With a window to open, the options that only a headless run follows are refused on one line that names them
// and --headless, before the title starts; without them the same command line would play in a window.
TEST(CommandLine, HeadlessOptionsAreRefusedWhereAWindowWouldOpen) {
  datakit::TempDir dir;
  std::ofstream(dir.path() / "play.script") << "100 screenshot shown\n";
  const std::string script = " --script '" + (dir.path() / "play.script").string() + "'";
  const std::string shots = " --screenshot '" + (dir.path() / "shots").string() + "'";
  const struct {
    std::string options;
    const char* said;
  } cases[] = {
      {script, "--script works only with --headless: add --headless, or leave it out to play in a window"},
      {" --until 3000",
       "--until works only with --headless: add --headless, or leave it out to play in a window"},
      {shots, "--screenshot works only with --headless: add --headless, or leave it out to play in a window"},
      {script + shots + " --until 3000",
       "--script, --until and --screenshot work only with --headless: add --headless, or leave them out to "
       "play "
       "in a window"},
  };
  for (const Program& program : kPrograms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program.name) + c.options);
      const Result result = RunCommand(Quiet(dir) + "DISPLAY=:99 SDL_VIDEODRIVER=dummy timeout 20 " +
                                       program.path + " --data '" + dir.path().string() + "' --disc '" +
                                       dir.path().string() + "'" + c.options);
      EXPECT_EQ(result.code, 1) << result.out;
      EXPECT_EQ(result.out, std::string(program.name) + ": " + c.said + "\n");
    }
  }
}

// Without its installation recorded the adventure title shows its own box, and says on stderr which setting
// it looked for in which file and what to pass; a screenshot folder gets no complaint about a screen never
// shown.
TEST(CommandLine, TheAdventureTitleNamesTheSettingItFoundNoInstallationIn) {
  datakit::TempDir dir;
  const std::filesystem::path disc = dir.path() / "disc";
  std::filesystem::create_directories(disc / "TSL000");
  std::ofstream(disc / "TSL000" / "SCRN000.PCX") << "probe";
  const std::filesystem::path named = dir.path() / "named";
  std::filesystem::create_directories(named);
  std::ofstream(named / "registry.ini")
      << "[HKEY_CLASSES_ROOT\\Yarrowind\\TamselVoyavellen]\n@=\"../gone\"\n";
  const std::string setting = "[HKEY_CLASSES_ROOT\\Yarrowind\\TamselVoyavellen] @";
  const struct {
    const char* name;
    std::string options;
    std::string said;
  } cases[] = {
      {"the user's settings folder", "",
       (dir.path() / "config" / "vorrit" / "registry.ini").string() + " has no installation folder (" +
           setting + ")"},
      {"a --config-dir without settings", " --config-dir '" + (dir.path() / "empty").string() + "'",
       (dir.path() / "empty" / "registry.ini").string() + " has no installation folder (" + setting + ")"},
      {"a --config-dir naming a folder that is not there", " --config-dir '" + named.string() + "'",
       "the installation folder " + (dir.path() / "gone").string() + " that " +
           (named / "registry.ini").string() + " names (" + setting + ") is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result =
        RunCommand(Quiet(dir) + VORRIT_PROGRAM + " --headless --until 5000 --disc '" + disc.string() +
                   "' --screenshot '" + (dir.path() / "shots").string() + "'" + c.options);
    EXPECT_EQ(result.code, 1) << result.out;
    EXPECT_NE(result.out.find("You have not installed Tamsel Voyavellen!"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("vorrit: not installed: " + c.said +
                              "; pass the settings folder that names the installation folder with "
                              "--config-dir DIR (the demo's is build/demo/vorrit/config)\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("screenshot"), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shots" / "last.png"));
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
