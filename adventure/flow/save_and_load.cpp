// The menu's SAVE and LOAD. Several computers or accounts may share the installation folder: a slot is
// chosen, checked and written, or read, while holding the folder's lock, from what the folder holds then, not
// from what it held when the menu opened; a slot that another child's game took meanwhile is neither loaded
// nor written over. A new game claims a free slot in a way that never replaces what another run put there
// meanwhile, so that no game is lost where the lock cannot serve (a lock name nobody can use); a game that
// cannot go back where it was loaded from (another account's link, a link into a stick's folder that is not
// there) goes to a free slot the same way, and what stands in the old one stays.
#include <algorithm>
#include <cstdio>

#include "adventure/flow/flow_texts.h"
#include "adventure/game.h"
#include "adventure/saves/install_lock.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"
#include "adventure/saves/save_slots.h"
#include "adventure/saves/scrapbook_store.h"
#include "adventure/texts.h"
#include "adventure/world/zones.h"
#include "platform/files/files.h"
#include "platform/files/write_place.h"

namespace vorrit {

namespace {

constexpr std::uint32_t kPageWarningBytes = 100000;

// The box for a save or load (`words` first) that could not take the installation folder's lock.
std::string LockProblem(std::string_view words, const std::string& folder, plat::FileError error) {
  const std::string head(words);
  if (error == plat::FileError::Busy) return head + "\n" + FolderBusy(folder);
  const bool missing = !plat::exists(folder);
  if (missing || !plat::is_directory(folder)) {
    const auto cause = plat::describe(missing ? plat::FileError::NotFound : plat::FileError::NotDirectory);
    return WithFileProblem(head + "\n" + kFolderUnreachable + "\n" + kNotProperlyInstalled, folder, cause);
  }
  if (error == plat::FileError::Other)
    return WithFileProblem(head + "\n" + kFolderUnreachable, folder, plat::describe(error));
  return WithFileProblem(words, InstallLockPath(folder), plat::describe(error));
}

// The child whose game a slot's file holds now; empty when it holds none that can be played from.
std::string SlotHolder(const std::string& path) {
  const SaveFileLoad load = ReadSaveFile(path);
  return load.ok ? PlayerName(load.record) : std::string();
}

}  // namespace

int Game::LoadGame(int& zone) {
  ReachInstallFolder();
  const std::string player = PlayerName(progress_);
  const std::string known = current_slot_ >= 0 ? SaveSlotPath(install_dir_, current_slot_) : std::string();
  std::optional<std::vector<std::uint8_t>> file;
  std::string path;
  std::string problem = "the file cannot be read";
  std::optional<plat::FileStamp> stamp;
  {
    const InstallLock lock = LockInstallFolder(install_dir_, config_.shared_folder_wait);
    if (!lock.held()) {
      ShowError(LockProblem(kGameNotLoaded, install_dir_, lock.error));
      zone = kNoZone;
      return 1;
    }
    // The player's save as the folder holds it now: another computer may have saved it elsewhere, or put
    // another child's game in its place.
    const SaveSlotScan scan = ScanSaveSlots(install_dir_, player);
    current_slot_ = scan.slot;
    if (current_slot_ >= 0) {
      path = SaveSlotPath(install_dir_, current_slot_);
      stamp = plat::file_stamp(path);
      file = plat::read_file(path);
    } else if (!scan.unreadable.empty()) {
      // The player's save is there but was damaged since the menu offered it: what is wrong with it.
      const auto damaged = std::ranges::find_if(scan.unreadable, [&](const UnreadableSave& save) {
        return SaveSlotPath(install_dir_, save.slot) == known;
      });
      const UnreadableSave& told = damaged != scan.unreadable.end() ? *damaged : scan.unreadable.front();
      path = SaveSlotPath(install_dir_, told.slot);
      problem = told.problem;
    } else if (!known.empty()) {
      path = known;
      problem = NoLongerHolds(player, SlotHolder(known));
    }
  }
  // The whole file is checked before anything of the game changes.
  SaveFileLoad load;
  if (file) load = DecodeSaveFile(*file);
  if (!load.ok) {
    // The title's words, then which file and what is wrong with it.
    if (file) problem = load.problem;
    ShowError(path.empty() ? std::string(kGameNotLoaded) : WithFileProblem(kGameNotLoaded, path, problem));
    zone = kNoZone;
    return 1;
  }
  unwritten_pages_.TakeAll(WriteLoadedPages(disc_ ? &*disc_ : nullptr, pages_dir_, load.pages, path));
  progress_ = load.record;
  if (menu_language_) progress_.SetByte(kLanguageOffset, *menu_language_);
  const int resume = progress_.Word(kResumeSceneOffset);
  current_scene_ = resume;
  zone = resume;
  progress_.SetWord(kInProgressOffset, 1);
  game_player_ = PlayerName(progress_);
  game_slot_ = path;
  game_stamp_ = stamp;
  return 0;
}

Game::SaveResult Game::SaveGame() {
  if (last_location_ <= 0) return SaveResult::NotSaved;
  ReachInstallFolder();
  const std::string player = PlayerName(progress_);
  if (progress_.Word(kFinishedOffset) != 0) {
    // A finished game is not saved, and its slot goes: loading it would only replay the end. The slot is the
    // one that holds the player's game now, never one another child's game took meanwhile.
    if (const InstallLock lock = LockInstallFolder(install_dir_, config_.shared_folder_wait);
        lock.guarded()) {
      if (const int slot = FindSaveSlot(install_dir_, player); slot >= 0)
        plat::remove_file(SaveSlotPath(install_dir_, slot));
    }
    return SaveResult::NotSaved;
  }
  progress_.SetWord(kResumeSceneOffset, last_location_);
  // Made before the lock is taken, so that other computers wait only for the file to be written.
  std::array<std::uint32_t, kScrapbookPages> sizes{};
  const PageBlocks pages =
      disc_ ? PagesToSave(*disc_, pages_dir_, unwritten_pages_.StandIns()) : ReadScrapbookPages(pages_dir_);
  const std::vector<std::uint8_t> bytes = EncodeSaveFile(progress_, pages, &sizes);
  for (const std::uint32_t size : sizes) {
    if (size > kPageWarningBytes) ShowError(kPageTooLong);
  }
  // The game the player said may make way, as it was when asked.
  std::optional<SlotOffer> agreed;
  // Where her game was and cannot go back to, and the slots that other runs' games took while this one
  // claimed them: told with where her game went.
  SlotLeft left;
  std::vector<SlotLeft> taken;
  for (int tries = 0;; ++tries) {
    InstallLock lock = LockInstallFolder(install_dir_, config_.shared_folder_wait);
    if (!lock.held()) {
      ShowError(LockProblem(kGameNotSaved, install_dir_, lock.error));
      return SaveResult::WriteFailed;
    }
    // The player's slot is the one that holds the player's game now, wherever it was saved from.
    int slot = FindSaveSlot(install_dir_, player);
    std::optional<plat::FileStamp> was;
    if (slot >= 0) {
      const std::string path = SaveSlotPath(install_dir_, slot);
      was = plat::file_stamp(path);
      // Her game read through another account's link (a parent's copy made of links), or in a file this
      // account may not replace, cannot go back there: it goes to a free slot, and what is there stays.
      if (!was || !SaveSlotWritable(install_dir_, slot)) {
        const std::string standing = WhatStandsInSlot(path);
        left = {path, standing.empty() ? std::string(kNotReplaceable) : standing};
        current_slot_ = -1;
        slot = -1;
      }
    } else if (const std::optional<std::string> holder = TakenFromHer(player); holder && !agreed) {
      // Another child's game took the place her game was in: it stays, she hears why nothing was saved, and
      // that game is not the one her next SAVE offers.
      const std::string path = current_slot_ >= 0 ? SaveSlotPath(install_dir_, current_slot_) : game_slot_;
      if (const std::optional<plat::FileStamp> now = plat::file_stamp(path)) passed_over_.push_back(*now);
      current_slot_ = -1;
      game_slot_.clear();
      game_stamp_.reset();
      lock.release();
      ShowError(SlotTakenMeanwhile(path, player, *holder));
      return SaveResult::Declined;
    } else if (current_slot_ >= 0 && !agreed) {
      // What stands there now (a link into a stick's folder that is gone) stays; she hears where it went.
      const std::string path = SaveSlotPath(install_dir_, current_slot_);
      current_slot_ = -1;
      if (std::string standing = WhatStandsInSlot(path); !standing.empty())
        left = {path, std::move(standing)};
    } else if (!game_slot_.empty() && !agreed && left.path.empty()) {
      // Her game was gone from its slot when the menu opened (the stick pulled while she played).
      if (std::string standing = WhatStandsInSlot(game_slot_); !standing.empty())
        left = {game_slot_, std::move(standing)};
    }
    bool claiming = false;
    if (slot < 0) {
      slot = FirstFreeSaveSlot(install_dir_);
      claiming = slot >= 0;
    }
    if (slot < 0 && agreed) {
      slot = agreed->slot;
      was = agreed->stamp;
    }
    if (slot < 0) {
      // All ten are in use: another child's game makes way only when the player, told whose it is, says so;
      // the question waits for an answer without keeping other computers from their saved games.
      const std::optional<SlotOffer> offer = SlotToOffer(install_dir_, player, passed_over_);
      if (!offer) {
        const SlotsWithoutSave held = LookAtSlotsWithoutSave(install_dir_, passed_over_);
        lock.release();
        // Games saved while she was asked are offered again at her next SAVE, when nothing else is.
        passed_over_.clear();
        ShowError(NoSlotToSaveIn(install_dir_, held));
        return SaveResult::Declined;
      }
      lock.release();
      const plat::Answer answer =
          platform_.dialogs().message_box({kQuestionCaption, ReplaceSaveQuestion(offer->name),
                                           plat::Buttons::YesNo, plat::BoxIcon::Question, false});
      if (answer != plat::Answer::Yes) return SaveResult::Declined;
      agreed = offer;
      continue;
    }
    const std::string path = SaveSlotPath(install_dir_, slot);
    // A free slot is claimed so that no other run's game made there meanwhile is replaced, and a game
    // replaces only the file it was found in, whether the lock serves or not (a lock name that nobody can
    // use): a slot taken so sends the game on to the next.
    const plat::FileError error = claiming ? ClaimSaveSlot(install_dir_, slot, bytes)
                                  : was    ? ReplaceSaveSlot(install_dir_, slot, bytes, *was)
                                           : WriteSaveSlot(install_dir_, slot, bytes);
    if (error == plat::FileError::Exists && agreed && slot == agreed->slot) {
      // The game she agreed to replace was saved again, or replaced, while she was asked: it stays, and so
      // does whatever took its place, which her next SAVE does not offer.
      if (const std::optional<plat::FileStamp> now = plat::file_stamp(path)) passed_over_.push_back(*now);
      lock.release();
      ShowError(ReplacedGameChanged(path, agreed->name));
      return SaveResult::Declined;
    }
    if (error == plat::FileError::Exists && tries < 2 * kSaveSlots) {
      lock.release();
      if (claiming) taken.push_back({path, SlotHolder(path)});
      continue;
    }
    lock.release();
    if (error != plat::FileError::None) {
      // The game's words that it was not saved, which file the folder refused, and why.
      const std::string standing = WhatStandsInSlot(path);
      const std::string cause = standing.empty() ? std::string(plat::describe(error)) : standing;
      std::fprintf(stderr, "vorrit: the game could not be saved to %s: %s\n",
                   plat::shown_host_path(path).c_str(), cause.c_str());
      ShowError(WithFileProblem(kGameNotSaved, path, cause));
      return SaveResult::WriteFailed;
    }
    current_slot_ = slot;
    game_slot_ = path;
    game_stamp_ = plat::file_stamp(path);
    if (!left.path.empty() || !taken.empty()) ShowError(SavedElsewhere(player, path, left, taken));
    return SaveResult::Saved;
  }
}

std::optional<std::string> Game::TakenFromHer(const std::string& player) const {
  // The slot the menu found her game in, else the file her game was loaded from or last saved to, as it was.
  std::string path;
  if (current_slot_ >= 0) {
    path = SaveSlotPath(install_dir_, current_slot_);
  } else if (!game_slot_.empty() && game_stamp_) {
    if (plat::file_stamp(game_slot_) == game_stamp_) return std::nullopt;
    path = game_slot_;
  } else {
    return std::nullopt;
  }
  std::string holder = SlotHolder(path);
  if (holder.empty() || SameChildName(holder, player)) return std::nullopt;
  return holder;
}

}  // namespace vorrit
