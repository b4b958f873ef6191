// Damaged resource files, script files and script records: each ends in its refusal, never a crash or a read
// outside the data.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data_drives_fixture.h"
#include "datakit/resource_file_writer.h"
#include "datakit/script_file_writer.h"
#include "framework/resources/script_file.h"
#include "framework/resources/script_record.h"
#include "resource_test_kind.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using datakit::ByteOrder;
using Kind = std::array<std::uint8_t, 16>;

// The text may have at most 16 characters. A shorter one is followed by zeros, while one of
// exactly 16 leaves the field without a NUL.
Kind KindField(std::string_view text) {
  Kind field{};
  std::copy(text.begin(), text.end(), field.begin());
  return field;
}

// With no extra columns the items start at 32 + 40 * 2 = 112. The undamaged offsets are therefore
// 112, 116 and 118, and the file is 118 bytes long. The damage tables below rely on these numbers.
datakit::ResourceFileLayout Sounds(ByteOrder order) {
  datakit::ResourceFileLayout layout;
  layout.kind_name = "ZUDU Sounds";
  layout.order = order;
  layout.items = {{"a", 0, {1, 2, 3, 4}}, {"b", 0, {5, 6}}};
  return layout;
}

// Two records: a title-style table with a text, and an empty record.
datakit::ScriptFileWriter Script(ByteOrder order) {
  // The header takes 30 bytes and the three record offsets 12, so record 0 starts at 42.
  datakit::ScriptFileWriter writer(2, 0, order);
  writer.record(0).tagged(1, {2}).row().cell(0, 3).text_at(2, "text");
  return writer;
}

// Selects the class that opens a sample, since resource files and script files have different
// headers.
enum class Reader { ResourceFile, ScriptFile };

// The sample is built by a function rather than stored, so that the same damage can be made in
// both byte orders.
struct MalformedFile {
  const char* what;
  Reader reader;
  std::function<Bytes(ByteOrder)> make;
};

// Apart from the empty file, each case changes one thing in a sample that otherwise opens, so a
// refusal can be put down to that change.
const MalformedFile kMalformedFiles[] = {
    {"kind field without a NUL", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // Eleven characters of kind name and five more fill all 16 bytes, so a search for the NUL
       // must stop at the end of the field.
       s.damage.kind_field = KindField("ZUDU SoundsXXXXX");
       return datakit::write_resource_file(s);
     }},
    {"a letter after the kind name", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // The right name is only the beginning of this field; a comparison of its first 11
       // characters alone would accept it.
       s.damage.kind_field = KindField("ZUDU Soundsx");
       return datakit::write_resource_file(s);
     }},
    {"another kind", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // The file is sound in itself and merely of a different kind, so no damage is needed.
       s.kind_name = "ZUDU Pictures";
       return datakit::write_resource_file(s);
     }},
    {"version 2", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       s.damage.version = 2;
       return datakit::write_resource_file(s);
     }},
    {"no items", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       s.damage.count = 0;
       return datakit::write_resource_file(s);
     }},
    {"a negative count", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       s.damage.count = -3;
       return datakit::write_resource_file(s);
     }},
    {"a count far larger than the file", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // The largest signed 16-bit count. Its tables would need 32 + 40 * 32767 = 1310712 bytes,
       // while the file has 118, so the count has to be checked against the file size.
       s.damage.count = 32767;
       return datakit::write_resource_file(s);
     }},
    {"cut inside the header", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // The header is 28 bytes long, so its last 8 are missing.
       s.damage.cut_to = 20;
       return datakit::write_resource_file(s);
     }},
    {"cut inside the offsets", Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // The offsets start at 28, so only three of the first one's four bytes remain.
       s.damage.cut_to = 31;
       return datakit::write_resource_file(s);
     }},
    {"an empty file", Reader::ResourceFile, [](ByteOrder) { return Bytes{}; }},
    {"script version 3", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       // Version 3 is what the resource files carry; a script file with it is refused.
       w.damage().version = 3;
       return w.bytes();
     }},
    {"a letter after the script kind name", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       w.damage().kind_field = KindField("ZUDU ScriptS");
       return w.bytes();
     }},
    {"a script kind field without a NUL", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       w.damage().kind_field = KindField("ZUDU Script12345");
       return w.bytes();
     }},
    {"no records", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       w.damage().record_count = 0;
       return w.bytes();
     }},
    {"a negative second table", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       // A negative count must be caught before it is used to work out where the tables end.
       w.damage().second_count = -1;
       return w.bytes();
     }},
    {"a second table longer than the file", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       w.damage().second_count = 2000;
       return w.bytes();
     }},
    {"a script cut inside its offsets", Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       // The script offsets start at 30, which again leaves three bytes of the first.
       w.damage().cut_to = 33;
       return w.bytes();
     }},
};

// Files whose header and tables are sound but whose offsets damage some items: the file opens, and only those
// items are absent (offset and size 0); the others keep their sizes.
struct DamagedItems {
  // The length of sizes also sets how many items the test asks the file for.
  const char* what;
  Reader reader;
  std::function<Bytes(ByteOrder)> make;
  std::vector<std::int32_t> sizes;  // per item: 0 when absent, kUndamaged when as in the undamaged file
};

// No real size is negative, so -1 can stand for the size measured in the undamaged file, and the
// table need not repeat it.
constexpr std::int32_t kUndamaged = -1;

const DamagedItems kDamagedItems[] = {
    {"decreasing offsets",
     Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // Item 0 now runs from 112 to 115, which is valid and gives 3 bytes. Item 1 would run from
       // 115 back to 113, so it is absent.
       s.damage.offsets[1] = 32 + 40 * 2 + 3;  // item 0 is 3 bytes, item 1 would end before it starts
       s.damage.offsets[2] = 32 + 40 * 2 + 1;
       return datakit::write_resource_file(s);
     },
     {3, 0}},
    {"an item inside the tables",
     Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // 40 is where the names start, below the first possible item at 112. Item 1 still runs from
       // 116 to 118.
       s.damage.offsets[0] = 40;
       return datakit::write_resource_file(s);
     },
     {0, kUndamaged}},
    {"an item past the end of the file",
     Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // This is 119, one byte past the end of the file at 118, so the check must be exact.
       s.damage.offsets[2] = 32 + 40 * 2 + 7;
       return datakit::write_resource_file(s);
     },
     {kUndamaged, 0}},
    {"a negative offset",
     Reader::ResourceFile,
     [](ByteOrder o) {
       auto s = Sounds(o);
       // An offset in the middle is both the end of item 0 and the start of item 1, so both are
       // lost.
       s.damage.offsets[1] = -100;
       return datakit::write_resource_file(s);
     },
     {0, 0}},
    {"decreasing record offsets",
     Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       // 36 lies inside the offset table. Record 0 would end before its start at 42, and record 1
       // would start among the tables, so both are absent.
       w.damage().offsets[1] = 36;
       return w.bytes();
     },
     {0, 0}},
    {"a record inside the tables",
     Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       w.damage().offsets[0] = 30;
       return w.bytes();
     },
     {0, kUndamaged}},
    {"a record past the end of the file",
     Reader::ScriptFile,
     [](ByteOrder o) {
       auto w = Script(o);
       // The largest 32-bit offset; adding anything to it in a bounds check would overflow.
       w.damage().offsets[2] = 0x7FFFFFFF;
       return w.bytes();
     },
     {kUndamaged, 0}},
};

using ResourceMalformed = DataDrivesTest;

TEST_F(ResourceMalformed, ADamagedItemIsAbsentOnItsOwn) {
  for (const DamagedItems& c : kDamagedItems) {
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
      SCOPED_TRACE(std::string(c.what) + (order == ByteOrder::Big ? " (MM)" : " (II)"));
      // The same file undamaged gives each item's size.
      std::vector<std::int32_t> good_sizes;
      std::vector<std::int32_t> sizes;
      std::vector<std::int32_t> offsets;
      // An ASSERT inside the lambda returns from the lambda only. If the damaged file fails to
      // open, sizes stays short, and the comparison of lengths after the calls ends the test
      // before anything is indexed.
      const auto read_sizes = [&](const Bytes& bytes, std::vector<std::int32_t>& out, bool keep_offsets) {
        WriteHardDisk("ITEMS.DAT", bytes);
        MMItemFile* file = nullptr;
        // Declared outside the branch because file points to it until the loop over the items is
        // done.
        TestSoundKindFile sounds;
        if (c.reader == Reader::ResourceFile) {
          ASSERT_TRUE(sounds.Open("C:\\", "ITEMS.DAT", true));
          file = &sounds;
        } else {
          ASSERT_TRUE(MMScriptFile::Load("C:\\", "ITEMS.DAT"));
          // Slot 0 is the right one because each pass unloads all script files before the next is
          // loaded.
          file = MMScriptFile::InSlot(0);
        }
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(c.sizes.size()); ++i) {
          out.push_back(file->GetItemSize(i));
          if (keep_offsets) offsets.push_back(file->GetItemOffset(i));
        }
        MMScriptFile::UnloadAll();
      };
      // The undamaged file is measured first, in the same byte order. Its offsets are not kept, as
      // only those of the damaged file are checked.
      read_sizes(c.reader == Reader::ResourceFile ? datakit::write_resource_file(Sounds(order))
                                                  : Script(order).bytes(),
                 good_sizes, false);
      read_sizes(c.make(order), sizes, true);
      ASSERT_EQ(sizes.size(), c.sizes.size());
      for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const std::int32_t expected = c.sizes[i] == kUndamaged ? good_sizes[i] : c.sizes[i];
        EXPECT_EQ(sizes[i], expected) << "item " << i;
        // An absent item must show 0 for its offset too, so that a caller cannot seek to a damaged
        // position.
        if (expected == 0) {
          EXPECT_EQ(offsets[i], 0) << "item " << i;
        } else {
          EXPECT_GT(offsets[i], 0) << "item " << i;
        }
      }
    }
  }
}

// A record whose offsets are damaged loads empty, as any record that cannot be read; the others load whole.
TEST_F(ResourceMalformed, ADamagedRecordLoadsEmptyAndTheOthersWhole) {
  auto writer = Script(ByteOrder::Little);
  writer.damage().offsets[2] = 0x7FFFFFFF;  // record 1 ends past the end of the file
  WriteHardDisk("HALF.MMS", writer.bytes());
  ASSERT_TRUE(MMScriptFile::Load("C:\\", "HALF.MMS"));
  // Records are loaded from the file in the slot, so they have to be made before UnloadAll.
  const MMScriptRecord whole(0, 10);
  EXPECT_EQ(whole.RowCount(), 2);  // the tagged row and the row with the text
  EXPECT_STREQ(whole.GetText(1, 2), "text");
  const MMScriptRecord damaged(1, 10);
  EXPECT_EQ(damaged.RowCount(), 0);
  // Even an empty record returns an empty string rather than null.
  EXPECT_STREQ(damaged.GetText(0, 0), "");
  MMScriptFile::UnloadAll();
}

TEST_F(ResourceMalformed, DamagedFilesAreRefused) {
  for (const MalformedFile& c : kMalformedFiles) {
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
      WriteHardDisk("BAD.DAT", c.make(order));
      bool opened = false;
      if (c.reader == Reader::ResourceFile) {
        TestSoundKindFile file;
        // The second Open runs only if the first was refused, so opened stays false only when the
        // file is rejected both with and without names.
        opened = file.Open("C:\\", "BAD.DAT", true) || file.Open("C:\\", "BAD.DAT", false);
        EXPECT_FALSE(file.IsOpen()) << c.what;
      } else {
        opened = MMScriptFile::Load("C:\\", "BAD.DAT");
        // A refused file must not stay behind in a slot.
        EXPECT_EQ(MMScriptFile::InSlot(0), nullptr) << c.what;
        MMScriptFile::UnloadAll();
      }
      EXPECT_FALSE(opened) << c.what << (order == ByteOrder::Big ? " (MM)" : " (II)");
    }
  }
}

// The counterpart to the refusals: the samples open in both byte orders before damage is done to
// them, so they are not rejected for a reason of their own.
TEST_F(ResourceMalformed, UndamagedSamplesOpen) {
  for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    WriteHardDisk("GOOD.SND", datakit::write_resource_file(Sounds(order)));
    TestSoundKindFile file;
    EXPECT_TRUE(file.Open("C:\\", "GOOD.SND", true));
    WriteHardDisk("GOOD.MMS", Script(order).bytes());
    EXPECT_TRUE(MMScriptFile::Load("C:\\", "GOOD.MMS"));
    MMScriptFile::UnloadAll();
  }
  // Bytes after the NUL of the kind field do not count.
  auto writer = Script(ByteOrder::Little);
  writer.damage().kind_field =
      Kind{'Z', 'U', 'D', 'U', ' ', 'S', 'c', 'r', 'i', 'p', 't', 0, 'j', 'u', 'n', 'k'};
  WriteHardDisk("JUNK.MMS", writer.bytes());
  EXPECT_TRUE(MMScriptFile::Load("C:\\", "JUNK.MMS"));
  MMScriptFile::UnloadAll();
}

// Records whose contents do not fit their size load in the failed state: no rows, every value 0.
TEST_F(ResourceMalformed, DamagedRecordsReadAsEmpty) {
  // The sample record has two rows. Claiming 3 tests the exact edge, and claiming 0x7FFFFFFF tests
  // that the row count times the row size does not wrap around to something that seems to fit.
  const struct {
    const char* what;
    std::function<void(datakit::ScriptFileWriter&)> damage;
  } cases[] = {
      {"more rows than the data holds", [](datakit::ScriptFileWriter& w) { w.record(0).claim_rows(1000); }},
      {"rows just past the data", [](datakit::ScriptFileWriter& w) { w.record(0).claim_rows(3); }},
      {"a negative row count", [](datakit::ScriptFileWriter& w) { w.record(0).claim_rows(-1); }},
      {"a huge row count", [](datakit::ScriptFileWriter& w) { w.record(0).claim_rows(0x7FFFFFFF); }},
      {"a record shorter than its row count",
       [](datakit::ScriptFileWriter& w) {
         const std::int32_t start = 30 + 4 * 3;
         // Leaves record 0 only two bytes, from 42 to 44, too few for its row count.
         w.damage().offsets[1] = start + 2;
       }},
  };
  for (const auto& c : cases) {
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
      auto writer = Script(order);
      c.damage(writer);
      WriteHardDisk("REC.MMS", writer.bytes());
      // The file itself must load, since its header and tables are sound; the failure belongs to
      // the record.
      ASSERT_TRUE(MMScriptFile::Load("C:\\", "REC.MMS")) << c.what;
      const MMScriptRecord record(0, 10);
      EXPECT_EQ(record.RowCount(), 0) << c.what;
      EXPECT_EQ(record.GetShort(0, 0), 0) << c.what;
      EXPECT_STREQ(record.GetText(1, 2), "") << c.what;
      // No match is -1, because 0 would be a valid row.
      EXPECT_EQ(record.FindRow(0, 0, 0, 0), -1) << c.what;
      MMScriptFile::UnloadAll();
    }
  }
}

TEST_F(ResourceMalformed, TextsStayInsideThePool) {
  datakit::ScriptFileWriter writer(1);
  auto& record = writer.record(0);
  record.row().text_at(0, "ok");
  // One text offset before the pool and one far beyond it; both must read as an empty text.
  record.row().long_at(0, -1).long_at(4, 0x10000);
  // The text "ok" and its NUL take bytes 0 to 2 of the pool, so offset 3 is where "tail" begins.
  record.row().long_at(0, 3);
  record.raw_pool("tail");  // the last text has no NUL of its own
  WriteHardDisk("TEXT.MMS", writer.bytes());
  ASSERT_TRUE(MMScriptFile::Load("C:\\", "TEXT.MMS"));
  const MMScriptRecord loaded(0, 10);
  EXPECT_STREQ(loaded.GetText(0, 0), "ok");
  EXPECT_STREQ(loaded.GetText(1, 0), "");
  EXPECT_STREQ(loaded.GetText(1, 4), "");
  EXPECT_STREQ(loaded.GetText(2, 0), "tail");  // ends where the data ends
  MMScriptFile::UnloadAll();
}

}  // namespace
