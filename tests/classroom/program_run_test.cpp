// The lumora program on its demo disc, as scripts/play.sh starts it: headless it plays the splash into the
// sign-in, its walk-throughs play to the program's end, and
// under SDL's dummy drivers it starts and ends cleanly when asked to quit.
#include <gtest/gtest.h>
#include <png.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/shell/scenes/scene_table.h"
#include "datakit/temp_dir.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/studio/lumora_demo_movies.h"
#include "platform/files/file_lock.h"
#include "platform/process/instance.h"
#include "tests/fat_stick.h"
#include "tests/run_limits.h"

namespace {

std::string Quote(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The distinct colours of a PNG file; empty when it cannot be read.
std::set<std::uint32_t> Colours(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  return {pixels.begin(), pixels.end()};
}

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(demo::lumora::build_demo(dir_.path() / "demo", paths_, error)) << error;
  }
  // The program's single instance in a scope of this run's own: it never meets a copy a person plays, nor
  // another test's.
  std::string InstanceScope() const {
    return std::string(plat::kInstanceScopeVariable) + "=" + Quote(dir_.path());
  }
  std::string Arguments() const {
    return " --disc " + Quote(paths_.disc) + " --data " + Quote(paths_.data) + " --config-dir " +
           Quote(paths_.config);
  }
  datakit::TempDir dir_;
  demo::lumora::DemoPaths paths_;
};

TEST_F(ProgramRun, HeadlessItPlaysTheSplashIntoTheSignIn) {
  const auto shots = dir_.path() / "shots";
  std::ofstream(dir_.path() / "play.script") << "12000 screenshot at-12s\n";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + LUMORA_PROGRAM +
                              Arguments() + " --headless --until 13000 --screenshot " + Quote(shots) +
                              " --script " + Quote(dir_.path() / "play.script");
  ASSERT_EQ(RunShell(command), 0);
  const std::set<std::uint32_t> colours = Colours(shots / "at-12s.png");
  EXPECT_GT(colours.size(), 5u) << "the screenshot is blank";
  EXPECT_TRUE(std::filesystem::is_directory(paths_.data / "Data"));
}

// The counts a walk states it leaves ("# leaves progress group G level L: right R, wrong W, solved S"), as
// the progress file's 18 lines "right,wrong,medals,solved" in file order; every line it does not state is 0.
std::vector<std::string> StatedProgress(const std::string& walk) {
  std::vector<std::string> lines(18, "0,0,0,0");
  std::istringstream text(walk);
  for (std::string line; std::getline(text, line);) {
    int group = 0, level = 0, right = 0, wrong = 0, solved = 0;
    if (std::sscanf(line.c_str(), "# leaves progress group %d level %d: right %d, wrong %d, solved %d",
                    &group, &level, &right, &wrong, &solved) != 5)
      continue;
    if (group < 0 || group > 5 || level < 0 || level > 2) {
      ADD_FAILURE() << "a statement of no group and level: " << line;
      continue;
    }
    lines[static_cast<std::size_t>(group * 3 + level)] =
        std::to_string(right) + "," + std::to_string(wrong) + ",0," + std::to_string(solved);
  }
  return lines;
}

// The counter lines of every progress file in a save folder (a walk signs one child in).
std::vector<std::vector<std::string>> ProgressFiles(const std::filesystem::path& folder) {
  std::vector<std::vector<std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".DAT") continue;
    std::ifstream file(entry.path());
    std::vector<std::string> lines;
    std::string line;
    std::getline(file, line);  // the version line
    // The counter lines; the line naming the child follows them.
    while (lines.size() < 18 && std::getline(file, line)) lines.push_back(line);
    if (lines.empty()) lines.assign(18, "0,0,0,0");  // made at sign-in, never saved: nothing counted
    files.push_back(lines);
  }
  return files;
}

TEST_F(ProgramRun, EveryWalkThroughPlaysToTheProgramsOwnEnd) {
  std::vector<std::filesystem::path> tours;
  for (const auto& entry : std::filesystem::directory_iterator(paths_.tours))
    if (entry.path().extension() == ".script") tours.push_back(entry.path());
  ASSERT_FALSE(tours.empty());
  for (const auto& tour : tours) {
    SCOPED_TRACE(tour.filename().string());
    // Each walk starts on a fresh disc's folders; no --until: the walk itself must end the program.
    datakit::TempDir run;
    demo::lumora::DemoPaths paths;
    std::string error;
    ASSERT_TRUE(demo::lumora::build_demo(run.path(), paths, error)) << error;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY timeout " +
                                std::to_string(testing_titles::kRunRealTimeLimit.count()) + " " +
                                LUMORA_PROGRAM + " --disc " + Quote(paths.disc) + " --data " +
                                Quote(paths.data) + " --config-dir " + Quote(paths.config) +
                                " --headless --script " + Quote(tour);
    EXPECT_EQ(RunShell(command), 0);
    // What the walk did is what it says it does: its answers, right and wrong, and its solved problems.
    std::ifstream walk(tour);
    const std::vector<std::string> stated =
        StatedProgress(std::string(std::istreambuf_iterator<char>(walk), {}));
    const auto files = ProgressFiles(paths.data / "Data");
    ASSERT_EQ(files.size(), 1u) << "one child signed in";
    EXPECT_EQ(files[0], stated);
  }
}

// The RGBA colours of a PNG file at the points; empty when it cannot be read.
std::vector<std::uint32_t> ColoursAt(const std::filesystem::path& file,
                                     const std::vector<std::pair<int, int>>& points) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  std::vector<std::uint32_t> colours;
  for (const auto& [x, y] : points) {
    if (x < 0 || y < 0 || x >= static_cast<int>(image.width) || y >= static_cast<int>(image.height))
      return {};
    colours.push_back(pixels[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)]);
  }
  return colours;
}

// On a computer without the movie module: the child clicks Sunrise in the movie room, then again, then
// Play. One box says the movie cannot be played and why, naming the module; the same is said on stderr; 4.5 s
// after the first click the pause button is lit and Play is not.
TEST_F(ProgramRun, WithoutTheMovieModuleAMovieIsToldOnceAndPlayIsNotLit) {
  using demo::lumora::TourScript;
  using M = demo::lumora::MovieLayout;
  TourScript walk("The movie room without the movie module.");
  walk.sign_in_and_open_door('M', kMovieSlot, 10600);
  walk.line(11000, TourScript::click(320, 240), "cuts the door line short");
  walk.line(13000, TourScript::click(320, 240), "cuts the greeting short");
  walk.line(13500, TourScript::click(M::kListX + 20, M::kListY + 20), "Sunrise");
  walk.line(13700, TourScript::click(M::kListX + 20, M::kListY + 20), "Sunrise again");
  walk.line(14000, TourScript::click(M::kPlayX + 20, M::kPlayY + 20), "Play");
  walk.line(18000, "screenshot later");
  const auto script = dir_.path() / "movie.script";
  std::ofstream(script) << walk.named("movie.script").second;
  const auto module = dir_.path() / "nowhere" / "libtitles_movie_ffmpeg.so";
  const auto shots = dir_.path() / "shots";
  const auto told = dir_.path() / "stderr.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY TITLES_MOVIE_MODULE=" + Quote(module) + " " +
                              LUMORA_PROGRAM + Arguments() + " --headless --until 18500 --screenshot " +
                              Quote(shots) + " --script " + Quote(script) + " 2> " + Quote(told);
  EXPECT_EQ(RunShell(command), 0);
  std::ifstream errors(told);
  const std::string text(std::istreambuf_iterator<char>(errors), {});
  const auto count = [&text](const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("headless: message box"), 1) << text;
  EXPECT_EQ(
      count("  The movie \"sunrise\" (movie 1 of 2 in " + paths_.disc.string() +
            "/TSLMOVS.MOV) cannot be played.  Unable to initialize movies.  Try re-installing the product."),
      1)
      << text;
  EXPECT_EQ(count("lumora: The movie \"sunrise\""), 1) << text;
  // The box and stderr both name the module that is missing.
  EXPECT_EQ(count("cannot load " + module.string()), 2) << text;
  // Play shows as the buttons not chosen do (the list's third); pause shows otherwise.
  const std::vector<std::uint32_t> colours =
      ColoursAt(shots / "later.png", {{M::kPlayX + 5, M::kPlayY + 5},
                                      {M::kPauseX + 5, M::kPlayY + 5},
                                      {M::kListX + 5, M::kListY + 2 * M::kListStep + 5}});
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0], colours[2]) << "Play is lit";
  EXPECT_NE(colours[1], colours[0]) << "Pause is not lit";
}

TEST_F(ProgramRun, AClassListThatCannotBeReadIsToldAndNeverWrittenOver) {
  const std::string roster = "2\nMIA,MIA.DAT,2\nZOE,ZOE.DAT,1\n";
  const auto data = paths_.data / "Data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "roster.txt") << roster;
  std::ofstream(data / "MIA.DAT") << "";
  std::ofstream(data / "ZOE.DAT") << "";
  for (const auto& folder : {dir_.path(), paths_.data, data, paths_.config, paths_.tours})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  std::filesystem::permissions(data / "roster.txt", std::filesystem::perms::none);
  const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto told = dir_.path() / "stderr.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + user + LUMORA_PROGRAM + Arguments() +
                              " --headless --script " + Quote(paths_.tours / "00-hub.script") + " 2> " +
                              Quote(told);
  EXPECT_EQ(RunShell(command), 0);
  std::filesystem::permissions(data / "roster.txt", std::filesystem::perms::owner_read);
  std::ifstream kept(data / "roster.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), roster);
  std::ifstream errors(told);
  const std::string text(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(text.find("The class list " + data.string() + "/roster.txt cannot be read"), std::string::npos)
      << text;
  // The list may name her with a file of her own: none is made; her answers wait in the settings folder.
  EXPECT_FALSE(std::filesystem::exists(data / "ABCD.DAT"));
  EXPECT_TRUE(std::filesystem::exists(paths_.config / "ABCD.DAT")) << "the child played on";
  EXPECT_NE(text.find("ABCD's answers are kept in " + paths_.config.string() +
                      " and added to ABCD's own file once this account may read the class list"),
            std::string::npos)
      << text;
}

// A child's progress file that the program may not read (another account's, on a shared computer): the
// child plays the box quiz, and the file is byte for byte as it was, with no copy beside it; the sign-in told
// the teacher which file, why, and that this session's answers are kept in the settings folder until it can.
TEST_F(ProgramRun, AProgressFileThatCannotBeReadIsToldAndNeverWrittenOver) {
  const auto data = paths_.data / "Data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "roster.txt") << "1\nB,B.DAT,0\n";
  std::string progress = "Tamsel Lernwick v1.0\n";
  for (int i = 0; i < 18; ++i) progress += i == 15 ? "20,6,1,14\n" : "0,0,0,0\n";
  std::ofstream(data / "B.DAT") << progress;
  for (const auto& folder : {dir_.path(), paths_.data, data, paths_.config, paths_.tours})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  std::filesystem::permissions(data / "roster.txt", std::filesystem::perms::all);
  std::filesystem::permissions(data / "B.DAT", std::filesystem::perms::none);
  const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto told = dir_.path() / "stderr.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + user + LUMORA_PROGRAM + Arguments() +
                              " --headless --script " + Quote(paths_.tours / "13-box-quiz.script") + " 2> " +
                              Quote(told);
  EXPECT_EQ(RunShell(command), 0);
  std::filesystem::permissions(data / "B.DAT", std::filesystem::perms::owner_read);
  std::ifstream kept(data / "B.DAT");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), progress);
  EXPECT_FALSE(std::filesystem::exists(data / "B.DAT.bak"));
  std::ifstream errors(told);
  const std::string text(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(
      text.find(
          "B's progress file " + data.string() +
          "/B.DAT cannot be read: it is another account's file, which this account may not read.  It was "
          "left as it is.  B's answers are kept in " +
          paths_.config.string() + " and added to it once this account may read it"),
      std::string::npos)
      << text;
  EXPECT_EQ(text.find("Unable to save"), std::string::npos) << text;
}

// In a save folder the program may not write, with a settings folder that cannot keep her answers either, C
// (whose progress file is damaged) answers in Counting and goes home; then a child signs in and does nothing
// until the program ends. C's answers are told lost once, at that sign-in; the child who answered nothing is
// never told to have lost anything: neither E, whose file is sound, nor C signing in again.
TEST_F(ProgramRun, ALossIsToldOnlyForAnswersThatWereGivenAndOnce) {
  for (const char next : {'E', 'C'}) {
    SCOPED_TRACE(std::string("then ") + next + " signs in");
    datakit::TempDir run;
    demo::lumora::DemoPaths paths;
    std::string error;
    ASSERT_TRUE(demo::lumora::build_demo(run.path(), paths, error)) << error;
    const auto data = paths.data / "Data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "roster.txt") << "2\nC,C.DAT,0\nE,E.DAT,0\n";
    std::ofstream(data / "C.DAT") << "Tamsel Lernwick v1.0\n1,2,0,3\n4,5";
    std::string sound = "Tamsel Lernwick v1.0\n";
    for (int i = 0; i < 18; ++i) sound += i == 3 ? "7,1,0,5\n" : "0,0,0,0\n";
    std::ofstream(data / "E.DAT") << sound;
    for (const auto& folder : {run.path(), paths.data, paths.config, paths.tours})
      std::filesystem::permissions(folder, std::filesystem::perms::all);
    using std::filesystem::perms;
    for (const auto& folder : {data, paths.config})
      std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                               perms::group_exec | perms::others_read | perms::others_exec);
    // Counting's walk up to its way home, where the failed save asks whether to stop (yes); then the
    // sign-in's door, the next child, and out.
    using demo::lumora::TourScript;
    constexpr int kThenAt = 26000;
    std::istringstream walk(demo::lumora::counting_tour().second);
    std::string script;
    for (std::string line; std::getline(walk, line);)
      if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && std::stoi(line) < kThenAt)
        script += line + "\n";
    TourScript then("Stop, the sign-in's door, the next child signs in, leave.");
    then.line(kThenAt,
              TourScript::click(demo::lumora::ActivityLayout::kYesX + 60,
                                demo::lumora::ActivityLayout::kYesNoY + 25),
              "stop");
    then.line(kThenAt + 2500, TourScript::click(demo::lumora::door_x(21) + 10, demo::lumora::door_y(21) + 10),
              "the sign-in's door");
    then.line(kThenAt + 2900, TourScript::click(320, 240), "cuts the door line short");
    const auto [keyX, keyY] = demo::lumora::key_centre(next);
    then.line(kThenAt + 6500, TourScript::click(keyX, keyY));
    then.line(kThenAt + 8300, "key return");
    then.leave_from_hub(kThenAt + 12500);
    std::ofstream(run.path() / "walk.script") << script + then.named("then").second;
    const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const auto told = run.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + user + LUMORA_PROGRAM + " --disc " +
                                Quote(paths.disc) + " --data " + Quote(paths.data) + " --config-dir " +
                                Quote(paths.config) + " --headless --until 60000 --script " +
                                Quote(run.path() / "walk.script") + " 2> " + Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    for (const auto& folder : {data, paths.config}) std::filesystem::permissions(folder, perms::all);
    std::ifstream errors(told);
    const std::string text(std::istreambuf_iterator<char>(errors), {});
    const auto count = [&text](const std::string& what) {
      int found = 0;
      for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
      return found;
    };
    // Each sign-in of C tells that C's file is damaged: the walk reached the second sign-in.
    EXPECT_EQ(count("C's progress file " + data.string() + "/C.DAT was damaged."), next == 'C' ? 2 : 1)
        << text;
    EXPECT_EQ(count("Unable to save C's progress in " + data.string() + "/C.DAT"), 1) << text;
    EXPECT_EQ(count("lumora: C's progress of this session could not be saved in " + data.string() + "/C.DAT"),
              1)
        << text;
    EXPECT_EQ(count("lumora: E's progress"), 0) << text;
    std::ifstream kept(data / "E.DAT");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), sound);
  }
}

// --data naming a file: the program runs as when its Data folder cannot be made, keeping the work in the
// settings folder, and the sign-in tells the teacher where, with the folders' real paths.
TEST_F(ProgramRun, ADataOptionNamingAFileKeepsTheWorkElsewhereAndSaysSo) {
  const auto file = dir_.path() / "not-a-folder";
  std::ofstream(file) << "a file";
  const auto told = dir_.path() / "stderr.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(LUMORA_PROGRAM) +
                              " --disc " + Quote(paths_.disc) + " --data " + Quote(file) + " --config-dir " +
                              Quote(paths_.config) + " --headless --script " +
                              Quote(paths_.tours / "00-hub.script") + " 2> " + Quote(told);
  EXPECT_EQ(RunShell(command), 0);
  std::ifstream errors(told);
  const std::string text(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(text.find("Unable to create the save folder " + file.string() + "/Data: " + file.string() +
                      " is a file, not a folder.  Players' work is saved in " + paths_.config.string() +
                      " instead."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("XDG_DATA_HOME"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(paths_.config / "ABCD.DAT"));
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Occurrences(const std::string& text, const std::string& what) {
  int found = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
  return found;
}

// The answers a progress file's lines "right,wrong,medals,solved" count, right and wrong.
int Answers(const std::vector<std::string>& lines) {
  int answers = 0;
  for (const std::string& line : lines) {
    int right = 0, wrong = 0;
    if (std::sscanf(line.c_str(), "%d,%d", &right, &wrong) == 2) answers += right + wrong;
  }
  return answers;
}

// The same account plays the counting walk four times: for the first two its data folder cannot be written
// (the work is kept in the settings folder), for the last two it can. The child's progress counts the answers
// of all four runs, in the save folder; the teacher is told once that the work kept elsewhere was moved
// there.
TEST_F(ProgramRun, WorkKeptElsewhereIsFoundAgainWhenTheSaveFolderComesBack) {
  const auto [name, walk] = demo::lumora::counting_tour();
  std::ofstream(dir_.path() / "walk.script") << walk;
  for (const auto& folder : {dir_.path(), paths_.data, paths_.config, paths_.tours})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  ASSERT_FALSE(std::filesystem::exists(paths_.data / "Data"));
  using std::filesystem::perms;
  const perms readOnly = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                         perms::others_read | perms::others_exec;
  const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto data = paths_.data / "Data";
  const std::string moved = "Players' work was kept in " + paths_.config.string() +
                            " while it could not be saved in " + data.string() + ".  It was moved into " +
                            data.string() + ", where the children find it again.";
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    std::filesystem::permissions(paths_.data, run < 2 ? readOnly : perms::all);
    const auto told = dir_.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + user + LUMORA_PROGRAM + Arguments() +
                                " --headless --script " + Quote(dir_.path() / "walk.script") + " 2> " +
                                Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    const std::string text = ReadAll(told);
    EXPECT_EQ(Occurrences(text, moved), run == 2 ? 1 : 0) << text;
    if (run < 2) {
      EXPECT_NE(text.find("Players' work is saved in " + paths_.config.string() + " instead."),
                std::string::npos)
          << text;
      const auto kept = ProgressFiles(paths_.config);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(Answers(kept[0]), (run + 1) * Answers(StatedProgress(walk)));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(paths_.config / "C.DAT"));
  EXPECT_FALSE(std::filesystem::exists(paths_.config / "roster.txt"));
  EXPECT_EQ(ReadAll(data / "roster.txt"), "1\nC,C.DAT,0\n");
  const auto files = ProgressFiles(data);
  ASSERT_EQ(files.size(), 1u) << "one child signed in";
  EXPECT_EQ(Answers(files[0]), 4 * Answers(StatedProgress(walk)));
}

// Work kept in the settings folder that cannot be taken away from there (the folder cannot be written) when
// the save folder comes back waits there, told so: added while it still stood there, it would be added again
// with the rounds kept after it. Once it can be taken away it is moved, and told so: C's file holds every
// round once.
TEST_F(ProgramRun, WorkThatCannotBeTakenFromTheSettingsFolderWaitsThereAndIsAddedOnce) {
  const auto [name, walk] = demo::lumora::counting_tour();
  std::ofstream(dir_.path() / "walk.script") << walk;
  for (const auto& folder : {dir_.path(), paths_.data, paths_.config, paths_.tours})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  using std::filesystem::perms;
  const perms readOnly = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                         perms::others_read | perms::others_exec;
  const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto data = paths_.data / "Data";
  // Run 1: no Data folder can be made; run 2: it can, but the settings folder cannot be written; runs 3 and
  // 4: both can.
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    std::filesystem::permissions(paths_.data, run == 0 ? readOnly : perms::all);
    std::filesystem::permissions(paths_.config, run == 1 ? readOnly : perms::all);
    const auto told = dir_.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + user + LUMORA_PROGRAM + Arguments() +
                                " --headless --script " + Quote(dir_.path() / "walk.script") + " 2> " +
                                Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    const std::string text = ReadAll(told);
    EXPECT_EQ(Occurrences(text, "It was moved into " + data.string()), run == 2 ? 1 : 0) << text;
    EXPECT_EQ(text.find("It is lost"), std::string::npos) << text;
    EXPECT_EQ(text.find("already holds other files"), std::string::npos) << text;
    if (run == 1) {
      EXPECT_NE(text.find("The answers kept in C.DAT were left there, because they could not be taken from " +
                          paths_.config.string() + ": the folder cannot be written"),
                std::string::npos)
          << text;
      EXPECT_TRUE(std::filesystem::exists(paths_.config / "C.DAT"));
      EXPECT_TRUE(std::filesystem::exists(paths_.config / "roster.txt"));
    }
    if (run >= 2) {
      EXPECT_FALSE(std::filesystem::exists(paths_.config / "C.DAT"));
      EXPECT_FALSE(std::filesystem::exists(paths_.config / "roster.txt"));
    }
  }
  EXPECT_EQ(ReadAll(data / "roster.txt"), "1\nC,C.DAT,0\n");
  const auto files = ProgressFiles(data);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(Answers(files[0]), 4 * Answers(StatedProgress(walk)));
}

// The save folder comes back on a full disc: the work kept in the settings folder stays there, and so do the
// rounds played meanwhile, none told lost; once the disc has room the work is moved, and C's file holds
// every round.
TEST_F(ProgramRun, WorkWhoseSaveFolderIsOnAFullDiscStaysWithItsChild) {
  const auto [name, walk] = demo::lumora::counting_tour();
  std::ofstream(dir_.path() / "walk.script") << walk;
  for (const auto& folder : {dir_.path(), paths_.data, paths_.config, paths_.tours})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  using std::filesystem::perms;
  const perms readOnly = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                         perms::others_read | perms::others_exec;
  const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto data = paths_.data / "Data";
  const auto play = [&] {
    const auto told = dir_.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + user + LUMORA_PROGRAM + Arguments() +
                                " --headless --script " + Quote(dir_.path() / "walk.script") + " 2> " +
                                Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    return ReadAll(told);
  };
  // Run 1 keeps the work in the settings folder.
  std::filesystem::permissions(paths_.data, readOnly);
  play();
  std::filesystem::permissions(paths_.data, perms::all);
  ASSERT_TRUE(std::filesystem::exists(paths_.config / "C.DAT"));
  std::filesystem::create_directories(data);
  // Runs 2 and 3, with the Data folder on a disc of its own, in a mount namespace of a process of its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
      ::_exit(77);
    {
      // Filled to its last byte.
      std::ofstream filler(data / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      while (filler.write(block.data(), block.size())) {
      }
    }
    {
      std::ofstream last(data / "filler2", std::ios::binary);
      while (last.put('f')) last.flush();
    }
    const std::string full = play();
    EXPECT_EQ(full.find("It is lost"), std::string::npos) << full;
    EXPECT_NE(full.find("the disc is full"), std::string::npos) << full;
    EXPECT_EQ(full.find("It was moved into"), std::string::npos) << full;
    EXPECT_FALSE(std::filesystem::exists(data / "C.DAT"));
    std::filesystem::remove(data / "filler");
    std::filesystem::remove(data / "filler2");
    const std::string room = play();
    EXPECT_EQ(Occurrences(room, "It was moved into"), 1) << room;
    EXPECT_EQ(room.find("It is lost"), std::string::npos) << room;
    EXPECT_FALSE(std::filesystem::exists(paths_.config / "C.DAT"));
    const auto files = ProgressFiles(data);
    EXPECT_EQ(files.size(), 1u);
    if (files.size() == 1) EXPECT_EQ(Answers(files[0]), 3 * Answers(StatedProgress(walk)));
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace and disc of its own can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the runs on the full disc (their failures are printed above)";
}

// A walk as child BEN plays it: the counting walk with the name typed.
std::string WalkOfBen(const std::string& walk) {
  std::istringstream lines(walk);
  std::string ben;
  for (std::string line; std::getline(lines, line);)
    ben += (line.starts_with("6000 ") ? std::string("6000 text \"ben\"") : line) + "\n";
  return ben;
}

// Two computers of a school room (their own settings folders, one class folder): another holds the class
// list through the whole of BEN's run at computer B, so his row cannot be written there; his next run, at
// computer C, goes on in the file of his first, and the list names it.
TEST_F(ProgramRun, AChildsRowPutOffByAHeldClassListFollowsHimToTheNextComputer) {
  const auto [name, walk] = demo::lumora::counting_tour();
  std::ofstream(dir_.path() / "walk.script") << WalkOfBen(walk);
  const auto data = paths_.data / "Data";
  std::filesystem::create_directories(data);
  plat::FileLockAttempt otherComputer = plat::lock_file((data / "class.lck").string());
  ASSERT_TRUE(otherComputer.held());
  for (const char* computer : {"B", "C"}) {
    SCOPED_TRACE(std::string("computer ") + computer);
    // C starts when the list is free again.
    if (computer[0] == 'C') otherComputer.lock.release();
    const auto told = dir_.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + InstanceScope() + " " +
                                LUMORA_PROGRAM + " --disc " + Quote(paths_.disc) + " --data " +
                                Quote(paths_.data) + " --config-dir " + Quote(dir_.path() / computer) +
                                " --headless --script " + Quote(dir_.path() / "walk.script") + " 2> " +
                                Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    const std::string text = ReadAll(told);
    if (computer[0] == 'B') {
      EXPECT_NE(text.find("BEN is added to it as soon as it is free"), std::string::npos) << text;
      EXPECT_EQ(text.find("next child signs in at this computer"), std::string::npos) << text;
    } else {
      EXPECT_EQ(Occurrences(text, "headless: message box"), 0) << text;
    }
  }
  EXPECT_EQ(ReadAll(data / "roster.txt"), "1\nBEN,BEN.DAT,0\n");
  const auto files = ProgressFiles(data);
  ASSERT_EQ(files.size(), 1u) << "BEN has one file";
  EXPECT_EQ(Answers(files[0]), 2 * Answers(StatedProgress(walk)));
  EXPECT_FALSE(std::filesystem::exists(data / "BEN.DAT.row")) << "the list holds the row now";
}

// An account whose home folder cannot be written (as some schools lock theirs), or that has no HOME: the
// program starts, plays the hub's walk to its end, and one box names the folder for saved work that cannot
// be made and says that work is not saved; none says to re-install.
TEST_F(ProgramRun, AHomeFolderThatCannotBeWrittenStillPlays) {
  const auto home = dir_.path() / "home";
  std::filesystem::create_directories(home);
  for (const auto& folder : {dir_.path(), paths_.tours})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  using std::filesystem::perms;
  std::filesystem::permissions(home, perms::owner_read | perms::owner_exec | perms::group_read |
                                         perms::group_exec | perms::others_read | perms::others_exec);
  const bool root = ::geteuid() == 0;
  const std::string user = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  struct Case {
    std::string name;
    std::string home;    // the environment's part
    std::string folder;  // the folder for saved work, named in the box
    std::string cause;
  };
  std::vector<Case> cases = {{"a home folder that cannot be written", "HOME=" + Quote(home),
                              home.string() + "/.local/share/lumora/Data",
                              "the folder " + home.string() + " cannot be written"}};
  // Without HOME the account's home folder is the account database's: another account's, so that the test
  // never writes in the home folder of whoever runs it.
  if (const passwd* nobody = root ? ::getpwuid(65534) : nullptr;
      nobody != nullptr && !std::filesystem::exists(nobody->pw_dir))
    cases.push_back({"no HOME", "-u HOME", std::string(nobody->pw_dir) + "/.local/share/lumora/Data",
                     "the folder " + std::filesystem::path(nobody->pw_dir).parent_path().string() +
                         " cannot be written"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto told = dir_.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME " +
                                c.home + " " + user + LUMORA_PROGRAM + " --disc " + Quote(paths_.disc) +
                                " --headless --script " + Quote(paths_.tours / "00-hub.script") + " 2> " +
                                Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    const std::string text = ReadAll(told);
    // One box for the save folder, one for the settings folder beside it (home/.config/lumora).
    const auto HomeOf = [](const std::string& data) {
      return std::filesystem::path(data).parent_path().parent_path().parent_path().parent_path().string();
    };
    EXPECT_EQ(Occurrences(text, "headless: message box"), 2) << text;
    EXPECT_NE(text.find("The settings folder " + HomeOf(c.folder) + "/.config/lumora cannot be made"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Unable to create the save folder " + c.folder + ": " + c.cause +
                        ".  Players' work is not saved until it can be made."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("re-install"), std::string::npos) << text;
  }
}

// A SaveDir naming a folder of this computer, as the system shows a USB stick, there or not yet made: the
// counting walk's progress is in that folder, and no box says it cannot be made.
TEST_F(ProgramRun, ASaveFolderNamedAsAFolderOfThisComputerKeepsTheWork) {
  for (const bool there : {true, false}) {
    SCOPED_TRACE(there ? "a folder that is there" : "a folder not made yet");
    datakit::TempDir run;
    demo::lumora::DemoPaths paths;
    std::string error;
    ASSERT_TRUE(demo::lumora::build_demo(run.path(), paths, error)) << error;
    const auto stick = run.path() / "media" / "teacher" / "STICK" / "Class2B";
    if (there) std::filesystem::create_directories(stick);
    std::ofstream(paths.config / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
    const auto told = run.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(LUMORA_PROGRAM) +
                                " --disc " + Quote(paths.disc) + " --data " + Quote(paths.data) +
                                " --config-dir " + Quote(paths.config) + " --headless --script " +
                                Quote(paths.tours / "02-counting.script") + " 2> " + Quote(told);
    EXPECT_EQ(RunShell(command), 0);
    const std::string text = ReadAll(told);
    EXPECT_EQ(text.find("Unable to"), std::string::npos) << text;
    std::ifstream walk(paths.tours / "02-counting.script");
    const auto files = ProgressFiles(stick);
    ASSERT_EQ(files.size(), 1u) << text;
    EXPECT_EQ(files[0], StatedProgress(std::string(std::istreambuf_iterator<char>(walk), {})));
    EXPECT_FALSE(std::filesystem::exists(paths.data / "Data" / "C.DAT"));
  }
}

TEST_F(ProgramRun, UnderSdlDummyDriversItStartsAndQuitsCleanly) {
  // The interrupt becomes a close request, which the title takes like a closed window. It is sent once the
  // title has written its preferences (its start-up is then done), however long a loaded machine takes to get
  // there. Leaks are checked, but for the block the desktop bus library SDL loads keeps to the end.
  const std::string preferences = Quote(paths_.config / "LUMORA.INI");
  const std::string command =
      std::string("DISPLAY=:99 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 ") +
      "LSAN_OPTIONS=suppressions=" + Quote(LSAN_SUPPRESSIONS) + " " + InstanceScope() + " " + LUMORA_PROGRAM +
      Arguments() + " & program=$!; tries=0; while [ ! -f " + preferences +
      " ] && [ $tries -lt 1200 ]; do sleep 0.1; tries=$((tries + 1)); done; sleep 1; kill -INT $program; " +
      "wait $program";
  EXPECT_EQ(RunShell(command), 0);
  EXPECT_TRUE(std::filesystem::exists(paths_.config / "LUMORA.INI"));
}

// With the class folder on a FAT stick mounted through FUSE (which keeps a file removed while open in its
// folder under a hidden name), runs that end leave no folder of their paint pages there.
TEST_F(ProgramRun, RunsWithTheClassFolderOnAFuseStickLeaveNoPageFolder) {
  testing_titles::FatStick stick;
  if (!stick.ok()) GTEST_SKIP() << stick.why_not();
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + InstanceScope() + " " +
                              LUMORA_PROGRAM + " --disc " + Quote(paths_.disc) + " --data " +
                              Quote(stick.folder()) + " --config-dir " + Quote(paths_.config) +
                              " --headless --until 2000";
  for (int run = 0; run < 3; ++run) ASSERT_EQ(RunShell(command), 0) << "run " << run;
  ASSERT_TRUE(std::filesystem::is_directory(stick.folder() / "Data"));
  for (const auto& entry : std::filesystem::directory_iterator(stick.folder() / "Data")) {
    const std::string name = entry.path().filename();
    EXPECT_FALSE(name.starts_with("PAGES-") || name.starts_with(".fuse_hidden")) << name;
  }
}

TEST_F(ProgramRun, WithoutItsScriptFileItEndsWithAFailure) {
  std::filesystem::remove(paths_.disc / "TAMSEL.MMS");
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + LUMORA_PROGRAM +
                              Arguments() + " --headless --until 1000";
  EXPECT_EQ(RunShell(command), 1);
}

// Without its disc the program says which folders of this computer it looked in, and names the --disc
// folder it was given.
TEST_F(ProgramRun, WithoutItsDiscItNamesTheFoldersItLookedIn) {
  const auto missing = dir_.path() / "no-such-disc";
  struct Case {
    const char* name;
    std::string disc;   // the --disc part of the command
    std::string named;  // what the message says of the disc
  };
  const Case cases[] = {
      {"no --disc folder", "", "(no disc labelled TSLTGD was found, and no --disc folder was given)"},
      {"a --disc folder that does not exist", " --disc " + Quote(missing),
       "nor a usable --disc folder: " + missing.string() + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto told = dir_.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(LUMORA_PROGRAM) + c.disc +
                                " --data " + Quote(paths_.data) + " --config-dir " + Quote(paths_.config) +
                                " --headless --until 1000 2> " + Quote(told);
    EXPECT_EQ(RunShell(command), 1);
    std::ifstream errors(told);
    const std::string text(std::istreambuf_iterator<char>(errors), {});
    EXPECT_NE(text.find("TAMSEL.MMS is in none of these folders:\n  " + paths_.data.string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_EQ(text.find("C:\\"), std::string::npos) << text;
  }
}

}  // namespace
