// The messages of the game flow: loading, saving and the packed pages.
#pragma once

#include <string>
#include <vector>

#include "adventure/saves/save_slots.h"
#include "adventure/texts.h"

namespace vorrit {

inline constexpr const char* kGameNotLoaded = "save game NOT loaded";
inline constexpr const char* kNotProperlyInstalled =
    "Game is NOT properly Installed. Please refer to the manual for Installation hints.";
inline constexpr const char* kPageTooLong = "compressed size > 100000L (too long)";
// A save that failed: the game is installed, only not saved; the file and why follow (WithFileProblem).
inline constexpr const char* kGameNotSaved = "Game is NOT saved.";
// Said after the save's or load's words when the installation folder is gone (a stick pulled, a network
// folder lost) or another computer kept the saved games busy; a folder that is not there at all is what the
// installation hint is for.
inline constexpr const char* kFolderUnreachable = "The installation folder cannot be reached.";
inline std::string FolderBusy(const std::string& folder) {
  return "Another computer is saving or loading a game in " + ShownPath(folder) + ". Please try again.";
}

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
// Why a new player's save is refused when no slot holds a game that could make way for it: what the slots
// hold instead (`held`).
inline std::string NoSlotToSaveIn(const std::string& folder, const SlotsWithoutSave& held) {
  std::vector<std::string> kinds;
  if (held.unreadable > 0 || held.not_saves > 0)
    kinds.push_back(held.not_saves == 0    ? "files that cannot be read"
                    : held.unreadable == 0 ? "files that are not whole saved games"
                                           : "files that cannot be read or are not whole saved games");
  if (held.not_replaceable > 0) kinds.emplace_back("games that this account may not replace");
  if (held.passed_over > 0) kinds.emplace_back("games saved there while you were asked");
  std::string what;
  for (const std::string& kind : kinds) what += (what.empty() ? "" : " and ") + kind;
  const std::string links =
      held.linked_to.empty() ? "" : " (each is a link to " + ShownPath(held.linked_to) + ")";
  return "Game is NOT saved: all ten places for saved games in " + ShownPath(folder) + " hold " + what +
         links + "." + (held.passed_over > 0 ? "\nChoose SAVE again to be asked again." : "");
}

// A save whose slot, read when the game was loaded or the menu opened, holds another child's game now.
inline std::string SlotTakenMeanwhile(const std::string& path, const std::string& player,
                                      const std::string& holder) {
  return "Game is NOT saved: " + ShownPath(path) + " no longer holds " + player + "'s game: " + holder +
         "'s game was saved there meanwhile.\nChoose SAVE again to save " + player +
         "'s game in another place.";
}
// Why a load found no game of the player's in the slot that held it.
inline std::string NoLongerHolds(const std::string& player, const std::string& holder) {
  return "it no longer holds " + player + "'s game" +
         (holder.empty() ? std::string() : ": " + holder + "'s game was saved there meanwhile");
}
// A save that was to take the place of another child's game, changed meanwhile.
inline std::string ReplacedGameChanged(const std::string& path, const std::string& name) {
  return "Game is NOT saved: " + name + "'s game in " + ShownPath(path) +
         " was changed meanwhile, so it was not written over.\nChoose SAVE again to be asked again.";
}

// What stands in a slot where the player's game cannot go back, when it is a plain file.
inline constexpr const char* kNotReplaceable = "a file that this account may not replace";

// A slot a save did not go to: its file and what stands there (WhatStandsInSlot), or, for a slot another
// run took at the same moment, whose game it holds (empty when it cannot be read).
struct SlotLeft {
  std::string path;
  std::string what;
};
// Where a game went when it could not go back to the slot it was loaded from (`left`, when it has a path) or
// when other runs took the free slots it was to go to at the same moment (`taken`).
inline std::string SavedElsewhere(const std::string& player, const std::string& saved, const SlotLeft& left,
                                  const std::vector<SlotLeft>& taken) {
  std::string text = player + "'s game is saved in " + ShownPath(saved) + ".";
  if (!left.path.empty())
    text += "\n" + ShownPath(left.path) + ", where it was loaded from, is " + left.what +
            ": the game cannot go back there, and it is left as it is.";
  for (const SlotLeft& slot : taken)
    text += "\n" + ShownPath(slot.path) + " took " + (slot.what.empty() ? "another" : slot.what + "'s") +
            " game, saved there at the same moment.";
  return text;
}

}  // namespace vorrit
