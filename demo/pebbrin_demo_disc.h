// The preschool title's demo data: what its start-up reads and the scene script it runs (a ball that a click
// takes, and a bounce of the ball with its sound that plays while the scene is idle).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// The demo's compiled scene script (IX.INP).
std::vector<std::uint8_t> pebbrin_demo_scene();
// The stream the idle scene plays: the ball bouncing, with a tone under it (BALLBNC.WF).
std::vector<std::uint8_t> pebbrin_demo_bounce();

// Writes the demo into `out`: the data folder `out/disc` (memory figures, carry table, container directory
// file, the scene script) and an empty settings folder `out/config`. False with `error` set when a file
// cannot be written.
bool make_pebbrin_demo(const std::filesystem::path& out, std::string& error);

}  // namespace demo
