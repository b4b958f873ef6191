// The classroom demo's movie room: its background, the list of the grade's movies (two movies of the movie
// file and one button without a movie), the play/pause panel, the presenter's lines, and the movie file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

// Where things are, for scripted walks: top-left corners and sizes.
struct MovieLayout {
  static constexpr int kWindowX = 300, kWindowY = 80;  // the movie window's top-left corner
  static constexpr int kListX = 40, kListY = 90, kListStep = 60, kListWidth = 140, kListHeight = 48;
  static constexpr int kPlayX = 300, kPlayY = 320, kPauseX = 380, kButtonWidth = 70, kButtonHeight = 44;
  static constexpr int kHomeX = 560, kHomeY = 400;
  static constexpr int kListButtons = 3;
};
// The movie number of each list button: the movie file's two movies, then a button without one.
constexpr std::uint8_t kMovieListNumbers[MovieLayout::kListButtons] = {0, 1, 255};

// The presenter's lines: a click on the figure with no movie playing, a remark while one plays, and the
// goodbyes without and after a movie.
constexpr std::uint16_t kMovieIdleLine = 3555;
constexpr std::uint16_t kMovieRemarkLine = 3556;
constexpr std::uint16_t kMovieGoodbyeLine = 3557;
constexpr std::uint16_t kMovieGoodbyeAfterLine = 3558;

// Appends the room's pictures after those already in the list.
void add_movie_media(std::vector<datakit::PictureSpec>& pictures);
// The room's records, for pictures appended at `picture_base`.
void add_movie_records(datakit::ScriptFileWriter& script, int picture_base);
// A walk-through: a child signs in, opens the movie room from the hub, plays, pauses and changes movies, goes
// home and leaves the program. (file name, script text)
std::pair<std::string, std::string> movie_tour();
// The movie file with the two movies; empty (and `error` set) when a movie cannot be encoded.
std::vector<std::uint8_t> movie_file(std::string& error);

}  // namespace demo::lumora
