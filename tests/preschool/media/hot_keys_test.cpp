// Keys pressed during a wait: with the developer hot keys on they receive each key's virtual-key code,
// otherwise every key is swallowed; the play goes on either way.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

// Queues key events at set moments of virtual time, then plays a stream so that the wait loop
// meets them on its way. The hot_keys callback appends each code to received, which lets the tests
// check both content and order. Keys must be scheduled before play_and_wait(), as it returns only
// when the wait is over. The code table is checked directly, without a play.
class HotKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::preschool::WfWriter wf;
    // The last picture is due at 400 ms, so the stream outlasts the latest key, pressed at 150 ms.
    for (int i = 0; i < 5; ++i) wf.picture("BMPN", 0, i * 100, 400, 50, solid_bmp(20, 20, 90));
    h.write_assets({
        {"PNB___10.BMP", datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, 7))},
        {"JMP.WF", wf.bytes()},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
    media.hot_keys = [this](std::uint8_t code) { received.push_back(code); };
  }

  void press(std::uint32_t at, plat::Key key, plat::EventType type = plat::EventType::KeyDown) {
    plat::Event event;
    event.type = type;
    event.key = key;
    // The delay counts from the moment of this call, while the schedule takes absolute clock time.
    h.headless->schedule(h.engine->platform.clock().now_ms() + at, event);
  }
  void play_and_wait() {
    ASSERT_NE(start_anim_stream(*h.media, "JMP.WF", -1, false, nullptr, 0, -1), nullptr);
    wait_til_done(*h.media);
  }

  MediaHarness h;
  std::vector<std::uint8_t> received;
};

TEST_F(HotKeysTest, WithTheOptionOnKeyPressesReachTheHotKeys) {
  h.engine->options.set('C', true);
  press(50, plat::Key{'M'});
  press(60, plat::Key{'M'}, plat::EventType::KeyUp);  // releases are not presses
  press(100, plat::Key::F2);
  press(150, plat::Key::Down);
  const std::uint32_t before = h.engine->platform.clock().now_ms();
  play_and_wait();
  EXPECT_EQ(received, (std::vector<std::uint8_t>{'M', 0x71, 0x28}));
  EXPECT_GE(h.engine->platform.clock().now_ms() - before, 400u);  // the play went on to its end
  EXPECT_FALSE(h.engine->window.quit_requested);
}

TEST_F(HotKeysTest, WithTheOptionOffKeysAreSwallowed) {
  press(50, plat::Key{'M'});
  press(100, plat::Key::F2);
  play_and_wait();
  EXPECT_TRUE(received.empty());
  // An empty received would also fit keys left waiting in the queue; the peek shows that the wait
  // took them out.
  EXPECT_FALSE(h.engine->platform.events().peek(plat::kKeyEvents).has_value());
}

TEST_F(HotKeysTest, VirtualKeyCodes) {
  // Letters and digits keep their ASCII codes, and function keys count up from 0x70, so F12 is
  // 0x70 + 11 = 0x7B. A key without a code gives 0.
  const std::vector<std::tuple<plat::Key, int>> cases = {
      {plat::Key{'A'}, 0x41},  {plat::Key{'7'}, 0x37},    {plat::Key::Escape, 0x1B}, {plat::Key::Space, 0x20},
      {plat::Key::F1, 0x70},   {plat::Key::F12, 0x7B},    {plat::Key::Left, 0x25},   {plat::Key::Down, 0x28},
      {plat::Key::Home, 0x24}, {plat::Key::Delete, 0x2E}, {plat::Key::Other, 0},
  };
  for (const auto& [key, code] : cases) EXPECT_EQ(virtual_key_code(key), code) << static_cast<int>(key);
}

}  // namespace
}  // namespace pebbrin::testing
