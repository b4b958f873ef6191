// Who may read a file or search a folder by its access list (the system.posix_acl_access attribute), as the
// kernel judges it: a named account or group gets what its entry and the mask both allow.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <span>

namespace plat {

// The permission bits of an access list entry.
inline constexpr unsigned kAclRead = 4;
inline constexpr unsigned kAclSearch = 1;

// Whether every account but the owner has all of `wanted` (kAclRead, kAclSearch) by the access list
// `attribute` (the attribute's bytes as the kernel stores them: a version word of 2, then entries of a tag,
// permission bits and an id, little-endian); nullopt for bytes that are no such list.
std::optional<bool> acl_open_to_all_but_owner(std::span<const std::uint8_t> attribute, unsigned wanted);

// Whether every account but the owner of what `fd` holds (any descriptor, O_PATH too; `status` its fstat) has
// all of `wanted`, by its mode bits and its access list where it has one. False when the list cannot be read.
bool open_to_all_but_owner(int fd, const struct stat& status, unsigned wanted);

}  // namespace plat
