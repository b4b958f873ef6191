// The guide's and the hero's hint clips, and the short clips of letters, cheers, tools and wrong answers.
#include <cctype>
#include <string>

#include "adventure/game.h"

namespace vorrit {

namespace {

constexpr int kHeroRecord = 111;  // the command record (zone 239) that stands where the hero stands

// Builds the clip's path with at least two digits: "299", 4 and "b" give tsl400\299_04b.zav, while
// 26 stays as it is.
std::string HintName(const char* who, int n, std::string_view suffix) {
  std::string number = std::to_string(n);
  if (number.size() < 2) number.insert(0, 1, '0');
  return std::string("tsl400\\") + who + "_" + number + std::string(suffix) + ".zav";
}

// Where the hero's clip of index n stands, moved from the hero's place by index, suffix and scene.
void AdjustHeroPosition(int n, char s, int scene, int& x, int& y) {
  // The moves are relative to the hero's place, and a smaller y is higher up. s is the suffix's
  // first character, or a null character when there is none, which then falls to the branch for
  // other suffixes.
  switch (n) {
    case 4:
      if (scene == 4) {
        y -= 2;
        x += 25;
      } else {
        y -= 4;
        x += 26;
      }
      break;
    case 10:
      y -= 3;
      break;
    case 16:
      y -= s == 'b' ? 3 : 2;
      break;
    case 17:
      y -= s == 'c' || s == 'b' ? 3 : 2;
      break;
    case 21:
      y -= s == 'b' ? 3 : 2;
      break;
    case 22:
      y -= 4;
      break;
    case 25:
      // The scene decides before the suffix: c counts only outside scenes 19, 21 and 23.
      if (scene == 19)
        y += 1;
      else if (scene == 21) {
        x -= 6;
        y -= 2;
      } else if (scene == 23) {
        y -= 2;
        x -= 2;
      } else if (s == 'c')
        y -= 2;
      break;
    case 26:
      if (s == 'b') {
        // The scene moves come on top of this one: scene 21 ends at y - 2 and x - 6, scene 23 at y
        // - 2 and x - 2.
        y += 1;
        if (scene == 21) {
          y -= 3;
          x -= 6;
        }
        if (scene == 23) {
          y -= 3;
          x -= 2;
        }
      } else {
        y -= 1;
      }
      break;
    case 27:
      if (scene != 19) {
        y -= 3;
        x -= 6;
        // Takes back part of the move above, which leaves x - 2 in scene 23.
        if (scene == 23) x += 4;
      }
      break;
    case 30:
      if (s == 'b') {
        y -= 2;
        if (scene == 24) x += 1;
      } else {
        y -= 1;
      }
      break;
    case 31:
      if (scene == 28) {
        y -= 2;
      } else {
        y -= 3;
        x += scene == 24 ? 41 : 40;
      }
      break;
    case 32:
      y -= 4;
      if (scene == 24) x += 1;
      break;
    case 34:
      if (s == 'c') {
        y -= 3;
        if (scene == 24) x += 1;
      } else {
        y -= 2;
      }
      break;
    default:
      break;
  }
}

}  // namespace

// Plays a guide clip from the shared record spare[0], overwriting what it held. With wait it goes
// through PlayZav(), otherwise it is handed to a channel. Answers 1 when that succeeded and 0 when
// not; only in the second case does this method itself give the input back.
int Game::GuideHint(int n, std::string_view suffix, bool wait) {
  ClipRecord& hint = scene_.spare[0];
  hint = {};
  hint.name = HintName("399", n, suffix);
  DisableInput();
  const int channel = FirstFreeChannel();
  if (wait) {
    UseFullClipPath();
    if (PlayZav(channel, hint) == 1) return 1;
  } else if (channel >= 0) {
    // The clip ends through its channel, which gives the input back.
    UseFullClipPath();
    if (StepChannel(channel, &hint) == 1) return 1;
  }
  // Missing, damaged, or no channel free: the player has the cursor back at once.
  full_clip_path_ = false;
  EnableInput();
  return 0;
}

// Plays the hero's clip at the hero's place in the scene, corrected by AdjustHeroPosition().
// Answers 1 when it was played and 0 when not.
int Game::HeroHint(int n, std::string_view suffix) {
  if (current_scene_ == 4 && n == 10) {
    // This one hint is an ordinary zone click instead of a clip, and counts as played whatever the
    // click does.
    int zone = 267;
    HandleZoneClick(zone);
    return 1;
  }
  const ClipRecord& hero = scene_.commands[kHeroRecord];
  int x = hero.x, y = hero.y;
  AdjustHeroPosition(n, suffix.empty() ? '\0' : suffix.front(), current_scene_, x, y);
  ClipRecord& hint = scene_.spare[0];
  hint = {};
  hint.name = HintName("299", n, suffix);
  hint.x = static_cast<std::int16_t>(x);
  hint.y = static_cast<std::int16_t>(y);
  hint.draw_state = 2;
  DisableInput();
  UseFullClipPath();
  // The background is changed before the clip plays and gets the clip's frame afterwards, so the
  // hero does not stand behind his own moving picture. The full-path flag is set anew for each of
  // the three calls and cleared after it, so that later clips do not inherit it.
  EraseZavSprite(hint, background_);
  full_clip_path_ = false;
  UseFullClipPath();
  if (PlayZav(FirstFreeChannel(), hint) != 1) {
    full_clip_path_ = false;
    EnableInput();
    return 0;
  }
  hint.draw_state = 4;
  UseFullClipPath();
  DrawZavFrame(hint, background_);
  full_clip_path_ = false;
  return 1;
}

void Game::LetterClip(char c) {
  // Digits, spaces and signs have no clip and are passed over. The cast is needed because
  // isalpha() is undefined for negative char values.
  if (std::isalpha(static_cast<unsigned char>(c)) == 0) return;
  ClipRecord& clip = scene_.spare[0];
  clip = {};
  clip.name = std::string("tsl400\\327-27") + c + ".zav";
  UseFullClipPath();
  PlayZav(FirstFreeChannel(), clip);
  full_clip_path_ = false;
}

namespace {

// Makes a fresh record with only the path filled in, so nothing of the previous clip in spare[0]
// remains once it is assigned there.
ClipRecord ShortClip(const std::string& name) {
  ClipRecord clip;
  clip.name = "tsl400\\" + name;
  return clip;
}

}  // namespace

// Takes its number from RoundRobin() so that the cheers vary from call to call.
void Game::Cheer() {
  scene_.spare[0] = ShortClip("cgrat" + std::to_string(RoundRobin(14, 38)) + ".zav");
  UseFullClipPath();
  PlayZav(FirstFreeChannel(), scene_.spare[0]);
  full_clip_path_ = false;
}

// The number is not padded as in HintName(): 3 gives tsl400\stmp3.zav.
void Game::ToolClip(int n) {
  scene_.spare[0] = ShortClip("stmp" + std::to_string(n) + ".zav");
  UseFullClipPath();
  PlayZav(FirstFreeChannel(), scene_.spare[0]);
  full_clip_path_ = false;
}

void Game::WrongClip(int n) {
  scene_.spare[0] = ShortClip("neg" + std::to_string(n) + ".zav");
  UseFullClipPath();
  PlayZav(FirstFreeChannel(), scene_.spare[0]);
  full_clip_path_ = false;
}

}  // namespace vorrit
