/*
 * Loads pictures from assets or from files of a directory, and explains separately why one did not
 * load. The loaders return null on failure; the two trouble functions then go through reading and
 * parsing again to find the reason, so their answer describes the state at the time they are
 * called.
 */
#include "preschool/runtime/assets/dib_asset.h"

#include "platform/dialogs.h"
#include "platform/files/files.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/run_files.h"

namespace pebbrin {

std::shared_ptr<Dib> load_dib_asset(Engine& engine, cont_info& containers, std::string_view name,
                                    plat::Pool* pool) {
  const std::optional<std::vector<std::uint8_t>> bytes = containers.asset_bytes(name);
  if (!bytes) {
    // Comes before the message because it does not return when the asset's container or folder has
    // gone away.
    containers.end_if_lost(name);
    // One that is there but cannot be read is told by the caller, naming its file and why.
    if (!containers.asset_exists(name)) show_message(engine, "Asset not found");
    return nullptr;
  }
  std::string error;
  Dib dib = parse_dib(*bytes, pool, error);
  if (dib.empty()) {
    // Only a shortage of memory is told here; other parse errors return null silently and are left
    // to picture_asset_trouble().
    if (error == "out of memory") show_message(engine, "no memory loading " + std::string(name));
    return nullptr;
  }
  return std::make_shared<Dib>(std::move(dib));
}

// Opens the asset first only to learn where it lies, so that the later messages can name the loose
// file or the container.
std::optional<std::string> picture_asset_trouble(cont_info& containers, std::string_view name) {
  asset_file asset;
  if (!containers.asset_open(name, asset)) {
    // Asked before missing_from(), so that a file which is there but closed to this account is not
    // reported as missing.
    if (std::optional<std::string> unreadable = containers.unreadable_asset_file(name)) return unreadable;
    return containers.missing_from();
  }
  std::string where;
  if (asset.kind == kLooseFile) {
    where = containers.find_asset_file(name).value_or(std::string(name));
  } else {
    where = containers.slot(asset.slot).file_name;
  }
  // Closed only after the slot has been used for the file name; asset_bytes() below takes the
  // name, not this open asset.
  containers.asset_close(asset);
  where = plat::box_text_from_host(where);
  const std::optional<std::vector<std::uint8_t>> bytes = containers.asset_bytes(name);
  if (!bytes) return where + " cannot be read";
  std::string error;
  // No pool is passed, since the picture is only tested and dropped at once.
  if (!parse_dib(*bytes, nullptr, error).empty()) return std::nullopt;
  return where + " is damaged (" + error + ")";
}

std::optional<std::string> picture_file_trouble(const std::filesystem::path& directory,
                                                std::string_view name) {
  const std::filesystem::path file = run_file(directory, name);
  const std::string shown = plat::box_text_from_host(file.string());
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(file.string());
  // The general wording is used when file_trouble() has no reason to give.
  if (!bytes) return file_trouble(file.string()).value_or(shown + " cannot be read");
  std::string error;
  if (!parse_dib(*bytes, nullptr, error).empty()) return std::nullopt;
  return shown + " is damaged (" + error + ")";
}

// Shows no message, unlike load_dib_asset(): a missing file and a damaged one both give null, and
// picture_file_trouble() tells them apart.
std::shared_ptr<Dib> load_dib_file(const std::filesystem::path& directory, std::string_view name,
                                   plat::Pool* pool) {
  const std::optional<std::vector<std::uint8_t>> bytes = plat::read_file(run_file(directory, name).string());
  if (!bytes) return nullptr;
  std::string error;
  Dib dib = parse_dib(*bytes, pool, error);
  if (dib.empty()) return nullptr;
  return std::make_shared<Dib>(std::move(dib));
}

}  // namespace pebbrin
