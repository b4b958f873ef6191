#include "adventure/pictures/pcx_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vorrit {

namespace {

// Bytes above this start a run; 192 itself is a pixel value. A run's length is its byte's low six bits.
constexpr std::uint8_t kRunThreshold = 192;
constexpr std::uint8_t kRunLengthBits = 0x3F;

// The data is parsed 64 bytes at a time, as bit masks of one bit per byte (bit i: byte i).
constexpr std::size_t kBlock = 64;
// The most output one block's codes can make (32 runs of 63, a run begun in the block before, a word
// written past the end), and what a block reads past itself (the value of a run whose code ends it).
constexpr std::size_t kBlockOutputRoom = 34 * 63 + 8;
constexpr std::size_t kBlockReadAhead = 1;

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, sizeof word);
  } else {
    for (int i = 7; i >= 0; --i) word = (word << 8) | p[i];
  }
  return word;
}

// Bit i set where byte i of the block is above 192. Per byte: the top bit set, and the low seven bits 65 or
// more (65 + 63 carries into the top bit; no byte carries into the next).
std::uint64_t RunByteMask(const std::uint8_t* block) {
  std::uint64_t mask = 0;
  for (std::size_t word = 0; word < kBlock / 8; ++word) {
    const std::uint64_t bytes = Load8(block + 8 * word);
    const std::uint64_t tops =
        bytes & ((bytes & 0x7F7F7F7F7F7F7F7Full) + 0x3F3F3F3F3F3F3F3Full) & 0x8080808080808080ull;
    // Gathers the eight top bits into one byte, byte 0's first.
    mask |= (((tops >> 7) * 0x0102040810204080ull) >> 56) << (8 * word);
  }
  return mask;
}

// Which bytes of a block are the values of runs. A byte above 192 is a run's code unless it is itself the
// value of the run before, so in an unbroken stretch of such bytes codes and values alternate, starting with
// a code (the byte before the stretch is a pixel or a value, and either is followed by a code). Done for all
// 64 bytes at once: stretches starting on odd bits are told apart from those starting on even bits by an
// addition that carries through each stretch. `carry` says on entry whether byte 0 is the value of a run
// whose code ended the block before, and on return whether this block ends in such a code.
std::uint64_t RunValues(std::uint64_t runBytes, std::uint64_t& carry) {
  constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;
  const std::uint64_t codes = runBytes & ~carry;
  const std::uint64_t follows = (codes << 1) | carry;
  const std::uint64_t oddStarts = codes & ~kEvenBits & ~follows;
  const std::uint64_t evenStarts = oddStarts + codes;
  carry = evenStarts < codes ? 1 : 0;
  return (kEvenBits ^ (evenStarts << 1)) & follows;
}

struct BlockCodes {
  std::uint64_t pixels;  // single pixel codes
  std::uint64_t runs;    // run codes (each followed by its value)
};

BlockCodes ParseBlock(const std::uint8_t* block, std::uint64_t& carry) {
  const std::uint64_t runBytes = RunByteMask(block);
  const std::uint64_t codes = ~RunValues(runBytes, carry);
  return {codes & ~runBytes, codes & runBytes};
}

// Whether the codes of data[in..], taken one by one, make `wanted` bytes beyond `produced`.
bool TailCovers(std::span<const std::uint8_t> data, std::size_t in, std::size_t produced,
                std::size_t wanted) {
  while (produced < wanted) {
    if (in >= data.size()) return false;
    const std::uint8_t code = data[in++];
    if (code <= kRunThreshold) {
      ++produced;
      continue;
    }
    if (in >= data.size()) return false;
    ++in;
    produced += code & kRunLengthBits;
  }
  return true;
}

}  // namespace

bool PcxDataCovers(std::span<const std::uint8_t> data, std::size_t stream_bytes) {
  std::size_t produced = 0;
  std::size_t in = 0;
  std::uint64_t carry = 0;
  while (produced < stream_bytes && data.size() - in >= kBlock + kBlockReadAhead) {
    const std::uint8_t* block = data.data() + in;
    const BlockCodes codes = ParseBlock(block, carry);
    produced += static_cast<std::size_t>(std::popcount(codes.pixels));
    for (std::uint64_t runs = codes.runs; runs != 0; runs &= runs - 1)
      produced += block[std::countr_zero(runs)] & kRunLengthBits;
    in += kBlock;
  }
  if (produced >= stream_bytes) return true;
  // A run whose code ended the last block has been counted; its value is the next byte.
  return TailCovers(data, in + carry, produced, stream_bytes);
}

namespace {

void Fill(std::uint8_t* out, std::uint8_t value, std::size_t count) {
  std::memset(out, value, count);
}

// Scan lines exactly as long as the rows: the stream is the destination itself.
void DecodeUnpadded(std::span<const std::uint8_t> data, std::uint8_t* out, std::uint8_t* const end) {
  std::size_t in = 0;
  std::uint64_t carry = 0;
  // Whole blocks while the output has room for the most a block makes: each code writes a word (the pixel,
  // or the first eight of its run), longer runs the rest; bytes written past a code's output are written
  // over by the next code's.
  while (static_cast<std::size_t>(end - out) >= kBlockOutputRoom &&
         data.size() - in >= kBlock + kBlockReadAhead) {
    const std::uint8_t* block = data.data() + in;
    const BlockCodes parsed = ParseBlock(block, carry);
    for (std::uint64_t codes = parsed.pixels | parsed.runs; codes != 0; codes &= codes - 1) {
      const int i = std::countr_zero(codes);
      // Worked out without branches: which kind a code is follows no pattern.
      const std::size_t run = (parsed.runs >> i) & 1;
      const std::uint8_t value = block[static_cast<std::size_t>(i) + run];
      const std::size_t count = 1 + (((block[i] & kRunLengthBits) - std::size_t{1}) & (std::size_t{0} - run));
      const std::uint64_t word = value * 0x0101010101010101ull;
      std::memcpy(out, &word, sizeof word);
      if (count > 8) Fill(out + 8, value, count - 8);
      out += count;
    }
    in += kBlock;
  }
  in += carry;
  while (out < end) {
    const std::uint8_t code = data[in++];
    if (code <= kRunThreshold) {
      *out++ = code;
      continue;
    }
    const auto count = std::min<std::size_t>(code & kRunLengthBits, static_cast<std::size_t>(end - out));
    Fill(out, data[in++], count);
    out += count;
  }
}

// Padded scan lines: each piece of output is split where a scan line ends, and the padding is dropped.
class PaddedWriter {
 public:
  explicit PaddedWriter(const PcxScanLines& lines) : lines_(lines), row_(lines.pixels) {}

  void Put(std::uint8_t value, std::size_t count) {
    while (count > 0) {
      const std::size_t take = std::min(count, lines_.bytes_per_line - column_);
      if (column_ < lines_.width) Fill(row_ + column_, value, std::min(take, lines_.width - column_));
      column_ += take;
      count -= take;
      if (column_ == lines_.bytes_per_line) {
        column_ = 0;
        row_ += lines_.width;
      }
    }
  }

 private:
  const PcxScanLines& lines_;
  std::uint8_t* row_;
  std::size_t column_ = 0;
};

void DecodePadded(std::span<const std::uint8_t> data, const PcxScanLines& lines) {
  PaddedWriter writer(lines);
  std::size_t left = lines.stream_bytes();
  std::size_t in = 0;
  while (left > 0) {
    const std::uint8_t code = data[in++];
    std::size_t count = 1;
    std::uint8_t value = code;
    if (code > kRunThreshold) {
      count = std::min<std::size_t>(code & kRunLengthBits, left);
      value = data[in++];
    }
    writer.Put(value, count);
    left -= count;
  }
}

}  // namespace

void DecodePcxRuns(std::span<const std::uint8_t> data, const PcxScanLines& lines) {
  if (lines.bytes_per_line == lines.width) {
    DecodeUnpadded(data, lines.pixels, lines.pixels + lines.stream_bytes());
  } else {
    DecodePadded(data, lines);
  }
}

}  // namespace vorrit
