// Changes to a copy of the preschool demo disc for tests: its containers unpacked into loose files, one asset
// of a container rewritten, the carry table's put-downs renamed or some of its entries left out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pebbrin::testing {

// Takes every asset out of the containers of the data folder (or of the one group `only`) into the loose-file
// tree, and removes those containers: the disc then has those assets loose and not their containers.
void unpack_containers(const std::filesystem::path& data, const std::string& only = {});

// Rewrites the container `file` with its asset `name` changed by `change`.
void change_container_asset(const std::filesystem::path& file, const std::string& name,
                            const std::function<void(std::vector<std::uint8_t>&)>& change);

// The host's put-downs (the carry table `cary`'s PUT lines) made a stream the disc does not have.
void rename_put_down_stream(const std::filesystem::path& cary);

// The carry table `cary` without the lines of `keys` (as written, any case).
void leave_out_carry_entries(const std::filesystem::path& cary, const std::vector<std::string>& keys);

}  // namespace pebbrin::testing
