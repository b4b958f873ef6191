/*
 * Builds the signed-in child's progress screen from a script record chosen by grade and answers
 * its buttons. Enter rereads the progress, makes the fonts, then adds pictures, buttons, name and
 * table. The controls carry an EventCommand back to this scene, so clicks and the first-visit
 * timer arrive in HandleEvent. The fonts belong to the scene while the text items merely use them,
 * which fixes the order of work in Exit. leaving_ is shared by the home button and the scene
 * buttons, so that one departure starts per visit.
 */
#include "classroom/shell/scenes/report/progress_report_scene.h"

#include "classroom/shell/activity/activity_scene.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/click_handlers.h"
#include "classroom/shell/controls/picture_switch.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/overlays/medal_earned_overlay.h"
#include "classroom/shell/overlays/message_overlay.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/report/report_cells.h"
#include "classroom/shell/scenes/report/report_print_job.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/sound/standard_sounds.h"
#include "classroom/shell/text/name_lines.h"
#include "classroom/shell/text/title_strings.h"
#include "classroom/shell/timers/timer.h"
#include "framework/app/mm_application.h"
#include "framework/graphics/font.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/scene/mm_interactor.h"

ProgressReportScene* TheProgressReportScene = nullptr;

namespace {
constexpr std::int16_t kTextLayer = 100;
constexpr std::uint16_t kTextColour = 11;
// What the name keeps clear of the window's edges, in pixels.
constexpr std::int16_t kNameMargin = 6;

enum ReportTag {
  kBackgroundTag = 0,
  kHomeTag = 1,
  kPrintTag = 2,
  kSecondPictureTag = 3,
  kNameTag = 4,
  kFirstButtonTag = 5,
  kFirstVisitLineTag = 6,
  kOriginTag = 7,
  kOriginOffsetTag = 8,
  kColumnStepTag = 9,
  kRowStepTag = 10,
  kPercentDropTag = 11,
  kMedalStepTag = 12,
  kMedalDropTag = 13,
  kSoundSwitchTag = 14,
  kMedalSwitchTag = 15,
  kActivityTag = 16,
  kMedalPictureTag = 17,
  kSceneButtonTag = 18
};
// Indexed by the order of the record's scene-button rows: the first row opens kPrintPictureSlot,
// the third kMovieSlot. Enter stops after three buttons, so a record with more rows cannot read
// past the array.
constexpr int kSceneButtonSlots[3] = {kPrintPictureSlot, kPaintPageSlot, kMovieSlot};

// The command is deleted here as soon as Post returns. Without an application or a target scene
// nothing is posted.
void PostChangeTo(TitleScene* scene) {
  if (MMCurrentApplication == nullptr || scene == nullptr) return;
  MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(scene, nullptr);
  command->Post();
  delete command;
}
}  // namespace

ProgressReportScene::ProgressReportScene() {
  noHomeButton = 1;
}

void ProgressReportScene::Enter() {
  // A flag still set from an earlier departure would leave the home button dead and make
  // EnterScene answer with the wrong sound.
  leaving_ = false;
  TitleScene::Enter();
  // kReportRecords has four entries; for a GradeIndex of 4 or more the scene keeps the record it
  // already holds, 643 at first.
  if (GradeIndex < 4) reportRecord_ = kReportRecords[GradeIndex];
  const MMScriptRecord report(reportRecord_, kKeyedRowWidth);
  for (const int tag : {kBackgroundTag, kSecondPictureTag}) {
    const std::uint16_t item = IdRow(report, tag);
    if (item != kNoId) Add(MakeScriptPicture(item));
  }
  const std::uint16_t home = IdRow(report, kHomeTag);
  if (home != kNoId) {
    homeButton = new ScriptStateButton(home, new EventCommand(this, SceneEvent::kGoHome, -1));
    Add(homeButton);
  }
  const std::uint16_t print = IdRow(report, kPrintTag);
  if (print != kNoId) Add(new ScriptStateButton(print, new EventCommand(this, kPrintEvent, -1)));
  const std::uint16_t soundSwitch = IdRow(report, kSoundSwitchTag);
  if (soundSwitch != kNoId) {
    soundSwitch_ = new PictureSwitch(soundSwitch, new EventCommand(this, kBackgroundSoundEvent, -1));
    // Later presses move the switch with Advance and not by value, so it has to start out equal to
    // the setting. The medal switch below follows the same rule.
    soundSwitch_->SetState(BackgroundSoundsOn != 0 ? 1 : 0);
    Add(soundSwitch_);
  }
  const std::uint16_t medalSwitch = IdRow(report, kMedalSwitchTag);
  if (medalSwitch != kNoId) {
    medalSwitch_ = new PictureSwitch(medalSwitch, new EventCommand(this, kMedalScreensEvent, -1));
    medalSwitch_->SetState(ShowMedalScreens != 0 ? 1 : 0);
    Add(medalSwitch_);
  }
  // The child may be signed in at another computer too: the report shows what her file holds now.
  if (CurrentProgress != nullptr) CurrentProgress->Refresh();
  // BuildTable hands smallFont_ to each cell text, so the fonts have to be made before it runs.
  largeFont_ = new MMFont("Times", 18, 700, false, false);
  smallFont_ = new MMFont("Times", 12, 400, false, false);
  AddPlayerName(PointRow(report, kNameTag));
  BuildTable();
  const int buttons = CountTaggedRows(report, kSceneButtonTag);
  for (int i = 0; i < buttons && i < 3; ++i) {
    const std::uint16_t button = IdRow(report, kSceneButtonTag, i);
    if (button != kNoId)
      Add(new ScriptStateButton(
          button, new EventCommand(this, kSceneEvent, static_cast<std::int16_t>(kSceneButtonSlots[i]))));
  }
  // Cleared before the timer starts, so the line is asked for once, until something sets the flag
  // again.
  if (firstVisit != 0) {
    firstVisit = 0;
    auto* timer =
        new Timer("intro timer", 250,
                  new EventCommand(this, kFirstVisitLineEvent,
                                   static_cast<std::int16_t>(MediaRow(report, kFirstVisitLineTag))));
    workerThread = timer;
    timer->Start();
  }
}

// Runs after Enter has refreshed the progress, so the name laid out is the current one. Without
// progress no name is added and nameFont_ stays null.
void ProgressReportScene::AddPlayerName(MMPoint at) {
  nameLines_.clear();
  delete nameFont_;
  nameFont_ = nullptr;
  if (CurrentProgress == nullptr) return;
  // Her whole name within the window: smaller or in lines above its place, where the table stays clear.
  int width = 640, height = 480;
  if (MMCurrentApplication != nullptr) MMCurrentApplication->GetCanvasSize(width, height);
  NamePlace place;
  place.at = at;
  // The room keeps the margin at the top and the right: a canvas 640 wide gives a right edge of
  // 634 and a top of 6.
  place.room = {0, kNameMargin, static_cast<std::int16_t>(width - kNameMargin),
                static_cast<std::int16_t>(height)};
  place.growsUp = true;
  NameLines laid =
      LayNameLines(CurrentProgress->ShownName(), CurrentProgress->PlayerName(), "Times", 700, 18, place,
                   MMCurrentApplication != nullptr ? MMCurrentApplication->GetCanvas() : nullptr);
  // The text items go on using the font after the layout result is gone, so the scene takes it
  // over and deletes it in Exit.
  nameFont_ = laid.font.release();
  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    auto* line =
        new TextItem(laid.lines[i].c_str(), laid.places[i], kTextColour, kTextLayer, nameFont_, 2, 0);
    nameLines_.push_back(line);
    Add(line);
  }
}

// Lays out one row per activity and one column per level. The index i is both the row in the
// record and the activity number asked of the progress, so the record's order has to match that of
// the progress. Buttons and cells start from separate points but move down by the same row step,
// which keeps them level with each other.
void ProgressReportScene::BuildTable() {
  cells_.clear();
  const MMScriptRecord report(reportRecord_, kKeyedRowWidth);
  MMPoint button = PointRow(report, kFirstButtonTag);
  const MMPoint origin = PointRow(report, kOriginTag);
  const MMPoint offset = PointRow(report, kOriginOffsetTag);
  // An origin of (100, 80) with an offset of (4, 2) starts the cells at (104, 82); a column step
  // of 90 then puts level 2 at x = 284.
  MMPoint row{static_cast<std::int16_t>(origin.x + offset.x), static_cast<std::int16_t>(origin.y + offset.y)};
  const std::int16_t columnStep = ShortRow(report, kColumnStepTag);
  const std::int16_t rowStep = ShortRow(report, kRowStepTag);
  const std::int16_t percentDrop = ShortRow(report, kPercentDropTag);
  const std::int16_t medalStep = ShortRow(report, kMedalStepTag);
  const std::int16_t medalDrop = ShortRow(report, kMedalDropTag);
  char noAnswers[kTitleTextBufferSize];
  GetTitleString(noAnswers, sizeof noAnswers, kNoAnswersString);
  // The progress file holds six activities: rows past them have nothing to show.
  const int rows = std::min(CountTaggedRows(report, kActivityTag), kRows);
  for (int i = 0; i < rows; ++i) {
    const MMScriptRecord activity(IdRow(report, kActivityTag, i), kKeyedRowWidth);
    // The low byte is read as signed: a missing row gives -1, whose low byte 255 comes back as -1.
    // SceneAt has no scene for that, so EnterScene plays the wrong sound.
    const auto sceneIndex = static_cast<std::int8_t>(LongRow(activity, 1, -1) & 0xFF);
    const std::uint16_t buttonRecord = IdRow(activity, 0);
    if (buttonRecord != kNoId) {
      auto* activityButton =
          new ScriptStateButton(buttonRecord, new EventCommand(this, kSceneEvent, sceneIndex));
      if (activityButton->Artist() != nullptr) activityButton->Artist()->MoveTo(button);
      Add(activityButton);
    }
    // Moves down even when no button was made, so a row without one leaves a gap and the buttons
    // below stay beside their cells.
    button.y = static_cast<std::int16_t>(button.y + rowStep);
    for (int level = 0; level < kLevels; ++level) {
      // p walks down the cell: with row.y at 82, a percent drop of 16 and a medal drop of 14, the
      // games stand at 82, the percentage at 98 and the medals at 112.
      MMPoint p{static_cast<std::int16_t>(row.x + level * columnStep), row.y};
      const int played = CurrentProgress != nullptr ? CurrentProgress->GetPlayed(i, level) : 0;
      const int right = CurrentProgress != nullptr ? CurrentProgress->GetRight(i, level) : 0;
      const int wrong = CurrentProgress != nullptr ? CurrentProgress->GetWrong(i, level) : 0;
      const int medals = CurrentProgress != nullptr ? CurrentProgress->GetMedals(i, level) : 0;
      auto* games =
          new TextItem(ReportGamesText(played).c_str(), p, kTextColour, kTextLayer, smallFont_, 2, 0);
      Add(games);
      p.y = static_cast<std::int16_t>(p.y + percentDrop);
      auto* percent = new TextItem(ReportPercentText(right, wrong, noAnswers).c_str(), p, kTextColour,
                                   kTextLayer, smallFont_, 2, 0);
      Add(percent);
      cells_.push_back(games);
      cells_.push_back(percent);
      p.y = static_cast<std::int16_t>(p.y + medalDrop);
      // The clamped count serves both the pictures and MedalsShown: a stored 9 gives five medals
      // in either.
      const int shown = ReportMedalsShown(medals);
      medals_[i][level] = shown;
      const MMPicture medal(MediaRow(report, kMedalPictureTag, level));
      for (int k = 0; k < shown; ++k) {
        // Medal k stands k steps to the right on a layer of its own, from 100 for the first to 104
        // for a fifth.
        auto* artist = new MMPictureArtist(medal, {static_cast<std::int16_t>(p.x + k * medalStep), p.y},
                                           static_cast<std::int16_t>(kTextLayer + k));
        // Level and scene share one event value: level 2 of scene 13 travels as 213, which
        // ShowMedalScreen takes apart again. This works only for scene indexes from 0 to 99.
        auto* command =
            new EventCommand(this, kMedalEvent, static_cast<std::int16_t>(level * 100 + sceneIndex));
        Add(new MMInteractiveApplicator(new MMHitInteractor(artist, command, StandardCursor()), artist));
      }
    }
    row.y = static_cast<std::int16_t>(row.y + rowStep);
  }
  // Clears counts left by an earlier visit whose record had more rows; MedalsShown would otherwise
  // still report them.
  for (int i = rows; i < kRows; ++i)
    for (int level = 0; level < kLevels; ++level) medals_[i][level] = 0;
}

// The text items refer to the fonts, so the base class leaves the scene first and the fonts are
// deleted after it. The nulls matter later: HandleEvent tests the switches before advancing them,
// and AddPlayerName deletes nameFont_ again on the next visit.
void ProgressReportScene::Exit() {
  soundSwitch_ = nullptr;
  medalSwitch_ = nullptr;
  cells_.clear();
  nameLines_.clear();
  TitleScene::Exit();
  delete nameFont_;
  nameFont_ = nullptr;
  delete smallFont_;
  smallFont_ = nullptr;
  delete largeFont_;
  largeFont_ = nullptr;
}

void ProgressReportScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kGoHome:
      // A second press while the cover shows changes nothing.
      if (leaving_) break;
      leaving_ = true;
      ShowOverlayScreen();
      TitleScene::HandleEvent(SceneEvent::kGoHome, value);
      break;
    case kPrintEvent:
      PrintReport();
      break;
    case kSceneEvent:
      EnterScene(value);
      break;
    case kMedalEvent:
      ShowMedalScreen(value);
      break;
    case kBackgroundSoundEvent:
      ToggleBackgroundSound();
      break;
    case kMedalScreensEvent:
      ShowMedalScreens = ShowMedalScreens != 0 ? 0 : 1;
      if (medalSwitch_ != nullptr) medalSwitch_->Advance();
      break;
    // Taken here so that it does not reach TitleScene; the report itself has nothing to change.
    case kMedalClosedEvent:
      break;
    case kFirstVisitLineEvent:
      // The sound id was narrowed to a signed value for the event. The cast restores ids above
      // 32767 and turns -1 back into 0xFFFF, the mark for no sound.
      if (presenter != nullptr && static_cast<std::uint16_t>(value) != kNoId)
        presenter->PlaySound(static_cast<std::uint16_t>(value), nullptr);
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}

// Serves the activity buttons and the extra scene buttons alike. A press during a departure gets
// the same wrong sound as an empty slot, since leaving_ stays set until the next Enter.
void ProgressReportScene::EnterScene(int index) {
  // Buttons to scenes that do not exist (yet) lead nowhere.
  if (leaving_ || SceneAt(index) == nullptr) {
    PlayStandardSound(StandardSound::kWrong);
    return;
  }
  leaving_ = true;
  ShowOverlayScreen();
  PostChangeTo(SceneAt(index));
}

// Any nonzero setting counts as on, so the value written after a toggle is either 0 or 1.
void ProgressReportScene::ToggleBackgroundSound() {
  BackgroundSoundsOn = BackgroundSoundsOn != 0 ? 0 : 1;
  WriteBackgroundSoundSetting(static_cast<std::int16_t>(BackgroundSoundsOn));
  if (BackgroundSoundsOn != 0) {
    PlayBackgroundSound();
  } else {
    StopBackgroundSound();
  }
  if (soundSwitch_ != nullptr) soundSwitch_->Advance();
}

// Reads the record exactly as BuildTable does, so the row returned is the activity number the
// table used. If two rows name the same scene, the first one wins.
int ProgressReportScene::RowOfScene(int sceneIndex) const {
  const MMScriptRecord report(reportRecord_, kKeyedRowWidth);
  const int rows = std::min(CountTaggedRows(report, kActivityTag), kRows);
  for (int i = 0; i < rows; ++i) {
    const MMScriptRecord activity(IdRow(report, kActivityTag, i), kKeyedRowWidth);
    if (static_cast<std::int8_t>(LongRow(activity, 1, -1) & 0xFF) == sceneIndex) return i;
  }
  return -1;
}

// Undoes the packing of BuildTable: 213 gives scene 13 and level 2. A negative value, an unknown
// activity or a level past the third ends the call before anything is remembered or shown.
void ProgressReportScene::ShowMedalScreen(int value) {
  if (value < 0) return;
  const int sceneIndex = value % 100;
  const int level = value / 100;
  // The activity scene in the slot knows its progress activity; a slot without one (not built yet) is known
  // by the report row that names it.
  const auto* scene = dynamic_cast<const ActivityScene*>(SceneAt(sceneIndex));
  // An index of 6 or more falls back to the report row. A negative one passes this test and is
  // stopped by the next check.
  const int activity =
      scene != nullptr && scene->ProgressIndex() < kRows ? scene->ProgressIndex() : RowOfScene(sceneIndex);
  if (activity < 0 || level >= kLevels) return;
  lastMedalActivity_ = activity;
  lastMedalLevel_ = level;
  Add(new MedalEarnedOverlay(this, MedalEarnedOverlay::kMedalRecord, static_cast<std::uint8_t>(activity),
                             static_cast<std::uint8_t>(level), nullptr));
}

int ProgressReportScene::PrintReport() {
  // What is printed is what the child's file holds when it is printed.
  if (CurrentProgress != nullptr) CurrentProgress->Refresh();
  // The job keeps only a pointer to the progress, so the progress object has to outlive the job.
  const int result = PrintTitleJob(
      true,
      [](MMPrintConfiguration* configuration, const MMPalette* palette) {
        return std::make_unique<ReportPrintJob>(configuration, palette, CurrentProgress);
      },
      ReportPrintJob::DocumentName().c_str());
  ShowPrintFailureMessage(result, this, this);
  return result;
}
