// The backend for a person at a screen: an SDL2 window, input, cursor, message boxes and audio.
#pragma once

#include <memory>
#include <string>

#include "platform/midi/sdl_midi.h"
#include "platform/movie/decoding_movies.h"
#include "platform/movie/sdl/sdl_movie_overlay.h"
#include "platform/platform.h"
#include "platform/printer/cups_printers.h"
#include "platform/printer/file_printer.h"
#include "platform/sdl/audio/sdl_wave_out.h"
#include "platform/sdl/boxes/sdl_dialogs.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_events.h"

namespace plat::sdl {

// Starts SDL's video and events for the lifetime of the platform.
class SdlSession {
 public:
  SdlSession() = default;
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool start(std::string& error);

 private:
  bool started_ = false;
};

class SdlPlatform : public Platform {
 public:
  // Must be called on the main thread. nullptr with `error` set when SDL cannot start its video.
  static std::unique_ptr<SdlPlatform> create(std::string& error);
  ~SdlPlatform() override;

  bool headless() const override { return false; }
  Clock& clock() override { return clock_; }
  Display& display() override { return display_; }
  Events& events() override { return events_; }
  Cursor& cursor() override { return cursor_; }
  Dialogs& dialogs() override { return dialogs_; }
  WaveOut& wave_out() override { return wave_out_; }
  Midi& midi() override { return midi_; }
  Movies* movies() override { return &movies_; }
  Printers* printers() override { return &printers_; }

  SdlDisplay& sdl_display() { return display_; }
  SdlEvents& sdl_events() { return events_; }
  SdlCursor& sdl_cursor() { return cursor_; }
  SdlDialogs& sdl_dialogs() { return dialogs_; }

 private:
  explicit SdlPlatform(std::unique_ptr<SdlSession> session) : session_(std::move(session)) {
    events_.on_read([this] {
      wave_out_.keep_output();
      midi_.keep_output();
    });
  }

  std::unique_ptr<SdlSession> session_;  // made first, ended last
  SdlDisplay display_;
  ProgramEnding ending_;
  SteadyClock clock_{&display_, &ending_};
  SdlEvents events_{clock_, display_, ending_};
  SdlCursor cursor_{display_, events_};
  SdlDialogs dialogs_{display_, ending_};
  SdlWaveOut wave_out_;
  SdlMidi midi_{events_};
  SdlMovieOverlay movie_overlay_{display_};
  DecodingMovies movies_{clock_, wave_out_, movie_overlay_};
  // The system's printers (which say so in a box when a printer leaves a page unanswered), and after them one
  // that files each page as a picture in the documents folder and says so in a box naming the file.
  CupsPrinters cups_printers_{&dialogs_};
  FilePrinter file_printer_{
      FilePrinterConfig{.folder = documents_folder() + "/Printed pages", .announce_to = &dialogs_}};
  PrinterList printers_{{&cups_printers_, &file_printer_}};
};

}  // namespace plat::sdl
