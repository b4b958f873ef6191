// A stream played as a host move: its last picture goes to the host's still once, a kind-4 picture goes to
// the host instead of being shown, its end asks the host which stream follows (unless the data named one),
// and its release is told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/preschool/media/stream_fixture.h"

namespace pebbrin {
namespace {

using datakit::preschool::WfWriter;
using testing::StreamFixture;

// Ties each host callback to a record the tests can read: pictures to `given`, questions to
// `arrival_questions`, ends to `releases`. The callbacks hold `this`, so a handle may not outlive
// the fixture; the tests keep theirs as locals, which go first.
class HostStreamTest : public ::testing::Test, public StreamFixture {
 protected:
  struct handed {
    std::uint8_t pixel;
    int x, y;
  };

  // Returned by value, so a test can replace single callbacks before it builds its handle. The
  // callbacks alone change nothing: the host is told and asked only after attach_stream_host().
  stream_services host_services() {
    stream_services s = services(100);
    s.host_picture = [this](std::uint32_t, std::shared_ptr<Dib> picture, int x, int y) {
      given.push_back({picture->bits()[0], x, y});
    };
    s.host_arrival = [this](std::uint32_t) {
      ++arrival_questions;
      // The answer is used up by the question. Left in place, it would be given again at the end
      // of the stream it named, and that stream would follow itself over and over.
      const std::string next = next_stream;
      next_stream.clear();
      return next;
    };
    s.host_released = [this](std::uint32_t) { ++releases; };
    return s;
  }

  // Plays to the end; answers the first pixel of every new picture.
  std::vector<std::uint8_t> play_to_end(STREAM_HANDLE& stream) {
    std::vector<std::uint8_t> shown;
    // Bounded, so a stream that never ends fails a test's expectations instead of hanging it. Each
    // pass lets 1 ms go by, which leaves room for about 5000 ms of pictures.
    for (int i = 0; i < 5000; ++i) {
      const int result = stream.play(false);
      if (result == kPlayNewPicture) shown.push_back(stream.stream_frame_picture().picture->bits()[0]);
      if (result == kPlayStreamEnded || result == kPlayError) break;
      wait(1);
    }
    return shown;
  }

  // Pictures at 0, 100 and 200 ms with the first pixels `first`, `first` + 1 and `first` + 2. Only
  // the last one has a y offset and carries `last_extra`, so an arrival named there belongs to the
  // last picture.
  void three_pictures(const std::string& name, std::uint8_t first, std::string_view last_extra = {}) {
    WfWriter wf;
    wf.picture("BMPN", 0, 0, 0, 0, bmp(first));
    wf.picture("BMPN", 0, 100, 5, 0, bmp(static_cast<std::uint8_t>(first + 1)));
    wf.picture("BMPN", 0, 200, 9, 2, bmp(static_cast<std::uint8_t>(first + 2)), last_extra);
    files[name] = wf.bytes();
  }

  std::vector<handed> given;
  int arrival_questions = 0;
  int releases = 0;
  std::string next_stream;
};

TEST_F(HostStreamTest, TheLastPictureGoesToTheHostOnceAndTheReleaseIsTold) {
  three_pictures("MOVE.WF", 10);
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host);
    given.clear();
    // Both passes share one fixture, so the counts of the pass with a host must not reach the pass
    // without one.
    arrival_questions = releases = 0;
    STREAM_HANDLE stream(host_services(), 1);
    ASSERT_TRUE(stream.open_stream("MOVE.WF", 256000));
    stream.set_stream_position(100, 50, 12);
    if (host) stream.attach_stream_host();
    EXPECT_EQ(play_to_end(stream), (std::vector<std::uint8_t>{10, 11, 12}));
    EXPECT_EQ(stream.state(), kStreamKilled);
    if (host) {
      ASSERT_EQ(given.size(), 1u);
      EXPECT_EQ(given[0].pixel, 12);
      // The last picture's own offsets are added to the stream's position: 100 + 9 = 109 and 50 +
      // 2 = 52.
      EXPECT_EQ(given[0].x, 109);
      EXPECT_EQ(given[0].y, 52);
    } else {
      EXPECT_TRUE(given.empty());
    }
    EXPECT_EQ(arrival_questions, host ? 1 : 0);
    EXPECT_EQ(releases, host ? 1 : 0);
    stream.kill_stream(true);  // a second end tells nothing again
    EXPECT_EQ(releases, host ? 1 : 0);
  }
}

TEST_F(HostStreamTest, TheHostsArrivalGoesOnOnTheSameHandle) {
  three_pictures("WALK.WF", 10);
  three_pictures("GRAB.WF", 20);
  STREAM_HANDLE stream(host_services(), 1);
  ASSERT_TRUE(stream.open_stream("WALK.WF", 256000));
  stream.attach_stream_host();
  next_stream = "GRAB.WF";
  EXPECT_EQ(play_to_end(stream), (std::vector<std::uint8_t>{10, 11, 12, 20, 21, 22}));
  EXPECT_EQ(arrival_questions, 2);  // at each end; the second answered nothing
  // Two streams but one release: it belongs to the end of the handle, not to the end of each file
  // played on it.
  EXPECT_EQ(releases, 1);
  ASSERT_EQ(given.size(), 2u);  // each stream's last picture
  EXPECT_EQ(given[1].pixel, 22);
}

TEST_F(HostStreamTest, AnArrivalNamedInTheDataComesFirst) {
  three_pictures("WALK.WF", 10, "AR GRAB.WF");
  three_pictures("GRAB.WF", 20);
  STREAM_HANDLE stream(host_services(), 1);
  ASSERT_TRUE(stream.open_stream("WALK.WF", 256000));
  stream.attach_stream_host();
  // A host answer that must not win over the name in the data. Were it asked for at WALK.WF's end,
  // GRAB.WF's pictures would be missing from those shown.
  next_stream = "OTHER.WF";
  EXPECT_EQ(play_to_end(stream), (std::vector<std::uint8_t>{10, 11, 12, 20, 21, 22}));
  ASSERT_EQ(given.size(), 1u);  // a picture naming an arrival is not the host's last one
  EXPECT_EQ(given[0].pixel, 22);
  // The host was asked only when the named arrival ended; its answer names no file.
  EXPECT_EQ(arrival_questions, 1);
  EXPECT_EQ(messages, (std::vector<std::string>{"OTHER.WF arrival file doesn't exist"}));
  EXPECT_EQ(releases, 1);
}

TEST_F(HostStreamTest, AKind4PictureGoesToTheHostInsteadOfBeingShown) {
  WfWriter wf;
  wf.picture("BMPN", 0, 0, 0, 0, bmp(10));
  wf.picture("BMPN", 4, 100, 3, 0, bmp(20));
  wf.picture("BMPN", 0, 200, 0, 0, bmp(11));
  files["HAND.WF"] = wf.bytes();
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host);
    given.clear();
    STREAM_HANDLE stream(host_services(), 1);
    ASSERT_TRUE(stream.open_stream("HAND.WF", 256000));
    if (host) stream.attach_stream_host();
    const auto shown = play_to_end(stream);
    if (host) {
      EXPECT_EQ(shown, (std::vector<std::uint8_t>{10, 11}));
      // Not exactly one, because the stream's closing picture goes to the host too; the kind-4
      // picture has to be the first handed over.
      ASSERT_GE(given.size(), 1u);
      EXPECT_EQ(given[0].pixel, 20);
      EXPECT_EQ(given[0].x, 3);
    } else {
      EXPECT_EQ(shown, (std::vector<std::uint8_t>{10, 20, 11}));
    }
  }
}

TEST_F(HostStreamTest, AnInterruptedHostStreamAsksForNoArrival) {
  three_pictures("WALK.WF", 10);
  // The answer names a file that exists, so a wrongly asked question would have a stream to go on
  // with.
  files["GRAB.WF"] = files["WALK.WF"];
  STREAM_HANDLE stream(host_services(), 1);
  ASSERT_TRUE(stream.open_stream("WALK.WF", 256000));
  stream.attach_stream_host();
  next_stream = "GRAB.WF";
  stream.play(false);
  EXPECT_EQ(stream.kill_stream(false), 0);
  EXPECT_EQ(arrival_questions, 0);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(stream.kill_stream(false), 0);
  EXPECT_EQ(releases, 1);
}

TEST_F(HostStreamTest, ARoundGoesOnAtThePaceOfItsPictures) {
  struct row {
    const char* what;
    std::vector<std::uint32_t> times;  // of the pictures, in file order
    bool paced;
    std::int64_t gap;  // paced: from the first round's time 0 to the second's; else: from its start
  };
  // A paced gap is last time - first time + last step. Times 50, 150, 250 give 250 - 50 + 100 =
  // 300; times 0, 100, 250 give 250 - 0 + 150 = 400.
  const std::vector<row> rows = {
      {"pictures 100 ms apart", {0, 100, 200}, true, 300},
      {"the first picture later than time 0", {50, 150, 250}, true, 300},
      {"the last step counts", {0, 100, 250}, true, 400},
      {"one picture has no pace: the start delay", {0}, false, 300},
      {"pictures out of time order have no pace", {200, 100, 0}, false, 300},
      {"pictures at one time have no pace", {0, 0, 0}, false, 300},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    WfWriter wf;
    for (const std::uint32_t time : r.times) wf.picture("BMPN", 0, time, 0, 0, bmp(10));
    files["ROUND.WF"] = wf.bytes();
    // `starts` holds the time 0 each stream is given, `started_at` the clock when that was told;
    // the two differ by the delay still to wait.
    std::vector<std::uint32_t> starts, started_at;
    bool went_round = false;
    // The arrival callback needs the handle, but the handle is built from the services that hold
    // the callback, so the pointer is filled in afterwards, before anything plays.
    STREAM_HANDLE* playing = nullptr;
    stream_services s = host_services();
    s.started = [&](std::uint32_t start) {
      starts.push_back(start);
      started_at.push_back(now());
    };
    s.host_arrival = [&](std::uint32_t) -> std::string {
      if (went_round) return {};
      went_round = true;
      // go_round() is called while the arrival question is being answered, before the next round
      // starts, and tells whether the round just ended has a pace to keep.
      EXPECT_EQ(playing->go_round(), r.paced);
      return "ROUND.WF";
    };
    STREAM_HANDLE stream(s, 1);
    playing = &stream;
    ASSERT_TRUE(stream.open_stream("ROUND.WF", 256000));
    stream.attach_stream_host();
    EXPECT_EQ(play_to_end(stream).size(), 2 * r.times.size());
    ASSERT_EQ(starts.size(), 2u);
    // A paced round is measured from start to start, an unpaced one from the clock at its own
    // start. The first operand is widened to a signed type, so a start that came too early shows
    // as a negative gap instead of wrapping.
    if (r.paced)
      EXPECT_EQ(std::int64_t{starts[1]} - starts[0], r.gap);
    else
      EXPECT_EQ(std::int64_t{starts[1]} - started_at[1], r.gap);
  }
  // An arrival after a round starts with the start delay again.
  three_pictures("GRAB.WF", 20);
  std::vector<std::int64_t> delays;
  int ends = 0;
  STREAM_HANDLE* playing = nullptr;
  stream_services s = host_services();
  s.started = [&](std::uint32_t start) { delays.push_back(std::int64_t{start} - now()); };
  s.host_arrival = [&](std::uint32_t) -> std::string {
    ++ends;
    // First end: a round of the same file. Second: GRAB.WF as a plain arrival, without go_round().
    // Third: an empty answer, which ends the handle.
    if (ends == 1) {
      playing->go_round();
      return "ROUND.WF";
    }
    return ends == 2 ? "GRAB.WF" : "";
  };
  // Replaces what the last row above left under this name, three pictures all at time 0, which
  // have no pace. These are 100 ms apart, so the round is a paced one.
  files["ROUND.WF"] = files["GRAB.WF"];
  STREAM_HANDLE stream(s, 1);
  playing = &stream;
  ASSERT_TRUE(stream.open_stream("ROUND.WF", 256000));
  stream.attach_stream_host();
  play_to_end(stream);
  ASSERT_EQ(delays.size(), 3u);
  EXPECT_EQ(delays[0], 300);
  // The round's time 0 is counted from the first round's, not from now, and part of that gap has
  // already passed when the round starts.
  EXPECT_LT(delays[1], 300);
  EXPECT_EQ(delays[2], 300);
}

TEST_F(HostStreamTest, TheFirstPictureIsTakenForAStill) {
  WfWriter wf;
  // Sound comes first in the file, so the still has to be looked for beyond the first entry;
  // nothing is played to reach it.
  wf.sound(0, std::vector<std::uint8_t>(500, 128));
  wf.picture("BMPN", 0, 50, 4, 6, bmp(33), "CX 7 CY 8");
  wf.picture("BMPN", 0, 150, 0, 0, bmp(34));
  files["STILL.WF"] = wf.bytes();
  STREAM_HANDLE stream(services(), 0);
  ASSERT_TRUE(stream.open_stream("STILL.WF", 256000));
  const auto first = stream.stream_first_picture();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->picture->bits()[0], 33);
  EXPECT_EQ(first->x, 4);
  EXPECT_EQ(first->y, 6);
  EXPECT_EQ(first->cx, 7);
  EXPECT_EQ(first->cy, 8);
  // Sound alone holds no picture to take, so the answer is an empty optional although the file
  // opens.
  files["EMPTY.WF"] = WfWriter().sound(0, std::vector<std::uint8_t>(100, 128)).bytes();
  STREAM_HANDLE empty(services(), 0);
  ASSERT_TRUE(empty.open_stream("EMPTY.WF", 256000));
  EXPECT_FALSE(empty.stream_first_picture().has_value());
}

}  // namespace
}  // namespace pebbrin
