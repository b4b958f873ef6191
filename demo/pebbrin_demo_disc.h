// The preschool title's demo data: what its start-up reads and the scene script it runs (a ball that a click
// takes; pictures join with the display).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// The demo's compiled scene script (IX.INP).
std::vector<std::uint8_t> pebbrin_demo_scene();

// Writes the demo into `out`: the data folder `out/disc` (memory figures, carry table, container directory
// file, the scene script) and an empty settings folder `out/config`. False with `error` set when a file
// cannot be written.
bool make_pebbrin_demo(const std::filesystem::path& out, std::string& error);

}  // namespace demo
