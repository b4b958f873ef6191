// The access list reader on any attribute bytes: a list it takes for one wanted permission answers the same
// for a permission that is a part of it only where that answer was yes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "platform/files/posix_acl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto both = plat::acl_open_to_all_but_owner(bytes, plat::kAclRead | plat::kAclSearch);
  const auto read = plat::acl_open_to_all_but_owner(bytes, plat::kAclRead);
  const auto search = plat::acl_open_to_all_but_owner(bytes, plat::kAclSearch);
  FUZZ_CHECK(both.has_value() == read.has_value() && read.has_value() == search.has_value());
  if (both && *both) FUZZ_CHECK(*read && *search);
  if (read && *read && *search) FUZZ_CHECK(*both);
  if (both) FUZZ_CHECK(size >= 4 && (size - 4) % 8 == 0);
  return 0;
}
