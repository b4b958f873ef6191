// The preschool title's demo data: what its start-up reads and the scene script it runs (a ball that a click
// takes, a bounce of the ball with its sound that plays while the scene is idle, and, when it has been idle a
// while, a chime and a hop of the ball that the scene's own script plays, after which the host fetches the
// ball and puts it on the shelf).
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
// The stream the idle set plays on the ball: a hop from where it stands, with a tone (BALLHOP.WF).
std::vector<std::uint8_t> pebbrin_demo_hop();
// The sound the idle set plays first (CHIME.WAV).
std::vector<std::uint8_t> pebbrin_demo_chime();

// Writes the demo into `out`: the data folder `out/disc` (memory figures, carry table, container directory
// file, the scene script) and an empty settings folder `out/config`. False with `error` set when a file
// cannot be written.
bool make_pebbrin_demo(const std::filesystem::path& out, std::string& error);

}  // namespace demo
