/*
 * Checks the cursor manager against a recording pointer device that turns each call into a short
 * word. The manager sends the current cursor's shape to the device, holds changes back while a
 * busy level is open and reacts when the shown cursor gets another shape. The fixture installs the
 * resource lookup and a new manager before each test and removes both after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/mm_cursor_manager.h"

namespace {

// Records what the manager asks of the pointer, as short words.
class RecordingCursor : public plat::Cursor {
 public:
  void set_system(plat::SystemCursor shape) override {
    // Indexed by the value of the enum, so the words must stay in the order of plat::SystemCursor,
    // and a new shape needs a word here.
    static const char* const kNames[] = {"arrow", "ibeam", "wait", "hidden"};
    log.push_back(kNames[static_cast<int>(shape)]);
  }
  void set_image(int id, const plat::CursorImage&) override { log.push_back("image " + std::to_string(id)); }
  void show(bool visible) override { log.push_back(visible ? "show" : "hide"); }
  void warp(plat::Point) override {}
  void confine(std::optional<plat::Rect>) override {}
  void capture(bool) override {}
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Only the address matters: the recording device logs the id and ignores the picture.
plat::CursorImage handImage;

// Knows the single id 900; null for any other id is how a missing cursor is reported.
const plat::CursorImage* FindTestCursor(int id) {
  return id == 900 ? &handImage : nullptr;
}

class CursorManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MMFindCursorResource = &FindTestCursor;
    MMTheCursorManager = new MMCursorManager(device);
    manager = MMTheCursorManager;
  }
  void TearDown() override {
    // A test may have deleted the manager already and set the global to null, in which case this
    // delete does nothing.
    delete MMTheCursorManager;
    MMTheCursorManager = nullptr;
    MMFindCursorResource = nullptr;
  }
  RecordingCursor device;
  MMCursorManager* manager = nullptr;
};

TEST_F(CursorManagerTest, StartsWithTheArrow) {
  EXPECT_EQ(device.log, (Log{"arrow"}));
  EXPECT_EQ(manager->Current(), manager->defaultCursor);
}

TEST_F(CursorManagerTest, BusyLevelsNestAndHoldBackNewCursors) {
  device.log.clear();
  manager->BeginBusy();
  manager->BeginBusy();
  manager->SetCursor(manager->ibeamCursor);
  manager->EndBusy();
  // Two levels give one "wait", since only the first BeginBusy changes the pointer. The first
  // EndBusy brings the count from 2 to 1 and shows nothing.
  EXPECT_EQ(device.log, (Log{"wait"}));  // still busy: the I-beam waits
  manager->EndBusy();
  EXPECT_EQ(device.log, (Log{"wait", "ibeam"}));
  EXPECT_EQ(manager->BusyCount(), 0);
}

TEST_F(CursorManagerTest, ExchangingTheShapeOfTheShownCursorShowsAtOnce) {
  device.log.clear();
  manager->defaultCursor->SetShape(manager->noneShape);
  EXPECT_EQ(device.log, (Log{"hide"}));
  manager->defaultCursor->SetShape(manager->arrowShape);
  // Coming back from no pointer, the shape is set before the pointer is shown, so the old shape
  // does not flash up.
  EXPECT_EQ(device.log, (Log{"hide", "arrow", "show"}));
  // A cursor that is not on screen changes silently.
  manager->ibeamCursor->SetShape(manager->waitShape);
  EXPECT_EQ(device.log.size(), 3u);
  manager->ibeamCursor->SetShape(manager->ibeamShape);
}

TEST_F(CursorManagerTest, ProgramCursorsAndMissingOnes) {
  MMCursorShape hand(900);
  MMCursorShape missing(901);
  MMCursorShape none(MMCursorShape::kNone);
  EXPECT_EQ(hand.valid, 1);
  EXPECT_EQ(missing.valid, 0);
  // Having no pointer is a legitimate shape, unlike an id that cannot be found, though both hide
  // the pointer.
  EXPECT_EQ(none.valid, 1);
  MMCursor handCursor(&hand, false);
  MMCursor missingCursor(&missing, false);
  device.log.clear();
  manager->SetCursor(&handCursor);
  manager->SetCursor(&missingCursor);  // no cursor of that id: no pointer
  // Goes back to the manager's own cursor before the local ones leave scope, and shows the pointer
  // that the missing cursor hid.
  manager->SetCursor(manager->defaultCursor);
  EXPECT_EQ(device.log, (Log{"image 900", "hide", "arrow", "show"}));
}

TEST_F(CursorManagerTest, DestroyingWhileBusyEndsEveryLevelAndRestoresTheArrow) {
  manager->BeginBusy();
  manager->BeginBusy();
  manager->defaultCursor->SetShape(manager->noneShape);
  // Cleared after the shape change, so whatever is logged from here on comes from the destructor.
  device.log.clear();
  delete MMTheCursorManager;
  MMTheCursorManager = nullptr;
  ASSERT_FALSE(device.log.empty());
  // The arrow returns although two busy levels were open and the default cursor had been given the
  // empty shape.
  EXPECT_EQ(device.log.back(), "arrow");
}

}  // namespace
