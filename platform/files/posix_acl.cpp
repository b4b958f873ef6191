#include "platform/files/posix_acl.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kEntrySize = 8;

// The entry tags the kernel writes.
constexpr std::uint16_t kUserObj = 0x01;
constexpr std::uint16_t kUser = 0x02;
constexpr std::uint16_t kGroupObj = 0x04;
constexpr std::uint16_t kGroup = 0x08;
constexpr std::uint16_t kMask = 0x10;
constexpr std::uint16_t kOther = 0x20;

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The access list of what `fd` holds: its bytes, empty when it has none; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> access_list_of(int fd) {
  static constexpr const char* kName = "system.posix_acl_access";
  std::vector<std::uint8_t> bytes(512);
  for (int tries = 0; tries < 4; ++tries) {
    ssize_t size = ::fgetxattr(fd, kName, bytes.data(), bytes.size());
    // A descriptor opened only to name the file (O_PATH) is read through its name in /proc.
    if (size < 0 && errno == EBADF) {
      const std::string named = "/proc/self/fd/" + std::to_string(fd);
      size = ::getxattr(named.c_str(), kName, bytes.data(), bytes.size());
    }
    if (size >= 0) {
      bytes.resize(static_cast<std::size_t>(size));
      return bytes;
    }
    if (errno == ENODATA || errno == ENOTSUP) return std::vector<std::uint8_t>{};
    if (errno != ERANGE) return std::nullopt;
    bytes.resize(bytes.size() * 8);
  }
  return std::nullopt;
}

}  // namespace

std::optional<bool> acl_open_to_all_but_owner(std::span<const std::uint8_t> attribute, unsigned wanted) {
  if (attribute.size() < kHeaderSize || (attribute.size() - kHeaderSize) % kEntrySize != 0 ||
      le32(attribute, 0) != kAclVersion)
    return std::nullopt;
  bool has_owner = false;
  bool has_group = false;
  bool has_other = false;
  bool has_named = false;
  std::optional<unsigned> mask;
  bool all_allowed = true;  // every entry but the owner's and the mask, before the mask
  for (std::size_t at = kHeaderSize; at < attribute.size(); at += kEntrySize) {
    const std::uint16_t tag = le16(attribute, at);
    const unsigned permissions = le16(attribute, at + 2) & 7u;
    switch (tag) {
      case kUserObj:
        has_owner = true;
        continue;
      case kMask:
        if (mask) return std::nullopt;
        mask = permissions;
        continue;
      case kUser:
      case kGroup:
        has_named = true;
        break;
      case kGroupObj:
        has_group = true;
        break;
      case kOther:
        has_other = true;
        break;
      default:
        return std::nullopt;
    }
    if ((permissions & wanted) != wanted) all_allowed = false;
  }
  // A list without these entries, or with named entries but no mask, is none the kernel keeps.
  if (!has_owner || !has_group || !has_other || (has_named && !mask)) return std::nullopt;
  // The mask limits every entry but the owner's and the others'.
  return all_allowed && (!mask || (*mask & wanted) == wanted);
}

bool open_to_all_but_owner(int fd, const struct stat& status, unsigned wanted) {
  // The group bits are the mask where there is a list.
  const unsigned group = (status.st_mode >> 3) & 7u;
  const unsigned other = status.st_mode & 7u;
  if ((group & wanted) != wanted || (other & wanted) != wanted) return false;
  const auto list = access_list_of(fd);
  if (!list) return false;
  if (list->empty()) return true;
  return acl_open_to_all_but_owner(*list, wanted).value_or(false);
}

}  // namespace plat
