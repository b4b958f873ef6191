// The real form of the one-copy marker, between processes of one user.
//
// The marker is a lock file in a folder only this user can reach (runtime_folder.h), held with flock for the
// life of the holder: the lock alone decides whether a copy runs, and it goes with the process however it
// ends. Beside it the holder listens on a socket file, which only carries the "come to the front" signal: a
// connection carrying one byte. A claimer that finds the lock held leaves whether or not it reaches that
// socket, and the holder takes what arrives there and drops what it has no use for.
//
// A lock name where something else stands that is not this user's alone (left by another account while the
// folder was open to others) is passed over, by every copy alike, and never trusted. A claim takes every
// other lock name in order and the holder keeps them all, so that a later start meets it whichever names are
// free.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/process/instance.h"
#include "platform/process/runtime_folder.h"

namespace plat {

// Claims `name` (kept apart by `scope` when that is not empty) in `folder`, which must be a folder of this
// user's alone; without one the claim fails, saying why there is none.
std::unique_ptr<SingleInstance> claim_socket_instance(std::string_view name, std::string_view scope,
                                                      const RuntimeFolder& folder);

// How many lock names one name has: a claim fails only when other accounts' files stand at them all.
inline constexpr int kLockNameTries = 8;

}  // namespace plat
