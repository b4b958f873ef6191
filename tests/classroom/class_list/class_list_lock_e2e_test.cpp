// Computers sharing one save folder sign children in at once: each sign-in reads, changes and writes the
// class list while it holds the folder's lock, so that no computer's new child is written over; a computer
// that cannot get the lock says so and adds its child at its next sign-in.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "platform/files/file_lock.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;
using namespace demo::lumora;

using title_script::kSkipSplash;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A run of its own (its own settings folder) on the program folder `shared`, in a process of its own: it
// types `name`, then at the moment OK is pressed says so through `ready` and waits until a byte comes through
// `go`. Answers the process.
pid_t StartComputer(const std::filesystem::path& shared, const std::string& name, int ready, int go) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  int result = 1;
  {
    TitleRun run;
    run.programFolder = shared;
    auto& app = run.Make(kSkipSplash + "6000 text \"" + name + "\"\n6300 key return\n", 9000);
    app.checks = {{6300, [ready, go] {
                     char byte = 1;
                     while (::write(ready, &byte, 1) < 0) {
                     }
                     while (::read(go, &byte, 1) < 0) {
                     }
                   }}};
    if (run.Run() == 1 && !::testing::Test::HasFailure()) result = 0;
  }
  ::_exit(result);
}

// Eight pairs of computers, each pair let go together where its children press OK, each adding a new child
// to a list holding ZOE: every list keeps all three.
TEST(SharedClassFolder, TwoComputersSigningInAtOnceKeepBothChildren) {
  // The demo disc is written once, here, for every run to copy.
  { const TitleRun disc; }
  for (int pair = 0; pair < 8; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair + 1));
    datakit::TempDir shared;
    const auto data = shared.path() / "Data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "roster.txt") << "1\nZOE,ZOE.DAT,0\n";
    std::ofstream(data / "ZOE.DAT") << "";
    std::array<int, 2> ready{};
    std::array<int, 2> go{};
    ASSERT_EQ(::pipe(ready.data()), 0);
    ASSERT_EQ(::pipe(go.data()), 0);
    const pid_t anna = StartComputer(shared.path(), "anna", ready[1], go[0]);
    const pid_t ben = StartComputer(shared.path(), "ben", ready[1], go[0]);
    // Both wait where OK is pressed; then both go at once.
    char bytes[2] = {0, 0};
    for (int waiting = 2; waiting > 0;) {
      const ssize_t got = ::read(ready[0], bytes, static_cast<std::size_t>(waiting));
      if (got <= 0) break;
      waiting -= static_cast<int>(got);
    }
    EXPECT_EQ(::write(go[1], bytes, 2), 2);
    int status = 0;
    EXPECT_EQ(::waitpid(anna, &status, 0), anna);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(::waitpid(ben, &status, 0), ben);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int end : {ready[0], ready[1], go[0], go[1]}) ::close(end);
    const std::string list = ReadText(data / "roster.txt");
    for (const char* row : {"ZOE,ZOE.DAT,0\n", "ANNA,ANNA.DAT,0\n", "BEN,BEN.DAT,0\n"})
      EXPECT_NE(list.find(row), std::string::npos) << list;
    EXPECT_EQ(list.substr(0, 2), "3\n") << list;
  }
}

// Another computer holds the folder's lock through a sign-in: the teacher is told, the list is not written,
// and the child is added at the next sign-in, with the child who signs in then.
TEST(SharedClassFolder, ASignInThatCannotGetTheLockIsToldAndMadeAtTheNextSignIn) {
  TitleRun run;
  const auto data = run.data.path() / "Data";
  run.WriteData("Data/roster.txt", "1\nZOE,ZOE.DAT,0\n");
  run.WriteData("Data/ZOE.DAT", "");
  constexpr int kSignInDoorX = door_x(21) + 10, kSignInDoorY = door_y(21) + 10;
  const std::string script = kSkipSplash + "6000 text \"ab\"\n6300 key return\n" +
                             Click(9000, kSignInDoorX, kSignInDoorY) +
                             "12000 text \"cd\"\n12300 key return\n";
  auto& app = run.Make(script, 16000);
  plat::FileLockAttempt other;
  std::string listWhileHeld;
  app.checks = {{5500,
                 [&] {
                   other = plat::lock_file((data / SignInScene::kClassLockFile).string());
                   ASSERT_TRUE(other.held());
                 }},
                {8500, [&] {
                   EXPECT_TRUE(TheSignInScene->SignedIn());
                   listWhileHeld = ReadText(data / "roster.txt");
                   other.lock.release();
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(listWhileHeld, "1\nZOE,ZOE.DAT,0\n") << "nothing is written over";
  EXPECT_TRUE(run.DataHas("Data/AB.DAT")) << "the child played on";
  EXPECT_EQ(ReadText(data / "roster.txt"), "3\nZOE,ZOE.DAT,0\nAB,AB.DAT,0\nCD,CD.DAT,0\n");
  ASSERT_EQ(run.platform->boxes().size(), 1u);
  EXPECT_EQ(
      run.platform->boxes()[0].first.text,
      "Unable to save the class list in " + data.string() +
          "/roster.txt: another computer sharing the folder kept it in use.  It was left as it is for now; "
          "AB "
          "is added to it as soon as it is free: this is tried again when an activity ends, when the program "
          "ends, and when a child signs in here or at another computer sharing the folder.");
}

// Another computer holds the class list through a child's sign-in and lets it go while the child plays: the
// child's row is written when an activity ends, or else when the program ends, and waits no more.
TEST(SharedClassFolder, ARowPutOffIsWrittenWhenAnActivityEndsOrTheProgramEnds) {
  struct Case {
    const char* name;
    bool activityEnds;  // an activity ends once the list is free
  };
  for (const Case c : {Case{"an activity ends", true}, Case{"the program ends", false}}) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    const auto data = run.data.path() / "Data";
    run.WriteData("Data/roster.txt", "1\nZOE,ZOE.DAT,0\n");
    auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 12000);
    plat::FileLockAttempt other;
    std::string listAfterActivity;
    app.checks = {{5500,
                   [&] {
                     other = plat::lock_file((data / SignInScene::kClassLockFile).string());
                     ASSERT_TRUE(other.held());
                   }},
                  {8500, [&] {
                     EXPECT_TRUE(TheSignInScene->SignedIn());
                     EXPECT_TRUE(run.DataHas("Data/AB.DAT.row")) << "kept for every computer meanwhile";
                     other.lock.release();
                     if (!c.activityEnds) return;
                     SaveCurrentProgress();  // as every activity does as it ends
                     listAfterActivity = ReadText(data / "roster.txt");
                   }}};
    EXPECT_EQ(run.Run(), 1);
    if (c.activityEnds) EXPECT_EQ(listAfterActivity, "2\nZOE,ZOE.DAT,0\nAB,AB.DAT,0\n");
    EXPECT_EQ(ReadText(data / "roster.txt"), "2\nZOE,ZOE.DAT,0\nAB,AB.DAT,0\n");
    EXPECT_FALSE(run.DataHas("Data/AB.DAT.row"));
  }
}

// A list that needs putting right (a level out of range in the program's own list) is written only by a
// sign-in, which tells what it put right: a row put off while another computer held it is not promised for
// when it is free, but for the next sign-in, and waits for it in the folder although the list was free before
// the run ended.
TEST(SharedClassFolder, ARowPutOffFromAListThatNeedsPuttingRightIsPromisedToTheNextSignIn) {
  TitleRun run;
  const auto data = run.data.path() / "Data";
  run.WriteData("Data/roster.txt", "1\nZOE,ZOE.DAT,7\n");
  auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 12000);
  plat::FileLockAttempt other;
  app.checks = {{5500,
                 [&] {
                   other = plat::lock_file((data / SignInScene::kClassLockFile).string());
                   ASSERT_TRUE(other.held());
                 }},
                {8500, [&] {
                   EXPECT_TRUE(TheSignInScene->SignedIn());
                   other.lock.release();
                   SaveCurrentProgress();  // as every activity does as it ends
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ReadText(data / "roster.txt"), "1\nZOE,ZOE.DAT,7\n");
  EXPECT_TRUE(run.DataHas("Data/AB.DAT.row"));
  ASSERT_EQ(run.platform->boxes().size(), 1u);
  EXPECT_EQ(
      run.platform->boxes()[0].first.text,
      "Unable to save the class list in " + data.string() +
          "/roster.txt: another computer sharing the folder kept it in use.  It was left as it is for now; "
          "AB is added to it, with what the list needs put right, when a child signs in here or at another "
          "computer sharing the folder.");
}

}  // namespace
