// The messages of the game flow: loading, saving and the packed pages.
#pragma once

#include <string>

#include "adventure/texts.h"

namespace vorrit {

inline constexpr const char* kGameNotLoaded = "save game NOT loaded";
inline constexpr const char* kNotProperlyInstalled =
    "Game is NOT properly Installed. Please refer to the manual for Installation hints.";
inline constexpr const char* kPageTooLong = "compressed size > 100000L (too long)";

// Asked before a new player's save takes the place of another child's game.
inline std::string ReplaceSaveQuestion(const std::string& name) {
  return "All ten places for saved games are taken.\nSave your game over " + name + "'s game?\n" + name +
         "'s game will be lost.";
}
// Asked when another name is typed on the title card while a game is in progress.
inline std::string LeaveUnsavedQuestion(const std::string& player, const std::string& typed) {
  return "Playing as " + typed + " will NOT save " + player + "'s game.\nTo save it, " + player +
         " must go to the menu.\nLeave " + player + "'s game unsaved?";
}
// Why a new player's save is refused when no slot holds a game that could make way for it.
inline std::string NoSlotToSaveIn(const std::string& folder) {
  return "Game is NOT saved: all ten places for saved games in " + ShownPath(folder) +
         " hold files that cannot be read.";
}

}  // namespace vorrit
