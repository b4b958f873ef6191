// Tests, joins, splits and file operations on DOS paths (directory.h), carried out on the drives of drives.h.
// A directory argument is an MMDirectory text; a name is a single file name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/streams/directory.h"
#include "framework/streams/stream.h"

// The folders the program and the settings come from; set at start.
void MMSetProgramDirectory(const MMDirectory& directory);
void MMSetWindowsDirectory(const MMDirectory& directory);

// True when `name` is one component: not empty, no separator, no drive colon, not "." or "..".
bool MMIsSingleName(std::string_view name);

bool MMDirectoryExists(std::string_view path);
bool MMIsRootDirectory(std::string_view path);
bool MMFileExists(std::string_view directory, std::string_view name);
// out = directory + name and its length, when the directory exists, the name is one component (or empty) and
// the result fits in a path buffer; else out is empty and the result 0.
int MMJoinPath(std::string& out, std::string_view directory, std::string_view name);
bool MMDeleteFile(std::string_view directory, std::string_view name);
// Fails when the new name is already taken.
bool MMRenameFile(std::string_view directory, std::string_view old_name, std::string_view new_name);
// The size of the file in bytes, or -1 when it does not exist.
std::int32_t MMGetFileSize(std::string_view directory, std::string_view name);
// Fails, with `out` empty, also when the directory already exists.
bool MMMakeDirectory(std::string_view directory, std::string_view name, MMDirectory& out);
bool MMFindSubdirectory(std::string_view directory, std::string_view name, MMDirectory& out);
// Splits the last component (a trailing backslash ignored, at most 63 characters kept) off `path`, which
// keeps everything up to the backslash before it. False for a path without a root or a bare root.
bool MMSplitLastComponent(std::string& path, std::string& name);
// An existing directory gives itself and no name; else an existing parent and the last component.
bool MMResolvePath(std::string_view path, MMDirectory& directory, std::string& name);
// For an existing directory: a root gives name = the path and no directory; else the last component and its
// parent.
bool MMSplitPath(std::string_view path, std::string& name, MMDirectory& directory);
bool MMGetProgramDirectory(MMDirectory& out);
bool MMGetWindowsDirectory(MMDirectory& out);

// (entry name, true for a file and false for a subdirectory, open info) → false stops the walk.
using MMFileCallback = std::function<bool(const std::string& name, bool is_file, MMFileOpenInfo& info)>;
// Every entry but "." and ".."; false when the walk was stopped or the directory does not exist.
bool MMForEachFile(std::string_view directory, const MMFileCallback& callback);

// (root, volume name, whether the volume stands in for a disc of any name) → false stops the walk.
using MMVolumeCallback =
    std::function<bool(const MMDirectory& root, const std::string& volume_name, bool any_name)>;
// Fixed drives, CD-ROM drives and RAM disks first, then removable and remote drives; a drive is offered when
// its volume is there. False when the walk was stopped.
bool MMForEachVolume(const MMVolumeCallback& callback);
// The root of the first volume whose name equals `volume_name` ignoring case.
bool MMFindVolume(std::string_view volume_name, MMDirectory& out);
