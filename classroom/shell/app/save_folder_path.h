// The save folder a teacher names in the preferences ("SaveDir"): used as written, and made, with the folders
// above it, when it is not there yet. Each name below the root is a single name of that drive, so a folder
// made here never lies outside it.
#pragma once

#include <string_view>

#include "framework/streams/directory.h"

// The folder `path` names, made where it is missing; false (and `out` empty) when the path has no mounted
// root or a folder on the way can neither be found nor made.
bool MakeSaveFolderPath(std::string_view path, MMDirectory& out);
