// Message boxes through SDL. SDL has no text entry box, so text_input always answers as if cancelled.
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

 private:
  SdlDisplay& display_;
};

}  // namespace plat::sdl
