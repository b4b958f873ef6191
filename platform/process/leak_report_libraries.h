// In a build with the leak checker, the libraries loaded now stay loaded to the end of the process, when the
// leak report runs. The graphics driver that SDL loads for a window's renderer keeps a few blocks in its own
// data and drops them unfreed when SDL unloads it: the report would then show them from an unknown module,
// which no suppression can name. Kept loaded, the driver still holds them and they are no leak. Does nothing
// in other builds.
#pragma once

namespace plat {

void keep_libraries_for_leak_report();

}  // namespace plat
