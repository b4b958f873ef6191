// The preschool title's demo data: what its start-up reads, so that the program runs (with its empty scene
// until scripts and pictures join).
#pragma once

#include <filesystem>
#include <string>

namespace demo {

// Writes the demo into `out`: the data folder `out/disc` (memory figures, carry table, container directory
// file) and an empty settings folder `out/config`. False with `error` set when a file cannot be written.
bool make_pebbrin_demo(const std::filesystem::path& out, std::string& error);

}  // namespace demo
