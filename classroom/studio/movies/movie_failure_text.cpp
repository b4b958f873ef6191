#include "classroom/studio/movies/movie_failure_text.h"

#include "framework/movies/mm_movie.h"
#include "framework/movies/mm_movie_set.h"
#include "platform/dialogs.h"
#include "platform/screen/code_page.h"

// The title's own texts (its start-up error table).
const char* TitleErrorString(int id);

namespace {

constexpr int kNoMovieLibraryString = 811;

// "The movie "sunrise" (movie 1 of 2 in /disc/TSLMOVS.MOV)"; "Movie 1 of 2 in ..." for a movie without a
// name; "Movie 7" for a number the file lacks.
std::string WhichMovie(std::uint8_t number, const MMMovie& movie) {
  const std::string place = std::to_string(number + 1);
  const MMMovieSet* set = movie.Set();
  if (set == nullptr) return "Movie " + place;
  const std::string where =
      place + " of " + std::to_string(set->Count()) + " in " + plat::box_text_from_host(set->HostPath());
  const std::string name = movie.Name();
  if (name.empty()) return "Movie " + where;
  return "The movie \"" + name + "\" (movie " + where + ")";
}

// Why a movie whose bytes are at fault cannot be played.
const char* Why(plat::MovieFault fault) {
  return fault == plat::MovieFault::Unreadable ? "it cannot be read from its file"
                                               : "it is damaged or is not a movie";
}

}  // namespace

MovieFailureText DescribeUnplayableMovie(std::uint8_t number, const MMMovie& movie,
                                         const std::optional<plat::MovieOpenError>& failure) {
  const std::string which = WhichMovie(number, movie);
  MovieFailureText text;
  if (!failure) {
    const MMMovieSet* set = MMMovieSet::InSlot(0);
    const std::string why = set == nullptr ? "there is no movie file"
                                           : plat::box_text_from_host(set->HostPath()) + " holds " +
                                                 std::to_string(set->Count()) + " movies";
    text.box = which + " cannot be played: " + why + ".";
    text.log = plat::cp1252_to_utf8(text.box);
    return text;
  }
  const std::string detail = plat::box_text_from_host(failure->text);
  // Without the movie library the title's own words say what to do; the platform's say which file is missing.
  if (failure->fault == plat::MovieFault::NoDecoder) {
    text.box =
        which + " cannot be played.  " + TitleErrorString(kNoMovieLibraryString) + "\n\n" + detail + ".";
  } else {
    text.box = which + " cannot be played: " + Why(failure->fault) + " (" + detail + ").";
  }
  text.log = plat::cp1252_to_utf8(which + " cannot be played: " + detail);
  return text;
}
