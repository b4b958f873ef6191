// The stream log of options S and H: texts one after another, a new row when a text would reach 50 pixels
// before the right edge, back to the top after 140 pixels, the colour changing at every new row.
#include "preschool/runtime/streams/stream_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

TEST(StreamLogTest, TextsFollowEachOtherAndWrap) {
  struct row {
    int width;
    int x, y, colour;
  };
  stream_log log(1);
  for (const row r : {row{100, 0, 1, 88}, row{400, 100, 1, 88}, row{91, 0, 17, 95}, row{499, 91, 17, 95},
                      row{1, 0, 33, 88}}) {
    SCOPED_TRACE(r.width);
    const auto at = log.next(r.width);
    EXPECT_EQ(at.x, r.x);
    EXPECT_EQ(at.y, r.y);
    EXPECT_EQ(at.colour, r.colour);
  }
}

TEST(StreamLogTest, RowsGoBackToTheTopAfter140Pixels) {
  stream_log log(241);
  std::vector<int> rows;
  for (int i = 0; i < 11; ++i) rows.push_back(log.next(600).y);  // each too wide to follow another
  EXPECT_EQ(rows, (std::vector<int>{257, 273, 289, 305, 321, 337, 353, 369, 241, 257, 273}));
}

TEST(StreamLogTest, OptionSWritesTheStreamsTextsOnTheScreen) {
  for (const bool option_s : {true, false}) {
    SCOPED_TRACE(option_s);
    MediaHarness h;
    datakit::preschool::WfWriter wf;
    for (int i = 0; i < 2; ++i) wf.picture("BMPN", 0, i * 100, 400, 200, solid_bmp(20, 20, 90));
    h.write_assets({
        {"PNB___10.BMP", datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, 7))},
        {"JMP.WF", wf.bytes()},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
    h.engine->options.set('S', option_s);
    h.presents().presented.clear();
    ASSERT_NE(start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
    wait_til_done(media);
    const plat::Point origin = h.engine->window.play_origin;
    bool log_row = false;
    for (const plat::Rect& r : h.presents().presented) log_row |= r.top == origin.y + 1;
    EXPECT_EQ(log_row, option_s);
  }
}

}  // namespace
}  // namespace pebbrin::testing
