// The creative activities on the adventure title's demo disc: the post office (scene 21) and its postcard
// desk (scene 14), the stamps (scene 7), the flag game's choice (scene 37) and map (scene 33), the
// scrapbook (scene 35) and its decorating table (scene 32). The street leads to the post office, the
// stamps and the flags; the menu leads to the scrapbook.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "datakit/adventure_scene_records.h"
#include "platform/types.h"

namespace demo::vorrit {

inline constexpr int kPostOfficeScene = 21;
inline constexpr int kPostcardScene = 14;
inline constexpr int kStampsScene = 7;
inline constexpr int kFlagChoiceScene = 37;
inline constexpr int kFlagsScene = 33;
inline constexpr int kScrapbookScene = 35;
inline constexpr int kDecoratingScene = 32;

// The exits that lead to them: three in the street, one in the menu.
inline constexpr datakit::adv::ZoneRect kStreetToPostOffice{140, 175, 310, 225, kPostOfficeScene};
inline constexpr datakit::adv::ZoneRect kStreetToStamps{140, 270, 310, 320, kStampsScene};
inline constexpr datakit::adv::ZoneRect kStreetToFlags{140, 375, 300, 430, kFlagChoiceScene};
inline constexpr datakit::adv::ZoneRect kMenuToScrapbook{440, 410, 620, 460, kScrapbookScene};
inline constexpr plat::Point kStreetPostOfficePoint{225, 200};
inline constexpr plat::Point kStreetStampsPoint{225, 295};
inline constexpr plat::Point kStreetFlagsPoint{220, 402};
inline constexpr plat::Point kMenuScrapbookPoint{530, 435};

// The post office: the desk, back to the street, the menu.
inline constexpr plat::Point kPostOfficeDeskPoint{320, 260};
inline constexpr plat::Point kPostOfficeStreetPoint{120, 260};
inline constexpr plat::Point kPostOfficeMenuPoint{545, 400};

// The postcard desk. Small stamp zone 96 + 5r + c lies at kFirstStampPoint + (52c, 38r).
inline constexpr plat::Point kFirstStampPoint{44, 363};
inline constexpr plat::Point kLargeStampPoint{584, 405};
inline constexpr plat::Point kCardPoint{150, 200};
inline constexpr plat::Point kStampCornerPoint{527, 100};
inline constexpr std::array<plat::Point, 5> kCardLinePoints = {
    {{400, 75}, {400, 125}, {450, 180}, {450, 228}, {450, 282}}};
inline constexpr plat::Point kFreshCardPoint{345, 372};
inline constexpr plat::Point kPrintCardPoint{345, 437};
inline constexpr plat::Point kPostcardBackPoint{475, 437};
inline constexpr std::uint8_t kCardPaper = 240;  // the card's colour (white)

// The stamps: stamp i lies at kStampPlaces[i] (40 x 30) and goes to kStampTargets[i], the place the title
// gives it; the drag shows it 55 pixels left of the pointer, so the pointer goes to the target's centre.
inline constexpr int kStampWidth = 40;
inline constexpr int kStampHeight = 30;
inline constexpr std::array<plat::Point, 5> kStampPlaces = {
    {{420, 80}, {500, 80}, {420, 160}, {500, 160}, {460, 240}}};
inline constexpr std::array<plat::Point, 5> kStampTargets = {
    {{115, 61}, {204, 124}, {12, 7}, {209, 6}, {15, 142}}};
inline constexpr plat::Point kStampsBackPoint{595, 445};

// The flag game's choice: three maps (modes 1, 2 and 4), and the way back.
inline constexpr plat::Point kFlagModePoints[3] = {{160, 250}, {320, 250}, {480, 250}};
inline constexpr plat::Point kFlagChoiceBackPoint{110, 430};
// The flag map: country f is a rectangle of the grid, coloured like its flag (index kFlagColour + f).
inline constexpr int kFlagColour = 60;
plat::Point country_point(int flag);
inline constexpr plat::Point kFlagsBackPoint{110, 450};

// The scrapbook: the next and previous spread, the two pages, the menu and the way back.
inline constexpr plat::Point kNextSpreadPoint{590, 220};
inline constexpr plat::Point kPreviousSpreadPoint{50, 220};
inline constexpr plat::Point kLeftPagePoint{200, 215};
inline constexpr plat::Point kRightPagePoint{450, 200};
inline constexpr plat::Point kScrapbookMenuPoint{545, 440};
inline constexpr plat::Point kScrapbookBackPoint{95, 440};

// The decorating table: tools, pots, base colours, print and the way to the scrapbook.
inline constexpr plat::Point kBrushPoint{315, 390};
inline constexpr plat::Point kWhiteFillPoint{370, 390};
inline constexpr plat::Point kColourFillPoint{425, 390};
inline constexpr std::array<plat::Point, 6> kPotPoints = {
    {{162, 408}, {206, 408}, {246, 408}, {166, 450}, {215, 450}, {250, 450}}};
inline constexpr std::array<int, 7> kBaseColourIndices = {147, 135, 163, 180, 138, 158, 117};
plat::Point base_colour_point(int i);
inline constexpr plat::Point kPrintPagePoint{575, 395};
inline constexpr plat::Point kToScrapbookPoint{575, 450};
// On every blank page: a black outline box (page coordinates) whose inside is paper.
inline constexpr plat::Rect kPageOutline{300, 100, 500, 250};

// Writes these scenes and their clips, sheets and pictures under `disc`.
bool write_creative_scenes(const std::filesystem::path& disc, std::string& error);

// Writes DIR/tours/<game>.script for the scrapbook, the flags, the stamps and the postcard.
bool write_creative_tours(const std::filesystem::path& out, std::string& error);

}  // namespace demo::vorrit
