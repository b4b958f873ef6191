// Where MIA's round goes as her class folder (a stick, a shared folder) fills up, is pulled and put back at
// another path, is copied for another class, or has another account's folder put in its place: one table of
// folder events, each followed by a run where she signs in (and plays a round or not), then where her rounds
// are and what the boxes told.
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/progress/player_progress.h"
#include "platform/files/files.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace fs = std::filesystem;

// The room: the paths a class folder stands at, where class A's folder is now, and another folder to look
// into (another class's copy, another account's folder) that must hold nothing of her rounds.
struct Room {
  TitleRun& run;
  fs::path first, second, pulled;
  fs::path hers;            // where class A's folder is now
  fs::path other;           // a folder that is not hers; empty for none
  int otherRounds = 0;      // the rounds her file there held when it was put there
  bool otherNamed = false;  // it holds a class folder's name of its own
  std::vector<fs::path> mounts;

  void SaveDir(const fs::path& folder) const {
    std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << folder.string() << "\n";
  }
};

// A small disc (tmpfs of `size`) at `at`; the reason it cannot be, or empty.
std::string MountSmallDisc(Room& room, const fs::path& at, const char* size) {
  if (::geteuid() != 0) return "needs root to mount a small disc";
  fs::create_directories(at);
  if (::mount("tmpfs", at.c_str(), "tmpfs", 0, (std::string("size=") + size + ",mode=0777").c_str()) != 0)
    return std::string("tmpfs cannot be mounted here: ") + std::strerror(errno);
  room.mounts.push_back(at);
  return {};
}

// Fills the disc holding `folder` to its last byte.
void Fill(const fs::path& folder) {
  std::ofstream filler(folder / "filler.bin", std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), block.size())) {
  }
  filler.close();
  std::ofstream(folder / "filler2.bin", std::ios::binary) << "x";  // the last page's bytes too
}

// The rounds (group 1, level 0, played) a progress file holds; 0 for none.
int Rounds(const fs::path& file) {
  const std::string text = other_computer::ReadText(file);
  ProgressCounters counters{};
  if (text.empty() || ParseProgressText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                        counters) != ProgressReadResult::kComplete)
    return 0;
  return counters[1][0][3];
}

// The rounds kept for her anywhere in the settings folder.
int KeptRounds(const fs::path& settings) {
  int rounds = 0;
  for (const auto& entry : fs::recursive_directory_iterator(settings))
    if (entry.path().filename() == "MIA.DAT" || entry.path().filename() == "MIA.DAT.carrying")
      rounds += Rounds(entry.path());
  return rounds;
}

const std::string kSignIn = title_script::kSkipSplash + "6000 text \"mia\"\n6300 key return\n";

struct Step {
  const char* events;                     // what happened to the folders before the run
  std::function<void(Room&)> happen;      // done as root, before the run
  bool plays = true;                      // she plays a round once signed in
  int inHerFile = 0, kept = 0;            // her rounds in her class folder's file, and kept for it
  std::vector<std::string> told, untold;  // in the run's boxes, and never in them
  bool syncFails = false;                 // every folder sync of the run fails
};

struct Case {
  const char* name;
  bool asPlayer = false;  // runs as an ordinary account, another account's folder in the room
  std::function<std::string(Room&)> setUp;  // the reason it cannot be set up, or empty
  std::vector<Step> runs;
};

// One run: MIA signs in, plays a round when `plays`, and the program ends; the checks of `step`.
void RunOnce(Room& room, const Step& step) {
  SCOPED_TRACE(step.events);
  auto& app = room.run.Make(kSignIn, 9500);
  app.checks = {{8000, [&] {
                   if (step.syncFails) plat::set_folder_sync_for_tests([](int) { return EIO; });
                   ASSERT_NE(CurrentProgress, nullptr);
                   ASSERT_STREQ(CurrentProgress->FileName(), "MIA.DAT") << "MIA signed in";
                   if (!step.plays) return;
                   CurrentProgress->AddRight(1, 0);
                   CurrentProgress->AddPlayed(1, 0);
                   SaveCurrentProgress();
                 }}};
  EXPECT_EQ(room.run.Run(), 1);
  plat::set_folder_sync_for_tests(nullptr);
  std::string boxes;
  std::set<std::string> keptFolders;
  for (const auto& [box, answer] : room.run.platform->boxes()) {
    boxes += box.text + "\n---\n";
    for (std::size_t at = box.text.find("Kept-"); at != std::string::npos;
         at = box.text.find("Kept-", at + 1))
      keptFolders.insert(box.text.substr(at, box.text.find_first_of(" /.,:", at) - at));
  }
  EXPECT_EQ(Rounds(room.hers / "MIA.DAT"), step.inHerFile) << boxes;
  EXPECT_EQ(KeptRounds(room.run.settings.path()), step.kept) << boxes;
  for (const std::string& text : step.told)
    EXPECT_NE(boxes.find(text), std::string::npos) << text << "\n" << boxes;
  for (const std::string& text : step.untold)
    EXPECT_EQ(boxes.find(text), std::string::npos) << text << "\n" << boxes;
  EXPECT_LE(keptFolders.size(), 1u) << "one kept folder named in a run\n" << boxes;
  if (!room.other.empty()) {
    if (!room.otherNamed) EXPECT_FALSE(fs::exists(room.other / ".class-id")) << "no class made there";
    EXPECT_LE(Rounds(room.other / "MIA.DAT"), room.otherRounds + (step.plays ? 1 : 0))
        << "none of her kept rounds there";
  }
}

// Class A's stick at `room.first`, listing MIA; her first round played there.
Step FirstRound() {
  return {"class A's folder, MIA listed",
          [](Room& room) {
            fs::create_directories(room.first);
            std::ofstream(room.first / "roster.txt") << "1\nMIA,MIA.DAT,0\n";
            room.SaveDir(room.first);
          },
          true, 1, 0};
}

void Pull(Room& room) {
  fs::rename(room.first, room.pulled);
  room.hers = room.pulled;
}

// Class B's copy of class A's stick at its path while class A's is out (with a class name of its own, or
// class A's copied with it; MIA's file not copied, so she is a new child there), then class A's stick back.
std::vector<Step> CopiedStick(bool itsOwnClassName) {
  return {FirstRound(),
          {"the stick pulled out", Pull, true, 1, 1},
          {itsOwnClassName ? "class B's copy at the stick's path"
                           : "class B's copy, class A's name in it, at the stick's path",
           [itsOwnClassName](Room& room) {
             fs::copy(room.pulled, room.first, fs::copy_options::recursive);
             fs::remove(room.first / "MIA.DAT");
             std::ofstream(room.first / "roster.txt") << "1\nZOE,ZOE.DAT,0\n";
             if (itsOwnClassName) std::ofstream(room.first / ".class-id") << "b0b0b0b0b0b0b0b0\n";
             room.other = room.first;
             room.otherRounds = 0;
             room.otherNamed = true;
           },
           true, 1, 1},
          {"class A's stick back",
           [](Room& room) {
             fs::rename(room.first, room.second);
             room.other = room.second;
             room.otherRounds = 1;  // her round played on B's copy
             fs::rename(room.pulled, room.first);
             room.hers = room.first;
           },
           false, 2, 0}};
}

TEST(KeptRoundPlaces, HerRoundIsKeptForHerClassFolderAndReachesItWhereverItIsFound) {
  const std::vector<Case> cases = {
      {"a full class folder keeps her round, carried once there is room",
       false,
       [](Room& room) { return MountSmallDisc(room, room.first, "256k"); },
       {FirstRound(),
        {"the stick is full",
         [](Room& room) { Fill(room.first); },
         true,
         1,
         1,
         {"MIA's answers are kept in"},
         {"lost"}},
        {"room on the stick again", [](Room& room) { fs::remove(room.first / "filler.bin"); }, false, 2, 0}}},
      {"a full class folder and a full settings folder: the box says neither could take it",
       false,
       [](Room& room) {
         if (std::string why = MountSmallDisc(room, room.first, "256k"); !why.empty()) return why;
         return MountSmallDisc(room, room.run.settings.path(), "256k");
       },
       {FirstRound(),
        {"both discs full",
         [](Room& room) {
           Fill(room.first);
           Fill(room.run.settings.path());
         },
         true,
         1,
         0,
         {"nor kept in", "the disc is full"}}}},
      {"the stick put back at another path: her kept round is carried there",
       false,
       nullptr,
       {FirstRound(),
        {"the stick pulled out", Pull, true, 1, 1, {"MIA's answers are kept in"}},
        {"the stick at another path, SaveDir naming it",
         [](Room& room) {
           fs::create_directories(room.second.parent_path());
           fs::rename(room.pulled, room.second);
           room.hers = room.second;
           room.SaveDir(room.second);
         },
         false,
         2,
         0,
         {"It was moved into"}}}},
      {"class B's copy of the stick: her round kept for class A stays kept for class A", false, nullptr,
       CopiedStick(true)},
      {"class B's copy holding class A's own name: her round kept for her file stays out of the file made "
       "there",
       false, nullptr, CopiedStick(false)},
      {"another account's folder at the class folder's name is not it",
       true,
       nullptr,
       {FirstRound(),
        {"the classmate's folder, a class list in it, swapped in",
         [](Room& room) {
           fs::rename(room.first, room.pulled);
           room.hers = room.pulled;
           fs::create_directory(room.first);
           std::ofstream(room.first / "roster.txt") << "1\nMIA,MIA.DAT,0\n";
           for (const fs::path& path : {room.first, room.first / "roster.txt"})
             ::chown(path.c_str(), player_account::kClassmateUid, player_account::kClassGid);
           ::chmod(room.first.c_str(), 02777);
           room.other = room.first;
         },
         true,
         1,
         1,
         {"a folder of the account number " + std::to_string(player_account::kClassmateUid)}},
        {"swapped back",
         [](Room& room) {
           fs::rename(room.first, room.second);
           room.other = room.second;
           fs::rename(room.pulled, room.first);
           room.hers = room.first;
         },
         false, 2, 0}}},
      {"a folder sync failing after her round is in her file says nothing is lost",
       false,
       nullptr,
       {FirstRound(), {"every folder sync fails", nullptr, true, 2, 0, {}, {"lost"}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asPlayer && !player_account::CanPlay()) {
      std::printf("skipped: %s: needs root to act as the class's accounts\n", c.name);
      continue;
    }
    TitleRun run;
    Room room{run,
              run.data.path() / "media" / "STICK",
              run.data.path() / "media2" / "STICK1",
              run.data.path() / "pulled",
              {},
              {},
              0,
              {}};
    room.hers = room.first;
    fs::create_directories(room.first.parent_path());
    fs::create_directories(room.second.parent_path());
    std::string why = c.setUp ? c.setUp(room) : std::string();
    if (why.empty()) {
      if (c.asPlayer) {
        ::chown(run.data.path().c_str(), 0, player_account::kClassGid);
        ::chmod(run.data.path().c_str(), 02775);
        for (const fs::path& folder : {room.first.parent_path(), run.data.path() / "media2"}) {
          fs::create_directories(folder);
          ::chown(folder.c_str(), 0, player_account::kClassGid);
          ::chmod(folder.c_str(), 02775);
        }
        player_account::GiveToPlayer(run.settings.path());
        fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
      }
      for (const Step& step : c.runs) {
        if (step.happen) step.happen(room);
        if (!c.asPlayer) {
          RunOnce(room, step);
          continue;
        }
        // The class folder is the player's own; the settings folder too, with what root wrote there.
        if (&step == &c.runs.front()) player_account::GiveToPlayer(room.first);
        player_account::GiveToPlayer(run.settings.path());
        player_account::AsAccount(player_account::kPlayerUid, {player_account::kClassGid},
                                  [&] { RunOnce(room, step); });
      }
    } else {
      std::printf("skipped: %s: %s\n", c.name, why.c_str());
    }
    for (auto mount = room.mounts.rbegin(); mount != room.mounts.rend(); ++mount)
      ::umount2(mount->c_str(), MNT_DETACH);
  }
}

}  // namespace
