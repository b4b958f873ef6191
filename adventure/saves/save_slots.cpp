#include "adventure/saves/save_slots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>

#include "adventure/install_folder.h"
#include "adventure/progress_record.h"
#include "adventure/saves/progress_fields.h"
#include "adventure/saves/save_file.h"
#include "adventure/texts.h"
#include "platform/files/path_resolver.h"
#include "platform/files/way_walk.h"
#include "platform/files/write_place.h"

namespace vorrit {

namespace {

std::string_view WithoutBlanksAround(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name at the start of a file's bytes, when its end lies within them.
std::optional<std::string> NameField(std::span<const std::uint8_t> bytes) {
  const auto field = bytes.first(std::min<std::size_t>(bytes.size(), kNameBytes));
  const auto end = std::ranges::find(field, 0);
  if (end == field.end()) return std::nullopt;
  return std::string(field.begin(), end);
}

// Why a file of `length` bytes is not a whole save; `whole` is the length its size table promises, when the
// file holds the table.
std::string NotWholeProblem(std::uint64_t length, std::optional<std::uint64_t> whole) {
  if (!whole) return "the file is cut short (" + std::to_string(length) + " bytes)";
  if (length < *whole)
    return "the file is cut short (" + std::to_string(length) + " of its " + std::to_string(*whole) +
           " bytes)";
  return "the file has " + std::to_string(length - *whole) + " bytes after its last page";
}

}  // namespace

bool SameChildName(std::string_view a, std::string_view b) {
  a = WithoutBlanksAround(a);
  b = WithoutBlanksAround(b);
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

SaveFileLoad ReadSaveFile(const std::string& path) {
  // No page packs into more than the worst case: a longer file is not read into memory at all.
  constexpr std::uint64_t kLongestSave = kSaveHeaderBytes + kScrapbookPages * kMaxPackedPage;
  SaveFileLoad load;
  if (const std::optional<std::uint64_t> length = plat::file_size(path); length && *length > kLongestSave) {
    load.problem = "the file is longer than any saved game";
    return load;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(path);
  if (!bytes) {
    load.problem = "the file cannot be read";
    return load;
  }
  return DecodeSaveFile(*bytes);
}

std::string SaveSlotPath(const std::string& install_dir, int slot) {
  const std::string name = std::to_string(slot) + ".sav";
  // A save copied from another system may be named "7.SAV": the slot is that file, found whatever its
  // capitals, so that it is loaded, and a save into the slot replaces it rather than lands beside it.
  std::vector<std::string> spellings;
  if (const auto entries = plat::list_directory(install_dir)) {
    for (const plat::DirectoryEntry& entry : *entries)
      if (plat::names_equal_ignoring_case(entry.name, name)) spellings.push_back(entry.name);
  } else {
    // A folder that may be searched but not listed: the name as a disc writes its names, in one case.
    spellings = {name, std::to_string(slot) + ".SAV"};
  }
  // Of several spellings, one that holds a file this account reads is the slot's: a folder or another
  // account's stray at "7.sav" hides no save of hers at "7.SAV". The exact name comes first among equals.
  std::stable_partition(spellings.begin(), spellings.end(),
                        [&](const std::string& spelled) { return spelled == name; });
  const auto holds_file = [&](const std::string& spelled) {
    plat::File file;
    return file.open(plat::join_path(install_dir, spelled), plat::OpenMode::Read) == plat::FileError::None;
  };
  if (const auto file = std::ranges::find_if(spellings, holds_file); file != spellings.end())
    return plat::join_path(install_dir, *file);
  return plat::join_path(install_dir, spellings.empty() ? name : spellings.front());
}

bool SaveSlotFree(const std::string& install_dir, int slot) {
  const std::string path = SaveSlotPath(install_dir, slot);
  // Looked at in the folder walked to, the name itself not followed: a folder, a pipe or another account's
  // link (dangling, refused, or leading to that account's own saves, as a parent's copy made of links holds)
  // stands there, is nobody's place to save in, and stays as it is.
  const plat::WritePlace place = plat::find_write_place(path, false);
  if (place.folder < 0) return true;  // the way itself is in trouble: the save into it tells what
  const std::optional<struct stat> named = place.named();
  if (!named) return true;
  // A link of this account's or root's leading nowhere yet is the user's own place for the save, where the
  // folder it leads into is there (a stick's folder that is not there takes no game).
  if (!S_ISLNK(named->st_mode) || !plat::link_owner_trusted(named->st_uid)) return false;
  plat::File file;
  return file.open(path, plat::OpenMode::Read) == plat::FileError::NotFound &&
         plat::find_write_place(path).error == plat::FileError::None;
}

std::string WhatStandsInSlot(const std::string& path) {
  const plat::WritePlace place = plat::find_write_place(path, false);
  const std::optional<struct stat> named = place.named();
  if (place.folder < 0 || !named) return {};
  if (S_ISDIR(named->st_mode)) return "a folder";
  if (!S_ISLNK(named->st_mode)) return S_ISREG(named->st_mode) ? std::string() : "no file";
  if (!plat::link_owner_trusted(named->st_uid)) return "a link that " + OwnerOf(path) + " made";
  // Only for naming: the folder the user's link leads into, as its maker wrote it.
  std::error_code error;
  std::filesystem::path led = std::filesystem::read_symlink(path, error);
  if (error) return {};
  if (led.is_relative()) led = std::filesystem::path(place.folder_path) / led;
  const std::string folder = led.lexically_normal().parent_path().string();
  if (plat::is_directory(folder)) return {};
  return "a link into " + ShownPath(folder) + ", a folder that is not there";
}

int FirstFreeSaveSlot(const std::string& install_dir) {
  // A save this account may not read is still somebody's game: only a slot that nothing stands in is free.
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    if (SaveSlotFree(install_dir, slot)) return slot;
  }
  return -1;
}

bool SaveSlotWritable(const std::string& install_dir, int slot) {
  // Walked to as the save walks: another account's link on the way or at the name is never written through.
  const plat::WritePlace place = plat::find_write_place(SaveSlotPath(install_dir, slot));
  const std::optional<struct stat> named = place.named();
  if (place.error != plat::FileError::None || !named || !S_ISREG(named->st_mode)) return false;
  if (plat::unusable_name_holder(place)) return false;
  struct stat folder {};
  if (::fstat(place.folder, &folder) != 0 || ::faccessat(place.folder, ".", W_OK | X_OK, AT_EACCESS) != 0)
    return false;
  const uid_t self = ::geteuid();
  return !(folder.st_mode & S_ISVTX) || self == 0 || named->st_uid == self || folder.st_uid == self;
}

std::optional<SlotOffer> SlotToOffer(const std::string& install_dir, std::string_view player,
                                     const std::vector<plat::FileStamp>& passed_over) {
  struct Candidate {
    bool own = false;
    std::int64_t modified_s = 0;
    std::int64_t modified_ns = 0;
    SlotOffer offer;
  };
  std::optional<Candidate> best;
  const auto ranks_before = [](const Candidate& a, const Candidate& b) {
    return std::tuple(!a.own, a.modified_s, a.modified_ns, a.offer.slot) <
           std::tuple(!b.own, b.modified_s, b.modified_ns, b.offer.slot);
  };
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    if (!SaveSlotWritable(install_dir, slot)) continue;
    const std::string path = SaveSlotPath(install_dir, slot);
    // Stamped before it is read: a file changed in between is not the one offered, and is not replaced.
    const std::optional<plat::FileStamp> stamp = plat::file_stamp(path);
    if (!stamp || std::ranges::find(passed_over, *stamp) != passed_over.end()) continue;
    const SaveFileLoad load = ReadSaveFile(path);
    if (!load.ok) continue;
    const std::string name = PlayerName(load.record);
    struct stat status {};
    const bool saved_here = ::stat(path.c_str(), &status) == 0 && status.st_uid == ::geteuid();
    const Candidate candidate{SameChildName(name, player) || saved_here, stamp->modified_s,
                              stamp->modified_ns, SlotOffer{slot, name, *stamp}};
    if (!best || ranks_before(candidate, *best)) best = candidate;
  }
  if (!best) return std::nullopt;
  return best->offer;
}

SlotsWithoutSave LookAtSlotsWithoutSave(const std::string& install_dir,
                                        const std::vector<plat::FileStamp>& passed_over) {
  SlotsWithoutSave held;
  std::optional<std::string> target;
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    const std::string path = SaveSlotPath(install_dir, slot);
    // Opened first: a file that cannot be read is told as such, and one far longer than any save is not read.
    const bool opens = plat::File().open(path, plat::OpenMode::Read) == plat::FileError::None;
    if (!opens) {
      ++held.unreadable;
    } else if (!ReadSaveFile(path).ok) {
      ++held.not_saves;
    } else if (!SaveSlotWritable(install_dir, slot)) {
      ++held.not_replaceable;
    } else {
      const std::optional<plat::FileStamp> stamp = plat::file_stamp(path);
      if (stamp && std::ranges::find(passed_over, *stamp) != passed_over.end()) ++held.passed_over;
    }
    // Only for naming: where this slot's link leads, as its maker wrote it.
    std::error_code error;
    const std::filesystem::path led =
        std::filesystem::is_symlink(path, error) ? std::filesystem::weakly_canonical(path, error) : "";
    if (error || led.empty() || (target && *target != led.string())) {
      target = "";
      continue;
    }
    if (!target) target = led.string();
  }
  if (target) held.linked_to = *target;
  return held;
}

SaveSlotScan ScanSaveSlots(const std::string& install_dir, std::string_view name, bool delete_finished) {
  SaveSlotScan scan;
  int behind_link = -1;
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    const std::string path = SaveSlotPath(install_dir, slot);
    plat::File file;
    if (file.open(path, plat::OpenMode::Read) != plat::FileError::None) continue;
    std::array<std::uint8_t, kSaveHeaderBytes> header{};
    const std::size_t header_read = file.read(header).bytes;
    const std::optional<std::uint64_t> length = file.size();
    file.close();
    if (!length) continue;
    const std::optional<std::uint64_t> whole =
        header_read == header.size() ? WholeSaveLength(header) : std::nullopt;
    // Only a whole save speaks for its slot: anything else in the slot's name (a damaged save, a stray
    // file) is neither deleted nor taken for the player's; the player only hears of it.
    if (!whole || *whole != *length) {
      const auto saved_name = NameField(std::span(header).first(std::min(header_read, header.size())));
      if (saved_name && SameChildName(*saved_name, name))
        scan.unreadable.push_back({slot, NotWholeProblem(*length, whole)});
      continue;
    }
    ProgressRecord record;
    std::copy_n(header.begin(), ProgressRecord::kBytes, record.bytes().begin());
    if (ProgressWord(record, kFinishedOffset) != 0) {
      if (delete_finished) plat::remove_file(path);
      continue;
    }
    if (SameChildName(PlayerName(record), name)) {
      // A save whose record or pages do not hold together is told and kept, as one cut short is.
      if (SaveFileLoad load = ReadSaveFile(path); !load.ok) {
        scan.unreadable.push_back({slot, std::move(load.problem)});
        continue;
      }
      // Read through another account's link (a parent's copy made of links), her game cannot go back
      // there: a save of hers that can is the later one, and hers.
      if (plat::link_in_write_way(path)) {
        if (behind_link < 0) behind_link = slot;
        continue;
      }
      scan.slot = slot;
      return scan;
    }
  }
  scan.slot = behind_link;
  return scan;
}

int FindSaveSlot(const std::string& install_dir, std::string_view name) {
  return ScanSaveSlots(install_dir, name).slot;
}

plat::FileError ClaimSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes) {
  if (slot < 0 || slot >= kSaveSlots) return plat::FileError::InvalidName;
  const std::string path = SaveSlotPath(install_dir, slot);
  const plat::FileError error = plat::write_new_file_whole(path, bytes);
  // Whatever stands there now came meanwhile: the slot is taken, by whom it may be.
  if (error != plat::FileError::None && !SaveSlotFree(install_dir, slot)) return plat::FileError::Exists;
  return error;
}

plat::FileError WriteSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes) {
  if (slot < 0 || slot >= kSaveSlots) return plat::FileError::InvalidName;
  return plat::write_file_atomic(SaveSlotPath(install_dir, slot), bytes);
}

plat::FileError ReplaceSaveSlot(const std::string& install_dir, int slot, std::span<const std::uint8_t> bytes,
                                const plat::FileStamp& was) {
  if (slot < 0 || slot >= kSaveSlots) return plat::FileError::InvalidName;
  return plat::replace_file_whole(SaveSlotPath(install_dir, slot), bytes, was);
}

}  // namespace vorrit
