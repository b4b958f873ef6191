// The heavy field libraries (the movie decoder, the MIDI synthesiser, the printing system, the sound server's
// client) live in small shared modules of their own, opened the first time a program needs one, so that a
// program that never plays a movie, a tune, a page or a sound never loads them. A module that is missing or
// does not load leaves its service failing the way the service fails without its library (no movies, silent
// music, no printers, sound through SDL's other drivers).
#pragma once

#include <string>

namespace plat {

struct ModuleName {
  const char* file;         // the shared object's file name, e.g. "libtitles_movie_ffmpeg.so"
  const char* environment;  // a variable that, when set, gives the module's full path instead
};

inline constexpr ModuleName kMovieModule{"libtitles_movie_ffmpeg.so", "TITLES_MOVIE_MODULE"};
inline constexpr ModuleName kMidiModule{"libtitles_midi_fluidsynth.so", "TITLES_MIDI_MODULE"};
inline constexpr ModuleName kPrinterModule{"libtitles_printer_cups.so", "TITLES_PRINTER_MODULE"};
inline constexpr ModuleName kSoundServerModule{"libtitles_sound_pulse.so", "TITLES_SOUND_SERVER_MODULE"};

// The address of `symbol` in the module, opened on first use (then kept for the life of the process); null
// with `error` set when the module cannot be found or loaded or lacks the symbol. The module is looked for in
// the variable's path when it is set, else beside the running program, else in the build's own module folder.
void* module_symbol(const ModuleName& module, const char* symbol, std::string& error);

// Where the module would be loaded from (the first candidate that exists, else the first candidate).
std::string module_path(const ModuleName& module);

}  // namespace plat
