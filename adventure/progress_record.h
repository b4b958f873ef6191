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

 private:
  std::array<std::uint8_t, kBytes> bytes_{};
};

}  // namespace vorrit
