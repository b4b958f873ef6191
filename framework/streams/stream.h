// The stream family every data file is read and written through. A file announces its byte order with a
// 2-byte mark; the typed reads and writes swap values when the mark says the file is in the other order.
// Errors are sticky: after the first failure every operation does nothing until the error is cleared.
#pragma once

#include <cstdint>

// Passed as the last argument of the opening operations; carries nothing.
struct MMFileOpenInfo {};

// Seek origins.
enum : int { kMMSeekStart = 0, kMMSeekCurrent = 1, kMMSeekEnd = 2 };

// The mark of a file whose values are stored least significant byte first ("II"); the writer marks a swapped
// file "MM".
inline constexpr std::uint16_t kMMByteOrderNative = 0x4949;
inline constexpr std::uint16_t kMMByteOrderSwapped = 0x4D4D;

class MMInStream {
 public:
  virtual ~MMInStream() = default;
  virtual std::int16_t Error() = 0;
  // Reads `count` bytes; true when no error is set afterwards.
  virtual bool Read(void* buffer, std::uint32_t count) = 0;

  // Reads the mark and decides whether later values are swapped. A failed read leaves swapping off.
  void ReadByteOrder();
  bool ReadShorts(void* values, std::uint32_t count);
  bool ReadLongs(void* values, std::uint32_t count);
  bool ReadUnsignedLongs(void* values, std::uint32_t count) { return ReadLongs(values, count); }
  bool ReadQuads(void* values, std::uint32_t count);
  // Pairs of 32-bit values: each half is swapped on its own.
  bool ReadLongPairs(void* values, std::uint32_t count);

  bool Swaps() const { return swap_; }
  void SetSwap(bool swap) { swap_ = swap; }

 private:
  bool swap_ = false;
};

class MMOutStream {
 public:
  virtual ~MMOutStream() = default;
  virtual std::int16_t Error() = 0;
  virtual bool Write(const void* buffer, std::uint32_t count) = 0;

  void WriteByteOrder();
  // The typed writes leave the caller's values as they were, swapped or not.
  bool WriteShorts(const void* values, std::uint32_t count);
  bool WriteLongs(const void* values, std::uint32_t count);
  bool WriteUnsignedLongs(const void* values, std::uint32_t count) { return WriteLongs(values, count); }
  bool WriteQuads(const void* values, std::uint32_t count);
  bool WriteLongPairs(const void* values, std::uint32_t count);

  // The writing side swaps independently of the reading side; the system itself never sets it.
  bool WriteSwaps() const { return swap_; }
  void SetWriteSwap(bool swap) { swap_ = swap; }

 private:
  bool WriteUnits(const void* values, std::uint32_t count, int width);

  bool swap_ = false;
};

class MMSeekStream {
 public:
  virtual std::int16_t Error() = 0;
  // Moves the position; origin is one of the kMMSeek values.
  virtual bool Seek(std::int32_t distance, int origin) = 0;
  // The position, or -1 when an error is set.
  virtual std::int32_t Tell() = 0;

 protected:
  ~MMSeekStream() = default;
};

class MMStream : public MMInStream, public MMOutStream, public MMSeekStream {
 public:
  ~MMStream() override = default;
  std::int16_t Error() override = 0;
  bool Read(void* buffer, std::uint32_t count) override = 0;
  bool Seek(std::int32_t distance, int origin) override = 0;
  std::int32_t Tell() override = 0;
  bool Write(const void* buffer, std::uint32_t count) override = 0;
};
