// The preschool title's stream file reader, from any bytes: the stream is opened and pumped to its end (or
// its first bad chunk) without the time checks; it never buffers more than the file holds, and a stream that
// fails is killed. The first picture is also taken as a still's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/clock.h"
#include "preschool/runtime/streams/stream_handle.h"

namespace {

class StillClock : public plat::Clock {
 public:
  std::uint32_t now_ms() override { return now_; }
  void sleep_ms(std::uint32_t ms) override { now_ += ms; }
  void wait_until(std::uint32_t deadline) override { now_ = deadline; }

 private:
  std::uint32_t now_ = 1000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StillClock clock;
  pebbrin::stream_services services;
  services.clock = &clock;
  const std::vector<std::uint8_t> bytes(data, data + size);
  services.open = [&](const std::string&) { return std::make_unique<pebbrin::memory_stream_source>(bytes); };
  int messages = 0;
  services.show_message = [&](const std::string&) { ++messages; };
  pebbrin::STREAM_HANDLE stream(services, 1);
  if (!stream.open_stream("FUZZ.WF", 65536)) {
    FUZZ_CHECK(stream.state() == pebbrin::kStreamKilled);
    return 0;
  }
  for (int pass = 0; pass < 100000; ++pass) {
    const int result = stream.pump_stream(-1);
    FUZZ_CHECK(stream.buffered_bytes() <= size);
    if (result == pebbrin::kPumpFailed) {
      FUZZ_CHECK(stream.state() == pebbrin::kStreamKilled || stream.exhausted());
      break;
    }
    if (result != pebbrin::kPumpRead) break;
  }
  while (stream.merge_stream_sounds()) {
  }
  // The same bytes read for a still: the first picture, whatever comes before it.
  pebbrin::STREAM_HANDLE still(services, 2);
  if (still.open_stream("FUZZ.WF", 65536)) {
    if (const auto first = still.stream_first_picture()) FUZZ_CHECK(first->picture != nullptr);
    still.kill_stream(false);
  }
  return 0;
}
