/*
 * Finds a name for this computer that can serve as a file name: a well-formed machine id if there
 * is one, else the host name with unsuitable characters replaced, else a fixed word.
 */
#include "platform/process/machine_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

constexpr std::size_t kIdDigits = 32;

// What the file at `path` begins with, at most `most` bytes.
std::string file_start(const char* path, std::size_t most) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return text;
  text.resize(most);
  std::size_t filled = 0;
  while (filled < most) {
    const ssize_t count = ::read(fd, text.data() + filled, most - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  ::close(fd);
  // Cut to what was read; a read error part way keeps the bytes before it.
  text.resize(filled);
  return text;
}

}  // namespace

std::optional<std::string> machine_id_from(std::string_view text) {
  // One newline goes: 33 bytes ending in one pass, while a second newline leaves 33 and is
  // refused.
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.size() != kIdDigits) return std::nullopt;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return std::string(text);
}

std::string machine_name() {
  // One byte more than an id and its newline, so that a longer file is refused.
  if (auto id = machine_id_from(file_start("/etc/machine-id", kIdDigits + 2))) return *id;
  char host[256] = {};
  // The last byte stays zero even if a long name is cut without a terminator.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::string name;
  for (const char* c = host; *c != '\0'; ++c) {
    const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                       *c == '-' || *c == '_' || (*c == '.' && !name.empty());
    name += plain ? *c : '_';
  }
  return name.empty() ? std::string("localhost") : name;
}

}  // namespace plat
