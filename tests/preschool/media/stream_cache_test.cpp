// Pictures a stream names by reference are read into the frame cache ahead of their time: while pumping when
// the next chunk is far enough away, and on request (all of them, or those not yet close to their time).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datakit/preschool/wave_file.h"
#include "stream_fixture.h"

namespace pebbrin {
namespace {

using datakit::preschool::WfWriter;
using testing::StreamFixture;

// Checks when the pictures a stream names by reference are asked for. Each test builds a stream in
// memory, puts it into files under a name, opens it and drives it by hand while moving the
// headless clock. Where the moment of a request matters, the stream gets noting_services and asked
// holds the names in order; the other tests read the fixture's messages and log.
class StreamCacheTest : public ::testing::Test, public StreamFixture {
 protected:
  // The services with every cache request noted.
  stream_services noting_services() {
    stream_services s = services();
    // The capture copies the fixture's function before the assignment replaces it. Reading
    // s.cached_picture inside the lambda would make the wrapper call itself.
    s.cached_picture = [this, inner = s.cached_picture](const std::string& name) {
      asked.push_back(name);
      return inner(name);
    };
    return s;
  }
  std::vector<std::string> asked;
};

TEST_F(StreamCacheTest, AReferenceIsReadWhilePumpingOnlyWhenTheNextChunkIsFarEnoughAway) {
  struct row {
    const char* label;
    std::vector<std::uint8_t> bytes;
    std::uint32_t wait_ms;  // after opening: playing time 0 lies 250 ms ahead
    bool read_while_pumping;
  };
  const auto pcm = datakit::preschool::square_wave(2205, 50, 20);
  // In the first row the picture at playing time 0 is still 250 ms away, which leaves room to read
  // the reference. After a wait of 150 ms it is only 100 ms away, and nothing is read. With sound
  // as the first chunk nothing is read even at 250 ms.
  const std::vector<row> rows{
      {"picture first, far", WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1)).reference(500, "AB.01").bytes(),
       0, true},
      {"picture first, near", WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1)).reference(500, "AB.01").bytes(),
       150, false},
      {"sound first", WfWriter().sound(0, pcm).reference(500, "AB.01").bytes(), 0, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    asked.clear();
    files["R.WF"] = r.bytes;
    STREAM_HANDLE stream(noting_services(), 1);
    ASSERT_TRUE(stream.open_stream("R.WF", 256000));
    wait(r.wait_ms);
    ASSERT_EQ(stream.pump_stream(-1), kPumpRead);
    ASSERT_EQ(stream.pump_stream(-1), kPumpRead);
    EXPECT_EQ(asked.empty(), !r.read_while_pumping);
    // The cache map is empty, so a request made while pumping got no picture, and the reference is
    // still pending in each row. Loading with true then asks for it whatever its distance.
    ASSERT_TRUE(stream.stream_has_pending_cache_picture());
    asked.clear();
    stream.load_stream_cache_pictures(true);
    EXPECT_EQ(asked, std::vector<std::string>{"AB.01"});
  }
}

TEST_F(StreamCacheTest, WithoutAllOnlyReferencesAtLeast150MsAwayAreLoaded) {
  files["R.WF"] = WfWriter()
                      .sound(0, datakit::preschool::square_wave(2205, 50, 20))
                      .reference(100, "AB.01")
                      .reference(600, "AB.02")
                      .bytes();
  STREAM_HANDLE stream(noting_services(), 1);
  ASSERT_TRUE(stream.open_stream("R.WF", 256000));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(stream.pump_stream(-1), kPumpRead);
  wait(250 + 20);  // playing time 20: AB.01 is 80 ms away, AB.02 580 ms
  asked.clear();
  stream.load_stream_cache_pictures(false);
  EXPECT_EQ(asked, std::vector<std::string>{"AB.02"});
}

TEST_F(StreamCacheTest, AMissingReferencedPictureIsReportedByItsKind) {
  struct row {
    std::uint16_t kind;
    const char* message;
  };
  for (const row r : {row{0, "Cant get cache file AB.02"}, row{5, "Cant get background cache file AB.02"}}) {
    SCOPED_TRACE(r.kind);
    messages.clear();
    files["R.WF"] = WfWriter().reference(0, "AB.02", r.kind).bytes();
    STREAM_HANDLE stream(services(), 1);
    ASSERT_TRUE(stream.open_stream("R.WF", 256000));
    // Playing stops when the stream is killed, or after 2000 steps of 1 ms so that a stream that
    // never ends cannot hang the test. With its only picture missing, no step may report a new
    // one.
    for (int i = 0; i < 2000 && stream.state() != kStreamKilled; ++i) {
      EXPECT_NE(stream.play(false), kPlayNewPicture);
      wait(1);
    }
    EXPECT_EQ(messages, std::vector<std::string>{r.message});
  }
}

TEST_F(StreamCacheTest, TheTotalLatenessIsLoggedAtTheEndWhenAsked) {
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked);
    log.clear();
    files["P.WF"] = WfWriter().picture("BMPN", 0, 0, 0, 0, bmp(1)).bytes();
    stream_services s = services();
    s.log_lateness = asked;
    STREAM_HANDLE stream(s, 1);
    ASSERT_TRUE(stream.open_stream("P.WF", 256000));
    // Killed right after opening, before anything could be shown late, so the total is 0. The KILL
    // line is logged with or without the option.
    stream.kill_stream();
    const bool logged = std::find(log.begin(), log.end(), "TotLate:0.") != log.end();
    EXPECT_EQ(logged, asked);
    EXPECT_NE(std::find(log.begin(), log.end(), "KILL"), log.end());
  }
}

}  // namespace
}  // namespace pebbrin
