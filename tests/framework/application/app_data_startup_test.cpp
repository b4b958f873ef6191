// A test title's start-up finds its disc by label in a datakit-built disc folder and opens the script and
// picture files its resource lists name; a missing file fails the step with its code and closes what the
// step had opened.
#include <gtest/gtest.h>

#include <memory>

#include "app_test_support.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/pictures/picture.h"
#include "framework/pictures/picture_heap.h"
#include "framework/resources/resource_heap.h"
#include "framework/resources/script_file.h"
#include "framework/resources/script_record.h"
#include "framework/streams/drives.h"

namespace {

// The test title: its program, disc and settings folders are temporary folders.
class DataApp : public TestApp {
 public:
  // Keeps its own copy of the folders, so a test must change the fixture's folders_ before it
  // calls MakeApp.
  DataApp(plat::Platform& platform, Log& log, const DataFolders& folders)
      : TestApp(platform, log), folders_(folders) {}
  int GetDataFolders(DataFolders& out) override {
    out = folders_;
    return 1;
  }
  // TestApp's versions of this and the purge only count and log. These go back to the
  // application's own, so resources are really loaded and freed.
  void LoadAllUsedResources() override { MMApplication::LoadAllUsedResources(); }
  void PurgeAllUnusedResources() override { MMApplication::PurgeAllUnusedResources(); }
  using MMApplication::cdDirectory;
  using MMApplication::LoadAllUsedResources;
  using MMApplication::PurgeAllUnusedResources;

 private:
  DataFolders folders_;
};

class AppDataStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadless();
    // The writer's second argument is the file's slot, and a record's id is the slot with the
    // index in its low bits: record 2 here is read back as 0x4002.
    datakit::ScriptFileWriter script(3, 0x4000);
    script.record(2).tagged(9, {1234});
    disc_.write("TAMSEL.MMS", script.bytes());

    datakit::PictureFileLayout pictures;
    pictures.file_id = 0x8000;
    datakit::PictureSpec picture;
    picture.width = 3;
    picture.height = 2;
    // Rows of three pixels: the pixel at {1, 1} is index 1 * 3 + 1 = 4, so its value is 5.
    picture.pixels = {1, 2, 3, 4, 5, 6};
    picture.lzss = true;
    pictures.pictures = {picture, picture};
    datakit::PaletteBytes palette{};
    palette[5] = {50, 60, 70, 0};
    pictures.palettes = {palette};
    disc_.write("TAMSEL.PIC", datakit::write_picture_file(pictures));

    folders_.program = program_.path().string();
    // The label is in lower case while MakeApp asks for TSLTGD, so the first test also shows that
    // the match ignores case.
    folders_.volumes = {plat::Volume{disc_.path().string(), "tsltgd", false}};
    folders_.settings = settings_.path().string();
  }
  // Mounted drives and the byte budget are process-wide, so they are reset here to keep one test
  // from affecting the next.
  void TearDown() override {
    MMUnmountAllDrives();
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
  }

  // The strings must be in place before Startup, which reads the disc label (700) and the
  // comma-separated script (701) and picture (702) lists through LoadResourceString.
  std::unique_ptr<DataApp> MakeApp(const char* scripts, const char* pictures) {
    auto app = std::make_unique<DataApp>(*platform_, log_, folders_);
    app->strings[700] = "TSLTGD";
    app->strings[701] = scripts;
    app->strings[702] = pictures;
    return app;
  }

  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
  Log log_;
  datakit::TempDir program_, disc_, settings_;
  MMApplication::DataFolders folders_;
};

TEST_F(AppDataStartupTest, OpensTheScriptAndPictureFilesFromTheDisc) {
  auto app = MakeApp("TAMSEL.MMS", "TAMSEL.PIC");
  // Declared after the application, so it is destroyed first and puts the globals back while the
  // application still exists.
  SavedGlobals saved;
  ASSERT_EQ(app->Startup(), 1);
  EXPECT_STREQ(app->cdDirectory.Text(), "D:\\");
  ASSERT_NE(MMScriptFile::InSlot(0x4000), nullptr);
  EXPECT_EQ(MMScriptRecord(0x4002, 10).GetShort(0, 2), 1234);  // record 2, row 0 after its tag
  {
    // The handle lives only in this block. It has to be gone before the purge below, or picture 1
    // would still count as used and the bytes in use would not drop to 0.
    const MMPicture picture(0x8001);
    ASSERT_FALSE(picture.IsEmpty());
    MMPalette palette;
    picture.GetPalette(palette);
    EXPECT_EQ(palette.entries[5], (MMPaletteEntry{50, 60, 70, 0}));
    // The scene switch loads what handles use and purges what they no longer use.
    MMPictureHeap* heap = static_cast<MMPictureHeap*>(MMPictureSet::FromId(0x8000));
    app->LoadAllUsedResources();
    // Both pictures are in the file, but only 0x8001 has a handle, so index 1 is loaded and index
    // 0 is not.
    EXPECT_TRUE(heap->Heap().IsLoaded(1));
    EXPECT_FALSE(heap->Heap().IsLoaded(0));
    EXPECT_EQ(picture.GetPixel({1, 1}), 5);
  }
  app->PurgeAllUnusedResources();
  EXPECT_EQ(MMResourceHeap::BytesInUse(), 0u);

  app->RequestQuit();
  EXPECT_EQ(app->Shutdown(), 1);
  EXPECT_EQ(MMScriptFile::InSlot(0x4000), nullptr);
  EXPECT_EQ(MMPictureSet::FromId(0x8000), nullptr);
}

TEST_F(AppDataStartupTest, AMissingFileFailsItsStepAndClosesWhatTheStepOpened) {
  struct Case {
    const char* scripts;
    const char* pictures;
    std::int16_t code;
  };
  // The last case names a file that exists but is a script file, so the picture step has to reject
  // it by its contents.
  for (const Case& c : {Case{"TAMSEL.MMS,NONE.MMS", "TAMSEL.PIC", MMApplication::kErrorScripts},
                        Case{"TAMSEL.MMS", "TAMSEL.PIC,NONE.PIC", MMApplication::kErrorPictures},
                        Case{"TAMSEL.MMS", "TAMSEL.MMS", MMApplication::kErrorPictures}}) {
    SCOPED_TRACE(c.pictures);
    auto app = MakeApp(c.scripts, c.pictures);
    SavedGlobals saved;
    // Shutdown is not called here: the checks below see what the failed start-up closed by itself.
    // In the picture cases that includes the script file an earlier step had opened.
    EXPECT_EQ(app->Startup(), 0);
    EXPECT_EQ(app->ErrorCode(), c.code);
    EXPECT_EQ(MMScriptFile::InSlot(0x4000), nullptr);
    EXPECT_EQ(MMPictureSet::FromId(0x8000), nullptr);
    EXPECT_EQ(MMResourceUser::RegisteredCount(), 0);
  }
}

TEST_F(AppDataStartupTest, WithoutTheDiscTheFilesAreLookedForOnTheHardDiskOnly) {
  folders_.volumes.clear();
  auto app = MakeApp("TAMSEL.MMS", "");
  SavedGlobals saved;
  EXPECT_EQ(app->Startup(), 0);
  EXPECT_STREQ(app->cdDirectory.Text(), "");
  EXPECT_EQ(app->ErrorCode(), MMApplication::kErrorScripts);
  app.reset();  // gives up the single-instance name

  // The same file name is now in the program folder, so the second start-up finds it with no disc
  // present.
  program_.write("TAMSEL.MMS", datakit::ScriptFileWriter(1, 0x4000).bytes());
  auto second = MakeApp("TAMSEL.MMS", "");
  ASSERT_EQ(second->Startup(), 1) << second->ErrorCode();
  EXPECT_NE(MMScriptFile::InSlot(0x4000), nullptr);
  second->RequestQuit();
  second->Shutdown();
}

}  // namespace
