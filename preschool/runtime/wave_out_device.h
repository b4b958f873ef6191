// Opening and closing the one sound device the title plays through (22050 Hz, 8-bit, mono).
#pragma once

namespace pebbrin {

class Program;

// 0 when the device is open (or already was); -1 after telling the person that the sound card failed, with
// the quit requested.
int open_wave_out(Program& program);
void close_wave_out(Program& program);

}  // namespace pebbrin
