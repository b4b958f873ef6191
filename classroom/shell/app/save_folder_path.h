// The save folder a teacher names in the preferences ("SaveDir"): read the same way with either slash, used
// as written, and made, with the folders above it, when it is not there yet. A folder of this computer
// ("/media/teacher/STICK/Class2B") is reached through the drive that stands for the computer's whole tree;
// one with a drive letter ("C:\Class2B\") through that drive. Each name below the root is a single name, so
// a folder made here never lies outside its drive.
#pragma once

#include <string>
#include <string_view>

#include "framework/streams/directory.h"
#include "platform/files/files.h"

// The drive that stands for this computer's whole tree, mounted by SaveFolderDosPath when a SaveDir needs it.
inline constexpr const char* kComputerDriveRoot = "Z:\\";

// The DOS path of the folder a SaveDir text names: "C:/Term2/" gives "C:\Term2\", "/media/x/Class2B" gives
// "Z:\media\x\Class2B\". The text as it stands when it names no folder of either kind.
std::string SaveFolderDosPath(std::string_view text);

// A folder found or made, or the first folder on its way that could not be, and why.
struct SaveFolderMade {
  MMDirectory folder;  // empty when it could not be found or made
  std::string unmade;  // the DOS path of the folder that could not be found or made
  plat::FileError error = plat::FileError::None;
  bool tooLong = false;  // the path is longer than this program's paths can be
  bool noRoot = false;   // the path begins with neither a drive nor a slash
};

// The folder the DOS path `path` names, made where it is missing with the folders above it.
SaveFolderMade MakeSaveFolderPath(std::string_view path);
