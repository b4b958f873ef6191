/*
 * Opens the platform's wave output for a program and records it in `wave_out_open`, so that a
 * repeated open succeeds at once and a close without an open does nothing. A failed open shows a
 * warning box, adds a second one with the reason when option S is on, and asks the window to quit.
 * That reason takes two steps: the platform's result becomes a number, and the number becomes a
 * sentence.
 */
#include "preschool/runtime/wave_out_device.h"

#include <cstdio>
#include <string>

#include "preschool/core/messages.h"
#include "preschool/runtime/program.h"

namespace pebbrin {

namespace {

// The system's numbers for why a device did not open, and what they mean.
int failure_number(plat::WaveResult result) {
  switch (result) {
    case plat::WaveResult::NoDevice:
      return 2;
    case plat::WaveResult::Busy:
      return 4;
    case plat::WaveResult::BadFormat:
      return 32;
    // Results without a case of their own become 1, for which failure_reason has no sentence, so
    // the box then reads "error:1".
    default:
      return 1;
  }
}

std::string failure_reason(int number) {
  switch (number) {
    case 2:
      return "The specified device ID is out of range.";
    case 4:
      return "The specified resource is already allocated.";
    case 7:
      return "The system is unable to allocate or lock memory.";
    case 32:
      return "The system attempted to open with an unsupported wave format.";
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "error:%ld", static_cast<long>(number));
      return text;
    }
  }
}

}  // namespace

int open_wave_out(Program& program) {
  if (program.wave_out_open) return 0;
  plat::WaveOut& device = program.engine.platform.wave_out();
  const plat::WaveResult result = device.open(plat::WaveFormat{22050, 8, 1});
  if (result == plat::WaveResult::Ok) {
    program.wave_out_open = true;
    return 0;
  }
  show_box(program.engine, "Halvarine",
           "An Error has occured during the sound card initialization.\nPlease check the setup and try again",
           plat::BoxIcon::Warning);
  if (program.engine.options.on('S'))
    show_box(program.engine, "qzb", failure_reason(failure_number(result)), plat::BoxIcon::Warning);
  program.engine.window.quit_requested = true;
  return -1;
}

void close_wave_out(Program& program) {
  if (!program.wave_out_open) return;
  program.engine.platform.wave_out().close();
  program.wave_out_open = false;
}

}  // namespace pebbrin
