// Suitcase pairs (scene 36): ten closed suitcases hide the pictures and words of the card set just learned;
// two open at a time, a pair stays open and says its word. Three stages follow one another: same pictures,
// picture and word, word and translation.
#include <algorithm>
#include <string>

#include "adventure/activities/activity.h"
#include "adventure/activities/activity_games.h"
#include "adventure/activities/activity_rules.h"
#include "adventure/activities/activity_texts.h"
#include "adventure/activities/word_clip.h"
#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

constexpr plat::Point kPlacePositions[kSuitcasePlaces] = {{41, 134},  {148, 189}, {274, 161}, {388, 218},
                                                          {511, 160}, {37, 299},  {138, 354}, {268, 310},
                                                          {384, 379}, {512, 311}};
constexpr int kAnimationOfPlace[5] = {1, 3, 5, 4, 2};
constexpr int kFirstPlaceZone = 96;
constexpr int kCardsZone = 34;
constexpr int kSuitcasesZone = 36;
constexpr int kWordColour = 150;
constexpr std::uint8_t kSheetKey = 10;
// How long a wrong pair stays open, both cards showing, before the suitcases close: time for a child to see
// what did not match.
constexpr std::uint32_t kWrongPairShownMs = 1500;

// The set being played: the one the card scene loaded, else the set before the card scene's next one.
void LoadSet(Activity& a) {
  SuitcaseState& s = a.state().suitcases;
  CardState& cards = a.state().cards;
  if (cards.loaded_set < 0) {
    const int set = std::clamp(a.story().byte(34) - 1, 0, kCardSets - 1);
    std::vector<std::uint8_t> file;
    std::string error;
    if (!a.ReadDiscFile(kCardFile, file))
      a.ShowError(kCannotOpenCards);
    else if (!ReadCardSet(file, set, cards.words, error))
      a.ShowError(error);
    cards.loaded_set = set;
  }
  s.set = cards.loaded_set;
}

const std::string& PlaceWord(Activity& a, std::uint8_t value, int j) {
  return a.state().cards.words[static_cast<std::size_t>(value % 5)].word[static_cast<std::size_t>(j)];
}

void DrawPlaceWord(Activity& a, int p, int j) {
  const std::uint8_t value = a.state().suitcases.places[static_cast<std::size_t>(p)];
  const std::string& word = PlaceWord(a, value, j);
  const plat::Point at = kPlacePositions[p];
  a.game().DrawSmallText(word, at.x + 42 - 4 * static_cast<int>(word.size()), at.y + 15, kWordColour,
                         kScreenWidth, a.back());
  a.Blit(at.x, at.y, 200, 100);
}

void ShowCard(Activity& a, int p) {
  SuitcaseState& s = a.state().suitcases;
  const std::uint8_t v = s.places[static_cast<std::size_t>(p)];
  if (v < 5) {
    const plat::Point at = kPlacePositions[p];
    a.DrawCell(s.sheet, v * 82 + 1, (s.set % 7) * 61 + 1, at.x, at.y, kSheetKey);
    a.BlitAll();
  } else if (v < 20) {
    DrawPlaceWord(a, p, v / 5 - 1);
  }
}

// The opening (kind 1) or closing (kind 2) of a suitcase, played to its end and left drawn.
void Suitcase(Activity& a, int p, int kind) {
  if (p < 0 || p >= kSuitcasePlaces) {
    a.ShowError("Place = " + std::to_string(p + 1) + " in Suitcase(). (shouldn't)");
    p = 0;
  }
  ClipRecord& record = a.obj(p);
  record.name =
      std::string(kind == 1 ? "open0" : "close0") + std::to_string(kAnimationOfPlace[p % 5]) + ".zav";
  record.draw_state = 2;
  a.Erase(record, true);
  a.PlayToEnd(record);
  record.draw_state = 4;
  a.Draw(record, true);
}

bool PairMatches(const SuitcaseState& s, int language) {
  if (s.first < 0 || s.second < 0) return false;
  return SuitcasePair(s.stage, language, s.places[static_cast<std::size_t>(s.first)],
                      s.places[static_cast<std::size_t>(s.second)]);
}

bool AllMatched(const SuitcaseState& s) {
  return std::ranges::all_of(s.places, [](std::uint8_t v) { return v == kPlaceMatched; });
}

// Puts `value` in a random empty place.
void Deal(Activity& a, std::uint8_t value) {
  SuitcaseState& s = a.state().suitcases;
  for (;;) {
    const auto p = a.game().RandomNumber(kSuitcasePlaces);
    if (s.places[p] == kPlaceEmpty) {
      s.places[p] = value;
      return;
    }
  }
}

}  // namespace

void SuitcaseSetup(Activity& a) {
  SuitcaseState& s = a.state().suitcases;
  a.game().LoadGlyphSheet();
  a.game().StopMidi();
  a.SeedFromClock();
  s.places.fill(kPlaceEmpty);
  // A stage played to its end leads to the next; one left early is played again.
  if (s.stage < 0 || (s.finished && s.stage == 2))
    s.stage = 0;
  else if (s.finished)
    ++s.stage;
  s.finished = false;
  a.game().PlayMidi(s.stage);
  s.open_count = 0;
  s.first = s.second = -1;
  LoadSet(a);
  const int language = Language(a);
  for (int i = 0; i < 5; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    switch (s.stage) {
      case 0:
        Deal(a, v);
        Deal(a, v);
        break;
      case 1:
        Deal(a, v);
        Deal(a, static_cast<std::uint8_t>(v + 5));
        break;
      default:
        Deal(a, static_cast<std::uint8_t>(v + 5));
        Deal(a, static_cast<std::uint8_t>(v + (language == 1 ? 15 : 10)));
        break;
    }
  }
  a.ReadSheet(s.set < 7 ? "tsl360\\seta.pcx" : "tsl360\\setb.pcx", s.sheet);
  a.story().set_cursor(2);
}

void SuitcasePrompt(Activity& a) {
  const SuitcaseState& s = a.state().suitcases;
  if (a.story().visits(36) == 1) a.game().ToolClip(100);
  if (s.stage == 0)
    a.game().ToolClip(101);
  else if (s.stage == 1)
    a.game().ToolClip(102);
  else
    a.game().ToolClip(Language(a) == 1 ? 104 : 103);
}

int SuitcaseClick(Activity& a, int& zone) {
  SuitcaseState& s = a.state().suitcases;
  if (zone == 0) return 0;
  if (zone == kCardsZone) {
    a.game().StopMidi();
    return 0;
  }
  if (zone < kFirstPlaceZone || zone >= kFirstPlaceZone + kSuitcasePlaces) return 1;
  if (AllMatched(s)) return 1;
  const int p = zone - kFirstPlaceZone;
  if (s.places[static_cast<std::size_t>(p)] == kPlaceMatched || p == s.first || p == s.second) return 1;

  if (s.open_count == 0) {
    s.first = p;
    s.open_count = 1;
    Suitcase(a, p, 1);
    ShowCard(a, p);
  } else {
    s.second = p;
    Suitcase(a, p, 1);
    ShowCard(a, p);
    const int language = Language(a);
    if (PairMatches(s, language)) {
      ClipRecord& clip = a.state().cards.clip;
      clip = {};
      clip.name = WordClipName(s.set, s.places[static_cast<std::size_t>(s.first)] % 5, language);
      a.PlayToEnd(clip);
      a.game().WaitMilliseconds(400);
      s.places[static_cast<std::size_t>(s.first)] = kPlaceMatched;
      s.places[static_cast<std::size_t>(s.second)] = kPlaceMatched;
      if (a.game().RandomNumber(3) == 0)
        a.PlayToEnd(a.cmd(110 + static_cast<int>(a.game().RoundRobin(2, 37))));
    } else {
      a.game().WaitMilliseconds(kWrongPairShownMs);
      Suitcase(a, s.first, 2);
      Suitcase(a, s.second, 2);
      a.game().FlushInput();
    }
    s.open_count = 0;
    s.first = s.second = -1;
  }
  if (AllMatched(s)) {
    a.game().Cheer();
    s.finished = true;
    if (s.stage == 2) {
      zone = kCardsZone;
      a.game().StopMidi();
    } else {
      zone = kSuitcasesZone;
    }
    return 0;
  }
  a.game().FlushInput();
  return 1;
}

}  // namespace vorrit
