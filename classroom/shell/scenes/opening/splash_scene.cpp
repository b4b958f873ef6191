/*
 * Runs the splash as a chain of events: each step, still or animated, carries a command for the
 * step after it, and the end of the list or a click leads to the closing picture, the title
 * animation and the sign-in scene. Animations are started and stopped by SplashAnimationManager, a
 * thread that sleeps on a semaphore between requests, while stills are timed by a timer kept in
 * the global workerThread. One-time flags guard the later stages, because a timer or an animation
 * and a click may both ask for the same one.
 */
#include "classroom/shell/scenes/opening/splash_scene.h"

#include "classroom/shell/app/title_app.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/timers/timer.h"
#include "framework/animation/mm_animation.h"
#include "framework/app/mm_application.h"
#include "framework/pictures/picture.h"
#include "framework/resources/resource_user.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_semaphore.h"

SplashScene* TheSplashScene = nullptr;

namespace {
constexpr std::int16_t kAnimationLayerOffset = 100;
// The cover moves between this layer, behind the stills, and kFrontLayer, where it hides them.
constexpr std::int16_t kCoverBackLayer = 1;
constexpr std::int16_t kCoverStartLayer = 10;
constexpr std::int16_t kStillLayer = 12;
constexpr std::int16_t kPlaceholderLayer = 20;
constexpr std::int16_t kTitleStillLayer = 10;
constexpr MMRect kWholeCanvas{0, 0, 640, 480};

// Splash list tags.
enum SplashTag {
  kClosingTag = 0,
  kTitleTag = 1,
  // The value is an animation id: the step that plays this animation moves on at its data command
  // 0 and not at its end.
  kAdvanceAtDataTag = 2,
  kStepTag = 3,
  kIrisTag = 4,
  kPlaceholderTag = 5,
  kPlaceholderPointTag = 6
};
}  // namespace

SplashAnimationManager::SplashAnimationManager(SplashScene* scene)
    : MMLightweightThread("Splash Animation Manager"),
      scene_(scene),
      semaphore_(new MMManualSemaphore("Splash Semaphore")) {
  // Blocked from the start, so IsWaiting holds before the first request and Request finds a block
  // to lift.
  semaphore_->Block();
}

SplashAnimationManager::~SplashAnimationManager() {
  // Only a pending animation that the scene does not hold is deleted here, and the scene's pointer
  // to it is cleared with it. The semaphore goes last, since the thread may be waiting on it until
  // Terminate.
  if (animation_ != nullptr && scene_ != nullptr && !scene_->Members().Contains(animation_)) {
    if (scene_->currentAnimation_ == animation_) scene_->currentAnimation_ = nullptr;
    delete animation_;
  }
  if (GetState() != kInactive) Terminate();
  delete semaphore_;
}

// There is one slot, so a new request replaces one that Body has not served yet. The slot is
// filled before the semaphore opens, so that the woken thread finds the request in place.
void SplashAnimationManager::Request(std::uint8_t code, MMAnimation* animation) {
  request_ = code;
  animation_ = animation;
  if (semaphore_->BlockCount() > 0) semaphore_->Unblock();
  if (GetState() == kInactive) Activate();
}

int SplashAnimationManager::IsWaiting() const {
  return semaphore_->BlockCount() > 0 ? 1 : 0;
}

// Each pass serves one request, empties the slot and sleeps until Request opens the semaphore.
// Emptying animation_ also tells the destructor that nothing is pending. The block must come
// before the wait, or the thread would not stop for the next request.
int SplashAnimationManager::Body() {
  if (GetState() == kTerminating) return 0;
  if (request_ == kStart) StartAnimation();
  if (request_ == kStop) StopAnimation();
  request_ = kNoRequest;
  animation_ = nullptr;
  semaphore_->Block();
  WaitFor(semaphore_);
  return 1;
}

void SplashAnimationManager::StartAnimation() {
  MMResourceUser::PurgeAllUnused();
  if (animation_ == nullptr) return;
  // Step animations arrive unattached and join the scene here; the title animation was already
  // added by GoToSignIn.
  if (!scene_->Members().Contains(animation_)) scene_->Add(animation_);
  animation_->Goto(1);
  // The placeholder picture goes only after the animation has been started, so that it fills the
  // time until then.
  if (scene_->placeholder_ != nullptr && scene_->Members().Contains(scene_->placeholder_)) {
    scene_->Remove(scene_->placeholder_);
    delete scene_->placeholder_;
    scene_->placeholder_ = nullptr;
  }
}

void SplashAnimationManager::StopAnimation() {
  if (animation_ != nullptr) {
    if (scene_->Members().Contains(animation_)) scene_->Remove(animation_);
    if (animation_->IsRunning() != 0) animation_->Stop();
    if (scene_->currentAnimation_ == animation_) scene_->currentAnimation_ = nullptr;
    delete animation_;
    animation_ = nullptr;
  }
  // Posted even when there was no animation to stop, so a skip still reaches the closing.
  EventCommand(scene_, SplashScene::kClosingEvent, -1).Post();
  MMResourceUser::PurgeAllUnused();
}

void SplashScene::Enter() {
  toSignIn_ = 1;
  enteredSignIn_ = false;
  closing_ = false;
  step_ = -1;
  SplashFinished = 0;
  TitleScene::Enter();
  stillArtist_ = new MMPictureArtist(MMPoint{0, 0}, kStillLayer);
  still_ = new MMArtistApplicator(stillArtist_, kStillLayer);
  blackCover_ = new MMApplicator(new MMRectArtist(kWholeCanvas, 11, kCoverStartLayer));
  Add(blackCover_);
  // Saved before any step changes the palette; GoToSignIn and Exit put it back.
  if (MMCurrentApplication != nullptr) savedPalette_ = MMCurrentApplication->GetCanvasPalette();
  workPalette_ = {};
  manager_ = new SplashAnimationManager(this);
  ReplaceSkipBox(new EventCommand(this, kSkipEvent, -1));
  // Step 0 runs within Enter and may call on the manager, the cover and the still, so all of them
  // must exist by now.
  HandleEvent(kRunStepEvent, 0);
}

void SplashScene::Exit() {
  delete transition_;
  transition_ = nullptr;
  delete paletteTimer_;
  paletteTimer_ = nullptr;
  if (MMCurrentApplication != nullptr) MMCurrentApplication->ChangePalette(savedPalette_);
  if (blackCover_ != nullptr) {
    Remove(blackCover_);
    delete blackCover_;
    blackCover_ = nullptr;
  }
  HideStill();
  delete still_;
  still_ = nullptr;
  stillArtist_ = nullptr;
  // The manager's destructor looks into the scene's member list, so it must run before the base
  // Exit.
  delete manager_;
  manager_ = nullptr;
  delete lastCommandTimer_;
  lastCommandTimer_ = nullptr;
  skipBox_ = nullptr;
  placeholder_ = nullptr;
  currentAnimation_ = nullptr;
  TitleScene::Exit();
  SplashFinished = 1;
}

void SplashScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case kRunStepEvent:
      RunStep(value);
      break;
    case kSkipEvent:
      Skip();
      break;
    case kPaletteEvent:
      // Picture ids travel as signed 16-bit event values and are cast back here: 40000 is carried
      // as -25536 and becomes 40000 again.
      SetPaletteFromPicture(static_cast<std::uint16_t>(value));
      break;
    case kToSignInEvent:
      // The closing's timer and a click both send this event; the first one clears the flag and
      // the second does nothing.
      if (toSignIn_ != 0) {
        toSignIn_ = 0;
        GoToSignIn();
      }
      break;
    case kClosingEvent:
      BeginClosing();
      break;
    case kClosingPictureEvent:
      ShowClosingPicture(static_cast<std::uint16_t>(value));
      break;
    case kEnterSignInEvent:
      EnterSignIn();
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}

bool SplashScene::StillShown() const {
  return still_ != nullptr && Members().Contains(still_) != 0;
}

void SplashScene::SetCoverLayer(std::int16_t layer) {
  if (blackCover_ != nullptr && blackCover_->GetArtist() != nullptr)
    blackCover_->GetArtist()->SetLayer(layer);
}

// One applicator serves all stills: only the picture and layer of its artist change, and it is
// added only when it is not yet a member.
void SplashScene::ShowStill(std::uint16_t pictureId, std::int16_t layer) {
  if (stillArtist_ == nullptr) return;
  stillArtist_->SetPicture(MMPicture(pictureId));
  stillArtist_->SetLayer(layer);
  if (!StillShown()) Add(still_);
}

void SplashScene::HideStill() {
  if (StillShown()) Remove(still_);
}

// The click area is given its command when it is made, so a new meaning for the click needs a new
// area. The click first skips, then goes on to the title animation, then enters the sign-in scene.
void SplashScene::ReplaceSkipBox(MMCommand* command) {
  if (skipBox_ != nullptr) {
    Remove(skipBox_);
    delete skipBox_;
  }
  skipBox_ = MakeClickArea(kWholeCanvas, kCoverLayer, command);
  Add(skipBox_);
}

void SplashScene::ReplacePaletteTimer(std::uint8_t code, std::int16_t value) {
  // Deleting the old timer first leaves at most one palette timer, with the latest event.
  delete paletteTimer_;
  paletteTimer_ = new Timer("Palette Change Timer", kPaletteDelayMs, new EventCommand(this, code, value));
  StartAheadOfTasks(paletteTimer_);
}

// The timer is kept in workerThread, where Skip looks to see whether a still is on hold. A thread
// that is still active is terminated before it is deleted.
void SplashScene::ReplaceStillTimer(std::int32_t ms, std::uint8_t code, std::int16_t value) {
  if (workerThread != nullptr) {
    if (workerThread->GetState() != MMCooperativeThread::kInactive) workerThread->Terminate();
    delete workerThread;
  }
  auto* timer = new Timer("Splash hold picture", ms, new EventCommand(this, code, value));
  workerThread = timer;
  StartAheadOfTasks(timer);
}

void SplashScene::RunStep(int step) {
  // A step's end queued in the same pass as the click that began the closing comes too late: a step run now
  // would replace the closing's timer and leave the splash waiting for a click.
  if (closing_) return;
  const MMScriptRecord list(kSplashRecord, kKeyedRowWidth);
  // With 3 steps in the list, 0 to 2 run and the 3 sent by the last step starts the closing; a
  // negative step does so too.
  if (step < 0 || CountTaggedRows(list, kStepTag) <= step) {
    BeginClosing();
    return;
  }
  step_ = step;
  const std::uint16_t stepRecord = IdRow(list, kStepTag, step);
  const MMScriptRecord record(stepRecord, kKeyedRowWidth);
  // A nonzero value in row 0 makes this an animation step, zero a still step.
  if (ShortRow(record, 0) != 0) {
    RunAnimationStep(step, stepRecord);
  } else {
    RunStillStep(step, stepRecord);
  }
}

void SplashScene::RunAnimationStep(int step, std::uint16_t stepRecord) {
  const MMScriptRecord record(stepRecord, kKeyedRowWidth);
  HideStill();
  SetCoverLayer(kFrontLayer);
  const std::uint16_t palettePicture = MediaRow(record, 5);
  // The first step sets its palette at once; later steps wait kPaletteDelayMs, 50 ms, and set it
  // through kPaletteEvent.
  if (step > 0) {
    ReplacePaletteTimer(kPaletteEvent, static_cast<std::int16_t>(palettePicture));
  } else {
    SetPaletteFromPicture(palettePicture);
  }
  if (ShortRow(record, 1) != 0) ShowStill(GradeMediaRow(record, 3), kStillLayer);
  SetCoverLayer(kCoverBackLayer);
  const MMScriptRecord list(kSplashRecord, kKeyedRowWidth);
  MakeStepAnimation(step, GradeIdRow(record, 4), IdRow(list, kAdvanceAtDataTag));
  // The animation is not yet in the scene; the manager adds and starts it on its own thread.
  manager_->Request(SplashAnimationManager::kStart, currentAnimation_);
}

void SplashScene::MakeStepAnimation(int step, std::uint16_t animationId, std::uint16_t advanceAtDataId) {
  auto* animation = new MMAnimation(animationId, MMAnimation::kLoadWhenAttached);
  animation->SetClickCommand(new EventCommand(this, kSkipEvent, static_cast<std::int16_t>(step)));
  auto* next = new EventCommand(this, kRunStepEvent, static_cast<std::int16_t>(step + 1));
  // The command for the next step goes to one trigger only, so an animation does not ask for the
  // step at both its data point and its end.
  if (animationId == advanceAtDataId) {
    animation->SetDataCommand(0, next);
  } else {
    animation->SetEndCommand(next);
  }
  animation->SetLayerOffset(kAnimationLayerOffset);
  currentAnimation_ = animation;
}

void SplashScene::RunStillStep(int step, std::uint16_t stepRecord) {
  const MMScriptRecord record(stepRecord, kKeyedRowWidth);
  SetPaletteFromPicture(MediaRow(record, 5));
  // Row 2 holds the time in milliseconds that the picture stays; the timer then sends step + 1.
  ReplaceStillTimer(LongRow(record, 2, 0), kRunStepEvent, static_cast<std::int16_t>(step + 1));
  ShowStill(GradeMediaRow(record, 3), kStillLayer);
}

void SplashScene::SetPaletteFromPicture(std::uint16_t pictureId) {
  const MMPicture picture(pictureId);
  // An empty picture leaves the current palette as it is.
  if (picture.IsEmpty() || MMCurrentApplication == nullptr) return;
  picture.GetPalette(workPalette_);
  MMCurrentApplication->ChangePalette(workPalette_);
}

// The cover comes forward first, to hide what is being cut off. An active hold timer means a still
// is showing, and the closing can begin directly. Otherwise an idle manager is asked to stop the
// current animation, and it posts the closing event itself once the animation is gone.
void SplashScene::Skip() {
  SetCoverLayer(kFrontLayer);
  if (workerThread != nullptr && workerThread->GetState() != MMCooperativeThread::kInactive) {
    workerThread->Terminate();
    HandleEvent(kClosingEvent, -1);
  } else if (manager_ != nullptr && manager_->IsWaiting() != 0) {
    manager_->Request(SplashAnimationManager::kStop, currentAnimation_);
  }
}

void SplashScene::BeginClosing() {
  // The closing runs once: a step's end and a click on it may both lead here.
  if (closing_) return;
  closing_ = true;
  const MMScriptRecord list(kSplashRecord, kKeyedRowWidth);
  // One past the last index: with 3 steps, step_ becomes 3.
  step_ = CountTaggedRows(list, kStepTag);
  const MMScriptRecord closing(IdRow(list, kClosingTag), kKeyedRowWidth);
  SetCoverLayer(kFrontLayer);
  // The cover is in front by now, and the closing picture follows 50 ms later through
  // kClosingPictureEvent.
  ReplacePaletteTimer(kClosingPictureEvent, static_cast<std::int16_t>(GradeMediaRow(closing, 3)));
  ReplaceSkipBox(new EventCommand(this, kToSignInEvent, -1));
  ReplaceStillTimer(LongRow(closing, 2, 0), kToSignInEvent, -1);
}

void SplashScene::ShowClosingPicture(std::uint16_t pictureId) {
  const MMScriptRecord list(kSplashRecord, kKeyedRowWidth);
  const MMScriptRecord closing(IdRow(list, kClosingTag), kKeyedRowWidth);
  // Palette and picture change while the cover is in front; sending it back comes last and reveals
  // both together.
  SetPaletteFromPicture(MediaRow(closing, 5));
  ShowStill(pictureId, kStillLayer);
  SetCoverLayer(kCoverBackLayer);
}

void SplashScene::GoToSignIn() {
  auto* app = dynamic_cast<TitleApp*>(MMCurrentApplication);
  if (transition_ == nullptr) transition_ = new SplashTransition;
  const MMScriptRecord list(kSplashRecord, kKeyedRowWidth);
  if (app != nullptr) {
    // The dissolve and the iris centre are handed over now, ahead of EnterSignIn, which asks the
    // application for its transition.
    app->SetOneShotTransition(transition_);
    app->SetIrisCentre(GradePointRow(list, kIrisTag));
  }
  ReplaceSkipBox(new EventCommand(this, kEnterSignInEvent, -1));
  const MMScriptRecord title(IdRow(list, kTitleTag), kKeyedRowWidth);
  HideStill();
  SetCoverLayer(kCoverBackLayer);
  // The title animation plays in the palette that was current before the splash.
  if (MMCurrentApplication != nullptr) MMCurrentApplication->ChangePalette(savedPalette_);
  const std::uint16_t placeholderPicture = GradeMediaRow(list, kPlaceholderTag);
  if (placeholderPicture != kNoId) {
    placeholder_ = new MMArtistApplicator(placeholderPicture, GradePointRow(list, kPlaceholderPointTag),
                                          kPlaceholderLayer);
    Add(placeholder_);
  }
  if (ShortRow(title, 1) != 0) ShowStill(GradeMediaRow(title, 3), kTitleStillLayer);
  auto* animation = new MMAnimation(GradeIdRow(title, 4), MMAnimation::kLoadWhenAttached);
  // The sign-in scene is entered at the animation's data command 0 or at a click, whichever comes
  // first.
  animation->SetDataCommand(0, new EventCommand(this, kEnterSignInEvent, -1));
  animation->SetLayerOffset(kAnimationLayerOffset);
  Add(animation);
  currentAnimation_ = animation;
  delete lastCommandTimer_;
  // The animation is already a member but starts only when this timer sends it to the manager
  // after 50 ms; until then the placeholder, if the data has one, is shown.
  lastCommandTimer_ = new Timer("Last Splash Command Timer", kPaletteDelayMs,
                                new SplashCommand(manager_, SplashAnimationManager::kStart, animation));
  StartAheadOfTasks(lastCommandTimer_);
}

void SplashScene::EnterSignIn() {
  if (enteredSignIn_ || MMCurrentApplication == nullptr) return;
  enteredSignIn_ = true;
  auto* app = dynamic_cast<TitleApp*>(MMCurrentApplication);
  MMCommand* command = MMCurrentApplication->MakeChangeScenesCommand(
      SceneTable[kSignInSlot], app != nullptr ? app->Transition() : nullptr);
  // An empty slot in the scene table posts nothing. The command is deleted in both cases, since
  // posting does not take it over: StopAnimation posts a temporary in the same way.
  if (SceneTable[kSignInSlot] != nullptr) command->Post();
  delete command;
}
