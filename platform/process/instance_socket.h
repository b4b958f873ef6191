// The real form of the one-copy marker, between processes of one user.
//
// In a private folder (see runtime_folder.h) the marker is a lock file held with flock for the life of the
// holder, and the holder listens on a socket file beside it: the lock goes with the process however it ends,
// and the next holder replaces a socket file a killed copy left. Without a private folder the marker is a
// socket in the abstract namespace, which any account can take; there the peer's credentials tell this user's
// copies from anyone else's, and a name held by another account is passed over for the next one.
//
// Either way a signal is a connection carrying one byte, and both ends only answer to this user: the holder
// ignores connections from other accounts, and a claimer never takes another account's listener for the
// running copy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process/instance.h"

namespace plat {

// Claims `name` (kept apart by `scope` when that is not empty) in `folder`, or in the abstract namespace
// when there is no folder.
std::unique_ptr<SingleInstance> claim_socket_instance(std::string_view name, std::string_view scope,
                                                      const std::optional<std::string>& folder);

// The abstract name number `index` (0 the first) of `name` in `scope`, without the leading NUL byte.
std::string abstract_instance_name(std::string_view name, std::string_view scope, int index);

// How many abstract names are tried before a claim gives up because other accounts hold them all.
inline constexpr int kAbstractNameTries = 8;

}  // namespace plat
