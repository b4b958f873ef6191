/*
 * Repeats failed disc reads for as long as the person answers the box with OK. The texts and the
 * dialog service are shared by all streams: each stream copies the texts when it is constructed,
 * so later changes miss it, while the service is looked up at each question.
 */
#include "framework/streams/cd_file_stream.h"

#include "framework/streams/directory.h"
#include "platform/dialogs.h"

namespace {

struct BoxDefaults {
  std::string message;
  std::string caption;
  plat::Dialogs* dialogs = nullptr;
};

BoxDefaults& defaults() {
  static BoxDefaults values;
  return values;
}

std::string fit_text(const std::string& text) {
  return text.substr(0, kMMMaxPathLength);
}

}  // namespace

void MMCDFileStream::SetDefaultTexts() {
  defaults().message = "Reinsert the CD";
  defaults().caption = "Missing CD";
}

void MMCDFileStream::SetDialogs(plat::Dialogs* dialogs) {
  defaults().dialogs = dialogs;
}

MMCDFileStream::MMCDFileStream()
    : message_(fit_text(defaults().message)), caption_(fit_text(defaults().caption)) {}

MMCDFileStream::MMCDFileStream(std::string_view directory, std::string_view name) : MMCDFileStream() {
  Open(directory, name, kMMOpenRead, MMFileOpenInfo{});
}

bool MMCDFileStream::Read(void* buffer, std::uint32_t count) {
  if (Error() != 0) return false;
  // Taken before the first attempt, so that each retry starts at the same place and fills the
  // buffer from its beginning.
  const std::int32_t start = Tell();
  for (;;) {
    if (MMFileStream::Read(buffer, count)) return true;
    // The box comes last in this test, so it is shown only when a retry is possible.
    if (!OnDisc() || !HasDeviceError() || start < 0 || !AskToReinsert()) return false;
    // The failed read may have moved the position past bytes that did arrive: repeat the whole request.
    ClearError();
    if (!Seek(start, kMMSeekStart)) return false;
  }
}

bool MMCDFileStream::AskToReinsert() {
  plat::Dialogs* dialogs = defaults().dialogs;
  if (dialogs == nullptr) return false;
  plat::MessageBoxRequest request;
  request.caption = caption_;
  request.text = message_;
  request.buttons = plat::Buttons::OkCancel;
  request.icon = plat::BoxIcon::Error;
  request.system_modal = true;
  return dialogs->message_box(request) == plat::Answer::Ok;
}
