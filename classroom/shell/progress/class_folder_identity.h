// Which class folder stands at a save folder's path. Two classes' sticks of one label mount at the same path,
// and a network folder may be another class's after it is mounted again: the path does not tell them apart.
// Each class folder holds its own name of 16 random hexadecimal digits in ".class-id", made by the first run
// that uses the folder and copied with it; work kept for a class folder goes into the folder holding the same
// name only.
#pragma once

#include <sys/types.h>

#include <cstdint>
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

// What stands at a class folder's path, judged against the name `known` this computer knows the class folder
// at that path by (empty when it knows none): the folder is the class folder by its name alone. Judged on
// `folder` as it is given (a folder held open for the step, /proc/self/fd/N, is judged as it was held).
struct ClassFolderJudgement {
  enum class Standing : std::uint8_t {
    kKnown,       // the folder holds the known name, or no name is known and it holds one (`id`)
    kOtherClass,  // it holds another name (`id`): another class's folder, a copy of a stick say
    kAway,        // nothing there, or a folder that is not it (`thing`): its work is kept for it
    kUnnamed,     // it holds no name yet and may be given one: no name is known for the path, or the folder
                  // is this account's own and holds a class's work
  };
  Standing standing = Standing::kAway;
  std::string id;
  // What stood there when it was judged away, when something did: its type and owner.
  std::optional<plat::NameHolder> thing;
};
ClassFolderJudgement JudgeClassFolder(const std::string& folder, const std::string& known);
