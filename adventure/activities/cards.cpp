// Word cards (scene 34): five picture cards of a set; a chosen card is shown large with its word and its
// translation and spoken, and the player types the word. Five words typed lead on to the suitcase pairs.
#include <algorithm>
#include <cctype>
#include <string>

#include "adventure/activities/activity.h"
#include "adventure/activities/activity_games.h"
#include "adventure/activities/activity_texts.h"
#include "adventure/activities/word_clip.h"
#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

constexpr plat::Point kRowPlaces[kCardsPerSet] = {{54, 85}, {150, 81}, {262, 65}, {363, 68}, {499, 73}};
constexpr plat::Point kChosenPlace{258, 158};
constexpr plat::Point kWordsArea{80, 180};
constexpr plat::Point kTypingPlace{210, 266};
constexpr std::uint8_t kSheetKey = 25;
constexpr int kFirstCardZone = 96;
constexpr int kLanguageZone0 = 144;
constexpr int kLanguageZone1 = 145;
constexpr int kLeaveZone = 31;
constexpr int kSuitcasesZone = 36;
constexpr int kCardsZone = 34;
constexpr int kReplayZone = 102;
constexpr int kMaxDraws = 1000;

ClipRecord& SpokenWord(Activity& a, int card) {
  CardState& c = a.state().cards;
  c.clip = {};
  c.clip.name = WordClipName(c.loaded_set, card, Language(a));
  c.clip.x = static_cast<std::int16_t>(kChosenPlace.x);
  c.clip.y = static_cast<std::int16_t>(kChosenPlace.y);
  return c.clip;
}

const std::string& WordToType(Activity& a) {
  CardState& c = a.state().cards;
  return c.words[static_cast<std::size_t>(c.current)].word[0];
}

// Mode 0: the card shown large; 1: its row place emptied; 2: the card in its row place.
void CardPicture(Activity& a, int card, int mode) {
  CardState& c = a.state().cards;
  const plat::Point row = kRowPlaces[card];
  const int sx = card * 82 + 1, sy = (c.loaded_set % 7) * 61 + 1;
  if (mode == 0)
    a.DrawCell(c.sheet, sx, sy, kChosenPlace.x, kChosenPlace.y, kSheetKey);
  else if (mode == 2)
    a.DrawCell(c.sheet, sx, sy, row.x, row.y, kSheetKey);
  else
    a.Restore(row.x, row.y, 82, 60);
  a.BlitAll();
}

void RestoreChosenCard(Activity& a) {
  a.Restore(kWordsArea.x, kWordsArea.y, 556, 280);
  a.Restore(kChosenPlace.x, kChosenPlace.y, 80, 60);
}

bool TypeableKey(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '\'' || c == ' ' || c == '/' || c == 0;
}

// Every card typed: the set is finished and the player goes on to the suitcases with its words.
void FinishSet(Activity& a) {
  CardState& c = a.state().cards;
  c.status[static_cast<std::size_t>(c.loaded_set)] = 2;
  int next = c.loaded_set + 1;
  if (next > kCardSets) next = 0;
  a.story().set_byte(34, next);
  a.game().Cheer();
  a.state().suitcases.stage = -1;
  a.story().dispatch(kSuitcasesZone);
}

// One typed character (0 only redraws): answers 1 when it was taken.
int CardTypeLetter(Activity& a, char ch) {
  CardState& c = a.state().cards;
  Story story = a.story();
  story.clear_timer();
  ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (!TypeableKey(ch)) return 0;
  // Keys before a card is chosen, or after its word is typed, have no word to go into.
  if (!c.in_play) return 0;
  const std::string& word = WordToType(a);
  if (ch != 0) {
    if (c.typed.size() >= word.size() || word[c.typed.size()] != ch) return 0;
    c.typed.push_back(ch);
  }
  a.Restore(kTypingPlace.x, kTypingPlace.y, 300, 200);
  a.game().DrawText(word, kTypingPlace.x, kTypingPlace.y, 30, kScreenWidth, a.back());
  a.game().SetTextCursorFlag(1);
  a.game().DrawText(c.typed, kTypingPlace.x, kTypingPlace.y, 85, kScreenWidth, a.back());
  a.game().SetTextCursorFlag(0);
  std::string next(word.size(), ' ');
  if (c.typed.size() < word.size()) next[c.typed.size()] = word[c.typed.size()];
  a.game().DrawText(next, kTypingPlace.x, kTypingPlace.y, 170, kScreenWidth, a.back());
  a.BlitAll();
  if (ch != 0) a.game().LetterClip(ch);
  a.game().WaitMilliseconds(126);

  if (c.typed.size() == word.size()) {
    c.done[static_cast<std::size_t>(c.current)] = true;
    c.in_play = false;
    a.PlayToEnd(SpokenWord(a, c.current));
    a.game().WaitMilliseconds(500);
    RestoreChosenCard(a);
    a.BlitAll();
    if (a.game().RoundRobin(2, 2) == 0) a.game().Cheer();
    if (!std::ranges::all_of(c.done, [](bool d) { return d; })) {
      story.clear_timer();
      story.start_timer(40);
    }
    if (std::ranges::all_of(c.done, [](bool d) { return d; })) FinishSet(a);
  }
  return 1;
}

void ChooseCard(Activity& a, int card) {
  CardState& c = a.state().cards;
  c.typed.clear();
  c.current = card;
  RestoreChosenCard(a);
  CardPicture(a, card, 1);
  CardPicture(a, card, 0);
  c.chosen = true;
  const CardWords& words = c.words[static_cast<std::size_t>(card)];
  a.game().DrawText(words.word[0], 81, 185, 85, kScreenWidth, a.back());
  a.game().DrawText(words.word[Language(a) == 1 ? 2 : 1], 370, 183, 85, kScreenWidth, a.back());
  c.in_play = true;
  CardTypeLetter(a, 0);
  a.BlitAll();
  ClipRecord& clip = SpokenWord(a, card);
  a.game().WaitMilliseconds(400);
  a.PlayToEnd(clip);
}

// The set to learn: the one chosen before and not yet finished, else a set not chosen yet; when every set
// has been chosen they all start over at set 0.
int ChooseSet(Activity& a) {
  CardState& c = a.state().cards;
  const int current = a.story().byte(34);
  if (current >= 0 && current < kCardSets && c.status[static_cast<std::size_t>(current)] == 1) return current;
  for (int tries = 0; tries < kMaxDraws; ++tries) {
    const auto k = static_cast<std::size_t>(a.game().RandomNumber(kCardSets));
    if (c.status[k] == 0) {
      c.status[k] = 1;
      return static_cast<int>(k);
    }
  }
  c.status.fill(0);
  c.status[0] = 1;
  return 0;
}

}  // namespace

void CardSetup(Activity& a) {
  CardState& c = a.state().cards;
  a.game().StopMidi();
  a.game().PlayMidi(1);
  const int set = ChooseSet(a);
  a.story().set_byte(34, set);
  a.ReadSheet(set < 7 ? "tsl340\\seta.pcx" : "tsl340\\setb.pcx", c.sheet);
  c.chosen = false;
  c.in_play = false;
  c.done.fill(false);
  c.typed.clear();
  c.current = 0;
  c.loaded_set = set;

  std::vector<std::uint8_t> file;
  std::string error;
  if (!a.ReadDiscFile(kCardFile, file)) {
    c.words = {};
    a.ShowError(kCannotOpenCards);
  } else if (!ReadCardSet(file, set, c.words, error)) {
    a.ShowError(error);
  }
  // A word that cannot be typed counts as typed, so that its set can still be finished; a set with none
  // left to type is finished at once.
  for (int i = 0; i < kCardsPerSet; ++i)
    c.done[static_cast<std::size_t>(i)] = !TypeableWord(c.words[static_cast<std::size_t>(i)].word[0]);
  if (std::ranges::all_of(c.done, [](bool d) { return d; })) c.status[static_cast<std::size_t>(set)] = 2;

  a.game().LoadGlyphSheet();
  for (int i = 0; i < kCardsPerSet; ++i)
    if (!c.done[static_cast<std::size_t>(i)]) CardPicture(a, i, 2);
  a.story().set_cursor(2);
}

int CardClick(Activity& a, int& zone) {
  CardState& c = a.state().cards;
  a.story().clear_timer();
  if (zone == kLeaveZone) {
    a.game().StopMidi();
    return 0;
  }
  if (zone == kSuitcasesZone) return 0;
  if (zone == kLanguageZone0 || zone == kLanguageZone1) {
    const int wanted = zone == kLanguageZone0 ? 0 : 1;
    if (Language(a) == wanted) return 1;
    a.story().set_byte(35, wanted);
    a.game().StopMidi();
    zone = kCardsZone;
    return 0;
  }
  if (zone >= 'A' && zone <= 'Z') {
    CardTypeLetter(a, static_cast<char>(zone));
    return 1;
  }
  if (zone >= kFirstCardZone && zone < kFirstCardZone + kCardsPerSet) {
    const int card = zone - kFirstCardZone;
    if (c.in_play || c.done[static_cast<std::size_t>(card)]) return 1;
    ChooseCard(a, card);
    return 1;
  }
  if (zone == kReplayZone && c.in_play) {
    a.PlayToEnd(SpokenWord(a, c.current));
    return 1;
  }
  return 1;
}

int CardKey(Activity& a, int c) {
  CardTypeLetter(a, static_cast<char>(c));
  return 1;
}

}  // namespace vorrit
