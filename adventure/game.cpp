#include "adventure/game.h"

#include <cstdio>

#include "adventure/saves/scrapbook_store.h"
#include "adventure/texts.h"

namespace vorrit {

namespace {

constexpr std::uint32_t kTickMs = 124;  // a tick runs once more than this has passed
constexpr int kShutDownMarker = 9999;

}  // namespace

Game::Game(plat::Platform& platform, GameConfig config) : platform_(platform), config_(std::move(config)) {}

Game::~Game() {
  Destroy();
}

int Game::Run(std::function<bool()> should_end) {
  if (config_.single_instance) {
    instance_ = plat::SingleInstance::claim(kWindowTitle, *config_.single_instance);
    if (instance_->state() == plat::InstanceState::Elsewhere) return 0;
    if (instance_->state() == plat::InstanceState::Failed)
      std::fprintf(stderr, "vorrit: no single-instance check (%s)\n", instance_->message().c_str());
  }
  Create();
  Loop(should_end);
  Destroy();
  return ended_by_error_ ? 1 : 0;
}

void Game::Loop(const std::function<bool()>& should_end) {
  plat::Clock& clock = platform_.clock();
  std::uint32_t last_tick = clock.now_ms();
  while (!destroyed_) {
    if (destroy_requested_) {
      Destroy();
      break;
    }
    if (should_end && should_end()) break;
    const std::uint32_t now = clock.now_ms();
    if (now - last_tick > kTickMs) {
      last_tick = now;
      // The title never comes to the front on request: calls of later starts are taken and dropped, so that
      // none stays queued.
      if (instance_) instance_->take_signal();
      Tick();
    }
    // At most one event per pass; waiting for it no longer than the next tick keeps the loop from spinning.
    const std::uint32_t since = clock.now_ms() - last_tick;
    const std::uint32_t wait = since > kTickMs ? 0 : kTickMs + 1 - since;
    if (auto event = platform_.events().wait(wait)) HandleEvent(*event);
  }
}

void Game::Tick() {
  if (quitting_ || destroyed_) return;
  if (IdleActions() == 1) return;
  if (movie_playing_) {
    PlayMovieToEnd();
    return;
  }
  StepChannels();
  if (!scene_change_pending_ || quitting_ || destroyed_) return;
  while (!FadeOut()) {
  }
  scene_change_pending_ = false;
  ChangeScene();
  if (scene_change_pending_) {
    FadeIn();
    if (config_.on_scene_shown) config_.on_scene_shown(current_scene_);
    SceneEntryPrompt();
  }
}

void Game::HandleEvent(const plat::Event& event) {
  if (destroyed_) return;
  switch (event.type) {
    case plat::EventType::MouseDown:
      idle_ticks_ = 0;
      if (event.button == plat::MouseButton::Left && cursor_state_ == kInputEnabled && scene_ready_ == 1) {
        HandleZoneClick(ZoneAtCursor(event.pos));
      }
      break;
    case plat::EventType::MouseMove:
      idle_ticks_ = 0;
      SetZoneCursor();
      break;
    case plat::EventType::Char:
      idle_ticks_ = 0;
      if (!FlowTakesKey(event)) break;
      if (HandleSceneKey(event.ch) == 1) break;
      // Enter ends a movie that is waiting to play.
      if (event.ch == 13 && movie_playing_) {
        CloseAvc();
        scene_change_pending_ = true;
        MovieEndAction();
      }
      break;
    case plat::EventType::KeyDown:
      idle_ticks_ = 0;
      break;
    case plat::EventType::Activate:
      if (display_open_) BlitAll();
      break;
    case plat::EventType::Close:
      if (event.shutdown) {
        quitting_ = true;  // the system ends the program: no question, the shutdown runs in full
        RequestDestroy();
      } else {
        AskToClose();
      }
      break;
    default:
      break;
  }
}

void Game::AskToClose() {
  if (cursor_state_ == kInputDisabled) {
    ShowCursor(true);
    cursor_state_ = kCursorForQuestion;
  }
  // Saving through the menu is worth a word only where the menu could save: before a game is started, once it
  // is finished, or during the goodbye after SAVE wrote it, leaving loses nothing.
  const char* question = MenuCanSave() && !saved_for_goodbye_ ? kCloseQuestion : kCloseQuestionNoGame;
  const plat::Answer answer = platform_.dialogs().message_box(
      {kQuestionCaption, question, plat::Buttons::YesNo, plat::BoxIcon::Question, false});
  if (answer == plat::Answer::Yes) {
    quitting_ = true;
    RequestDestroy();
  } else if (cursor_state_ == kCursorForQuestion) {
    ShowCursor(false);
    cursor_state_ = kInputDisabled;
  }
}

void Game::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (!buffers_allocated_) return;
  StopMidi();
  CloseAvc();
  movie_playing_ = false;
  scene_ready_ = kShutDownMarker;
  StopAllChannels();
  ResetWaveOut();
  if (sound_open_) platform_.wave_out().close();
  sound_open_ = false;
  for (auto* buffer :
       {&mask_, &work_, &decode_, &clean_background_, &background_, &frame_tables_, &palette_scratch_}) {
    std::vector<std::uint8_t>().swap(*buffer);
  }
  buffers_allocated_ = false;
  // The scrapbook's page files live only as long as the program; other runs' pages are theirs.
  if (run_pages_.made())
    run_pages_.Remove();
  else
    DeleteScrapbookPages(pages_dir_);
}

void Game::RequestDestroy() {
  destroy_requested_ = true;
}

void Game::ShowError(const std::string& text) {
  platform_.dialogs().message_box({kErrorCaption, text, plat::Buttons::Ok, plat::BoxIcon::None, false});
}

std::uint32_t Game::RandomNumber(std::uint32_t n) {
  return random_.RandomNumber(n, platform_.clock().now_ms());
}

void Game::WaitMilliseconds(std::uint32_t ms) {
  plat::Clock& clock = platform_.clock();
  clock.wait_until(clock.now_ms() + ms);
}

void Game::FlushInput() {
  platform_.events().flush(plat::kMouseEvents | plat::kKeyEvents);
}

}  // namespace vorrit
