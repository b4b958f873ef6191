// The disc roots the titles may read from, each with its volume label: mounted CD and DVD file systems (ISO
// 9660, UDF), and folders given on the command line with --disc, which stand in for a disc of any label.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct Volume {
  std::string root;        // host folder of the volume's top
  std::string label;       // volume label; empty when unknown or for a --disc folder
  bool any_label = false;  // a --disc folder: matches whatever label is asked for
  friend bool operator==(const Volume&, const Volume&) = default;
};

// One line of a mount table in the /proc/self/mountinfo format, with the escapes (\040 and the like) decoded.
struct MountEntry {
  std::string mount_point;
  std::string fs_type;
  std::string source;  // the device, e.g. /dev/sr0
};

// The lines of a mountinfo text that parse; malformed lines are skipped.
std::vector<MountEntry> parse_mount_table(std::string_view mountinfo);

// The volume label stored in an ISO 9660 primary volume descriptor of the device or image at `device`, with
// trailing blanks removed; nullopt when it cannot be read or holds no such descriptor.
std::optional<std::string> read_iso_label(const std::string& device);

// Where the volume list comes from; the defaults are the running system's.
struct VolumeSources {
  std::optional<std::string> mount_table;            // mountinfo text; nullopt: read /proc/self/mountinfo
  std::string labels_folder = "/dev/disk/by-label";  // links named by label, pointing at the devices
  std::vector<std::string> disc_folders;             // --disc folders, in the order given
};

class Volumes {
 public:
  explicit Volumes(std::vector<Volume> volumes) : volumes_(std::move(volumes)) {}

  // The --disc folders that exist (first, in order), then every mounted ISO 9660 or UDF file system.
  static Volumes scan(const VolumeSources& sources);

  const std::vector<Volume>& list() const { return volumes_; }

  // The first volume whose label equals `label` without regard to ASCII case, or a --disc folder.
  std::optional<Volume> find_volume(std::string_view label) const;

 private:
  std::vector<Volume> volumes_;
};

}  // namespace plat
