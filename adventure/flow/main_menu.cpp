// The main menu (scene 38): new game, load and save in the ten slots, language, music, resume, credits; and
// the flow's part of every zone's dispatch.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "adventure/flow/flow_texts.h"
#include "adventure/game.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"
#include "adventure/saves/save_slots.h"
#include "adventure/saves/scrapbook_store.h"
#include "adventure/texts.h"
#include "adventure/world/zones.h"
#include "platform/files/files.h"

namespace vorrit {

namespace {

constexpr int kGoodbyeScene = 13;
constexpr int kMusicScreen = 44;
constexpr int kCreditsScene = 42;
constexpr int kMainMenuZone = 38;
constexpr int kNewGameFollowUp = 3;

}  // namespace

int Game::FlowCommand(int& zone) {
  if (current_scene_ == 37) {
    // The flag game's modes; the flag scene takes it from there.
    const int mode = zone == 96 ? 1 : zone == 97 ? 2 : zone == 99 ? 4 : 0;
    if (mode == 0) return 0;
    flag_game_mode_ = mode;
    zone = 33;
    return 0;
  }
  if (current_scene_ == 38 && zone >= 128 && zone <= 135) return MenuCommand(zone);
  if (current_scene_ == 39) {
    if (zone == kNoZone) return 1;
    const int card_return = progress_.Word(kCardReturnOffset);
    if (card_return == kNameEntryReturn) {
      // The card leads on only with a name: a game begun under none, or under blanks, would be saved so.
      if (IsNoName(PlayerName(progress_)) || !TakeCardName()) {
        zone = kNoZone;
        return 1;
      }
      zone = kMainMenuZone;
    } else if (card_return < 50) {
      zone = last_location_;
    }
  }
  return 0;
}

bool Game::MenuCanSave() const {
  return progress_.Word(kInProgressOffset) != 0 && progress_.Word(kFinishedOffset) == 0;
}

bool Game::MenuCanGoBack() const {
  return last_location_ > 0;
}

int Game::MenuCommand(int& zone) {
  StopMidi();
  switch (zone) {
    case 128:
      NewGame();
      return 1;
    case 129:
      return LoadGame(zone);
    case 130: {
      // After a failed save the game is still in progress: the player stays on the menu to try again or
      // play on, rather than lose what was played since the last save.
      const SaveResult saved = SaveGame();
      if (saved == SaveResult::WriteFailed || saved == SaveResult::Declined) {
        zone = kNoZone;
        return 1;
      }
      saved_for_goodbye_ = saved == SaveResult::Saved;
      zone = kGoodbyeScene;
      return 0;
    }
    case 131:
    case 132:
      menu_language_ = static_cast<std::uint8_t>(zone - 131);
      progress_.SetByte(kLanguageOffset, *menu_language_);
      return 0;
    case 133:
      zone = kMusicScreen;
      return 0;
    case 134:
      zone = last_location_;
      return 0;
    case 135:
      zone = kCreditsScene;
      return 0;
    default:
      return 0;
  }
}

void Game::NewGame() {
  while (!FadeOut()) {
  }
  std::ranges::fill(back_buffer_, 0);
  // The player's name and language hold; so do the pages (see TakeCardName).
  const std::string name = PlayerName(progress_);
  const std::uint8_t language = progress_.Byte(kLanguageOffset);
  progress_ = ProgressRecord{};
  SetPlayerName(progress_, name);
  progress_.SetByte(kLanguageOffset, language);
  progress_.CountVisit(39);
  BlitAll();
  progress_.SetWord(kInProgressOffset, 1);
  game_player_ = name;
  // Without its movie the new game goes straight on to what follows it, never to a black screen.
  if (!StartMovie("..\\tsl000\\opensmal.avc", kNewGameFollowUp)) {
    movie_follow_up_ = kNewGameFollowUp;
    MovieEndAction();
  }
}

bool Game::TakeCardName() {
  const std::string typed = PlayerName(progress_);
  if (progress_.Word(kInProgressOffset) == 0) {
    // No game yet: what the last child did at the menu stays for that child (NEW keeps it), and another child
    // begins on the disc's blank pages in the first language.
    if (!card_player_.empty() && !SameChildName(typed, card_player_)) LeaveGame(typed);
    card_player_ = typed;
    return true;
  }
  if (SameChildName(typed, game_player_)) {
    // The same child again, whatever the capitals: the game goes on under the name it was begun with.
    SetPlayerName(progress_, game_player_);
    card_player_ = game_player_;
    return true;
  }
  // A finished game has nothing left to save; any other game is asked about before it goes.
  if (MenuCanSave()) {
    const plat::Answer answer =
        platform_.dialogs().message_box({kQuestionCaption, LeaveUnsavedQuestion(game_player_, typed),
                                         plat::Buttons::YesNo, plat::BoxIcon::Question, false});
    if (answer != plat::Answer::Yes) {
      // The card shows the game's child again: Enter takes them to the menu, where the game can be saved.
      SetPlayerName(progress_, game_player_);
      TypeNameKey(0);
      return false;
    }
  }
  LeaveGame(typed);
  return true;
}

void Game::LeaveGame(const std::string& name) {
  // As at the start, but for the title's visits, which choose the title's movies and the card's introduction.
  ProgressRecord fresh;
  for (const int scene : {0, 39})
    fresh.SetWord(ProgressRecord::kVisitsOffset + 2 * scene, progress_.Visits(scene));
  fresh.SetWord(kCardReturnOffset, progress_.Word(kCardReturnOffset));
  progress_ = fresh;
  SetPlayerName(progress_, name);
  game_player_.clear();
  game_slot_.clear();
  game_stamp_.reset();
  passed_over_.clear();
  card_player_ = name;
  menu_language_.reset();
  last_location_ = 0;
  // The pages were the game's too: the next game starts on the disc's blank pages.
  if (disc_) unwritten_pages_.TakeAll(StartScrapbook(*disc_, pages_dir_).value_or(MeantPages{}));
}

}  // namespace vorrit
