#include "classroom/words/flip_cards/flip_card_scene.h"

#include <algorithm>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/words/flip_cards/flip_card_game.h"
#include "framework/resources/script_record.h"
#include "framework/scene/mm_applicator.h"

using namespace flip_cards;

FlipCardScene::FlipCardScene() = default;

std::uint16_t FlipCardScene::DealRecordFor(int gradeIndex, int level) {
  const auto l = static_cast<std::size_t>(std::clamp(level, 0, 2));
  // The title runs at grade index 3, for which no deals of its own exist: the grade-2 deals serve it.
  return gradeIndex == 0 ? kDealsFirstGrade[l] : kDeals[l];
}

void FlipCardScene::Enter() {
  progressIndex = ProgressGroupFor(GradeIndex);
  // The language panel (and the home button that goes with it) only at grade index 2.
  alternateLayout = GradeIndex == 2 ? 1 : 0;
  ActivityScene::Enter();
  language_ = 0;
  const MMScriptRecord activity(kActivityRecord, kKeyedRowWidth);
  const std::uint16_t background = MediaRow(activity, GradeIndex == 0 ? kFirstGradeBackground : kBackground);
  if (background != kNoId) Add(new MMArtistApplicator(background, MMPoint{0, 0}, 1));
  auto* game = new FlipCardGame(this, GradeIndex == 0 ? kGameRecordFirstGrade : kGameRecord);
  medalMeter = new MedalMeter(level, LevelCounters()[static_cast<std::size_t>(level)], 100,
                              MedalMeter::kDefaultPosition);
  Add(medalMeter);
  if (presenter != nullptr) {
    presenter->SetUp(kPresenterRecord, new EventCommand(game, SceneEvent::kHint, -1));
    presenter->SetPosition(PointRow(MMScriptRecord(kPresenterRecord, kKeyedRowWidth), 1));
  }
  StartGame(game);
}

void FlipCardScene::Exit() {
  if (Game() != nullptr) Game()->CountTakenPair();
  // The game owns the cards: it goes, and they with it, before anything else of the scene.
  StopGame();
  ActivityScene::Exit();
}

void FlipCardScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kPanelChoice: {
      language_ = static_cast<std::uint8_t>(std::clamp<int>(value, 0, 2));
      if (presenter != nullptr)
        presenter->TalkOne(MediaRow(MMScriptRecord(kLanguageAnnouncements, kKeyedRowWidth), 0, language_),
                           nullptr, 0);
      if (Game() != nullptr) Game()->ShowLanguage(language_);
      break;
    }
    case SceneEvent::kSetLevel:
    case SceneEvent::kGoHome:
      // A pair turned up just before is counted where it was found, before the level changes.
      if (Game() != nullptr) Game()->CountTakenPair();
      GameActivityScene::HandleEvent(code, value);
      break;
    default:
      GameActivityScene::HandleEvent(code, value);
      break;
  }
}
