// The stream player: reading ahead, pictures in their time windows, sound ahead of its time, skipping late
// pictures, broken streams, and arrival streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "datakit/preschool/wave_file.h"
#include "stream_fixture.h"

namespace pebbrin {
namespace {

using datakit::preschool::WfWriter;
using testing::StreamFixture;

// The tests put a small stream into files, open a STREAM_HANDLE on the fixture's services and step
// it by hand. Time moves on through wait(), so a test can make a chunk late by a chosen number of
// milliseconds. What the player reports is then read from messages, log, redraws and the sound
// side.
class StreamTest : public ::testing::Test, public StreamFixture {
 protected:
  // Plays the stream to its end, one step per millisecond; notes the playing time of each new picture.
  struct shown {
    // Measured from the stream's start_time() at the moment of showing, so it is negative for a
    // picture shown ahead of a due time of 0.
    std::int32_t at;
    std::uint8_t pixel;
    int x, y, kind;
  };
  // Steps until play() answers kPlayStreamEnded or kPlayError, or until limit_ms steps have
  // passed. Running out of steps is not reported here, so a test that needs a real end has to
  // check state() as well. An arrival does not stop the loop as long as play() gives neither of
  // those two answers between the streams.
  std::vector<shown> play_to_end(STREAM_HANDLE& stream, std::uint32_t limit_ms = 5000) {
    std::vector<shown> pictures;
    for (std::uint32_t i = 0; i < limit_ms; ++i) {
      const int result = stream.play(false);
      if (result == kPlayNewPicture) {
        const auto frame = stream.stream_frame_picture();
        // The difference is unsigned and wraps when the picture comes before the start time; the
        // cast turns it back into a small negative number, for example -25. The first pixel serves
        // as the picture's identity, as the tests give their pictures different fill values.
        pictures.push_back({static_cast<std::int32_t>(now() - stream.start_time()), frame.picture->bits()[0],
                            frame.x, frame.y, frame.kind});
      }
      if (result == kPlayStreamEnded || result == kPlayError) break;
      wait(1);
    }
    return pictures;
  }
};

TEST_F(StreamTest, PicturesInTheirWindowsAndSoundInOrder) {
  // 22050 * 4 / 10 is 8820 bytes, one byte a sample, which is 400 ms of sound under four pictures
  // spaced 100 ms apart.
  const auto pcm = datakit::preschool::square_wave(22050 * 4 / 10, 50, 20);  // 400 ms
  WfWriter wf;
  wf.sound(0, pcm);
  for (int i = 0; i < 4; ++i) wf.picture("BMPN", 0, i * 100, 3, 4, bmp(static_cast<std::uint8_t>(10 + i)));
  files["WALK.WF"] = wf.bytes();
  // The 100 given here is the L of the check below: L/4 is 25 ms, so the picture due at 200 may
  // appear from 175 to 225.
  STREAM_HANDLE stream(services(100), 1);
  ASSERT_TRUE(stream.open_stream("WALK.WF", 256000));
  // The position is added to the place stored with each picture: 100 + 3 gives x 103 and 50 + 4
  // gives y 54.
  stream.set_stream_position(100, 50, 12);
  const auto pictures = play_to_end(stream);
  ASSERT_EQ(pictures.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pictures[i].pixel, 10 + i);
    EXPECT_GE(pictures[i].at, i * 100 - 25) << i;  // never shown more than L/4 early
    EXPECT_LE(pictures[i].at, i * 100 + 25) << i;
    EXPECT_EQ(pictures[i].x, 103);
    EXPECT_EQ(pictures[i].y, 54);
  }
  // All four pictures were written with kind 0, so the 2 comes from the player and not from the
  // file.
  EXPECT_EQ(pictures.back().kind, 2);  // the last picture is marked
  EXPECT_EQ(stream.state(), kStreamKilled);
  // The stream is already killed here, but queued sound outlives it. 600 ms is longer than the 400
  // ms of sound, so after the slots are serviced the bytes played must equal the bytes written,
  // with none lost, repeated or out of order.
  wait(600);
  sound->service_slots();
  EXPECT_EQ(played(), pcm);
  EXPECT_TRUE(messages.empty());
}

TEST_F(StreamTest, AStreamWhoseFirstChunkIsSoundStartsItBeforeAnyPicture) {
  WfWriter wf;
  wf.sound(0, std::vector<std::uint8_t>(2205, 90)).picture("BMPN", 0, 50, 0, 0, bmp(1));
  files["S.WF"] = wf.bytes();
  STREAM_HANDLE stream(services(), 1);
  ASSERT_TRUE(stream.open_stream("S.WF", 256000));
  int first_picture_step = -1, first_sound_step = -1;
  for (int i = 0; i < 500 && stream.state() != kStreamKilled; ++i) {
    const int result = stream.play(false);
    // Both firsts are noted after the same play() call, so sound and picture beginning in one step
    // would give equal numbers and fail the strict comparison below.
    if (first_sound_step < 0 && sound->stream_bytes_written() > 0) first_sound_step = i;
    if (result == kPlayNewPicture && first_picture_step < 0) first_picture_step = i;
    wait(1);
  }
  ASSERT_GE(first_sound_step, 0);
  ASSERT_GE(first_picture_step, 0);
  EXPECT_LT(first_sound_step, first_picture_step);
}

// Each round shows picture 1, lets picture 2 become late, and then looks at whether picture 2 is
// shown or counted as skipped. A fresh handle in every round starts the skip count again from 0.
TEST_F(StreamTest, LatePicturesAreSkippedUnlessOfASpecialKind) {
  // kind of the middle picture -> whether it is shown although 400 ms late
  for (const auto& [kind, shown_late] : std::vector<std::tuple<int, bool>>{
           {0, false}, {6, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, true}}) {
    WfWriter wf;
    wf.picture("BMPN", 0, 0, 0, 0, bmp(1))
        .picture("BMPN", static_cast<std::uint16_t>(kind), 100, 0, 0, bmp(2));
    // These six pictures, due from 1200 to 1700 ms, keep the middle one from being the last of the
    // stream. The last picture is marked as kind 2, which is shown even when late, and that would
    // hide the difference between the kinds. They are also not yet due when the middle one is
    // tested.
    for (int i = 2; i < 8; ++i)
      wf.picture("BMPN", 0, 1000 + i * 100, 0, 0, bmp(static_cast<std::uint8_t>(i + 1)));
    files["K.WF"] = wf.bytes();
    messages.clear();
    STREAM_HANDLE stream(services(), 1);
    ASSERT_TRUE(stream.open_stream("K.WF", 300));  // reads a chunk or two ahead only
    std::vector<std::uint8_t> seen;
    for (int i = 0; i < 400 && seen.empty(); ++i) {
      if (stream.play(false) == kPlayNewPicture)
        seen.push_back(stream.stream_frame_picture().picture->bits()[0]);
      wait(1);
    }
    ASSERT_EQ(seen, std::vector<std::uint8_t>{1}) << kind;
    wait(500);  // the second picture is now 400 ms late
    int result = kPlayNothing;
    // Up to three steps are made without a wait between them, so a step spent on other work does
    // not fail the test and the lateness stays at 400 ms.
    for (int i = 0; i < 3 && result != kPlayNewPicture; ++i) result = stream.play(false);
    // A new picture alone is not enough: the pixel has to be 2, otherwise a different picture was
    // shown in its place.
    const bool second_shown =
        result == kPlayNewPicture && stream.stream_frame_picture().picture->bits()[0] == 2;
    // A palette change (kind 1) is never skipped but shows no new picture.
    if (kind == 1) {
      EXPECT_EQ(stream.skipped(), 0);
    } else {
      EXPECT_EQ(second_shown, shown_late) << kind;
      // Showing and skipping exclude each other: kinds 2 to 5 are shown and leave the count at 0,
      // while kinds 0 and 6 are dropped and leave it at 1.
      EXPECT_EQ(stream.skipped(), shown_late ? 0 : 1) << kind;
    }
    EXPECT_TRUE(messages.empty()) << kind;
  }
}

// Beyond two seconds of lateness the player drops the picture and also moves its start time, so
// the pictures after it are not all late by the same amount. Here the 100 ms picture is met about
// 2900 ms late.
TEST_F(StreamTest, MoreThanTwoSecondsLateMovesTheStreamsClock) {
  WfWriter wf;
  for (int i = 0; i < 6; ++i) wf.picture("BMPN", 0, i * 100, 0, 0, bmp(static_cast<std::uint8_t>(i + 1)));
  files["J.WF"] = wf.bytes();
  STREAM_HANDLE stream(services(), 1);
  ASSERT_TRUE(stream.open_stream("J.WF", 300));
  for (int i = 0; i < 400 && stream.play(false) != kPlayNewPicture; ++i) wait(1);
  const std::uint32_t start = stream.start_time();
  wait(3000);
  // One step drops one picture: the answer is kPlayServed, not kPlayNewPicture, and the count
  // below is 1 although the pictures for 200 to 500 ms are overdue by the old clock too.
  EXPECT_EQ(stream.play(false), kPlayServed);  // the 100 ms picture is dropped
  EXPECT_EQ(stream.skipped(), 1);
  EXPECT_GT(stream.start_time() - start, 2000u);
  EXPECT_EQ(redraws, 1);
}

// Late sound is not dropped; the stream's clock gives way a little instead. With the second sound
// due at 500 and played at 900, the lateness is 400 ms and the start time moves by 400 / 8 = 50
// ms.
TEST_F(StreamTest, ALateSoundChunkMovesTheClockByAnEighth) {
  WfWriter wf;
  wf.sound(0, std::vector<std::uint8_t>(220, 100)).picture("BMPN", 0, 0, 0, 0, bmp(1));
  wf.sound(500, std::vector<std::uint8_t>(220, 100)).picture("BMPN", 0, 900, 0, 0, bmp(2));
  files["L.WF"] = wf.bytes();
  STREAM_HANDLE stream(services(), 1);
  ASSERT_TRUE(stream.open_stream("L.WF", 256000));
  for (int i = 0; i < 400 && stream.play(false) != kPlayNewPicture; ++i) wait(1);
  const std::uint32_t start = stream.start_time();
  // Subtracting the time already played puts the clock at exactly 900 ms of playing time, whenever
  // the first picture appeared. If that picture came early, the unsigned value wraps, and the
  // subtraction wraps back to a wait slightly above 900.
  wait(900 - static_cast<std::uint32_t>(now() - start));  // the second sound is now 400 ms late
  stream.play(false);
  EXPECT_EQ(stream.start_time() - start, 50u);
  EXPECT_NE(std::find(log.begin(), log.end(), "LATE"), log.end());
}

TEST_F(StreamTest, BrokenStreamsAreKilledWithAMessage) {
  const auto pcm = std::vector<std::uint8_t>(100, 100);
  // A 2 x 1 picture's one run of two pixels made a run of three (its codes end the chunk: run, end of row,
  // end of picture).
  const std::vector<std::uint8_t> overlong_run = [] {
    std::vector<std::uint8_t> bytes =
        WfWriter()
            .picture("BMP ", 0, 0, 0, 0,
                     datakit::preschool::write_picture(datakit::preschool::filled_picture(2, 1, 7),
                                                       {.rle8 = true}))
            .bytes();
    // The chunk's last six bytes are the run's count and colour, then two bytes for the end of the
    // row and two for the end of the picture. Index size() - 6 is therefore the count.
    bytes.at(bytes.size() - 6) = 3;
    return bytes;
  }();
  // The message without the damaged service; with it, the cause it is told first.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // Compared as the beginning of a message, while cause may stand anywhere in the text that
    // follows the stream's name.
    const char* message;
    const char* cause;
  };
  // The first two cases fail on the 24-byte header, the others on a chunk behind a good header.
  // The picture cut short keeps 24 bytes of header, 8 more bytes and 200 bytes of a 40 x 40
  // picture, which needs 1600 for its pixels alone.
  const std::vector<Case> cases = {
      {"short header", WfWriter().truncated(20), "invalid stream header",
       "its header is cut short: 20 of 24"},
      {"wrong tag", datakit::preschool::wf_with_tag("STHX"), "invalid stream header",
       "it does not begin with a stream header"},
      {"chunk below its data header", WfWriter().sound(0, pcm).short_chunk("BMPN", 12).bytes(),
       "invalid .wf chunk", "a chunk's length of 12 bytes does not fit the stream"},
      {"sound count past the chunk", WfWriter().overstated_sound(0, pcm).bytes(), "invalid .wf chunk",
       "sound count larger than the chunk"},
      {"unterminated reference", WfWriter().unterminated_reference(0, "AB.01").bytes(), "invalid .wf chunk",
       "picture reference without its end"},
      {"chunk past the end", WfWriter().chunk_past_end("SSMP", 0x7FFFFFF0).bytes(), "invalid .wf chunk",
       "does not fit the stream"},
      {"picture cut short", WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1, 40, 40)).truncated(24 + 8 + 200),
       "invalid .wf chunk", "does not fit the stream"},
      {"arrival not a plain name", WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1), "AR ..\\X.WF").bytes(),
       "invalid .wf chunk", "arrival is not a plain name"},
      {"run-length codes past the row", overlong_run, "invalid .wf chunk", "a run past the end of its row"},
      {"a frame of the cache damaged", WfWriter().reference(0, "AB.01").bytes(), "Cant get cache file AB.01",
       "its frame AB.01: a run past the end of its row"},
  };
  // Set once for the whole table, but it matters just to the last case, the one stream that refers
  // to AB.01.
  cache_damage["AB.01"] = "its frame AB.01: a run past the end of its row";
  for (const Case& c : cases) {
    files["BAD.WF"] = c.bytes;
    messages.clear();
    STREAM_HANDLE stream(services(), 1);
    // A bad header makes open_stream() answer false, and then nothing is played. The state has to
    // be kStreamKilled on both paths.
    if (stream.open_stream("BAD.WF", 256000)) play_to_end(stream, 1000);
    EXPECT_EQ(stream.state(), kStreamKilled) << c.what;
    // Any position in the list will do, because a header cut short puts the message of the short
    // read in front of the expected one.
    const bool said = std::any_of(messages.begin(), messages.end(),
                                  [&](const std::string& m) { return m.rfind(c.message, 0) == 0; });
    EXPECT_TRUE(said) << c.what
                      << " said: " << (messages.empty() ? std::string("nothing") : messages.front());

    // Declared before the handle that reports into it, so it is destroyed after that handle; the
    // service holds it by reference.
    std::vector<std::string> told;
    stream_services damaged = services();
    damaged.damaged = [&told](const std::string& name, const std::string& cause) {
      told.push_back(name + ": " + cause);
    };
    STREAM_HANDLE reported(damaged, 2);
    if (reported.open_stream("BAD.WF", 256000)) play_to_end(reported, 1000);
    // The damaged service changes what is told, not the outcome: the stream is killed with it as
    // without it.
    EXPECT_EQ(reported.state(), kStreamKilled) << c.what;
    ASSERT_FALSE(told.empty()) << c.what;
    EXPECT_TRUE(told.front().starts_with("BAD.WF: ")) << told.front();
    EXPECT_NE(told.front().find(c.cause), std::string::npos) << told.front();
  }
  // A header cut short is reported as a short read first.
  files["SHORT.WF"] = WfWriter().truncated(10);
  // Cleared because the comparison below is with the whole list, both its content and its order.
  messages.clear();
  STREAM_HANDLE shorter(services(), 1);
  EXPECT_FALSE(shorter.open_stream("SHORT.WF", 256000));
  EXPECT_EQ(messages, (std::vector<std::string>{"Invalid container read:10", "invalid stream header"}));
}

TEST_F(StreamTest, AnArrivalContinuesOnTheSameHandle) {
  using namespace std::string_view_literals;
  // The extra text ends at its first zero byte, as writers that store C strings leave it.
  const std::string_view extras[] = {"AR NEXT.WF"sv, "AR NEXT.WF\0"sv, "AR NEXT.WF\0\0\0"sv,
                                     "CX 5 AR NEXT.WF\0AR ..\\X.WF"sv};
  for (const std::string_view extra : extras) {
    SCOPED_TRACE(std::string(extra.data(), extra.find('\0') == extra.npos ? extra.size() : extra.find('\0')));
    files["GO.WF"] = WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1), extra).bytes();
    files["NEXT.WF"] = WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(2)).bytes();
    STREAM_HANDLE stream(services(), 1);
    ASSERT_TRUE(stream.open_stream("GO.WF", 256000));
    const auto pictures = play_to_end(stream);
    // Both pictures come out of one play_to_end() call, so the change from GO.WF to NEXT.WF
    // happens inside play() without an end or an error being answered.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].pixel, 1);
    EXPECT_EQ(pictures[1].pixel, 2);
    EXPECT_EQ(stream.arrivals(), 1);
    EXPECT_EQ(stream.name(), "NEXT.WF");
  }
}

TEST_F(StreamTest, AnInterruptDoesNotStartTheArrivalAndCyclesStop) {
  files["A.WF"] = WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1), "AR B.WF").bytes();
  files["B.WF"] = WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(2), "AR A.WF").bytes();
  {
    STREAM_HANDLE stream(services(), 1);
    ASSERT_TRUE(stream.open_stream("A.WF", 256000));
    for (int i = 0; i < 400 && stream.play(false) != kPlayNewPicture; ++i) wait(1);
    // The picture with the arrival has been shown but the stream has not reached its end, so the
    // kill must leave the arrival unused and the count at 0.
    EXPECT_EQ(stream.kill_stream(false), 0);
    EXPECT_EQ(stream.arrivals(), 0);
  }
  STREAM_HANDLE cycling(services(), 2);
  ASSERT_TRUE(cycling.open_stream("A.WF", 256000));
  // A and B name each other, so the arrival limit is what ends this. The larger step limit leaves
  // room for the whole chain; were it used up first, the state below would not be kStreamKilled.
  play_to_end(cycling, 60000);
  EXPECT_EQ(cycling.state(), kStreamKilled);
  EXPECT_EQ(cycling.arrivals(), kMaxArrivals);
}

// An arrival that cannot be opened: one that is not there is reported as that; one that is there but cannot
// be read is left to the unreadable service to tell (once a run), never called missing.
TEST_F(StreamTest, AnArrivalThatCannotBeOpenedIsReportedAsWhatItIs) {
  struct Case {
    const char* what;
    bool unreadable;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"missing", false, {"GONE.WF arrival file doesn't exist"}},
      {"there but unreadable", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    asked_unreadable.clear();
    unreadable.clear();
    // GONE.WF is never put into files, so this set is the one thing that separates the two cases.
    if (c.unreadable) unreadable.insert("GONE.WF");
    files["GO.WF"] = WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1), "AR GONE.WF").bytes();
    STREAM_HANDLE stream(services(), 1);
    ASSERT_TRUE(stream.open_stream("GO.WF", 256000));
    play_to_end(stream);
    EXPECT_EQ(messages, c.messages);
    // The service is asked exactly once in both cases, also when the file turns out to be missing;
    // its answer decides whether the missing message is given.
    EXPECT_EQ(asked_unreadable, std::vector<std::string>{"GONE.WF"});
    EXPECT_EQ(stream.state(), kStreamKilled);
  }
}

TEST_F(StreamTest, ReferencesShowCachedPicturesAndPlayingAKilledStreamIsAnError) {
  auto cached = std::make_shared<Dib>(Dib::make_plain(4, 4));
  cached->bits()[0] = 77;
  cache["AB.01"] = cached;
  files["R.WF"] = WfWriter().reference(0, "AB.01").reference(50, "AB.02").bytes();
  STREAM_HANDLE stream(services(), 1);
  ASSERT_TRUE(stream.open_stream("R.WF", 256000));
  const auto pictures = play_to_end(stream);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].pixel, 77);
  // AB.02 is not in the cache. The stream ends with this message, after the picture for AB.01 was
  // shown, and the handle is then the killed one needed below.
  EXPECT_EQ(messages, std::vector<std::string>{"Cant get cache file AB.02"});
  EXPECT_EQ(stream.play(false), kPlayError);
  EXPECT_EQ(messages.back(), "ERROR: Playing a killed stream!!");
}

TEST_F(StreamTest, APlayReEnteredWhileTheSoundWaitsAnswersBusy) {
  // Two sound chunks due together: queuing the second waits for the first, and the wait runs the player again
  // (as the display's tick does).
  files["N.WF"] = WfWriter()
                      .sound(0, std::vector<std::uint8_t>(4410, 100))
                      .picture("BMPN", 0, 0, 0, 0, bmp(1))
                      .sound(10, std::vector<std::uint8_t>(4410, 100))
                      .picture("BMPN", 0, 400, 0, 0, bmp(2))
                      .bytes();
  STREAM_HANDLE stream(services(), 1);
  ASSERT_TRUE(stream.open_stream("N.WF", 256000));
  std::vector<int> nested;
  // The hook runs inside the player's own wait for sound, so this play() call is nested in another
  // on the same handle. It has to move time on by itself, because the outer loop's wait(1) is not
  // reached until the outer call returns.
  sound->wait_pass = [&] {
    nested.push_back(stream.play(false));
    wait(1);
  };
  const auto pictures = play_to_end(stream);
  EXPECT_EQ(pictures.size(), 2u);
  // Needed because all_of is true for an empty list: without a nested call the next check would
  // prove nothing.
  ASSERT_FALSE(nested.empty());
  EXPECT_TRUE(std::all_of(nested.begin(), nested.end(), [](int r) { return r == kPlayBusy; }));
  wait(500);
  sound->service_slots();
  // Two chunks of 4410 bytes: the busy answers cost no sound.
  EXPECT_EQ(played().size(), 8820u);
}

TEST_F(StreamTest, MergingJoinsAdjacentSoundChunks) {
  files["M.WF"] = WfWriter()
                      .sound(0, std::vector<std::uint8_t>(100, 1))
                      .sound(5, std::vector<std::uint8_t>(50, 2))
                      .picture("BMPN", 0, 10, 0, 0, bmp(1))
                      .bytes();
  STREAM_HANDLE stream(services(), 1);
  ASSERT_TRUE(stream.open_stream("M.WF", 256000));
  // Reads without playing, so nothing is taken from the buffer and the two sounds and the picture
  // are all still there.
  while (stream.pump_stream(-1) == kPumpRead) {
  }
  ASSERT_EQ(stream.buffered_chunks(), 3u);
  EXPECT_TRUE(stream.merge_stream_sounds());
  // The second call finds one sound followed by a picture, so there is no pair left to join and it
  // answers false.
  EXPECT_FALSE(stream.merge_stream_sounds());
  EXPECT_EQ(stream.buffered_chunks(), 2u);
}

}  // namespace
}  // namespace pebbrin
