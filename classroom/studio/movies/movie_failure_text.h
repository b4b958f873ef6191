// What the movie room tells a parent about a movie it cannot play: which movie (its name in the movie file
// when it has one, its place in the file) and why, in a box and in a line on stderr.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/movie/movie.h"

class MMMovie;

struct MovieFailureText {
  std::string box;  // Windows-1252, as the title's boxes are
  std::string log;  // one line for stderr, in UTF-8
};

// `number` is the movie number the room asked for; `failure` is why the player loaded nothing (nullopt: the
// number names no movie of the file).
MovieFailureText DescribeUnplayableMovie(std::uint8_t number, const MMMovie& movie,
                                         const std::optional<plat::MovieOpenError>& failure);
