#include "platform/sdl/audio/server_or_sdl_output.h"

#include "platform/sdl/audio/audio_drivers.h"
#include "platform/sdl/audio/sdl_audio.h"

namespace plat::sdl {

ServerSoundOutput* ServerOrSdlOutput::answering_server() {
  if (!sound_server_allowed(audio_drivers_asked(), sdl_audio_drivers())) return nullptr;
  if (!server_tried_) {
    server_tried_ = true;
    server_ = make_server_sound_output();
  }
  return server_ != nullptr && server_->server_answers() ? server_.get() : nullptr;
}

bool ServerOrSdlOutput::open(const WaveFormat& format, std::string& why) {
  close();
  // A server that answers without an output is not gone round: SDL's other drivers would reach it too, or
  // take the sound card from it.
  SoundOutput* output = answering_server();
  if (output == nullptr) output = &sdl_;
  if (!output->open(format, why)) return false;
  open_ = output;
  return true;
}

bool ServerOrSdlOutput::lost() {
  return open_ != nullptr && open_->lost();
}

bool ServerOrSdlOutput::suspended() {
  return open_ != nullptr && open_->suspended();
}

bool ServerOrSdlOutput::output_there() {
  if (ServerSoundOutput* server = answering_server(); server != nullptr) return server->output_there();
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
