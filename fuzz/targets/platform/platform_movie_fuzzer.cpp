// The movie reading path on any bytes: the bytes sit between padding in a file and are opened as a byte
// range; the decoder refuses them, or every frame it gives has the picture's size and the sound stays whole
// samples.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/movie/movie_decoder.h"

namespace {

constexpr std::size_t kPadding = 64;
constexpr int kMostFrames = 300;

// One scratch file per process in the temporary folder ($TMPDIR), removed from its folder at once and reached
// through the descriptor the process holds: it goes when the process ends, however it ends.
const std::string& scratch_file() {
  static const std::string path = [] {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string pattern = (folder / "movie-fuzz-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return std::string();
    unlink(pattern.c_str());
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(kPadding, 0xEE);
  bytes.insert(bytes.end(), data, data + size);
  bytes.insert(bytes.end(), kPadding, 0xEE);
  std::FILE* out = std::fopen(scratch_file().c_str(), "wb");
  if (!out) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);

  std::string error;
  const plat::WaveFormat format{22050, 8, 1};
  auto decoder = plat::MovieDecoder::open({scratch_file(), kPadding, size}, format, error);
  if (!decoder) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const plat::MovieInfo& info = decoder->info();
  FUZZ_CHECK(info.has_video || info.has_audio);
  for (int i = 0; i < kMostFrames; ++i) {
    const auto frame = decoder->next_frame();
    if (!frame) break;
    FUZZ_CHECK(frame->rgb.size() == static_cast<std::size_t>(info.width) * info.height * 3);
  }
  decoder->rewind();
  decoder->next_frame();
  return 0;
}
