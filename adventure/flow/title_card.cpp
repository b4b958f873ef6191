// The title (scene 0), the title card with the name entry (scene 39) and their keys.
#include <algorithm>

#include "adventure/flow/flow_texts.h"
#include "adventure/game.h"
#include "adventure/saves/install_lock.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_slots.h"
#include "adventure/texts.h"
#include "adventure/world/scene_buffer.h"
#include "platform/files/files.h"

namespace vorrit {

namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr int kNameX = 140, kNameY = 85;
constexpr std::uint8_t kNameColour = 244;
// The menu's commands for saving and for going back to the last place (zones 130 and 134).
constexpr int kMenuSaveCommand = 2;
constexpr int kMenuBackCommand = 6;
// The name's area on the card: restored from the background and shown as one rectangle, so that what is
// restored is what is blitted.
constexpr int kNameAreaX = 20, kNameAreaY = 20, kNameAreaWidth = 400, kNameAreaHeight = 150;

bool IsNameKey(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == kBackspace || c == kEnter || c == ' ' ||
         c == '.' || c == 0;
}

// The card's background by the region of the last location; empty keeps the records' picture.
const char* CardBackground(int location) {
  if (location >= 1 && location <= 5) return "scrn390a.pcx";
  if (location >= 12 && location <= 17) return "scrn390b.pcx";
  if (location >= 19 && location <= 23) return "scrn390c.pcx";
  if (location >= 24 && location <= 28) return "scrn390d.pcx";
  return "";
}

}  // namespace

int Game::FlowEnterScene(int scene) {
  if (scene == 0) {
    const int visits = progress_.Visits(0);
    const char* movie = visits == 1   ? "..\\tsl000\\ironsmal.avc"
                        : visits == 2 ? "..\\tsl000\\imtslsm.avc"
                                      : nullptr;
    // The opening movies are optional: without them (or when one cannot be opened) the title picture shows
    // at once, with the scene's records as they were read.
    if (movie == nullptr || !disc_) return 0;
    const plat::Resolved file = disc_->resolve(scene_folder_ + movie);
    if (!file.ok() || !plat::is_regular_file(file.path)) return 0;
    return StartMovie(movie, visits == 1 ? 13 : 14) ? 1 : 0;
  }
  if (scene == 39) {
    if (current_scene_ == 0) {
      name_card_shown_ms_.reset();
      progress_.SetWord(kCardReturnOffset, kNameEntryReturn);
      SetPlayerName(progress_, "");
      LoadGlyphSheet();
    } else {
      progress_.SetWord(kCardReturnOffset, last_location_);
      const std::string background = CardBackground(last_location_);
      if (!background.empty()) scene_.background_name = background;
    }
  }
  if (scene == 38) {
    StopMidi();
    ReachInstallFolder();
    // What the menu shows; SAVE and LOAD look again when they act. A short wait: the menu is not held up long
    // by another computer's save, and deletes no finished game's save without the lock.
    const InstallLock lock = LockInstallFolder(
        install_dir_, std::min(config_.shared_folder_wait, std::chrono::milliseconds{1000}));
    const SaveSlotScan scan = ScanSaveSlots(install_dir_, PlayerName(progress_), lock.guarded());
    current_slot_ = scan.slot;
    // The player hears of a save that cannot be read as the name is taken, not at every visit of the menu,
    // and only while it is the one her game would be loaded from: once her game is safe in another slot, a
    // damaged file kept in an earlier one is no news of hers (LOAD loads her game).
    unreadable_saves_to_tell_.clear();
    if (current_slot_ < 0 && current_scene_ == 39 && progress_.Word(kCardReturnOffset) == kNameEntryReturn) {
      for (const UnreadableSave& save : scan.unreadable)
        unreadable_saves_to_tell_.push_back(
            WithFileProblem(kGameNotLoaded, SaveSlotPath(install_dir_, save.slot), save.problem));
    }
    if (current_slot_ < 0) scene_.commands[1].draw_state = 0;  // the load button
    // Nothing to save, nowhere to go back to: their buttons go as the load button does.
    if (!MenuCanSave()) scene_.commands[kMenuSaveCommand].draw_state = 0;
    if (!MenuCanGoBack()) scene_.commands[kMenuBackCommand].draw_state = 0;
  }
  return 0;
}

void Game::FlowSceneState() {
  if (current_scene_ == 39 && progress_.Word(kCardReturnOffset) != kNameEntryReturn) {
    LoadGlyphSheet();
    SetTextCursorFlag(0);
    DrawText(PlayerName(progress_), kNameX, kNameY, kNameColour, kScreenWidth, background_);
    back_buffer_ = background_;
  }
  if (current_scene_ == 38) {
    if (current_slot_ < 0) FillMask(315, 193, 0);
    if (!MenuCanSave()) FillMask(178, 435, 0);
    // The records give no point for the back zone: every pixel of it goes.
    if (!MenuCanGoBack()) std::ranges::replace(mask_, kMenuBackCommand + kFirstCommandZone, 0);
  }
}

void Game::FlowScenePrompt() {
  if (current_scene_ == 38) {
    // Told over the menu, which shows no LOAD for them; the files stay as they are.
    const std::vector<std::string> told = std::move(unreadable_saves_to_tell_);
    unreadable_saves_to_tell_.clear();
    for (const std::string& text : told) ShowError(text);
    return;
  }
  if (current_scene_ != 39 || progress_.Word(kCardReturnOffset) != kNameEntryReturn) return;
  // The card is there: from now on keys are for the name. Those pressed while the title started or the card
  // faded in (Space or Escape, waiting) neither skip its introduction nor end up in the name.
  name_card_shown_ms_ = platform_.clock().now_ms();
  platform_.events().flush(plat::kKeyEvents);
  if (progress_.Visits(39) == 1 && !scene_.objects[0].name.empty()) {
    SetSkippableClip(true);
    PlayZav(FirstFreeChannel(), scene_.objects[0]);
    SetSkippableClip(false);
  }
  TypeNameKey(0);
}

bool Game::FlowTakesKey(const plat::Event& event) const {
  if (current_scene_ != 39 || progress_.Word(kCardReturnOffset) != kNameEntryReturn) return true;
  return name_card_shown_ms_ && plat::time_reached(event.time_ms, *name_card_shown_ms_);
}

int Game::FlowSceneKey(int key) {
  const char c = static_cast<char>(key);
  if (current_scene_ == 0) {
    if (c == kEscape) {
      if (movie_playing_) {
        CloseAvc();
        movie_playing_ = false;
        movie_follow_up_ = -1;
      }
      HandleZoneClick(39);
      return 1;
    }
    if (movie_playing_) {
      CloseAvc();
      scene_change_pending_ = true;
      MovieEndAction();
      return 1;
    }
    if (c == kEnter || c == ' ') {
      HandleZoneClick(39);
      return 1;
    }
    return 0;
  }
  if (current_scene_ == 39 && progress_.Word(kCardReturnOffset) == kNameEntryReturn) {
    TypeNameKey(c);
    return 1;
  }
  return 0;
}

void Game::TypeNameKey(char c) {
  if (!IsNameKey(c)) return;
  std::string name = PlayerName(progress_);
  if (c == kBackspace) {
    if (!name.empty()) name.pop_back();
  } else if (c == kEnter) {
    if (!IsNoName(name)) {
      HandleZoneClick(38);
      return;
    }
  } else if (c != 0 && static_cast<int>(name.size()) < kNameMaxTyped) {
    name.push_back(c);
  }
  SetPlayerName(progress_, name);
  if (back_buffer_.size() != kScreenBytes || background_.size() != kScreenBytes) return;
  for (int y = kNameAreaY; y < kNameAreaY + kNameAreaHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth + kNameAreaX;
    std::copy_n(background_.begin() + static_cast<std::ptrdiff_t>(row), kNameAreaWidth,
                back_buffer_.begin() + static_cast<std::ptrdiff_t>(row));
  }
  SetTextCursorFlag(1);
  DrawText(name, kNameX, kNameY, kNameColour, kScreenWidth, back_buffer_);
  SetTextCursorFlag(0);
  BlitRect(kNameAreaX, kNameAreaY, kNameAreaWidth, kNameAreaHeight, kNameAreaX, kNameAreaY);
  if (std::isalpha(static_cast<unsigned char>(c)) != 0) LetterClip(c);
}

}  // namespace vorrit
