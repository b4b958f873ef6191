/*
 * Builds the movie room on entry, turns its panels' events into playing, pausing and talking, and
 * leaves for the hub once the goodbye ends. List and play/pause presses both reach PlayMovie
 * through HandleEvent, and currentMovie_ remembers what the play button should start. Speak links
 * the talk to the event loop: the end of an animation comes back as kPartDone, where a value of 1
 * means the goodbye is over. Once leaving_ is set, the panels, hints and further home presses are
 * ignored until the scene changes. The player lives for one visit, whereas the record of failures
 * already told stays with the scene object.
 */
#include "classroom/studio/movies/movie_scene.h"

#include <cstdio>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/script_pictures.h"
#include "classroom/shell/controls/script_state_button.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/random/random_sequence.h"
#include "classroom/shell/records/grade_rows.h"
#include "classroom/studio/movies/movie_failure_text.h"
#include "framework/app/mm_application.h"
#include "framework/movies/mm_movie.h"
#include "framework/movies/mm_movie_player.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "platform/dialogs.h"

MovieScene* TheMovieScene = nullptr;

namespace {
constexpr MMRect kWholeCanvas{0, 0, 640, 480};
constexpr std::int16_t kBackgroundLayer = 1;
constexpr std::int16_t kMovieNumberRowWidth = 2;

// Keys of rows in the layout record. They have to match the data, so renumbering them makes the
// lookups find other rows.
enum LayoutTag {
  kMovieWindowTag = 0,
  kHomeButtonTag = 1,
  kIdleTalkTag = 2,
  kGoodbyeAfterMovieTag = 3,
  kGoodbyeWithoutMovieTag = 4,
  kFirstIntroTag = 5,
  kLaterIntroTag = 6
};
constexpr int kPresenterPositionTag = 1;
constexpr int kPlayButton = 0;
constexpr int kPauseButton = 1;
}  // namespace

MovieScene::MovieScene() = default;

MovieScene::~MovieScene() {
  // Cleared only while it still points here, so destroying one scene does not lose a pointer to
  // another.
  if (TheMovieScene == this) TheMovieScene = nullptr;
}

// The button's index is the row number in the grade's record, and the low byte of that row's short
// is the movie number. A row holding -1 gives 255, which is kNoMovie too, so a row can exist and
// still name no movie.
std::uint8_t MovieScene::MovieNumberOf(int button) {
  const MMScriptRecord numbers(static_cast<std::uint16_t>(kMovieNumberRecords + GradeIndex),
                               kMovieNumberRowWidth);
  if (button < 0 || button >= numbers.RowCount()) return kNoMovie;
  return static_cast<std::uint8_t>(numbers.GetShort(button, 0) & 0xFF);
}

// Resets what belongs to one visit. unplayableTold_ and noMovieLibraryTold_ are left alone on
// purpose: clearing them would show the same boxes again on the next visit.
void MovieScene::Enter() {
  leaving_ = 0;
  moviePlayed_ = 0;
  pausedByDeactivation_ = 0;
  hubRequested_ = false;

  const MMScriptRecord background(kBackgroundRecord, kKeyedRowWidth);
  const std::uint16_t picture = GradeMediaRow(background, 0);
  if (picture != kNoId) Add(new MMArtistApplicator(picture, MMPoint{0, 0}, kBackgroundLayer));
  Add(MakeScriptPicture(kDecorationRecord));

  listPanel_ =
      new ButtonPanel(this, static_cast<std::uint16_t>(kListPanelRecords + GradeIndex), kListEvent, 0, 1);
  Add(listPanel_);
  playPausePanel_ = new ButtonPanel(this, kPlayPauseRecord, kPlayPauseEvent, kPauseButton, 0);
  Add(playPausePanel_);

  const MMScriptRecord layout(kLayoutRecord, kKeyedRowWidth);
  // The first list row is the current movie from the start, so the play button works before
  // anything was chosen from the list.
  currentMovie_ = MovieNumberOf(0);
  const MMPoint corner = PointRow(layout, kMovieWindowTag);
  const MMPoint size = MMMovie(currentMovie_).GetSize();
  // The window takes its size from that first movie: a corner of (100, 50) and a size of 320 x 240
  // give a right edge of 420 and a bottom of 290.
  const MMRect frame{corner.x, corner.y, static_cast<std::int16_t>(corner.x + size.x),
                     static_cast<std::int16_t>(corner.y + size.y)};
  const plat::Point origin =
      MMCurrentApplication != nullptr ? MMCurrentApplication->CanvasOrigin() : plat::Point{};
  player_ = new MMMoviePlayer(frame, origin);
  Add(player_);

  // A click anywhere on the canvas skips the talk. The area lies over the room until kPartDone or
  // kSkipTalk hides it.
  clickArea_ =
      MakeClickArea(kWholeCanvas, kClickAreaLayer, new EventCommand(this, SceneEvent::kSkipTalk, -1));
  Add(clickArea_);

  TitleScene::Enter();
  if (homeButton != nullptr && homeButton->Artist() != nullptr)
    homeButton->Artist()->MoveTo(PointRow(layout, kHomeButtonTag));

  // Read before firstVisit is cleared at the end of Enter, otherwise the first intro would not be
  // chosen.
  const std::uint16_t intro = GradeIdRow(layout, firstVisit != 0 ? kFirstIntroTag : kLaterIntroTag);
  if (presenter != nullptr) {
    presenter->SetUp(kPresenterRecord, new EventCommand(this, SceneEvent::kHint, -1));
    const MMScriptRecord presenterRecord(kPresenterRecord, kKeyedRowWidth);
    if (FindTaggedRow(presenterRecord, kPresenterPositionTag) >= 0)
      presenter->SetPosition(PointRow(presenterRecord, kPresenterPositionTag));
  }
  // Comes after the click area is made: without an intro or a presenter, kPartDone runs inside
  // this call and has to find the area to hide it. The value -1 keeps that event from being taken
  // for the end of the goodbye.
  Speak(intro, SceneEvent::kPartDone, -1);
  firstVisit = 0;
}

// The player is ejected and taken out of the scene before it is deleted, all ahead of the base
// class's Exit. The scene object lives on, so the pointers are nulled; SetPaused, for instance,
// can arrive while another scene is current and then returns at once.
void MovieScene::Exit() {
  if (player_ != nullptr) {
    if (player_->IsLoaded()) player_->Eject();
    Remove(player_);
    delete player_;
    player_ = nullptr;
  }
  TitleScene::Exit();
  playPausePanel_ = nullptr;
  listPanel_ = nullptr;
  clickArea_ = nullptr;
}

bool MovieScene::HoldsMovie() const {
  return player_ != nullptr && player_->IsLoaded();
}

// The flag is set only if a movie was running when the program lost the focus. One that was
// already stopped leaves it 0, so coming back does not start it.
void MovieScene::SetPaused(int resume) {
  if (player_ == nullptr) return;
  if (resume == 0) {
    if (HoldsMovie() && player_->IsStopped() == 0) {
      pausedByDeactivation_ = 1;
      player_->Pause();
    }
  } else if (pausedByDeactivation_ != 0) {
    player_->Play();
    pausedByDeactivation_ = 0;
  }
}

// currentMovie_ is kept, so a later press on play loads the same movie again from its start.
void MovieScene::Stop() {
  if (player_ != nullptr) player_->Eject();
  if (playPausePanel_ != nullptr) playPausePanel_->SetSelection(kPauseButton);
}

// With movie 3 loaded and paused, PlayMovie(3) just continues it; after Stop nothing is loaded,
// and the same call loads it afresh. The first test also lets a held movie continue before
// kNoMovie is considered.
void MovieScene::PlayMovie(std::uint8_t n) {
  if (player_ == nullptr) return;
  if (HoldsMovie() && n == currentMovie_) {
    player_->Play();
  } else if (n == kNoMovie) {
    return;
  } else {
    if (HoldsMovie() && player_->IsStopped() == 0) Stop();
    currentMovie_ = n;
    // Set before loading, so that the end of this movie comes back as kFinishedEvent and resets
    // the panel through Stop.
    player_->SetFinishCommand(new EventCommand(this, kFinishedEvent, -1));
    player_->LoadAndPlay(MMMovie(n));
    if (!HoldsMovie()) {
      // Nothing started: no remark, and the goodbye is the one for a visit without a movie.
      if (playPausePanel_ != nullptr) playPausePanel_->SetSelection(kPauseButton);
      TellUnplayable(n);
      return;
    }
  }
  // A presenter still talking when the movie starts is given a remark instead. The event goes
  // through HandleEvent, so the leaving_ check applies here as well.
  if (presenter != nullptr && presenter->IsBusy() != 0) HandleEvent(SceneEvent::kHint, -1);
  // Reached only with a movie loaded; it selects the goodbye for a visit with a movie.
  moviePlayed_ = 1;
}

// Called after a failed load, with player_ known to exist. A missing decoder is remembered once
// for all movies, other failures once per movie number.
void MovieScene::TellUnplayable(std::uint8_t n) {
  const std::optional<plat::MovieOpenError>& failure = player_->LoadFailure();
  // Without a reason from the player, only a number the movie file lacks has one to tell.
  if (!failure && !MMMovie(n).IsEmpty()) return;
  // Without the movie library no movie plays: one box says so for all of them.
  if (failure && failure->fault == plat::MovieFault::NoDecoder) {
    if (noMovieLibraryTold_) return;
    noMovieLibraryTold_ = true;
  } else if (!unplayableTold_.insert(n).second) {
    return;
  }
  const MovieFailureText text = DescribeUnplayableMovie(n, MMMovie(n), failure);
  std::fprintf(stderr, "lumora: %s\n", text.log.c_str());
  // The line on stderr is already written here, so a failure is logged even when there is no
  // application to show the box.
  if (MMCurrentApplication == nullptr) return;
  MMFixedString<256> caption;
  MMCurrentApplication->LoadResourceString(MMApplication::kWindowTitleString, caption);
  plat::MessageBoxRequest box;
  box.caption = caption.Text();
  box.text = text.box;
  box.icon = plat::BoxIcon::Warning;
  MMCurrentApplication->Platform().dialogs().message_box(box);
}

void MovieScene::SetClickAreaShown(bool shown) {
  if (clickArea_ != nullptr && clickArea_->GetArtist() != nullptr)
    clickArea_->GetArtist()->SetHidden(shown ? 0 : 1);
}

// With nothing to play, the done event runs before this returns. Callers must therefore have
// finished their own state changes first, as kGoHome does by setting leaving_ beforehand.
void MovieScene::Speak(std::uint16_t animation, std::uint8_t doneCode, std::int16_t doneValue) {
  if (presenter == nullptr || animation == kNoId) {
    HandleEvent(doneCode, doneValue);
    return;
  }
  presenter->PlayAnimation(animation, new EventCommand(this, doneCode, doneValue), 0);
}

// While a movie runs, a random row among those tagged 0 is spoken; otherwise the idle talk is.
// Neither passes a done command, so a remark does not raise kPartDone.
void MovieScene::Remark() {
  if (presenter == nullptr) return;
  if (HoldsMovie() && player_->IsStopped() == 0) {
    const MMScriptRecord remarks(kRemarksRecord, kKeyedRowWidth);
    RandomSequence sequence(CountTaggedRows(remarks, 0));
    const int pick = sequence.Next();
    // No remarks in the record: the presenter stays quiet.
    if (pick < 0) return;
    const std::uint16_t animation = IdRow(remarks, 0, pick);
    if (animation != kNoId) presenter->PlayAnimation(animation, nullptr, 0);
    return;
  }
  const MMScriptRecord layout(kLayoutRecord, kKeyedRowWidth);
  const std::uint16_t animation = IdRow(layout, kIdleTalkTag);
  if (animation != kNoId) presenter->PlayAnimation(animation, nullptr, 0);
}

void MovieScene::FinishGoodbye() {
  // Skipping the goodbye raises kPartDone directly, and the animation's own end may raise it
  // again; the second one stops here.
  if (hubRequested_) return;
  hubRequested_ = true;
  ShowOverlayScreen();
  GoToHub();
}

void MovieScene::HandleEvent(std::uint8_t code, std::int16_t value) {
  switch (code) {
    case SceneEvent::kGoHome: {
      if (leaving_ != 0) break;
      leaving_ = 1;
      // Shown again so that a click can cut the goodbye short.
      SetClickAreaShown(true);
      if (HoldsMovie()) Stop();
      const MMScriptRecord layout(kLayoutRecord, kKeyedRowWidth);
      const std::uint16_t goodbye =
          GradeIdRow(layout, moviePlayed_ != 0 ? kGoodbyeAfterMovieTag : kGoodbyeWithoutMovieTag);
      if (presenter != nullptr) presenter->RemoveFigure();
      // The value 1 makes kPartDone go on to the hub. If the goodbye is missing, that happens
      // within this call.
      Speak(goodbye, SceneEvent::kPartDone, 1);
      break;
    }
    case kPlayPauseEvent:
      if (leaving_ != 0) break;
      // The panel sends the index of the pressed button: 1 pauses, anything else plays
      // currentMovie_.
      if (value == kPauseButton) {
        if (player_ != nullptr) player_->Pause();
      } else {
        PlayMovie(currentMovie_);
        // The press lit play; with no movie to play it shows that nothing plays.
        if (!HoldsMovie() && playPausePanel_ != nullptr) playPausePanel_->SetSelection(kPauseButton);
      }
      break;
    case kListEvent: {
      if (leaving_ != 0) break;
      const std::uint8_t n = MovieNumberOf(value);
      PlayMovie(n);
      // A button without a movie changes nothing, not even the panel; a movie that cannot be played shows
      // that nothing plays.
      if (n != kNoMovie && HoldsMovie() && playPausePanel_ != nullptr)
        playPausePanel_->SetSelection(kPlayButton);
      break;
    }
    case kFinishedEvent:
      Stop();
      break;
    case SceneEvent::kPartDone:
      SetClickAreaShown(false);
      if (value == 1) FinishGoodbye();
      break;
    case SceneEvent::kSkipTalk:
      SetClickAreaShown(false);
      // During the goodbye the animation is frozen and its end is raised here, so the hub follows
      // at once. At other times the talk is simply stopped and the child stays in the room.
      if (leaving_ != 0) {
        if (presenter != nullptr) presenter->FreezeAnimation();
        HandleEvent(SceneEvent::kPartDone, 1);
      } else if (presenter != nullptr) {
        presenter->Stop();
      }
      break;
    case SceneEvent::kHint:
      if (leaving_ == 0) Remark();
      break;
    default:
      TitleScene::HandleEvent(code, value);
      break;
  }
}
