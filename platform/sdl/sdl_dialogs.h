// Message boxes through SDL; the text prompt and the status box are drawn by the platform itself on the
// display's dialog layer (SDL has neither). Without a screen to show them on, prompts answer as cancelled.
#pragma once

#include "platform/dialogs.h"
#include "platform/sdl/sdl_display.h"

namespace plat::sdl {

class SdlDialogs : public Dialogs {
 public:
  explicit SdlDialogs(SdlDisplay& display) : display_(display) {}
  Answer message_box(const MessageBoxRequest& request) override;
  std::optional<std::string> text_input(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  // A list drawn on the dialog layer: Up and Down choose, Return accepts, Escape refuses.
  std::optional<int> choose(const std::string& caption, const std::string& prompt,
                            const std::vector<std::string>& items, int initial) override;
  bool show_status(const std::string& caption, const std::string& text) override;
  void close_status() override;

 private:
  SdlDisplay& display_;
};

}  // namespace plat::sdl
