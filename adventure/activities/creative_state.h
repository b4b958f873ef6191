// What the scrapbook, the flag game and the postcard desk keep while their scene is shown. Each scene resets
// its part on entry; nothing here is saved.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vorrit {

inline constexpr int kPots = 6;
inline constexpr int kFlags = 19;
inline constexpr int kPostcardLines = 5;

struct ScrapbookState {
  int tool = 0;                   // 0 none, 96 brush, 97 white fill, 98 colour fill
  int colour = 0;                 // the current colour, a palette index
  bool fresh_colour = true;       // a colour was just picked and has not been used yet
  std::array<int, kPots> pots{};  // palette indices, 0 when empty
};

struct FlagsState {
  std::vector<std::uint8_t> sheet;  // the flag sheet, 640 wide
  std::array<int, kFlags> place{};  // the place each flag was dealt to
  std::array<int, kFlags> state{};  // 0 in its place, 1 carried, 2 on its country
  int carried = -1;
  plat::Point position{50, 50};  // where the carried flag was last drawn
};

struct PostcardState {
  std::vector<std::uint8_t> sheet;  // the stamp sheet, 640 wide
  int carried = 0;                  // the carried stamp's zone (96 to 111), 0 when none
  plat::Point position{0, 0};       // where the carried stamp was last drawn
  bool large_stamp = false;         // the large stamp is carried or stuck on the card
  int line = 0;
  std::array<std::string, kPostcardLines> text;
  bool open = false;  // the text and the glyphs are there while the desk is shown
  // When the last of a run of refused keys came; none once a key was taken since.
  std::optional<std::uint32_t> refused_at;
};

struct CreativeState {
  ScrapbookState scrapbook;
  FlagsState flags;
  PostcardState postcard;
};

}  // namespace vorrit
