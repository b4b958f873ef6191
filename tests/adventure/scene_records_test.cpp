/*
 * Checks how the bytes of a scene record file become the names and clips of a SceneBuffer. The
 * tests build files in memory, mostly with SceneRecordWriter, sometimes cut or alter the bytes,
 * and pass them to ReadSceneRecords, which fills the caller's buffer and answers with ok, error
 * and warnings. Slots from 96 land in objects and slots from 128 in commands, so slot 97 is
 * objects[1] and slot 255 is commands[127]. A refused file must leave the buffer as it was, while
 * a clip with an unusable slot costs a warning and reading goes on.
 */
#include "adventure/world/scene_records.h"

#include <gtest/gtest.h>

#include "datakit/adventure_scene_records.h"

namespace {

using datakit::adv::ClipSpec;
using datakit::adv::SceneRecordWriter;
using vorrit::ReadSceneRecords;
using vorrit::SceneBuffer;

// The unused records, the unknown type 77 and the 0xFF bytes behind the end record must all pass
// without a warning: an unknown record is stepped over by its length, and reading stops at the end
// record.
TEST(ReadSceneData, FillsTheTablesTheFileNames) {
  const std::vector<std::uint8_t> unknown_body(30, 0x99);
  const auto file = SceneRecordWriter()
                        .unused(10)
                        .background("scrn050.pcx")
                        .unused(30)
                        .unused(31)
                        .raw_record(77, 30, unknown_body)
                        .mask("mask050.pcx")
                        .unused(32)
                        .clip({.slot = 97,
                               .name = "door.zav",
                               .x = 12,
                               .y = -5,
                               .frame = 3,
                               .next_zone = 98,
                               .loop_marker = 2,
                               .follow_up = 1005,
                               .draw_state = 2,
                               .still_frame = 4})
                        .unused(33)
                        .unused(40)
                        .clip({.slot = 255, .name = "lamp.zav", .x = 600, .y = 400, .drag_height = 9})
                        .end()
                        .trailing(std::vector<std::uint8_t>(40, 0xFF))
                        .bytes();
  SceneBuffer scene;
  const auto read = ReadSceneRecords(file, scene);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(scene.background_name, "scrn050.pcx");
  EXPECT_EQ(scene.mask_name, "mask050.pcx");

  const vorrit::ClipRecord& door = scene.objects[1];
  EXPECT_EQ(door.slot, 97);
  EXPECT_EQ(door.name, "door.zav");
  EXPECT_EQ(door.x, 12);
  EXPECT_EQ(door.y, 1) << "a negative y is stored as 1";
  EXPECT_EQ(door.frame, 3);
  EXPECT_EQ(door.next_zone, 98);
  EXPECT_EQ(door.loop_marker, 2);
  EXPECT_EQ(door.follow_up, 1005);
  EXPECT_EQ(door.draw_state, 2);
  EXPECT_EQ(door.still_frame, 4);

  const vorrit::ClipRecord& lamp = scene.commands[127];
  EXPECT_EQ(lamp.name, "lamp.zav");
  EXPECT_EQ(lamp.x, 600);
  EXPECT_EQ(lamp.y, 400);
  EXPECT_EQ(lamp.drag_height, 9);
  EXPECT_EQ(scene.objects[0], vorrit::ClipRecord{}) << "slots the file does not name stay empty";
}

// The buffer is filled before the read and the file holds just a background, so a reader that
// cleared the buffer first would fail here.
TEST(ReadSceneData, OverwritesOnlyWhatTheFileNames) {
  SceneBuffer scene;
  scene.objects[5].name = "earlier.zav";
  scene.mask_name = "old mask";
  const auto file = SceneRecordWriter().background("new.pcx").end().bytes();
  ASSERT_TRUE(ReadSceneRecords(file, scene).ok);
  EXPECT_EQ(scene.background_name, "new.pcx");
  EXPECT_EQ(scene.mask_name, "old mask");
  EXPECT_EQ(scene.objects[5].name, "earlier.zav");
}

TEST(ReadSceneData, NamesWithoutTheirEndingZeroStayInTheirField) {
  const std::string long_name(200, 'q');
  const auto file =
      SceneRecordWriter().background(long_name).clip({.slot = 96, .name = long_name}).end().bytes();
  // The writer terminates names; take the terminators away so each name fills its whole field.
  auto bytes = file;
  // 128 bytes of preamble and a 22-byte record head come before the 60-byte name field, whose last
  // byte is therefore at 128 + 22 + 59 = 209.
  bytes[128 + 22 + 59] = 'q';
  // The clip's head follows the background's 60 bytes, and 2 bytes of its body precede the 52-byte
  // name, so the last name byte is at 285. A reader that looked for a zero without a limit would
  // run on into the fields behind it.
  bytes[128 + 22 + 60 + 22 + 2 + 51] = 'q';
  SceneBuffer scene;
  ASSERT_TRUE(ReadSceneRecords(bytes, scene).ok);
  EXPECT_EQ(scene.background_name, std::string(60, 'q'));
  EXPECT_EQ(scene.objects[0].name, std::string(52, 'q'));
}

TEST(ReadSceneData, ClipsForZonesWithoutATableAreSkippedWithAMessage) {
  // Both neighbours of the range 96 to 255 are here, with the smallest 16-bit number. The good
  // clip behind the bad one shows that reading continues after the skip.
  for (std::int16_t slot : {0, 55, 95, 256, 300, -1, -32768}) {
    SCOPED_TRACE(slot);
    const auto file = SceneRecordWriter()
                          .clip({.slot = slot, .name = "x.zav"})
                          .clip({.slot = 96, .name = "ok.zav"})
                          .end()
                          .bytes();
    SceneBuffer scene;
    const auto read = ReadSceneRecords(file, scene);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find(std::to_string(slot)), std::string::npos);
    EXPECT_EQ(scene.objects[0].name, "ok.zav");
  }
}

TEST(ReadSceneData, DamagedFilesAreRefusedWithAMessageAndChangeNothing) {
  const std::vector<std::uint8_t> body(10, 1);
  // There is no end record here, so taking 20 bytes off the end cuts into the clip's body.
  const auto clip = SceneRecordWriter().background("a.pcx").clip({.slot = 96, .name = "x.zav"}).bytes();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* says;
  };
  // Ten bytes left over are fewer than a 22-byte head and count as a missing end record, whereas a
  // whole head with too little behind it runs past the end.
  const Case cases[] = {
      {"empty", {}, "no end record"},
      {"preamble only", std::vector<std::uint8_t>(128), "no end record"},
      {"no end record", SceneRecordWriter().background("a.pcx").bytes(), "no end record"},
      {"head cut short",
       SceneRecordWriter().background("a.pcx").trailing(std::vector<std::uint8_t>(10)).bytes(),
       "no end record"},
      {"clip body cut short", std::vector<std::uint8_t>(clip.begin(), clip.end() - 20), "runs past the end"},
      {"unknown type of length 0", SceneRecordWriter().raw_record(66, 0, body).end().bytes(),
       "has no length"},
      {"unknown type of negative length", SceneRecordWriter().raw_record(66, -22, body).end().bytes(),
       "has no length"},
      {"unknown type longer than the file", SceneRecordWriter().raw_record(66, 32000, body).end().bytes(),
       "runs past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneBuffer scene;
    // Most of the damage sits behind a valid start, and some cases name a.pcx first, so this value
    // is lost if names are stored before the whole file has proved readable.
    scene.background_name = "before.pcx";
    const auto read = ReadSceneRecords(c.file, scene);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(scene.background_name, "before.pcx");
    EXPECT_EQ(scene.objects[0], vorrit::ClipRecord{});
  }
}

TEST(ReadSceneData, FilesLargerThan32767BytesAreReadToTheirEnd) {
  SceneRecordWriter writer;
  // Together these records must pass 32767 bytes, the largest signed 16-bit number; the size
  // assertion below keeps the test meaningful if the writer's records ever get shorter. Slot 130
  // then lands at 130 - 128 = 2.
  for (int i = 0; i < 500; ++i) writer.unused(10);
  const auto file = writer.clip({.slot = 130, .name = "far.zav"}).end().bytes();
  ASSERT_GT(file.size(), 32767u);
  SceneBuffer scene;
  ASSERT_TRUE(ReadSceneRecords(file, scene).ok);
  EXPECT_EQ(scene.commands[2].name, "far.zav");
}

}  // namespace
