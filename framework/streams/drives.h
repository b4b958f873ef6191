// The drives the framework sees: each DOS root ("C:\", "D:\", "\\SRV\DATA\") stands for one host folder.
// Names below a root are looked up without regard to case and can never leave the folder. The program sets
// the table up at start: its data folder, every disc volume with its label, and the settings folder that
// stands in for the Windows directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/volumes.h"

enum class MMDriveType : std::uint8_t { Fixed, CdRom, RamDisk, Removable, Remote };

struct MMDriveMapping {
  std::string root;         // a DOS root, as MMPathRootLength accepts it
  std::string host_folder;  // the host folder it stands for
  MMDriveType type = MMDriveType::Fixed;
  std::string label;       // the volume label; empty when the volume has none
  bool any_label = false;  // a folder standing in for a disc of whatever label is asked for
};

// Adds a drive, replacing one with the same root. False when `root` is not exactly a root.
bool MMMountDrive(MMDriveMapping drive);
void MMUnmountDrive(std::string_view root);
void MMUnmountAllDrives();
// The mounted drives, ordered by root as the system lists its drive letters.
std::vector<MMDriveMapping> MMMountedDrives();

// Mounts each volume as a CD-ROM drive, lettered from `first_letter` to `last_letter` in the list's order;
// returns how many were mounted.
int MMMountVolumes(const plat::Volumes& volumes, char first_letter = 'D', char last_letter = 'Z');

// The usual table of a run: C:\ is the program's folder (and the program directory), the volumes follow from
// D:\ on, and W:\ is the settings folder (made when missing), which stands in for the Windows directory. A
// settings folder that cannot be made leaves no W:\ and no Windows directory. False only when the program's
// folder cannot be a drive.
bool MMMountStandardDrives(const std::string& program_folder, const plat::Volumes& volumes,
                           const std::string& settings_folder);

// A DOS path turned into a host path.
struct MMHostPath {
  std::string path;      // the host path
  std::string root;      // the DOS root of the drive it is on
  bool on_disc = false;  // the drive is a CD-ROM drive
};

// The host path of an existing file or folder named by a DOS path; nullopt when the path has no mounted root
// or does not exist. With `for_create`, the last component may be missing (its folder must exist).
std::optional<MMHostPath> MMResolveHostPath(std::string_view dos_path, bool for_create = false);
// What on the way keeps an existing file or folder named by a DOS path from being reached (a link another
// account made, a folder this account cannot enter, a loop of links; platform/files/way_walk.h): its host
// path and what it is; nullopt when there is none.
struct MMRefusedWay {
  std::string at;
  std::string why;  // "a folder this account cannot enter"
  bool closed_folder =
      false;  // `at` is a folder this account cannot enter (the disc's folder itself, perhaps)
};
std::optional<MMRefusedWay> MMRefusedLink(std::string_view dos_path);
// MMResolveHostPath, and what on the way kept the path from being reached, judged by the same look that
// resolved it (nullopt when there was none).
std::optional<MMHostPath> MMResolveHostPath(std::string_view dos_path, bool for_create,
                                            std::optional<MMRefusedWay>& refused);

// Stands in for a disc taken out of its drive, for tests of the retry box: the next `failures` reads of files
// on the drive fail with an input/output error, each after delivering `bytes_before_failure` bytes.
void MMInjectReadFaults(std::string_view root, int failures, std::uint32_t bytes_before_failure = 0);
// Takes one pending fault of the drive: the number of bytes that still arrive before the failure.
std::optional<std::uint32_t> MMTakeReadFault(std::string_view root);
