// Named fields of the 242-byte progress record that the game flow and the save files use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "adventure/progress_record.h"

namespace vorrit {

inline constexpr int kNameOffset = 0;
inline constexpr int kNameBytes = 16;
inline constexpr int kNameMaxTyped = 10;
inline constexpr int kResumeSceneOffset = 16;
inline constexpr int kCardReturnOffset = 18;
inline constexpr int kScrapbookPageOffset = 22;
inline constexpr int kClothingSetOffset = 33;
inline constexpr int kCardSetOffset = 34;
inline constexpr int kLanguageOffset = 35;
inline constexpr int kTargetObjectOffset = 106;
inline constexpr int kChosenPlateOffset = 108;
inline constexpr int kCreditsViewsOffset = 200;
inline constexpr int kInProgressOffset = 238;
inline constexpr int kFinishedOffset = 240;
inline constexpr int kNameEntryReturn = 99;

inline std::int16_t ProgressWord(const ProgressRecord& record, int offset) {
  const auto& b = record.bytes();
  return static_cast<std::int16_t>(b[offset] | b[offset + 1] << 8);
}
inline void SetProgressWord(ProgressRecord& record, int offset, std::int16_t value) {
  auto& b = record.bytes();
  b[offset] = static_cast<std::uint8_t>(value);
  b[offset + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}
inline std::uint8_t ProgressByte(const ProgressRecord& record, int offset) {
  return record.bytes()[offset];
}

// The player's name: the field up to its first NUL, never more than its 16 bytes.
inline std::string PlayerName(const ProgressRecord& record) {
  const auto& b = record.bytes();
  std::string name;
  for (int i = 0; i < kNameBytes && b[kNameOffset + i] != 0; ++i)
    name.push_back(static_cast<char>(b[kNameOffset + i]));
  return name;
}
// Nothing typed, or blanks alone: no name to play or save under.
inline bool IsNoName(std::string_view name) {
  return name.find_first_not_of(' ') == std::string_view::npos;
}
inline void SetPlayerName(ProgressRecord& record, std::string_view name) {
  auto& b = record.bytes();
  for (int i = 0; i < kNameBytes; ++i) {
    b[kNameOffset + i] = i < static_cast<int>(name.size()) && i < kNameBytes - 1
                             ? static_cast<std::uint8_t>(name[static_cast<std::size_t>(i)])
                             : 0;
  }
}

}  // namespace vorrit
