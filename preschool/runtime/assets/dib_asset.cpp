#include "preschool/runtime/assets/dib_asset.h"

#include "platform/files/files.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/assets/cont_info.h"
#include "preschool/runtime/run_files.h"

namespace pebbrin {

std::shared_ptr<Dib> load_dib_asset(Engine& engine, cont_info& containers, std::string_view name,
                                    plat::Pool* pool) {
  const std::optional<std::vector<std::uint8_t>> bytes = containers.asset_bytes(name);
  if (!bytes) {
    show_message(engine, "Asset not found");
    return nullptr;
  }
  std::string error;
  Dib dib = parse_dib(*bytes, pool, error);
  if (dib.empty()) {
    if (error == "out of memory") show_message(engine, "no memory loading " + std::string(name));
    return nullptr;
  }
  return std::make_shared<Dib>(std::move(dib));
}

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
