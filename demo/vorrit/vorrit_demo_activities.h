// The demo disc's activity scenes: dressing a figure (6), plates (18, with the kitchen 17 behind it), the
// hall (25) with its rugs (26), the word cards (34, left through the room 31) and the suitcases (36). The
// street's top row leads to them. Each picture to match has a colour and a shape of its own; the middle of
// each is in its own palette index, so that a screen read tells the pieces apart.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "platform/types.h"

namespace demo::vorrit {

inline constexpr int kDressScene = 6;
inline constexpr int kKitchenScene = 17;
inline constexpr int kDishesScene = 18;
inline constexpr int kHallScene = 25;
inline constexpr int kRugsScene = 26;
inline constexpr int kRoomScene = 31;
inline constexpr int kCardsScene = 34;
inline constexpr int kBagsScene = 36;

// The street's top row.
inline constexpr plat::Point kStreetDressPoint{80, 20};
inline constexpr plat::Point kStreetDishesPoint{238, 20};
inline constexpr plat::Point kStreetHallPoint{396, 20};
inline constexpr plat::Point kStreetCardsPoint{557, 20};

// Dressing: piece i of any set is drawn in index kPieceIndex + i; the places' centres.
inline constexpr int kPieceIndex = 60;
inline constexpr plat::Point kDressBackPoint{568, 459};
plat::Point figure_point(int place);
plat::Point pile_point(int place);

// Plates: plate n at plate_point(n); the decorated plate n in index kDecoratedIndex + n.
inline constexpr int kPlateIndex = 88;
inline constexpr int kDecoratedIndex = 90;
inline constexpr plat::Point kDishesKitchenPoint{560, 30};
plat::Point plate_point(int plate);
plat::Point decorated_point(int plate);  // inside the decorated plate n when it shows
inline constexpr plat::Point kKitchenStreetPoint{110, 55};
inline constexpr plat::Point kKitchenMenuPoint{530, 55};

// The hall and the rugs: a rug face down in kRugDownIndex, face up in kRugUpIndex + its pattern.
inline constexpr plat::Point kHallStreetPoint{110, 55};
inline constexpr plat::Point kHallRugsPoint{320, 55};
inline constexpr plat::Point kHallMenuPoint{520, 55};
inline constexpr int kRugDownIndex = 69;
inline constexpr int kRugUpIndex = 70;
inline constexpr plat::Point kRugsBackPoint{110, 450};
plat::Point rug_point(int rug);

// Cards: card c of set k is painted in kCardIndex + 5k + c; on-screen letters, language and the way on.
inline constexpr int kCardIndex = 100;
inline constexpr plat::Point kCardsLeavePoint{60, 30};
inline constexpr plat::Point kCardsLanguage0Point{250, 30};
inline constexpr plat::Point kCardsLanguage1Point{370, 30};
inline constexpr plat::Point kCardsBagsPoint{578, 30};
plat::Point card_point(int card);  // in the row
plat::Point letter_point(char c);  // an on-screen letter, A to Z
inline constexpr plat::Point kChosenCardPoint{298, 188};
inline constexpr plat::Point kRoomStreetPoint{110, 55};
inline constexpr plat::Point kRoomMenuPoint{530, 55};

// Suitcases: closed in kBagClosedIndex, open with a kBagOpenIndex frame around a kBagInsideIndex lining.
inline constexpr int kBagClosedIndex = 66;
inline constexpr int kBagOpenIndex = 67;
inline constexpr int kBagInsideIndex = 68;
inline constexpr plat::Point kBagsCardsPoint{60, 30};
plat::Point bag_point(int place);        // the middle of suitcase `place`
plat::Point bag_frame_point(int place);  // a pixel of its frame: the open or the closed colour

// The words of the card sets: the word to type and its two counterparts.
using DemoCard = std::array<const char*, 3>;
const std::array<std::array<DemoCard, 5>, 10>& demo_card_words();

// Writes the activity scenes, their clips and sheets, the cards file and the shared clips they play.
bool write_activity_scenes(const std::filesystem::path& disc, std::string& error);
// Writes the walk-throughs `root/tours/<game>.script`: from the title through each game to the goodbye.
bool write_tours(const std::filesystem::path& root, std::string& error);

}  // namespace demo::vorrit
