// The sound devices' output: the sound server through our own client (server_sound_output.h) where the
// drivers asked for allow it and a server is there, else an SDL audio queue on SDL's other drivers
// (audio_drivers.h). A server that failed to answer is never gone round: the device plays silently until it
// answers. Chosen again at every open, so that a server that starts or stops while a title runs is followed.
#pragma once

#include <memory>

#include "platform/sdl/audio/sdl_queue_output.h"
#include "platform/sdl/audio/server_sound_output.h"

namespace plat::sdl {

class ServerOrSdlOutput : public SoundOutput {
 public:
  ServerOrSdlOutput() = default;
  ~ServerOrSdlOutput() override { close(); }
  ServerOrSdlOutput(const ServerOrSdlOutput&) = delete;
  ServerOrSdlOutput& operator=(const ServerOrSdlOutput&) = delete;

  bool open(const WaveFormat& format, std::string& why) override;
  bool lost() override;
  std::string start_failure() override;
  bool suspended() override;
  bool output_there() override;
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override;
  void close() override;

 private:
  // The server's output when the server may be used, else null (its module loaded on first need).
  ServerSoundOutput* server();

  std::unique_ptr<ServerSoundOutput> server_;
  bool server_tried_ = false;
  SdlQueueOutput sdl_;
  SoundOutput* open_ = nullptr;
};

}  // namespace plat::sdl
