// The carried-items bar's pictures on the adventure title's demo disc: one for every item and every piece of
// the two collections that the bar can hold, however the story comes to give it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace demo::vorrit {

// The colour at the centre of item k's picture (0 to 16), the same in every scene's palette.
std::uint8_t bar_item_colour(int item);

// Writes the pictures into the disc's tsl400 folder. False with `error` set when a file cannot be written.
bool write_bar_pictures(const std::filesystem::path& disc, std::string& error);

}  // namespace demo::vorrit
