// Two ordinary accounts of the class's group share the class folder (2775, as the README says). The
// classmate puts something at a name the player's run uses for child C's work (a folder, a pipe, a socket, a
// file of its own the player may not read, by its mode or by its access list, or a link), before C signs in
// or between her sign-in and the end of her round. C plays a counting round: what the classmate put there
// stays as it was, her round is kept in the player's settings folder, and a box names the thing and whose it
// is. Once the classmate has taken it away, C's next run carries the kept round into her file, once.
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/progress/player_progress.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/title_run.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;

enum class Thing { kFolder, kPipe, kSocket, kClosedFile, kAclDenied, kLink };

// `body` as the classmate, in a process of its own, from the test (root) or from the player's part (which
// keeps root as its saved user id).
void AsClassmate(const std::function<void()>& body) {
  const uid_t was = ::geteuid();
  if (was != 0) ASSERT_EQ(::seteuid(0), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    // Failures told before the part began are the test's, not this part's.
    const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    body();
    ::_exit(::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > before
                ? 1
                : 0);
  }
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  if (was != 0) ASSERT_EQ(::seteuid(was), 0);
  EXPECT_TRUE(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the classmate's part failed";
}

// The classmate's `thing` at `path` (what stood there goes first); a link leads to `secret`, a private file
// of the player's.
void Plant(const fs::path& path, Thing thing, const fs::path& secret) {
  AsClassmate([&] {
    ::unlink(path.c_str());
    switch (thing) {
      case Thing::kFolder:
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        break;
      case Thing::kPipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
        break;
      case Thing::kSocket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        break;
      }
      case Thing::kClosedFile: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "mine\n", 5), 5);
        ::close(fd);
        break;
      }
      case Thing::kAclDenied: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0664);
        ASSERT_GE(fd, 0);
        ::close(fd);
        ASSERT_EQ(::fchmodat(AT_FDCWD, path.c_str(), 0664, 0), 0);
        const std::string command =
            "setfacl -m u:" + std::to_string(kPlayerUid) + ":--- '" + path.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << "setfacl (package acl) is needed";
        break;
      }
      case Thing::kLink:
        ASSERT_EQ(::symlink(secret.c_str(), path.c_str()), 0);
        break;
    }
  });
}

void TakeAway(const fs::path& path) {
  AsClassmate([&] {
    std::error_code error;
    fs::remove_all(path, error);
    EXPECT_FALSE(error) << error.message();
  });
}

// What the boxes call the thing.
std::string Called(Thing thing) {
  switch (thing) {
    case Thing::kFolder:
      return "a folder of another account's";
    case Thing::kPipe:
      return "a pipe (FIFO) of another account's";
    case Thing::kSocket:
      return "a socket of another account's";
    case Thing::kClosedFile:
    case Thing::kAclDenied:
      return "a file of another account's that this account may not read";
    case Thing::kLink:
      return "a link another account made";
  }
  return {};
}

const char* Label(Thing thing) {
  switch (thing) {
    case Thing::kFolder:
      return "a folder";
    case Thing::kPipe:
      return "a pipe";
    case Thing::kSocket:
      return "a socket";
    case Thing::kClosedFile:
      return "a 0000 file";
    case Thing::kAclDenied:
      return "a file whose access list denies the player";
    case Thing::kLink:
      return "a link";
  }
  return "";
}

// The counters of group 1 (counting) at level 0 in C's file: right, wrong, medals, solved.
std::array<std::int16_t, 4> CountingCell(const fs::path& file) {
  const std::string text = other_computer::ReadText(file);
  ProgressCounters counters{};
  EXPECT_EQ(ParseProgressText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, counters),
            ProgressReadResult::kComplete)
      << file << ":\n"
      << text;
  return counters[1][0];
}

// C signs in again and leaves from the hub, playing nothing.
std::string SignInAndLeave() {
  demo::lumora::TourScript tour("C signs in and leaves.");
  tour.line(500, demo::lumora::TourScript::click(320, 240));
  tour.line(1000, demo::lumora::TourScript::click(320, 240));
  tour.line(3000, demo::lumora::TourScript::click(320, 240));
  const auto [x, y] = demo::lumora::key_centre('C');
  tour.line(6000, demo::lumora::TourScript::click(x, y));
  tour.line(7800, "key return");
  tour.line(11000, demo::lumora::TourScript::click(320, 240), "the closing line");
  tour.leave_from_hub(14000);
  return tour.named("sign-in.script").second;
}

struct Case {
  std::string label;
  std::string name;  // in Data
  Thing thing;
  bool betweenRounds;             // put there after C signed in, before her round is saved
  const char* roster;             // the class list's text, when there is one
  const char* progress;           // C.DAT's text, when there is one
  std::vector<std::string> told;  // words a box of the first run says
};

// The room: the class folder shared with the class's group, the player's settings folder her own.
void SetUpRoom(TitleRun& run, const Case& c, const fs::path& secret) {
  const fs::path room = run.data.path();
  const fs::path data = room / "Data";
  fs::create_directories(data);
  if (c.roster != nullptr) std::ofstream(data / "roster.txt") << c.roster;
  if (c.progress != nullptr) std::ofstream(data / "C.DAT") << c.progress;
  for (const fs::path& path : {room, data}) {
    for (const auto& entry : fs::directory_iterator(path)) ::lchown(entry.path().c_str(), 0, kClassGid);
    ASSERT_EQ(::chown(path.c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02775), 0);
  }
  for (const auto& entry : fs::directory_iterator(data)) ::chmod(entry.path().c_str(), 0664);
  player_account::GiveToPlayer(run.settings.path());
  fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  // A private file of the player's, where the classmate's link leads.
  std::ofstream(secret) << "the player's own\n";
  ASSERT_EQ(::chown(secret.c_str(), kPlayerUid, kPlayerUid), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
}

void RunCase(const Case& c) {
  SCOPED_TRACE(c.label);
  const std::string tour = demo::lumora::counting_tour().second;
  TitleRun run;
  datakit::TempDir secrets;
  ASSERT_EQ(::chmod(secrets.path().c_str(), 0755), 0);
  const fs::path secret = secrets.path() / "notes";
  SetUpRoom(run, c, secret);
  const fs::path data = run.data.path() / "Data";
  const fs::path planted = data / c.name;
  if (!c.betweenRounds) Plant(planted, c.thing, secret);

  player_account::AsAccount(kPlayerUid, {kClassGid}, [&] {
    auto& app = run.Make(tour, 60000);
    // Signed in at 7.8 s; the round ends at 17 s and is saved as the activity is left.
    if (c.betweenRounds) app.checks = {{10000, [&] { Plant(planted, c.thing, secret); }}};
    EXPECT_EQ(run.Run(), 1);
    for (const std::string& words : c.told) {
      bool told = false;
      for (const auto& [box, answer] : run.platform->boxes())
        told = told || box.text.find(words) != std::string::npos;
      EXPECT_TRUE(told) << "no box says: " << words;
    }
    for (const auto& [box, answer] : run.platform->boxes())
      for (const char* untrue : {"lost", "no error", "the folder cannot be written",
                                 "removed it while it was being written", "is a file, not a folder"})
        EXPECT_EQ(box.text.find(untrue), std::string::npos) << box.text;
  });
  // What the classmate put there stays as it was.
  struct stat status {};
  ASSERT_EQ(::lstat(planted.c_str(), &status), 0) << planted << " was taken away";
  EXPECT_EQ(status.st_uid, kClassmateUid) << planted << " was replaced";
  if (c.thing == Thing::kLink) EXPECT_TRUE(S_ISLNK(status.st_mode));
  if (c.thing == Thing::kClosedFile) EXPECT_EQ(other_computer::ReadText(planted), "mine\n");

  EXPECT_EQ(other_computer::ReadText(secret), "the player's own\n");

  // Taken away: C's next sign-in finds the kept round carried into her file.
  TakeAway(planted);
  player_account::AsAccount(kPlayerUid, {kClassGid}, [&] {
    run.Make(SignInAndLeave(), 30000);
    EXPECT_EQ(run.Run(), 1);
    for (const auto& [box, answer] : run.platform->boxes())
      EXPECT_EQ(box.text.find("lost"), std::string::npos) << box.text;
  });
  // The round once: one right and one wrong answer, one problem solved.
  const std::array<std::int16_t, 4> round{1, 1, 0, 1};
  EXPECT_EQ(CountingCell(data / "C.DAT"), round);
  const std::string list = other_computer::ReadText(data / "roster.txt");
  EXPECT_NE(list.find("C,C.DAT,"), std::string::npos) << list;
  for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
    EXPECT_NE(entry.path().filename(), "C.DAT") << entry.path() << ": a kept round was not carried";
}

std::vector<Case> Cases(const std::string& name, std::initializer_list<Thing> things, bool betweenRounds,
                        const char* roster, const char* progress,
                        const std::function<std::vector<std::string>(Thing)>& told) {
  std::vector<Case> cases;
  for (const Thing thing : things)
    cases.push_back({std::string(Label(thing)) + " at " + name + (betweenRounds ? " between rounds" : ""),
                     name, thing, betweenRounds, roster, progress, told(thing)});
  return cases;
}

constexpr const char* kListed = "1\nC,C.DAT,0\n";
constexpr const char* kOther = "1\nD,D.DAT,0\n";

class ClassmatePlants : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
    RegisterNumberScenes();
  }
};

// Each kind of thing at each name the child's save uses: her file (before she signs in, and between her
// sign-in and her round's save), its lock, the class list and the class list's lock.
TEST_F(ClassmatePlants, AtEveryNameOfTheChildsSave) {
  std::vector<Case> cases;
  for (Case& c :
       Cases("C.DAT",
             {Thing::kFolder, Thing::kPipe, Thing::kSocket, Thing::kClosedFile, Thing::kAclDenied,
              Thing::kLink},
             false, kListed, nullptr, [](Thing thing) -> std::vector<std::string> {
               // A file of another account's at her file's name may be her own file she may not read.
               if (thing == Thing::kClosedFile || thing == Thing::kAclDenied)
                 return {
                     "Data/C.DAT cannot be read: it is another account's file, which this account may not "
                     "read",
                     "answers are kept in"};
               if (thing == Thing::kLink)
                 return {"Data/C.DAT: a link another account made stands in its way", "answers are kept in"};
               return {"Data/C.DAT: " + Called(thing) + " stands in its place", "answers are kept in"};
             }))
    cases.push_back(std::move(c));

  for (Case& c :
       Cases("C.DAT",
             {Thing::kFolder, Thing::kPipe, Thing::kSocket, Thing::kClosedFile, Thing::kAclDenied,
              Thing::kLink},
             true, kListed, "", [](Thing thing) -> std::vector<std::string> {
               if (thing == Thing::kLink)
                 return {"Data/C.DAT: a link another account made stands in its way", "answers are kept in"};
               return {"Data/C.DAT: " + Called(thing) + " stands in its place", "answers are kept in"};
             }))
    cases.push_back(std::move(c));

  for (Case& c : Cases(
           "C.DAT.lck", {Thing::kFolder, Thing::kPipe, Thing::kSocket, Thing::kClosedFile, Thing::kAclDenied},
           false, kListed, "", [](Thing thing) -> std::vector<std::string> {
             std::string what = Called(thing);
             what = what.substr(0, what.find(" that "));
             if (thing == Thing::kClosedFile || thing == Thing::kAclDenied)
               what += " that this account may not open";
             return {"C.DAT.lck cannot be used: " + what + " stands in its place", "answers are kept in"};
           }))
    cases.push_back(std::move(c));

  for (Case& c :
       Cases("roster.txt",
             {Thing::kFolder, Thing::kPipe, Thing::kSocket, Thing::kClosedFile, Thing::kAclDenied,
              Thing::kLink},
             false, nullptr, nullptr, [](Thing thing) -> std::vector<std::string> {
               std::string why = Called(thing) + " stands in its place";
               if (thing == Thing::kClosedFile || thing == Thing::kAclDenied)
                 why = "it is another account's file, which this account may not read";
               if (thing == Thing::kLink) why = "a link another account made is not followed";
               return {"The class list", "Data/roster.txt cannot be read: " + why, "C's answers are kept in"};
             }))
    cases.push_back(std::move(c));

  for (Case& c :
       Cases("class.lck", {Thing::kFolder, Thing::kPipe, Thing::kClosedFile}, false, kOther, nullptr,
             [](Thing thing) -> std::vector<std::string> {
               std::string what = Called(thing);
               what = what.substr(0, what.find(" that "));
               if (thing == Thing::kClosedFile) what += " that this account may not open";
               return {"class.lck cannot be used: " + what + " stands in its place", "C is added to it"};
             }))
    cases.push_back(std::move(c));
  for (const Case& c : cases) RunCase(c);
}

// The class folder the settings name holds its own name (.class-id), by which another class's stick at its
// path is told from it. The classmate puts something else there after C signed in: it names no other class,
// so C's round is saved in the folder all the same, and a box names what stands there.
TEST_F(ClassmatePlants, AtTheClassFoldersName) {
  for (const Thing thing : {Thing::kFolder, Thing::kPipe, Thing::kClosedFile, Thing::kLink}) {
    SCOPED_TRACE(Label(thing));
    TitleRun run;
    datakit::TempDir secrets;
    ASSERT_EQ(::chmod(secrets.path().c_str(), 0755), 0);
    const fs::path secret = secrets.path() / "notes";
    const fs::path folder = run.data.path() / "Class2B";
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << kListed;
    std::ofstream(folder / "C.DAT") << "";
    std::ofstream(run.settings.path() / "LUMORA.INI")
        << "[Preferences]\r\nSaveDir=" << folder.string() << "\r\n";
    Case c{"", "Class2B", thing, true, nullptr, nullptr, {}};
    SetUpRoom(run, c, secret);
    for (const auto& entry : fs::directory_iterator(folder)) {
      ::lchown(entry.path().c_str(), 0, kClassGid);
      ::chmod(entry.path().c_str(), 0664);
    }
    ASSERT_EQ(::chown(folder.c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
    const fs::path name = folder / ".class-id";
    // A link is named as every thing of another account's at a name of the run's.
    const std::string standing =
        "Class2B/.class-id: " +
        (thing == Thing::kLink ? std::string("a link of another account's") : Called(thing)) +
        " stands in its place";
    player_account::AsAccount(kPlayerUid, {kClassGid}, [&] {
      auto& app = run.Make(demo::lumora::counting_tour().second, 60000);
      app.checks = {{10000, [&] {
                       ASSERT_TRUE(fs::exists(name)) << "the run gave the folder no name";
                       Plant(name, thing, secret);
                     }}};
      EXPECT_EQ(run.Run(), 1);
      bool told = false;
      for (const auto& [box, answer] : run.platform->boxes()) {
        told = told || box.text.find(standing) != std::string::npos;
        EXPECT_EQ(box.text.find("another class's folder"), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find("lost"), std::string::npos) << box.text;
      }
      EXPECT_TRUE(told) << "no box names what stands at .class-id";
    });
    struct stat status {};
    ASSERT_EQ(::lstat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kClassmateUid) << "what the classmate put there was replaced";
    const std::array<std::int16_t, 4> round{1, 1, 0, 1};
    EXPECT_EQ(CountingCell(folder / "C.DAT"), round) << "the round is not in her file";
  }
}

}  // namespace
