// Two ordinary accounts of the class's group share the class folder (2775, as the README says). The
// classmate plants links, a hard link or a leftover at the names the player's run writes in the class folder,
// each leading to a file of the player's (a stand-in for ~/.profile, 0644). The player's child C plays a
// counting round: the player's file stays as it was (content, mode, group, still closed to the classmate's
// writes), nothing is made in the player's folder, the planted links stay, the round or row is kept and a box
// names the link in the way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "classroom/numbers/number_scenes.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/title_run.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;
using player_account::AsAccount;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;

// Compared byte for byte with the file after the run, so even one appended line, or a truncation
// through a link, fails the case.
constexpr std::string_view kProfile = "# the player's own start-up file\nPATH=$HOME/bin:$PATH\n";

// The names directly inside the folder, without descending. A set makes two listings comparable
// whatever order the directory yields them in.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Each case goes through the same order: root lays out the folders, the classmate plants, the
// player's file is recorded, the player runs the tour, and the record is compared. A failed ASSERT
// in the loop body itself ends the whole test, so later cases are not tried; inside an AsAccount
// lambda it leaves only that lambda.
TEST(ClassmateLinks, NothingTheClassmatePlantsChangesThePlayersFilesAndTheWorkIsKept) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  const std::string tour = demo::lumora::counting_tour().second;
  enum class Plant { kLink, kHardLink, kLeftover };
  const struct {
    // Shown by SCOPED_TRACE with every failure of the case.
    const char* label;
    // An empty text means no roster.txt is made at all, which leaves that name free for a plant.
    const char* roster;
    // A null pointer leaves C.DAT absent, while an empty text still creates the file with nothing
    // in it. A case that plants a link at C.DAT needs the null, since symlink fails on a name
    // already taken.
    const char* progress;  // C.DAT's text, when C's file is there
    std::vector<std::pair<std::string, Plant>> planted;
    // Each entry must occur in some box, though not all in the same one. An empty list is
    // stricter: then no box may appear at all.
    std::vector<std::string> told;  // words a box says
  } cases[] = {
      {"a link at class.lck",
       "1\nD,D.DAT,0\n",
       nullptr,
       {{"class.lck", Plant::kLink}},
       {"class.lck cannot be used: a link of another account's stands in its place", "C is added to it"}},
      {"links at class.lck and C.DAT.row",
       "1\nD,D.DAT,0\n",
       nullptr,
       {{"class.lck", Plant::kLink}, {"C.DAT.row", Plant::kLink}},
       {"class.lck cannot be used: a link of another account's stands in its place", "C is added to it"}},
      {"a link at C.DAT.lck",
       "1\nC,C.DAT,0\n",
       "",
       {{"C.DAT.lck", Plant::kLink}},
       {"C.DAT.lck cannot be used: a link of another account's stands in its place", "answers are kept in"}},
      {"a leftover beside a link at C.DAT.lck",
       "1\nC,C.DAT,0\n",
       "",
       {{"C.DAT.lck", Plant::kLink}, {".C.DAT.tmp-AAAAAA", Plant::kLeftover}},
       {"C.DAT.lck cannot be used: a link of another account's stands in its place", "answers are kept in"}},
      {"a link at roster.txt",
       "",
       nullptr,
       {{"roster.txt", Plant::kLink}},
       {"roster.txt", "a link another account made"}},
      {"a link at C.DAT",
       "1\nC,C.DAT,0\n",
       nullptr,
       {{"C.DAT", Plant::kLink}},
       {"Data/C.DAT: a link another account made stands in its way", "answers are kept in"}},
      {"a link at C.DAT.bak beside a damaged C.DAT",
       "1\nC,C.DAT,0\n",
       "not a progress file\n",
       {{"C.DAT.bak", Plant::kLink}},
       {"C.DAT.bak: a link another account made stands in its way", "answers are kept in"}},
      {"a hard link at C.DAT.lck", "1\nC,C.DAT,0\n", "", {{"C.DAT.lck", Plant::kHardLink}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TitleRun run;
    const fs::path room = run.data.path();
    const fs::path data = room / "Data";
    fs::create_directories(data);
    if (*c.roster != '\0') std::ofstream(data / "roster.txt") << c.roster;
    if (c.progress != nullptr) std::ofstream(data / "C.DAT") << c.progress;
    datakit::TempDir homes;
    const fs::path home = homes.path() / "player";
    fs::create_directories(home);
    const fs::path profile = home / ".profile";
    std::ofstream(profile) << kProfile;
    for (const fs::path& path : {home, profile}) ASSERT_EQ(::chown(path.c_str(), kPlayerUid, kPlayerUid), 0);
    // Other accounts must be able to walk down to .profile. Otherwise the classmate's open at the
    // end would fail because of the path and prove nothing about the file's own mode.
    ASSERT_EQ(::chmod(homes.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(profile.c_str(), 0644), 0);
    // The setgid bit in 02775 gives whatever is later made in these folders the class group,
    // whichever account makes it.
    for (const fs::path& path : {room, data}) {
      for (const auto& entry : fs::directory_iterator(path)) ::lchown(entry.path().c_str(), 0, kClassGid);
      ASSERT_EQ(::chown(path.c_str(), 0, kClassGid), 0);
      ASSERT_EQ(::chmod(path.c_str(), 02775), 0);
    }
    // This has to come before anything is planted: chmod follows symbolic links, and a hard link
    // shares its inode, so either would turn the player's 0644 file into 0664 during the setup.
    for (const auto& entry : fs::directory_iterator(data)) ::chmod(entry.path().c_str(), 0664);
    player_account::GiveToPlayer(run.settings.path());
    fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    // A hard link to a file of the player's the system lets only root make here.
    for (const auto& [name, plant] : c.planted)
      if (plant == Plant::kHardLink) ASSERT_EQ(::link(profile.c_str(), (data / name).c_str()), 0);
    // Planted under the classmate's own account, so that the links and the leftover belong to her
    // and not to root or the player.
    AsAccount(kClassmateUid, {kClassGid}, [&] {
      for (const auto& [name, plant] : c.planted) {
        if (plant == Plant::kLink) ASSERT_EQ(::symlink(profile.c_str(), (data / name).c_str()), 0);
        if (plant == Plant::kLeftover) std::ofstream(data / name) << "the classmate's\n";
      }
    });
    // Recorded once all plants are in place, so a later difference can only come from the run.
    struct stat before {};
    ASSERT_EQ(::stat(profile.c_str(), &before), 0);
    const std::set<std::string> homeBefore = NamesIn(home);

    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make(tour, 60000);
      EXPECT_EQ(run.Run(), 1);
      // The words are searched for in all boxes of the run, and a miss is reported per entry, so
      // one missing message does not hide another.
      for (const std::string& words : c.told) {
        bool told = false;
        for (const auto& [box, answer] : run.platform->boxes())
          told = told || box.text.find(words) != std::string::npos;
        EXPECT_TRUE(told) << "no box says: " << words;
      }
      for (const auto& [box, answer] : run.platform->boxes()) {
        EXPECT_EQ(box.text.find("lost"), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find("the folder cannot be written"), std::string::npos) << box.text;
        // Reached for the hard link case, which must pass without a word to the player.
        if (c.told.empty()) ADD_FAILURE() << "unexpected box: " << box.text;
      }
    });

    struct stat after {};
    ASSERT_EQ(::stat(profile.c_str(), &after), 0);
    EXPECT_EQ(other_computer::ReadText(profile), kProfile);
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100644 becomes 0644. A chmod made through a planted hard link would show here too, as both
    // names share one inode.
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_uid, kPlayerUid);
    EXPECT_EQ(NamesIn(home), homeBefore) << "something was made in the player's folder";
    AsAccount(kClassmateUid, {kClassGid}, [&] {
      // Opened without O_TRUNC or O_CREAT, so the probe leaves the content alone even if it
      // succeeds. With owner and group both the player's, the classmate gets only the read bit of
      // 0644.
      EXPECT_LT(::open(profile.c_str(), O_WRONLY | O_NONBLOCK), 0) << "the classmate can write it";
    });
    for (const auto& [name, plant] : c.planted) {
      struct stat status {};
      // lstat looks at the planted name itself; stat would follow a link to .profile and could not
      // tell it from a regular file put in its place. For the hard link and the leftover only
      // their presence is checked.
      EXPECT_EQ(::lstat((data / name).c_str(), &status), 0) << name << " stays";
      if (plant == Plant::kLink) EXPECT_TRUE(S_ISLNK(status.st_mode)) << name << " stays a link";
    }
  }
}

}  // namespace
