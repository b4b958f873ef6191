#include "platform/sdl/audio/server_or_sdl_output.h"

#include "platform/sdl/audio/audio_drivers.h"
#include "platform/sdl/audio/sdl_audio.h"

namespace plat::sdl {

ServerSoundOutput* ServerOrSdlOutput::server() {
  if (!sound_server_allowed(audio_drivers_asked(), sdl_audio_drivers())) return nullptr;
  if (!server_tried_) {
    server_tried_ = true;
    server_ = make_server_sound_output();
  }
  return server_.get();
}

bool ServerOrSdlOutput::open(const WaveFormat& format, std::string& why) {
  close();
  SoundOutput* output = &sdl_;
  if (ServerSoundOutput* server_output = server(); server_output != nullptr) {
    switch (server_output->server_state()) {
      case ServerState::Answering:
      case ServerState::Connecting:
        // A server that answers without an output is not gone round: SDL's other drivers would reach it too,
        // or take the sound card from it.
        output = server_output;
        break;
      case ServerState::NotAnswering:
        // Nor is one that failed to answer: ALSA's default device reaches it through its plugin, and waits.
        why = "the sound server does not answer";
        return false;
      case ServerState::Absent:
        break;
    }
  }
  if (!output->open(format, why)) return false;
  open_ = output;
  return true;
}

bool ServerOrSdlOutput::lost() {
  return open_ != nullptr && open_->lost();
}

std::string ServerOrSdlOutput::start_failure() {
  return open_ != nullptr ? open_->start_failure() : std::string();
}

bool ServerOrSdlOutput::suspended() {
  return open_ != nullptr && open_->suspended();
}

bool ServerOrSdlOutput::output_there() {
  if (ServerSoundOutput* server_output = server(); server_output != nullptr) {
    switch (server_output->server_state()) {
      case ServerState::Answering:
        return server_output->output_there();
      case ServerState::Connecting:
      case ServerState::NotAnswering:
        return false;
      case ServerState::Absent:
        break;
    }
  }
  return sdl_.output_there();
}

bool ServerOrSdlOutput::queue(std::span<const std::uint8_t> bytes) {
  return open_ != nullptr && open_->queue(bytes);
}

std::uint64_t ServerOrSdlOutput::waiting() {
  return open_ != nullptr ? open_->waiting() : 0;
}

void ServerOrSdlOutput::clear() {
  if (open_ != nullptr) open_->clear();
}

void ServerOrSdlOutput::close() {
  if (open_ != nullptr) open_->close();
  open_ = nullptr;
}

}  // namespace plat::sdl
