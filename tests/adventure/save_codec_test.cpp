// The page packing and the save file's reader, against the datakit save writer.
#include <gtest/gtest.h>

#include <random>

#include "adventure/saves/packbits.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"
#include "datakit/adventure/save_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds the run-length packing and the save file format to exact bytes, to each other and to the
// datakit's separate writer. A save is a 242-byte record, a table of ten packed sizes and then the
// ten packed pages, so the tests begin with the packing and go on to whole files. PatternPages and
// Unpack supply test pages and a checked way back. The damaged files are made by changing one
// thing in a file that is known to load, so each refusal has a single cause.
std::array<Bytes, 10> PatternPages(unsigned seed) {
  std::mt19937 random(seed);
  std::array<Bytes, 10> pages;
  for (auto& page : pages) {
    page.assign(vorrit::kPageBlockBytes, 0);
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>((i / 700) % 7);
    for (int k = 0; k < 20000; ++k) page[random() % page.size()] = static_cast<std::uint8_t>(random());
  }
  return pages;
}

// Requires that decoding succeeds and uses up all of the input, then cuts the output to what was
// produced, so that callers may offer more room than needed and still compare for equality.
Bytes Unpack(const Bytes& packed, std::size_t room) {
  Bytes out(room);
  const auto result = vorrit::PackBitsDecode(out, packed);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.consumed, packed.size());
  out.resize(result.produced);
  return out;
}

TEST(PackBits, KnownPackings) {
  struct Case {
    const char* what;
    Bytes source, packed;
  };
  // A control byte n from 0 to 127 is followed by n + 1 literal bytes; a negative one is followed
  // by a single byte to be repeated 1 - n times. So 0x02 brings three literals, and 0xFF, which is
  // -1, brings two copies.
  const Case cases[] = {
      {"two different bytes stay apart", {0x41, 0x42}, {0x00, 0x41, 0x00, 0x42}},
      {"two equal bytes are a run", {0x41, 0x41, 0x42}, {0xFF, 0x41, 0x00, 0x42}},
      {"a single byte", {7}, {0x00, 7}},
      {"literals then a run", {1, 2, 3, 9, 9}, {0x02, 1, 2, 3, 0xFF, 9}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vorrit::PackBitsEncode(c.source), c.packed) << c.what;
    EXPECT_EQ(Unpack(c.packed, 64), c.source) << c.what;
  }
}

TEST(PackBits, AWholeBlockOfOneByte) {
  const Bytes block(vorrit::kPageBlockBytes, 0x5A);
  const Bytes packed = vorrit::PackBitsEncode(block);
  // 1649 runs of 128 bytes, one run of 7 and one literal byte make up the block of 211080 bytes.
  // Each of these 1651 pieces takes two bytes, which gives 3302.
  ASSERT_EQ(packed.size(), 3302u);
  for (std::size_t i = 0; i < 1649; ++i) {
    ASSERT_EQ(packed[2 * i], 0x81) << "run " << i;  // 1 - 128
    ASSERT_EQ(packed[2 * i + 1], 0x5A);
  }
  EXPECT_EQ(packed[3298], static_cast<std::uint8_t>(1 - 7));
  EXPECT_EQ(packed[3300], 0x00);
  EXPECT_EQ(packed[3301], 0x5A);
  EXPECT_EQ(Unpack(packed, vorrit::kPageBlockBytes), block);
}

// The encoder looks only at whether neighbours are equal, so two byte values give every input's shape:
// over all of them the largest packing is exactly the stated worst case.
TEST(PackBits, WorstCaseIsTheLargestPackingOfAnyInput) {
  // The number of inputs doubles with each length, and at 15 it is 32768, still few enough to pack
  // every one.
  for (std::size_t length = 1; length <= 15; ++length) {
    std::size_t largest = 0;
    Bytes source(length);
    for (std::uint32_t bits = 0; bits < (1u << length); ++bits) {
      for (std::size_t i = 0; i < length; ++i) source[i] = static_cast<std::uint8_t>(bits >> i & 1);
      largest = std::max(largest, vorrit::PackBitsEncode(source).size());
    }
    EXPECT_EQ(largest, vorrit::PackBitsWorstCase(length)) << length << " bytes";
  }
}

// Pages whose packing grows: a one-byte literal then a run of two, over and over (4 bytes per 3), and
// never two equal neighbours (literal stretches of 128). Every such save loads back.
TEST(SaveFile, PagesThatPackLargerThanTheyAreLoadBack) {
  std::array<Bytes, 10> pages;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    auto& page = pages[p];
    page.assign(vorrit::kPageBlockBytes, 0);
    for (std::size_t i = 0; i < page.size(); ++i) {
      // Even pages repeat 0x11 0x22 0x22, which packs to 00 11 FF 22, four bytes for three; p / 2
      // shifts where the pattern starts. Odd pages alternate two values, so every 128 bytes cost
      // one control byte more.
      if (p % 2 == 0)
        page[i] = static_cast<std::uint8_t>((i + p / 2) % 3 == 0 ? 0x11 : 0x22);
      else
        page[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 0x33 : 0x44 + p);
    }
  }
  std::array<std::uint32_t, 10> sizes{};
  // Packed once with an empty record just to learn the sizes; the file that is loaded back is made
  // below.
  const Bytes file = vorrit::EncodeSaveFile(vorrit::ProgressRecord{}, pages, &sizes);
  EXPECT_GE(sizes[0], vorrit::kPageBlockBytes * 4 / 3) << "the first page packs to 4/3 of its size";
  EXPECT_GT(sizes[1], vorrit::kPageBlockBytes) << "literal stretches pack larger than the page";
  for (const std::uint32_t size : sizes) EXPECT_LE(size, vorrit::kMaxPackedPage);
  vorrit::ProgressRecord record;
  record.SetWord(vorrit::kResumeSceneOffset, 1);  // a scene to resume, so that the record is playable
  const auto load = vorrit::DecodeSaveFile(vorrit::EncodeSaveFile(record, pages));
  ASSERT_TRUE(load.ok) << load.problem;
  EXPECT_EQ(load.pages, pages);
}

// Many PackBits readers skip the control byte 0x80, but here it follows the same rule as the other
// runs: 1 - (-128) = 129 copies.
TEST(PackBits, ControlMinus128GivesOneHundredTwentyNineCopies) {
  EXPECT_EQ(Unpack({0x80, 3}, 200), Bytes(129, 3));
}

TEST(PackBits, LongStretchesSplitAt128) {
  Bytes source(300);
  // The values count up and wrap from 255 to 0, so no two neighbours are equal and the whole
  // buffer is literal.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  const Bytes packed = vorrit::PackBitsEncode(source);
  EXPECT_EQ(packed[0], 127);
  // The first stretch takes one control byte and 128 literals, bytes 0 to 128, so the second
  // control byte stands at 129. The last 44 bytes form a third stretch.
  EXPECT_EQ(packed[129], 127);
  EXPECT_LE(packed.size(), vorrit::PackBitsWorstCase(source.size()));
  EXPECT_EQ(Unpack(packed, 300), source);
}

TEST(PackBits, RoundTripsAndReadsTheDatakitPacking) {
  const auto pages = PatternPages(7);
  for (const Bytes& page : pages) {
    const Bytes packed = vorrit::PackBitsEncode(page);
    EXPECT_LE(packed.size(), vorrit::kMaxPackedPage);
    EXPECT_EQ(Unpack(packed, page.size()), page);
    // The decoder must accept another writer's choice of runs too, so only the unpacked page is
    // compared and not the packed bytes.
    EXPECT_EQ(Unpack(datakit::adv::pack_runs(page), page.size()), page);
  }
}

TEST(PackBits, DecodingStopsAtTheEdges) {
  struct Case {
    const char* what;
    Bytes packed;
    std::size_t room;
  };
  // The first two ask for more input than there is: 0x05 wants six literals and finds two. The
  // last two ask for more output than there is room: 0x80 wants 129 bytes where 100 fit.
  const Case cases[] = {
      {"literal longer than the input", {0x05, 1, 2}, 64},
      {"run without its byte", {0xF0}, 64},
      {"run beyond the room", {0x80, 1}, 100},
      {"literal beyond the room", {0x03, 1, 2, 3, 4}, 3},
  };
  for (const Case& c : cases) {
    // Eight guard bytes follow the room the decoder is given; if any of them changes, it wrote
    // past its end.
    Bytes out(c.room + 8, 0xEE);
    const auto result = vorrit::PackBitsDecode(std::span(out).first(c.room), c.packed);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_LE(result.produced, c.room) << c.what;
    for (std::size_t i = c.room; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << c.what;
  }
}

TEST(SaveFile, WrittenAndReadBack) {
  vorrit::ProgressRecord record;
  const Bytes written = datakit::adv::write_progress_record({});
  std::copy(written.begin(), written.end(), record.bytes().begin());
  const auto pages = PatternPages(3);
  std::array<std::uint32_t, 10> sizes{};
  const Bytes file = vorrit::EncodeSaveFile(record, pages, &sizes);
  std::size_t total = vorrit::kSaveHeaderBytes;
  for (std::size_t i = 0; i < 10; ++i) {
    const std::size_t at = 242 + 4 * i;
    // Each size is stored as four bytes, lowest first, right after the 242-byte record. The bytes
    // are widened to int when shifted, hence the cast on the other side.
    EXPECT_EQ(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24,
              static_cast<int>(sizes[i]));
    total += sizes[i];
  }
  // The header and the packed pages fill the file exactly, with no padding between or after them.
  EXPECT_EQ(file.size(), total);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), file.begin()));

  const auto load = vorrit::DecodeSaveFile(file);
  ASSERT_TRUE(load.ok) << load.problem;
  EXPECT_EQ(load.record.bytes(), record.bytes());
  EXPECT_EQ(load.pages, pages);

  // The datakit's own packing of the same content reads the same.
  const auto other = vorrit::DecodeSaveFile(datakit::adv::write_save_file(written, pages));
  ASSERT_TRUE(other.ok) << other.problem;
  EXPECT_EQ(other.pages, pages);
}

TEST(SaveFile, DamagedFilesAreRefused) {
  using datakit::adv::SaveFileOptions;
  using datakit::adv::SaveRecordFields;
  std::array<Bytes, 10> pages;
  for (auto& page : pages) page.assign(vorrit::kPageBlockBytes, 4);
  const Bytes good = datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages);
  // Builds the good file again with one change to its layout, leaving the record as it was.
  auto with_options = [&](auto change) {
    SaveFileOptions options;
    change(options);
    return datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages, options);
  };
  // Builds a file with a sound layout and one bad value in the record, so only the checks on the
  // record can refuse it.
  auto with_record = [&](auto change) {
    SaveRecordFields fields;
    change(fields);
    return datakit::adv::write_save_file(datakit::adv::write_progress_record(fields), pages);
  };
  struct Case {
    const char* what;
    Bytes file;
  };
  // The cuts fall in different parts: 242 ends the record, 270 lies inside the size table, which
  // ends at 282, and 300 lies in the first page.
  const Case cases[] = {
      {"empty", {}},
      {"record only", Bytes(good.begin(), good.begin() + 242)},
      {"cut in the size table", Bytes(good.begin(), good.begin() + 270)},
      {"cut in the pages", Bytes(good.begin(), good.end() - 1)},
      {"cut in the first page", Bytes(good.begin(), good.begin() + 300)},
      {"bytes after the pages", with_options([](SaveFileOptions& o) {
         o.trailing = {1, 2, 3};
       })},
      {"size zero", with_options([](SaveFileOptions& o) { o.size_override[2] = 0; })},
      {"size too small", with_options([](SaveFileOptions& o) { o.size_override[4] = 4; })},
      {"size beyond any page", with_options([](SaveFileOptions& o) { o.size_override[0] = 0x7FFFFFFF; })},
      {"size past the largest packing",
       with_options([](SaveFileOptions& o) { o.size_override[9] = vorrit::kMaxPackedPage + 1; })},
      {"a page that unpacks short, the next taking its bytes",
       with_options([](SaveFileOptions& o) { o.size_override[0] = 2; })},
      {"scene to resume 300", with_record([](SaveRecordFields& s) { s.resume_scene = 300; })},
      {"scene to resume -1", with_record([](SaveRecordFields& s) { s.resume_scene = -1; })},
      {"card return 60", with_record([](SaveRecordFields& s) { s.card_return = 60; })},
      {"page 10", with_record([](SaveRecordFields& s) {
         s.poke = {{22, 10}};
       })},
      {"clothing set 6", with_record([](SaveRecordFields& s) {
         s.poke = {{33, 6}};
       })},
      {"card set 11", with_record([](SaveRecordFields& s) {
         s.poke = {{34, 11}};
       })},
      {"language 2", with_record([](SaveRecordFields& s) {
         s.poke = {{35, 2}};
       })},
      {"target object 102", with_record([](SaveRecordFields& s) {
         s.poke = {{106, 102}};
       })},
      {"chosen plate 95", with_record([](SaveRecordFields& s) {
         s.poke = {{108, 95}};
       })},
      {"name without its end", with_record([](SaveRecordFields& s) {
         // Fills the first 16 bytes, so the name has no zero byte to end it.
         for (std::size_t i = 0; i < 16; ++i) s.poke.push_back({i, 'x'});
       })},
      {"finished game", with_record([](SaveRecordFields& s) { s.finished = 1; })},
  };
  // If the unchanged file did not load, the refusals below would prove nothing.
  ASSERT_TRUE(vorrit::DecodeSaveFile(good).ok);
  for (const Case& c : cases) {
    const auto load = vorrit::DecodeSaveFile(c.file);
    EXPECT_FALSE(load.ok) << c.what;
    EXPECT_FALSE(load.problem.empty()) << c.what;
  }
}

// Changes only one byte inside the first page, so the file's length still agrees with its size
// table and the fault can be found only by unpacking. 0x7F takes the next 128 packed bytes as
// literals, and the control bytes after them are read out of step.
TEST(SaveFile, ADamagedPageStreamIsRefused) {
  std::array<Bytes, 10> pages;
  for (auto& page : pages) page.assign(vorrit::kPageBlockBytes, 4);
  Bytes file = datakit::adv::write_save_file(datakit::adv::write_progress_record({}), pages);
  // The first page's first run asks for 129 copies more than the block holds once the rest follows.
  file[vorrit::kSaveHeaderBytes] = 0x7F;  // a literal stretch where a run was: the page no longer fits
  EXPECT_FALSE(vorrit::DecodeSaveFile(file).ok);
}

}  // namespace
