// The sound devices' output: the sound server through our own client (server_sound_output.h) where one
// answers and the drivers asked for allow it, else an SDL audio queue on SDL's other drivers
// (audio_drivers.h). Chosen again at every open, so that a server that starts or stops while a title runs is
// followed.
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
  bool suspended() override;
  bool output_there() override;
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override;
  void close() override;

 private:
  // The server's output when the server may be used and answers, else null (its module loaded on first need).
  ServerSoundOutput* answering_server();

  std::unique_ptr<ServerSoundOutput> server_;
  bool server_tried_ = false;
  SdlQueueOutput sdl_;
  SoundOutput* open_ = nullptr;
};

}  // namespace plat::sdl
