// The player's progress: 242 bytes, saved whole at the start of a save file.
#pragma once

#include <array>
#include <cstdint>

namespace vorrit {

class ProgressRecord {
 public:
  static constexpr std::size_t kBytes = 242;
  static constexpr int kVisitsOffset = 116;

  // How often scene n (0-44) was entered; 0 for other numbers.
  std::int16_t Visits(int scene) const {
    if (scene < 0 || scene > 44) return 0;
    return static_cast<std::int16_t>(bytes_[kVisitsOffset + 2 * scene] | bytes_[kVisitsOffset + 2 * scene + 1]
                                                                             << 8);
  }
  void CountVisit(int scene) {
    if (scene < 0 || scene > 44) return;
    const auto v = static_cast<std::uint16_t>(Visits(scene) + 1);
    bytes_[kVisitsOffset + 2 * scene] = static_cast<std::uint8_t>(v);
    bytes_[kVisitsOffset + 2 * scene + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::array<std::uint8_t, kBytes>& bytes() { return bytes_; }
  const std::array<std::uint8_t, kBytes>& bytes() const { return bytes_; }

  // The byte or 16-bit word at an offset; offsets outside the record read 0 and are not written.
  int Byte(int offset) const { return InRange(offset, 1) ? bytes_[static_cast<std::size_t>(offset)] : 0; }
  void SetByte(int offset, int value) {
    if (InRange(offset, 1)) bytes_[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
  }
  int Word(int offset) const {
    if (!InRange(offset, 2)) return 0;
    const auto at = static_cast<std::size_t>(offset);
    return static_cast<std::int16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  void SetWord(int offset, int value) {
    if (!InRange(offset, 2)) return;
    const auto at = static_cast<std::size_t>(offset);
    bytes_[at] = static_cast<std::uint8_t>(value);
    bytes_[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
  }
  // Item k (0-16): 0 not found yet, 1 carried, 2 used.
  static constexpr int kItems = 17;
  static constexpr int kItemsOffset = 72;
  int Item(int k) const { return k >= 0 && k < kItems ? Word(kItemsOffset + 2 * k) : 0; }
  void SetItem(int k, int value) {
    if (k >= 0 && k < kItems) SetWord(kItemsOffset + 2 * k, value);
  }
  // The two five-piece collections.
  static constexpr int kCollectionA = 62;
  static constexpr int kCollectionB = 67;
  int CountSet(int first) const {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += Byte(first + i) != 0 ? 1 : 0;
    return n;
  }
  int CountA() const { return CountSet(kCollectionA); }
  int CountB() const { return CountSet(kCollectionB); }

 private:
  static bool InRange(int offset, int size) { return offset >= 0 && offset + size <= static_cast<int>(kBytes); }
  std::array<std::uint8_t, kBytes> bytes_{};
};

}  // namespace vorrit
