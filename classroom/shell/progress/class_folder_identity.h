// Which class folder stands at a save folder's path. Two classes' sticks of one label mount at the same path,
// and a network folder may be another class's after it is mounted again: the path does not tell them apart.
// Each class folder holds its own name of 16 random hexadecimal digits in ".class-id", made by the first run
// that uses the folder and copied with it; work kept for a class folder goes into the folder holding the same
// name only.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/files/write_place.h"

inline constexpr const char* kClassFolderIdFile = ".class-id";

// The name an identity file's bytes hold: 16 hexadecimal digits in lower case, an optional line end after
// them; empty for anything else.
std::string ParseClassFolderId(std::span<const std::uint8_t> bytes);

// The name the class folder at the host path `folder` holds; empty when it holds none that can be read.
std::string ReadClassFolderId(const std::string& folder);

// The folder's name, given to it first when it has none yet (written whole; as shared as the folder). Empty
// when it has none and none can be written (a read-only folder): its work is then known by its path alone.
std::string EnsureClassFolderId(const std::string& folder);

// Whether the host folder `folder` holds anything of a class: a class folder's name, a class list or a
// child's progress file. A stick's mount point left empty, or a folder not there, holds nothing of one.
bool HoldsClassWork(const std::string& folder);

// What stands at the name of the identity file of the folder `folder` when the folder's name cannot be read
// for it: another account's pipe, folder or link, or a file that is not this run's to use. Such a thing names
// no other class: the folder stays the one it was. nullopt when the name can be read, or nothing or a file of
// the run's own stands there.
std::optional<plat::NameHolder> ClassFolderIdInWay(const std::string& folder);
