/*
 * Looks up the module's factory function by name and wraps what it creates.
 */
#include "platform/sdl/audio/server_sound_output.h"

#include "platform/modules/loadable_module.h"

namespace plat::sdl {

std::unique_ptr<ServerSoundOutput> make_server_sound_output() {
  std::string error;
  auto create = reinterpret_cast<CreateServerSoundOutputFunction>(
      module_symbol(kSoundServerModule, kCreateServerSoundOutputSymbol, error));
  // The error text is dropped; callers see only null.
  if (create == nullptr) return nullptr;
  return std::unique_ptr<ServerSoundOutput>(create());
}

}  // namespace plat::sdl
