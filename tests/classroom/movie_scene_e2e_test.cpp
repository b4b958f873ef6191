// The movie room on the demo disc, headless: reached through the hub's door, a list press plays the movie
// (its frames reach the overlay, its sound the device), the pause/play panel, the window losing and regaining
// focus, the movie's end, and the goodbye back to the hub; a table of the room's events driven straight into
// the scene of a running title; and a damaged movie, told once in a box while the buttons show that nothing
// plays.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/studio/movies/movie_scene.h"
#include "datakit/adventure_bmp.h"
#include "datakit/framework/movie_writer.h"
#include "demo/lumora/studio/lumora_demo_movies.h"
#include "framework/animation/mm_animation.h"
#include "framework/movies/mm_movie_player.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/util/mm_list.h"
#include "platform/movie/headless_movie_overlay.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;

using namespace demo::lumora;
using M = MovieLayout;

// Splash skipped, a child signed in, then the hub's door to the movie room, the door line skipped.
const std::string kToTheMovieRoom =
    Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
    Click(6000, key_centre('M').first, key_centre('M').second) + "7800 key return\n" +
    Click(10600, door_x(kMovieSlot) + 10, door_y(kMovieSlot) + 10) + Click(11000, 320, 240);
constexpr int kListX = M::kListX + 20, kPlayX = M::kPlayX + 20, kPauseX = M::kPauseX + 20,
              kButtonY = M::kPlayY + 20;
int ListY(int button) {
  return M::kListY + button * M::kListStep + 20;
}

bool Playing() {
  const MMMoviePlayer* player = TheMovieScene->Player();
  return player != nullptr && player->IsLoaded() && player->IsStopped() == 0;
}

TEST(MovieRoom, AListPressPlaysThePanelPausesFocusPausesTheEndEjectsAndGoodbyeLeadsHome) {
  TitleRun run;
  // Entered about 11.1 s; the intro is skipped by a click; then list, pause, play, focus away and back.
  const std::string script = kToTheMovieRoom + Click(13000, 320, 240) + Click(13500, kListX, ListY(0)) +
                             Click(13700, kPauseX, kButtonY) + Click(14200, kPlayX, kButtonY) +
                             "14400 deactivate\n15400 activate\n" +
                             Click(17500, M::kHomeX + 30, M::kHomeY + 30) + Click(17800, 320, 240);
  auto& app = run.Make(script, 21000);
  const datakit::MovieClip clip;  // the first movie of the demo's file
  std::size_t framesBefore = 0;
  std::uint32_t heldPosition = 0;
  std::size_t soundBefore = 0;
  app.checks = {
      {12900,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheMovieScene);
         // Nothing is loaded before the first choice; the pause button shows selected.
         EXPECT_FALSE(TheMovieScene->Player()->IsLoaded());
         EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 1);
         EXPECT_EQ(TheMovieScene->CurrentMovie(), kMovieListNumbers[0]);
         framesBefore = run.platform->movie_overlay().log().size();
       }},
      {13520, [&] { soundBefore = run.platform->headless_wave_out().played().size(); }},
      {13650,
       [&] {
         // The movie's sound track reaches the device while it plays.
         EXPECT_GT(run.platform->headless_wave_out().played().size(), soundBefore + 500);
         ASSERT_EQ(app.CurrentScene(), TheMovieScene);
         EXPECT_TRUE(Playing());
         EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 0);
         EXPECT_TRUE(run.platform->headless_wave_out().is_open());
         const auto& log = run.platform->movie_overlay().log();
         ASSERT_GT(log.size(), framesBefore + 1);
         EXPECT_EQ(log[framesBefore].hash, plat::frame_hash(datakit::movie_clip_frame(clip, 0)));
         EXPECT_EQ(log.back().frame,
                   (plat::Rect{app.CanvasOrigin().x + M::kWindowX, app.CanvasOrigin().y + M::kWindowY,
                               app.CanvasOrigin().x + M::kWindowX + clip.width,
                               app.CanvasOrigin().y + M::kWindowY + clip.height}));
       }},
      {13900,
       [&] {
         EXPECT_FALSE(Playing());
         ASSERT_TRUE(TheMovieScene->Player()->IsLoaded());
         EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 1);
         heldPosition = TheMovieScene->Player()->Playback()->position_ms();
       }},
      {14150,
       [&] {
         ASSERT_TRUE(TheMovieScene->Player()->IsLoaded());
         EXPECT_EQ(TheMovieScene->Player()->Playback()->position_ms(), heldPosition);
       }},
      {14300, [&] { EXPECT_TRUE(Playing()); }},
      {14350,
       [&] {
         ASSERT_TRUE(TheMovieScene->Player()->IsLoaded());
         heldPosition = TheMovieScene->Player()->Playback()->position_ms();
       }},
      {15450,
       [&] {
         // While the title was in the background (the frame loop waits then) the movie held still; it
         // plays again now.
         ASSERT_TRUE(Playing());
         EXPECT_FALSE(TheMovieScene->PausedByDeactivation());
         const std::uint32_t position = TheMovieScene->Player()->Playback()->position_ms();
         EXPECT_LT(position, heldPosition + 250) << "held at " << heldPosition;
         for (const plat::ShownMovieFrame& f : run.platform->movie_overlay().log())
           EXPECT_FALSE(f.time_ms > 14450 && f.time_ms < 15400) << f.time_ms;
       }},
      {17400,
       [&] {
         // The movie ended: it is ejected, the pause button shows selected, every frame was shown.
         EXPECT_FALSE(TheMovieScene->Player()->IsLoaded());
         EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 1);
         const auto& log = run.platform->movie_overlay().log();
         std::vector<std::uint64_t> hashes;
         for (std::size_t i = framesBefore; i < log.size(); ++i)
           if (hashes.empty() || hashes.back() != log[i].hash) hashes.push_back(log[i].hash);
         ASSERT_GE(hashes.size(), static_cast<std::size_t>(clip.frames));
         EXPECT_EQ(hashes[static_cast<std::size_t>(clip.frames - 1)],
                   plat::frame_hash(datakit::movie_clip_frame(clip, clip.frames - 1)));
       }},
      {17700,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheMovieScene);
         EXPECT_TRUE(TheMovieScene->Leaving());
         EXPECT_TRUE(TheMovieScene->MoviePlayed());
       }},
      {20000, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// Events given to the scene one after another from a fresh start (focus changes as the application's hooks
// pass them on); then what the player and panel show.
struct Step {
  enum Kind { Event, Deactivate, Activate } kind = Event;
  std::uint8_t code = 0;
  std::int16_t value = -1;
};
struct EventCase {
  const char* what;
  std::vector<Step> steps;
  bool loaded;
  bool playing;
  int movie;
  int panel;
  bool samePlaybackAsAfterFirstStep;
};
constexpr std::uint8_t kPanel = MovieScene::kPlayPauseEvent, kList = MovieScene::kListEvent,
                       kEnd = MovieScene::kFinishedEvent;
const Step kPlay{Step::Event, kPanel, 0}, kPause{Step::Event, kPanel, 1}, kList0{Step::Event, kList, 0},
    kList1{Step::Event, kList, 1}, kListNone{Step::Event, kList, 2}, kListOutside{Step::Event, kList, 7},
    kEnded{Step::Event, kEnd, -1}, kAway{Step::Deactivate}, kBack{Step::Activate};

const std::vector<EventCase> kEventCases = {
    {"list 0 plays the grade's first movie", {kList0}, true, true, 0, 0, true},
    {"the same list button after a pause resumes it", {kList0, kPause, kList0}, true, true, 0, 0, true},
    {"play after a pause resumes the same movie", {kList0, kPause, kPlay}, true, true, 0, 0, true},
    {"another list button loads the other movie", {kList0, kList1}, true, true, 1, 0, false},
    {"a button without a movie changes nothing", {kList0, kPause, kListNone}, true, false, 0, 0, true},
    {"a button past the list changes nothing", {kList0, kListOutside}, true, true, 0, 0, true},
    {"the end ejects and shows pause", {kList0, kEnded}, false, false, 0, 1, false},
    {"play after the end loads it again", {kList0, kEnded, kPlay}, true, true, 0, 1, false},
    {"focus away pauses a playing movie", {kList0, kAway}, true, false, 0, 0, true},
    {"focus back resumes it", {kList0, kAway, kBack}, true, true, 0, 0, true},
    {"a movie the child paused stays paused", {kList0, kPause, kAway, kBack}, true, false, 0, 0, true},
    {"focus changes with nothing loaded load nothing", {kAway, kBack}, false, false, 0, 1, false},
};

TEST(MovieRoom, EventsTable) {
  TitleRun run;
  auto& app = run.Make(kToTheMovieRoom + Click(13000, 320, 240), 15000);
  bool ran = false;
  app.checks = {{13500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheMovieScene);
                   ran = true;
                   for (const EventCase& c : kEventCases) {
                     TheMovieScene->SetPaused(1);  // ends a pause left by the case before
                     TheMovieScene->Stop();
                     TheMovieScene->PlayMovie(kMovieListNumbers[0]);
                     TheMovieScene->Stop();
                     // The movie loaded by the first step is marked with a frame no load gives it: a
                     // reload sets the frame anew (its object may even lie where the old one did).
                     const plat::Rect mark{1, 2, 3, 4};
                     for (std::size_t i = 0; i < c.steps.size(); ++i) {
                       const Step& s = c.steps[i];
                       if (s.kind == Step::Event) TheMovieScene->HandleEvent(s.code, s.value);
                       if (s.kind == Step::Deactivate) TheMovieScene->SetPaused(0);
                       if (s.kind == Step::Activate) TheMovieScene->SetPaused(1);
                       if (i == 0) {
                         if (plat::MoviePlayback* first = TheMovieScene->Player()->Playback())
                           first->set_frame(mark);
                       }
                     }
                     const MMMoviePlayer* player = TheMovieScene->Player();
                     EXPECT_EQ(player->IsLoaded(), c.loaded) << c.what;
                     EXPECT_EQ(Playing(), c.playing) << c.what;
                     EXPECT_EQ(TheMovieScene->CurrentMovie(), c.movie) << c.what;
                     EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), c.panel) << c.what;
                     if (c.loaded) {
                       EXPECT_EQ(player->Playback()->frame() == mark, c.samePlaybackAsAfterFirstStep)
                           << c.what;
                     }
                   }
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

int PresenterLine() {
  const MMAnimation* animation = TheMovieScene->GetPresenter()->TalkingAnimation();
  return animation != nullptr ? animation->ItemId() : -1;
}

// The presenter: the fixed line when clicked with no movie playing, a remark while one plays or when a movie
// starts while the presenter talks; the goodbye differs after a movie and, left alone, ends at the hub.
TEST(MovieRoom, PresenterLinesAndTheGoodbyeAfterAMovieOrNone) {
  for (const bool playAMovie : {true, false}) {
    SCOPED_TRACE(playAMovie ? "after a movie" : "without one");
    TitleRun run;
    auto& app = run.Make(kToTheMovieRoom + Click(13000, 320, 240), 18000);
    bool ran = false;
    app.checks = {{13500,
                   [&] {
                     ASSERT_EQ(app.CurrentScene(), TheMovieScene);
                     ran = true;
                     Presenter* presenter = TheMovieScene->GetPresenter();
                     EXPECT_EQ(presenter->IsBusy(), 0);  // the intro was cut short by the click
                     TheMovieScene->HandleEvent(SceneEvent::kHint, -1);
                     EXPECT_EQ(PresenterLine(), kMovieIdleLine);
                     if (!playAMovie) {
                       TheMovieScene->HandleEvent(SceneEvent::kGoHome, -1);
                       EXPECT_EQ(PresenterLine(), kMovieGoodbyeLine);
                       return;
                     }
                     // Starting a movie while the presenter talks brings a remark.
                     TheMovieScene->HandleEvent(MovieScene::kListEvent, 0);
                     EXPECT_TRUE(Playing());
                     EXPECT_EQ(PresenterLine(), kMovieRemarkLine);
                     presenter->Stop();
                     TheMovieScene->HandleEvent(SceneEvent::kHint, -1);
                     EXPECT_EQ(PresenterLine(), kMovieRemarkLine);
                     presenter->Stop();
                     TheMovieScene->HandleEvent(MovieScene::kPlayPauseEvent, 1);
                     TheMovieScene->HandleEvent(SceneEvent::kHint, -1);
                     EXPECT_EQ(PresenterLine(), kMovieIdleLine);  // a paused movie is not playing
                     TheMovieScene->HandleEvent(SceneEvent::kGoHome, -1);
                     EXPECT_FALSE(TheMovieScene->Player()->IsLoaded());
                     EXPECT_EQ(PresenterLine(), kMovieGoodbyeAfterLine);
                   }},
                  {13550, [&] { EXPECT_EQ(app.CurrentScene(), TheMovieScene); }},
                  {17000, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_TRUE(ran);
  }
}

// The cover screens over the scene (each a full-screen box at the cover layer).
int CoverScreens() {
  int count = 0;
  for (MMListIterator it(TheMovieScene->Members()); it.IsValid(); it.Next()) {
    const auto* applicator =
        dynamic_cast<MMApplicator*>(static_cast<MMObject*>(TheMovieScene->Members().At(it)));
    if (applicator != nullptr && applicator->GetArtist() != nullptr &&
        applicator->GetArtist()->GetLayer() == TitleScene::kCoverLayer)
      ++count;
  }
  return count;
}

// A click that cuts the goodbye short and the goodbye's own end both ask for the hub: it is asked for once.
TEST(MovieRoom, ASkippedGoodbyeAndItsEndLeaveOnce) {
  TitleRun run;
  auto& app = run.Make(kToTheMovieRoom + Click(13000, 320, 240), 16000);
  bool ran = false;
  app.checks = {{13500,
                 [&] {
                   ASSERT_EQ(app.CurrentScene(), TheMovieScene);
                   ran = true;
                   TheMovieScene->HandleEvent(SceneEvent::kGoHome, -1);
                   EXPECT_EQ(CoverScreens(), 0);
                   TheMovieScene->HandleEvent(SceneEvent::kSkipTalk, -1);
                   EXPECT_EQ(CoverScreens(), 1);
                   TheMovieScene->HandleEvent(SceneEvent::kPartDone, 1);
                   EXPECT_EQ(CoverScreens(), 1);
                 }},
                {15500, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

// The demo's movie file with its first movie (Sunrise) replaced by `first`; the second (Square) as ever.
bool ReplaceFirstMovie(const std::filesystem::path& disc, const std::vector<std::uint8_t>& first) {
  datakit::MovieClip square;
  square.frames = 6;
  std::string error;
  const auto squareMovie = datakit::write_quicktime_movie(square, error);
  EXPECT_TRUE(squareMovie) << error;
  if (!squareMovie) return false;
  const auto bytes =
      datakit::write_movie_file({{"sunrise", first, 64, 48},
                                 {"square", *squareMovie, static_cast<std::uint16_t>(square.width),
                                  static_cast<std::uint16_t>(square.height)}},
                                {});
  std::ofstream out(disc / "TSLMOVS.MOV", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<std::uint8_t> RandomBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t seed = 2024;
  for (std::uint8_t& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  return bytes;
}

std::vector<std::uint8_t> APicture() {
  datakit::adv::IndexedPicture picture(64, 48, 5);
  picture.palette = datakit::adv::ramp_palette();
  picture.fill_rect(8, 8, 40, 30, 90);
  return datakit::adv::write_bmp(picture);
}

std::vector<std::string> BoxTexts(const TitleRun& run) {
  std::vector<std::string> texts;
  for (const auto& [box, answer] : run.platform->boxes()) texts.push_back(box.text);
  return texts;
}

// A damaged Sunrise, tried by a hurried child every way: three clicks on it, Play, the goodbye, and after
// coming back to the room Sunrise and Play again. One box names it and says why; the pause button stays
// lit and nothing plays; the goodbye is the one for a visit without a movie; Square still plays.
TEST(MovieRoom, ADamagedMovieIsToldOnceAndNothingShowsAsPlaying) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  for (const Case& c : {Case{"random bytes", RandomBytes(5000)}, Case{"a picture", APicture()}}) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    ASSERT_TRUE(ReplaceFirstMovie(run.disc.path(), c.bytes));
    const int backX = door_x(kMovieSlot) + 10, backY = door_y(kMovieSlot) + 10;
    const std::string script =
        kToTheMovieRoom + Click(13000, 320, 240) + Click(13500, kListX, ListY(0)) +
        Click(13560, kListX, ListY(0)) + Click(13620, kListX, ListY(0)) + Click(14000, kPlayX, kButtonY) +
        Click(14400, M::kHomeX + 30, M::kHomeY + 30) + Click(14700, 320, 240) +
        // Back in the hub: the door again, its line and the room's greeting cut short.
        Click(17000, backX, backY) + Click(17400, 320, 240) + Click(19400, 320, 240) +
        Click(19900, kListX, ListY(0)) + Click(20300, kPlayX, kButtonY) + Click(20700, kListX, ListY(1));
    auto& app = run.Make(script, 21500);
    int playOff = -1, pauseOn = -1;
    // The pixel a few points inside a button's corner shows whether it is lit.
    const auto play = [&] { return run.PixelAt(M::kPlayX + 5, M::kPlayY + 5); };
    const auto pause = [&] { return run.PixelAt(M::kPauseX + 5, M::kPlayY + 5); };
    const auto nothingPlays = [&](const char* when) {
      SCOPED_TRACE(when);
      ASSERT_EQ(app.CurrentScene(), TheMovieScene);
      EXPECT_FALSE(TheMovieScene->Player()->IsLoaded());
      EXPECT_FALSE(TheMovieScene->Player()->IsPlaying());
      EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 1);
      EXPECT_EQ(play(), playOff);
      EXPECT_EQ(pause(), pauseOn);
      EXPECT_FALSE(run.platform->movie_overlay().showing());
      EXPECT_EQ(BoxTexts(run).size(), 1u);
    };
    app.checks = {
        {12900,
         [&] {
           ASSERT_EQ(app.CurrentScene(), TheMovieScene);
           playOff = play();
           pauseOn = pause();
           EXPECT_NE(playOff, pauseOn);
           EXPECT_TRUE(BoxTexts(run).empty());
         }},
        {13540,
         [&] {
           nothingPlays("the first click");
           const std::vector<std::string> texts = BoxTexts(run);
           ASSERT_EQ(texts.size(), 1u);
           const std::string file = (run.disc.path() / "TSLMOVS.MOV").string();
           EXPECT_NE(texts[0].find("The movie \"sunrise\" (movie 1 of 2 in " + file +
                                   ") cannot be played: it is "
                                   "damaged or is not a movie ("),
                     std::string::npos)
               << texts[0];
         }},
        {13900, [&] { nothingPlays("three clicks"); }},
        {14300, [&] { nothingPlays("play after the failure"); }},
        {14500,
         [&] {
           ASSERT_EQ(app.CurrentScene(), TheMovieScene);
           EXPECT_FALSE(TheMovieScene->MoviePlayed());
           EXPECT_EQ(PresenterLine(), kMovieGoodbyeLine);
         }},
        {16500, [&] { EXPECT_EQ(app.CurrentScene(), TheHubScene); }},
        {20200, [&] { nothingPlays("back in the room"); }},
        {20600, [&] { nothingPlays("play again"); }},
        {21000,
         [&] {
           ASSERT_EQ(app.CurrentScene(), TheMovieScene);
           EXPECT_TRUE(Playing());
           EXPECT_EQ(TheMovieScene->CurrentMovie(), 1);
           EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 0);
           EXPECT_EQ(play(), pauseOn);  // play lit
           EXPECT_EQ(BoxTexts(run).size(), 1u);
         }},
    };
    EXPECT_EQ(run.Run(), 1);
  }
}

// Movies the movie file cannot give, each told once: a number the file lacks (a list that names a ninth movie
// of a file of two), and a movie whose file has gone from the disc since the start.
TEST(MovieRoom, MoviesTheFileCannotGiveAreToldOnceEach) {
  TitleRun run;
  auto& app = run.Make(kToTheMovieRoom + Click(13000, 320, 240), 14000);
  bool ran = false;
  app.checks = {{13500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheMovieScene);
                   ran = true;
                   const std::string file = (run.disc.path() / "TSLMOVS.MOV").string();
                   for (int i = 0; i < 2; ++i) {
                     TheMovieScene->HandleEvent(MovieScene::kPlayPauseEvent, 0);
                     TheMovieScene->PlayMovie(8);
                     EXPECT_FALSE(TheMovieScene->Player()->IsLoaded());
                     EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 1);
                   }
                   std::filesystem::remove(file);
                   for (int i = 0; i < 2; ++i) {
                     TheMovieScene->HandleEvent(MovieScene::kListEvent, 1);
                     EXPECT_FALSE(TheMovieScene->Player()->IsLoaded());
                     EXPECT_EQ(TheMovieScene->PlayPausePanel()->Selection(), 1);
                   }
                   EXPECT_EQ(BoxTexts(run),
                             (std::vector<std::string>{
                                 "Movie 9 cannot be played: " + file + " holds 2 movies.",
                                 "The movie \"square\" (movie 2 of 2 in " + file +
                                     ") cannot be played: it cannot be read from its file (cannot open the "
                                     "movie file (No such file or directory)).",
                             }));
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

}  // namespace
