// Shows one movie at a time over a frame rectangle of the canvas window and plays it with its own sound.
// While it plays, the framework's sound is suspended; pausing, rewinding, ejecting or reaching the end
// resumes it. At the end the finish command is posted once. The movie never takes the mouse: clicks over it
// reach the canvas.
#pragma once

#include <memory>
#include <optional>

#include "framework/movies/mm_movie.h"
#include "framework/scene/mm_object.h"
#include "framework/util/mm_rect.h"
#include "platform/movie/movie.h"
#include "platform/platform.h"

class MMCommand;
class MMEnclosure;

class MMMoviePlayer : public MMObject {
 public:
  // `parentOrigin` is where the canvas window's corner lies on the screen.
  MMMoviePlayer(const MMRect& frame, plat::Point parentOrigin);
  ~MMMoviePlayer() override;

  void AttachToEnclosure(MMEnclosure* enclosure) override;
  void DetachFromEnclosure(MMEnclosure* enclosure) override;
  virtual void CheckFinished();

  void SetFinishCommand(MMCommand* command);
  // A movie that does not open leaves the player empty; LoadFailure then says why.
  void Load(MMMovie movie);
  void LoadAndPlay(MMMovie movie);
  void Play();
  void Pause();
  void Rewind();
  void RewindAndPlay();
  void Eject();
  int IsStopped() const;
  void MoveTo(MMPoint p);
  void MoveBy(std::int16_t dx, std::int16_t dy);

  MMCommand* MakeLoadCommand(MMMovie movie);
  MMCommand* MakeLoadAndPlayCommand(MMMovie movie);
  MMCommand* MakePlayCommand();
  MMCommand* MakePauseCommand();
  MMCommand* MakeRewindCommand();
  MMCommand* MakeRewindAndPlayCommand();
  MMCommand* MakeEjectCommand();

  // The movie library of the platform; 0 when there is none (the program cannot start then).
  static int Initialize(plat::Platform& platform);
  static void Terminate();
  static bool Started() { return movies != nullptr; }
  // Once per pass of the main loop: shows the current player's movie when it waits to appear, lets the movie
  // move on and checks for its end.
  static void ShowPendingWindow();
  static void ServiceCurrent();
  static MMMoviePlayer* Current() { return current; }

  bool IsPlaying() const { return playing; }
  bool IsLoaded() const { return movie != nullptr; }
  const MMMovie& GetMovie() const { return movieHandle; }
  const MMRect& GetFrame() const { return frame; }
  plat::MoviePlayback* Playback() const { return movie.get(); }
  // Why the last Load of a movie loaded nothing, in the platform's words; nullopt after a Load that worked,
  // and before any.
  const std::optional<plat::MovieOpenError>& LoadFailure() const { return loadFailure; }

 private:
  void AttachMovie();
  plat::Rect ScreenRect() const;

  bool window = false;  // the frame's place over the canvas window exists
  bool showPending = false;
  MMEnclosure* enclosure = nullptr;
  MMRect frame;
  MMMovie movieHandle;
  plat::Point parent;
  bool playing = false;
  MMCommand* finishCommand = nullptr;
  std::unique_ptr<plat::MoviePlayback> movie;
  bool controller = false;
  std::optional<plat::MovieOpenError> loadFailure;

  static inline plat::Movies* movies = nullptr;
  static inline MMMoviePlayer* current = nullptr;
};
