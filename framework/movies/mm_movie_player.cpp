/*
 * Plays a movie inside an enclosure through the platform's movie service, silencing the sound
 * mixer meanwhile. Initialize must find the service before a player is attached, and attaching
 * must come before Load and Play, which do nothing without it. All players share `movies` and
 * `current`; the latter is the player that most recently attached a movie, and ShowPendingWindow
 * and ServiceCurrent act on that one alone. The `playing` flag pairs each suspension of sound with
 * one resumption, whether play ends by pausing, finishing, ejecting or destruction.
 */
#include "framework/movies/mm_movie_player.h"

#include <string>

#include "framework/scene/mm_enclosure.h"
#include "framework/sound/sound_mixer.h"
#include "framework/tasks/mm_task.h"

namespace {

void SuspendSound() {
  if (MMTheSoundMixer != nullptr) MMTheSoundMixer->SuspendAll();
}

void ResumeSound() {
  if (MMTheSoundMixer != nullptr) MMTheSoundMixer->ResumeAll();
}

}  // namespace

int MMMoviePlayer::Initialize(plat::Platform& platform) {
  movies = platform.movies();
  // A result of 0 means the platform offers no movie service; Load then opens nothing.
  return movies != nullptr ? 1 : 0;
}

void MMMoviePlayer::Terminate() {
  movies = nullptr;
  current = nullptr;
}

MMMoviePlayer::MMMoviePlayer(const MMRect& frame, plat::Point parentOrigin)
    : frame(frame), parent(parentOrigin) {}

// Detaching comes first because it ejects the movie, which resumes the sound and clears `playing`.
// The last test therefore resumes only if the sound is still held, and not a second time.
MMMoviePlayer::~MMMoviePlayer() {
  if (enclosure != nullptr) DetachFromEnclosure(enclosure);
  if (current == this) current = nullptr;
  delete finishCommand;
  if (playing) ResumeSound();
}

// A size of 0 in the movie file falls back to the frame's own size. With a frame from 10 to 110, a
// 60-wide movie ends at 70 and a 320-wide one is cut at 110; the parent's origin is then added.
plat::Rect MMMoviePlayer::ScreenRect() const {
  const MMPoint size = movieHandle.GetSize();
  const int width = size.x > 0 ? size.x : frame.right - frame.left;
  const int height = size.y > 0 ? size.y : frame.bottom - frame.top;
  // The movie fills the window from its corner; the window cuts what lies beyond the frame.
  const int right = std::min(frame.left + width, static_cast<int>(frame.right));
  const int bottom = std::min(frame.top + height, static_cast<int>(frame.bottom));
  return {parent.x + frame.left, parent.y + frame.top, parent.x + right, parent.y + bottom};
}

void MMMoviePlayer::AttachToEnclosure(MMEnclosure* e) {
  enclosure = e;
  window = movies != nullptr;
  if (!window) return;
  playing = false;
  controller = true;
  showPending = false;
  // A movie that is already loaded becomes current again and waits to be shown.
  if (movie) AttachMovie();
}

void MMMoviePlayer::DetachFromEnclosure(MMEnclosure*) {
  if (controller) {
    // Eject returns at once when `controller` is false and uses `enclosure` to request a repaint,
    // so both must still be set here.
    Eject();
    controller = false;
    window = false;
  }
  enclosure = nullptr;
}

// `playing` still set on a stopped movie means that it ran to its end. Pause clears the flag
// itself, so pausing does not post the finish command. Clearing it here before posting keeps one
// ending from being reported twice.
void MMMoviePlayer::CheckFinished() {
  if (playing && IsStopped()) {
    ResumeSound();
    playing = false;
    if (finishCommand != nullptr) finishCommand->Post();
  }
}

// The player owns the command: it deletes the previous one here and the last one in its
// destructor.
void MMMoviePlayer::SetFinishCommand(MMCommand* command) {
  delete finishCommand;
  finishCommand = command;
}

void MMMoviePlayer::Load(MMMovie handle) {
  loadFailure.reset();
  if (!controller || movies == nullptr) return;
  // The old movie goes before the new one is tried, so an empty handle or a failed open leaves
  // nothing loaded. Only the failed open fills in loadFailure.
  if (movie) Eject();
  const std::optional<plat::MovieByteRange> range = handle.GetByteRange();
  if (!range) return;
  plat::MovieOpenError error;
  std::unique_ptr<plat::MoviePlayback> opened = movies->open(*range, error);
  if (!opened) {
    // Nothing is loaded; the owner decides whom to tell.
    loadFailure = std::move(error);
    return;
  }
  movie = std::move(opened);
  // Must be set before ScreenRect is called below, since that takes the movie's size from this
  // handle.
  movieHandle = handle;
  playing = false;
  movie->set_frame(ScreenRect());
  AttachMovie();
}

// Only marks the movie as waiting; ShowPendingWindow makes it visible later.
void MMMoviePlayer::AttachMovie() {
  showPending = true;
  if (window) current = this;
}

void MMMoviePlayer::LoadAndPlay(MMMovie handle) {
  Load(handle);
  // When the open has failed there is no movie, and Play returns without suspending the sound.
  Play();
}

void MMMoviePlayer::Play() {
  if (!controller || !movie) return;
  // Playing again while already playing must not suspend the sound a second time, as only one
  // resumption follows.
  if (!playing) SuspendSound();
  movie->play();
  showPending = true;
  playing = true;
}

void MMMoviePlayer::Pause() {
  if (!controller || !movie || !playing) return;
  playing = false;
  movie->pause();
  ResumeSound();
}

void MMMoviePlayer::Rewind() {
  if (!controller || !movie) return;
  // Pausing first also resumes the sound, so a rewound movie stays still until Play is called.
  Pause();
  movie->rewind();
}

void MMMoviePlayer::RewindAndPlay() {
  Rewind();
  Play();
}

void MMMoviePlayer::Eject() {
  if (!controller || !movie) return;
  // Pausing while the movie still exists gives the sound back; after the reset below, Pause would
  // return early.
  Pause();
  if (current == this) current = nullptr;
  movie->set_visible(false);
  movie.reset();
  movieHandle = MMMovie();
  showPending = false;
  // Asks for the frame to be redrawn, now that the movie no longer covers it.
  if (enclosure != nullptr) enclosure->Invalidate(frame);
}

int MMMoviePlayer::IsStopped() const {
  // With nothing loaded the answer is "stopped", so callers need no separate test.
  if (!controller || !movie) return 1;
  return movie->is_playing() ? 0 : 1;
}

void MMMoviePlayer::MoveTo(MMPoint p) {
  MoveBy(static_cast<std::int16_t>(p.x - frame.left), static_cast<std::int16_t>(p.y - frame.top));
}

// Invalidates the frame both before and after the change, so the place left behind is redrawn as
// well as the new one. A loaded movie is then moved to match.
void MMMoviePlayer::MoveBy(std::int16_t dx, std::int16_t dy) {
  if (enclosure != nullptr) enclosure->Invalidate(frame);
  frame = {static_cast<std::int16_t>(frame.left + dx), static_cast<std::int16_t>(frame.top + dy),
           static_cast<std::int16_t>(frame.right + dx), static_cast<std::int16_t>(frame.bottom + dy)};
  if (enclosure != nullptr) enclosure->Invalidate(frame);
  if (movie) movie->set_frame(ScreenRect());
}

void MMMoviePlayer::ShowPendingWindow() {
  MMMoviePlayer* player = current;
  if (player == nullptr || !player->showPending) return;
  // Cleared before showing, so each request makes the movie visible once.
  player->showPending = false;
  if (player->movie) player->movie->set_visible(true);
}

void MMMoviePlayer::ServiceCurrent() {
  MMMoviePlayer* player = current;
  if (player == nullptr || !player->movie) return;
  player->movie->service();
  // Checked after the movie has been serviced, so an end reached in this step is noticed at once.
  player->CheckFinished();
}

namespace {

// Builds a command that calls a member function of the player with arguments fixed now. It is
// given a bare pointer to the player, which must still exist when the command runs.
template <typename... Args>
MMCommand* MakeCommand(const char* name, MMMoviePlayer* player, void (MMMoviePlayer::*member)(Args...),
                       Args... arguments) {
  return new (MMDefaultHeap) MMMemberCommand<MMMoviePlayer, Args...>(name, player, member, arguments...);
}

}  // namespace

MMCommand* MMMoviePlayer::MakeLoadCommand(MMMovie handle) {
  return MakeCommand("Load movie", this, &MMMoviePlayer::Load, handle);
}
MMCommand* MMMoviePlayer::MakeLoadAndPlayCommand(MMMovie handle) {
  return MakeCommand("Load & Play movie", this, &MMMoviePlayer::LoadAndPlay, handle);
}
MMCommand* MMMoviePlayer::MakePlayCommand() {
  return MakeCommand("Play movie", this, &MMMoviePlayer::Play);
}
MMCommand* MMMoviePlayer::MakePauseCommand() {
  return MakeCommand("Pause movie", this, &MMMoviePlayer::Pause);
}
MMCommand* MMMoviePlayer::MakeRewindCommand() {
  return MakeCommand("Rewind movie", this, &MMMoviePlayer::Rewind);
}
MMCommand* MMMoviePlayer::MakeRewindAndPlayCommand() {
  return MakeCommand("Rewind & Play movie", this, &MMMoviePlayer::RewindAndPlay);
}
MMCommand* MMMoviePlayer::MakeEjectCommand() {
  return MakeCommand("Eject movie", this, &MMMoviePlayer::Eject);
}
