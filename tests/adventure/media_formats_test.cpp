// The zav and avc readers against the datakit writers: frame tables, packed pixels, sprite placement, the
// movie ring and its picture decoders, and the broken files each must refuse.
#include <gtest/gtest.h>

#include <numeric>
#include <string_view>

#include "adventure/media/avc_movie.h"
#include "adventure/media/sprite_blit.h"
#include "adventure/media/zav_clip.h"
#include "datakit/adventure/avc_writer.h"
#include "datakit/adventure/zav_writer.h"
#include "media_scene.h"

namespace {

using datakit::adv::write_zav;
using datakit::adv::ZavFrameSpec;
using vorrit_test::SpriteFrame;

// A refusal must also give a reason, so each failed parse is checked here for error text and the
// tests need only look at the optional. EXPECT does not stop the helper, so the empty optional
// still reaches the caller, which has to check it before using the clip.
std::optional<vorrit::ZavClip> Parse(std::vector<std::uint8_t> bytes) {
  std::string error;
  auto clip = vorrit::ZavClip::Parse(std::move(bytes), error);
  if (!clip) {
    EXPECT_FALSE(error.empty());
  }
  return clip;
}

// Two routes to a frame must agree: the table's FramePosition and the walk along each frame's
// `next`. The extra bytes differ in length, 33 after the first frame and 5 after the second, so a
// walk that ignored them or assumed one fixed gap would land in the wrong place.
TEST(ZavClip, FramesFollowOneAnotherWithTheirSoundAndExtraBytes) {
  auto frames =
      std::vector<ZavFrameSpec>{SpriteFrame(1, 2, 50, 9), SpriteFrame(-3, 4, 51), SpriteFrame(5, 6, 52, 7)};
  frames[0].extra.assign(33, 0xEE);
  frames[1].extra.assign(5, 0xEE);
  const auto clip = Parse(write_zav(frames));
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->frame_count(), 3);
  std::size_t position = *clip->FramePosition(0);
  for (int i = 0; i < 3; ++i) {
    vorrit::ZavFrame frame;
    ASSERT_EQ(clip->FrameAt(position, frame), vorrit::ZavFrameError::None) << i;
    EXPECT_EQ(position, *clip->FramePosition(i)) << "walking and the table agree";
    EXPECT_EQ(frame.header.x, frames[i].x);
    EXPECT_EQ(frame.header.width, 20);
    // A frame without sound gives an empty span, not a block of silence: frame 1 here has none,
    // while frames 0 and 2 have 2758 bytes each.
    EXPECT_EQ(frame.sound.size(), frames[i].sound.empty() ? 0u : 2758u);
    std::vector<std::uint8_t> pixels(200);
    EXPECT_EQ(vorrit::UnpackZavPixels(frame.packed, pixels), 200u);
    EXPECT_EQ(pixels, frames[i].pixels);
    position = frame.next;
  }
  // After the third pass `position` is the last frame's `next`, where no further frame begins, so
  // reading there must answer Short.
  vorrit::ZavFrame past;
  EXPECT_EQ(clip->FrameAt(position, past), vorrit::ZavFrameError::Short);
}

// The last frame is found by the header's offset when it has one, else by the table, whatever the still frame
// and the extra bytes.
TEST(ZavClip, TheLastFrameIsFoundWithOrWithoutTheHeaderOffset) {
  auto frames =
      std::vector<ZavFrameSpec>{SpriteFrame(0, 0, 50), SpriteFrame(0, 0, 51), SpriteFrame(0, 0, 52)};
  frames[0].extra.assign(100, 1);
  frames[1].extra.assign(7, 1);
  for (bool offset : {false, true}) {
    datakit::adv::ZavOptions options;
    options.last_frame_offset = offset;
    const auto clip = Parse(write_zav(frames, options));
    ASSERT_TRUE(clip);
    // A header value of 0 means that no offset was written, which is what sends LastFramePosition
    // to the table.
    EXPECT_EQ(clip->last_frame_header() != 0, offset);
    vorrit::ZavFrame last;
    ASSERT_EQ(clip->FrameAt(*clip->LastFramePosition(), last), vorrit::ZavFrameError::None);
    std::vector<std::uint8_t> pixels(200);
    vorrit::UnpackZavPixels(last.packed, pixels);
    // Each frame has its own colour, 50, 51 or 52, so one pixel tells which frame was found. Pixel
    // 0 is a good choice because the sprite's transparent pixel lies at (3, 3) from the top, far
    // from the start of the stored bottom row.
    EXPECT_EQ(pixels[0], 52) << offset;
  }
}

struct BadFrame {
  const char* what;
  ZavFrameSpec frame;
  vorrit::ZavFrameError error;
};

// Each of these clips still parses: the fault lies in one frame's sizes, which are judged when
// FrameAt reads that frame. Apart from the one-pixel picture, the cases start from the same good
// 20 x 10 frame and change only the sizes under test.
TEST(ZavClip, FramesTheTitleCannotHoldAreRefused) {
  auto base = SpriteFrame(0, 0, 50);
  std::vector<BadFrame> cases;
  cases.push_back({"packed data of 65536 bytes or more", base, vorrit::ZavFrameError::PackedTooLarge});
  cases.back().frame.packed_size = 65536;
  cases.push_back({"an unpacked size other than width x height", base, vorrit::ZavFrameError::BadPicture});
  // The picture is 20 x 10, so 200 is the only unpacked size that fits it.
  cases.back().frame.unpacked_size = 150;
  cases.push_back(
      {"a picture of one pixel", SpriteFrame(0, 0, 50, 0, 1, 1), vorrit::ZavFrameError::BadPicture});
  cases.back().frame.pixels = {50};
  cases.push_back({"a picture larger than the screen", base, vorrit::ZavFrameError::BadPicture});
  cases.back().frame.width = 1000;
  cases.back().frame.height = 1000;
  // 1000 x 1000 is 1000000, so width, height and unpacked size agree and the refusal can only come
  // from the picture being too large.
  cases.back().frame.unpacked_size = 1000000;
  for (const BadFrame& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clip = Parse(write_zav({c.frame}));
    ASSERT_TRUE(clip);
    vorrit::ZavFrame frame;
    EXPECT_EQ(clip->FrameAt(*clip->FramePosition(0), frame), c.error);
  }
}

// Here Parse itself must refuse, before a frame is read. The frame count is tried on both sides of
// its range: 0 and 201 fail, 200 passes.
TEST(ZavClip, ClipsThatCannotPlayAreRefused) {
  const auto good = write_zav({SpriteFrame(0, 0, 50)});
  datakit::adv::ZavOptions none, too_many, table_cut;
  none.frame_count = 0;
  too_many.frame_count = 201;
  // The header announces 60 frames, but the file ends after 306 bytes, inside their table.
  table_cut.frame_count = 60;
  table_cut.cut_to = 206 + 100;
  EXPECT_FALSE(Parse(write_zav({SpriteFrame(0, 0, 50)}, none)));
  EXPECT_FALSE(Parse(write_zav({SpriteFrame(0, 0, 50)}, too_many)));
  EXPECT_FALSE(Parse(write_zav({SpriteFrame(0, 0, 50)}, table_cut)));
  EXPECT_FALSE(Parse(std::vector<std::uint8_t>(good.begin(), good.begin() + 12)));
  std::vector<ZavFrameSpec> two_hundred(200, SpriteFrame(0, 0, 50));
  EXPECT_TRUE(Parse(write_zav(two_hundred)));
}

struct PackCase {
  const char* what;
  std::vector<std::uint8_t> packed;
  std::vector<std::uint8_t> pixels;  // what comes out in a buffer of this size
};

// A control byte n from 0 to 127 copies the next n + 1 bytes; a negative n repeats the next byte 1
// - n times. So 0x02 copies three bytes, 0xFE (-2) repeats three times and 0xF0 (-16) asks for 17
// but stops at the four pixels there are. 0x80 is a real run of 129 here, where common PackBits
// treats it as no operation. At the end the last pixel is overwritten with the one before it,
// which turns 1, 2, 3, 4 into 1, 2, 3, 3.
TEST(ZavPixels, PackBitsRunsLiteralsAndTheLastPixel) {
  const std::vector<PackCase> cases = {
      {"a literal of three", {0x02, 1, 2, 3, 0x00, 4}, {1, 2, 3, 4, 4}},
      {"a run ends exactly at the packed size", {0x00, 7, 0xFE, 9}, {7, 9, 9, 9, 0, 0}},
      {"-128 repeats 129 times", {0x80, 5}, std::vector<std::uint8_t>(129, 5)},
      {"output stops when the pixels are full", {0xF0, 6, 0x05, 1, 2, 3, 4, 5, 6}, {6, 6, 6, 6}},
      {"a literal cut short by the data", {0x10, 1, 2}, {1, 2, 0, 0}},
      {"the last pixel copies the one before", {0x03, 1, 2, 3, 4}, {1, 2, 3, 3}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The buffer's size is the limit on the output, and its zeros show which pixels the packed
    // data never reached.
    std::vector<std::uint8_t> pixels(c.pixels.size(), 0);
    vorrit::UnpackZavPixels(c.packed, pixels);
    EXPECT_EQ(pixels, c.pixels);
  }
}

// The returned rectangle leaves out its right and bottom edges: a 3 x 2 sprite at (10, 20) covers
// columns 10 to 12 and rows 20 and 21. The background is 9, a value not in the sprite, so
// untouched pixels can be told from drawn ones.
TEST(SpriteBlit, RowsRunUpFromTheBottomAndTheKeyShowsThrough) {
  std::vector<std::uint8_t> screen(640 * 480, 9);
  // 3 x 2 sprite: stored bottom row first.
  const std::vector<std::uint8_t> sprite = {1, 254, 3, 4, 5, 6};
  const plat::Rect r = vorrit::BlitKeyed(sprite, screen, 10, 20, 3, 2, 254, vorrit::BlitMode::Draw);
  EXPECT_EQ(r, (plat::Rect{10, 20, 13, 22}));
  EXPECT_EQ(screen[20 * 640 + 10], 4);  // top row = second stored row
  EXPECT_EQ(screen[21 * 640 + 10], 1);
  EXPECT_EQ(screen[21 * 640 + 11], 9);  // transparent
  // Erase writes 0 only where the sprite has a solid pixel. The key pixel keeps the background's
  // 9, just as it did in Draw.
  vorrit::BlitKeyed(sprite, screen, 10, 20, 3, 2, 254, vorrit::BlitMode::Erase);
  EXPECT_EQ(screen[20 * 640 + 12], 0);
  EXPECT_EQ(screen[21 * 640 + 11], 9);
  // Below the bottom: moved up so that the bottom row is row 479.
  EXPECT_EQ(vorrit::PlaceSprite(0, 479, 3, 2), (plat::Rect{0, 478, 3, 480}));
}

// A ring that was never started counts as ended, so a caller that loops until the end of the file
// stops at once. Take answers with nothing, both for a size the ring could hold and for one above
// its capacity.
TEST(AvcRing, BeforeItsFirstStartTheRingHoldsNothingAndGivesNothing) {
  vorrit::AvcRing ring(64);
  EXPECT_EQ(ring.capacity(), 64u);
  EXPECT_EQ(ring.held(), 0u);
  EXPECT_TRUE(ring.file_ended());
  EXPECT_FALSE(ring.Take(24));
  EXPECT_FALSE(ring.Take(65));
  // Started twice, on two files: the second starts over.
  for (std::uint8_t first : {std::uint8_t{7}, std::uint8_t{90}}) {
    // The reader captures `next` by reference, so it must outlive every Take that may call the
    // reader for more bytes.
    std::uint8_t next = first;
    ring.Start([&](std::span<std::uint8_t> into) {
      for (auto& b : into) b = next++;
      return into.size();
    });
    // Start fills the whole ring before the first Take, and nothing of the first file's bytes may
    // be left in it after the second Start.
    EXPECT_EQ(ring.held(), 64u);
    const auto bytes = ring.Take(3);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], first);
    EXPECT_EQ((*bytes)[2], first + 2);
  }
}

// Take must give one unbroken span even when the record lies across the ring's end: a 24-byte
// record starting at 54 would run to 78 in a ring of 64. The sizes include 64, the whole ring, and
// add up to 223, so the ring must also be refilled along the way.
TEST(AvcRing, ARecordWrappingTheRingEndComesOutWhole) {
  std::vector<std::uint8_t> file(1000);
  std::iota(file.begin(), file.end(), 0);
  std::size_t at = 0;
  vorrit::AvcRing ring(64);
  ring.Start([&](std::span<std::uint8_t> into) {
    // Near the end of the file the reader gives fewer bytes than asked for, and then 0.
    const std::size_t n = std::min(into.size(), file.size() - at);
    std::copy_n(file.begin() + static_cast<long>(at), n, into.begin());
    at += n;
    return n;
  });
  EXPECT_EQ(ring.held(), 64u);
  std::size_t taken = 0;
  bool wrapped = false;
  for (std::size_t size : {24u, 30u, 24u, 50u, 7u, 64u, 24u}) {
    // Noted before Take, which moves the read position. Without this check the test could pass
    // with no record ever crossing the end.
    wrapped = wrapped || ring.read_position() + size > ring.capacity();
    const auto bytes = ring.Take(size);
    ASSERT_TRUE(bytes) << size;
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), file.begin() + static_cast<long>(taken))) << size;
    taken += size;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_FALSE(ring.Take(65)) << "more than the ring holds";
  // 777 of the 1000 bytes are left, which is 15 takes of 50 and a rest of 27, so the loop ends on
  // a record the file cannot complete.
  while (ring.Take(50)) {
  }
  EXPECT_TRUE(ring.file_ended());
}

TEST(AvcPictures, DeltasAndRunsGiveBackThePicture) {
  std::vector<std::uint8_t> before(640 * 480);
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7 % 251);
  std::vector<std::uint8_t> screen(640 * 480, 0);
  ASSERT_TRUE(vorrit::ApplyByteRuns(datakit::adv::encode_byte_runs(before, 480), 480, screen));
  EXPECT_EQ(screen, before);

  std::vector<std::uint8_t> after = before;
  for (int y : {0, 1, 200, 479})
    for (int x : {0, 1, 333, 638, 639}) after[static_cast<std::size_t>(y) * 640 + x] ^= 0x55;
  for (int x = 0; x < 640; ++x) after[300 * 640 + x] = 3;
  ASSERT_TRUE(vorrit::ApplyLineDelta(datakit::adv::encode_line_delta(before, after), screen));
  EXPECT_EQ(screen, after);
}

// Every line pattern a screen can hold comes back whole, however many packets its runs would take.
TEST(AvcPictures, ByteRunsGiveBackEveryKindOfLine) {
  const auto repeat = [](std::string_view unit) {
    std::vector<std::uint8_t> row(640);
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<std::uint8_t>(unit[x % unit.size()]);
    return row;
  };
  std::vector<std::uint8_t> noise(640);
  // The value moves on by 131 modulo 253 at each step, so two neighbouring pixels are never equal
  // and there is no run to pack.
  for (std::size_t x = 0; x < noise.size(); ++x) noise[x] = static_cast<std::uint8_t>(x * 131 % 253);
  const struct {
    const char* what;
    std::vector<std::uint8_t> row;
  } cases[] = {
      {"runs of three between single pixels", repeat("aaab")},
      {"runs of three between pairs", repeat("aaabb")},
      {"runs of three in turn", repeat("aaabbb")},
      {"single pixels in turn", repeat("ab")},
      {"pairs in turn", repeat("aabb")},
      {"one colour", repeat("a")},
      {"noise", noise},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> picture(640 * 480);
    for (std::size_t y = 0; y < 480; ++y) {
      // Every other line shifted by one pixel, so that lines do not all start alike.
      for (std::size_t x = 0; x < 640; ++x) picture[y * 640 + x] = c.row[(x + y % 2) % 640];
    }
    std::vector<std::uint8_t> screen(640 * 480, 0);
    EXPECT_TRUE(vorrit::ApplyByteRuns(datakit::adv::encode_byte_runs(picture, 480), 480, screen)) << c.what;
    EXPECT_EQ(screen, picture) << c.what;
  }
}

// False reports the overrun, but pixels painted before it stay: this delta skips 479 lines to the
// last one and paints 9 from column 250 before it runs out of screen.
TEST(AvcPictures, DataThatRunsPastTheScreenStopsThere) {
  std::vector<std::uint8_t> screen(640 * 480, 1);
  datakit::ByteWriter delta;
  delta.u16(0).i16(-479).i16(3).u8(250).u8(0x81).u8(9).u8(250).u8(0x81).u8(9).u8(250).u8(0x81).u8(9);
  EXPECT_FALSE(vorrit::ApplyLineDelta(delta.bytes(), screen));
  EXPECT_EQ(screen[479 * 640 + 250], 9);
  std::vector<std::uint8_t> runs(2000, 0x7F);
  EXPECT_FALSE(vorrit::ApplyByteRuns(runs, 480, screen));
  // The control byte 0x81 is the last byte, so the pixels it calls for are absent even though only
  // one line is asked for.
  const std::vector<std::uint8_t> cut_short = {2, 0x81};
  EXPECT_FALSE(vorrit::ApplyByteRuns(cut_short, 1, screen)) << "a packet cut short";
}

}  // namespace
