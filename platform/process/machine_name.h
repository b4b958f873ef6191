// This computer's name among the computers that may share one home folder (a home on a file server), so that
// what keeps one copy of a title per user is kept per computer: a copy on one computer says nothing of
// another.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The machine id (/etc/machine-id), which stays the computer's for its life whatever its network calls it;
// else its host name made a plain file name; else "localhost".
std::string machine_name();

// The id a machine-id file holds: 32 lower-case hexadecimal digits, then at most a newline; none otherwise.
std::optional<std::string> machine_id_from(std::string_view text);

}  // namespace plat
