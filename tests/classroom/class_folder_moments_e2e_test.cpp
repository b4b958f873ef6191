// Computers of one room meeting in the class folder at the worst moments: a whole write of this run is held
// between its writing and its renaming (the files service's pause for tests) while another computer starts
// or signs a child in there.
#include <filesystem>
#include <fstream>
#include <string>

#include "classroom/shell/app/leftover_temp_files.h"
#include "datakit/temp_dir.h"
#include "platform/files/files.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

namespace fs = std::filesystem;
using title_script::Click;

const std::string kSkipSplash = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240);

std::string SignIn(int at, const std::string& name) {
  return std::to_string(at) + " text \"" + name + "\"\n" + std::to_string(at + 300) + " key return\n";
}

// Calls `moment` once, while the first whole write of a file whose path ends with `ending` waits to be
// renamed.
class WriteHeldAt {
 public:
  WriteHeldAt(std::string ending, std::function<void()> moment) {
    plat::set_whole_write_pause(
        [this, ending = std::move(ending), moment = std::move(moment)](const std::string& path) {
          if (done_ || !path.ends_with(ending)) return;
          done_ = true;
          moment();
        });
  }
  ~WriteHeldAt() { plat::set_whole_write_pause(nullptr); }
  bool Done() const { return done_; }

 private:
  bool done_ = false;
};

// Computer A carries the class list it kept into Data while computer B signs CARL in: CARL stays listed with
// his own file, beside the children A carried, and A's later sign-in of ANN.
TEST(ClassFolderMoments, AListCarriedWhileAnotherComputerSignsAChildInKeepsThatChild) {
  TitleRun a;
  datakit::TempDir homeB;
  const fs::path data = a.data.path() / "Data";
  fs::create_directories(data);
  std::ofstream(a.settings.path() / "roster.txt") << "1\nMIA,MIA.DAT,0\n";
  std::ofstream(a.settings.path() / "MIA.DAT") << "";
  const WriteHeldAt held("/Data/roster.txt", [&] {
    EXPECT_EQ(other_computer::Run(a, homeB, kSkipSplash + SignIn(6000, "carl"), 9000), 0);
  });
  a.Make(kSkipSplash + SignIn(6000, "ann"), 9000);
  EXPECT_EQ(a.Run(), 1);
  EXPECT_TRUE(held.Done());
  const std::string list = other_computer::ReadText(data / "roster.txt");
  for (const char* row : {"MIA,MIA.DAT,0\n", "CARL,CARL.DAT,0\n", "ANN,ANN.DAT,0\n"})
    EXPECT_NE(list.find(row), std::string::npos) << list;
  EXPECT_TRUE(fs::exists(data / "CARL.DAT"));
  EXPECT_FALSE(fs::exists(data / "CARL1.DAT")) << "CARL has one file";
}

// A new child's first file is written while another computer starts and clears what runs cut short left:
// the file is made, and no box tells of a save that failed.
TEST(ClassFolderMoments, ANewChildsFileWrittenWhileAnotherComputerStartsIsMade) {
  TitleRun run;
  run.WriteData("Data/roster.txt", "1\nZOE,ZOE.DAT,0\n");
  const fs::path data = run.data.path() / "Data";
  const WriteHeldAt held("/Data/EMIL.DAT", [&] { RemoveLeftoverTempFiles(data.string()); });
  run.Make(kSkipSplash + SignIn(6000, "emil"), 9000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(held.Done());
  EXPECT_TRUE(fs::exists(data / "EMIL.DAT"));
  for (const auto& [box, answer] : run.platform->boxes()) ADD_FAILURE() << box.text;
}

}  // namespace
