// The preschool demo's host: a figure drawn by program, standing, walking both ways, picking the ball up,
// carrying it and putting it down, each as the stream the carry table names (HSTAND.WF, HWALKL.WF, ...).
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"

namespace demo {

// The host's picture size and the point of it where the carried ball is held (the ball's grip, its bottom
// middle, is put there).
inline constexpr int kHostWidth = 60, kHostHeight = 120;
inline constexpr int kHostHandX = 30, kHostHandY = 84;

// What the figure does in a picture.
enum class HostPose { stand, walk, reach, hold, lift };

// One picture of the host: `step` alternates the legs of a walk; `facing_right` turns the figure.
datakit::preschool::IndexedPicture pebbrin_host(HostPose pose, int step, bool facing_right);

// The host's streams, ready for the container directory.
std::vector<datakit::preschool::ContainerAsset> pebbrin_demo_host_streams();

}  // namespace demo
