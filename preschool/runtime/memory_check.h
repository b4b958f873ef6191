// The start-up memory check against the figures of "memsize.dta", and the memory status texts of option M.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pebbrin {

class Program;

// Reads "memsize.dta" (keys MEMSIZE and DISPSIZE, two numbers each) and runs the memory test. A missing key
// is reported and the start goes on. False when the person chose to stop.
bool check_memory_parameters(Program& program);
// Compares the memory there is with what is needed (all in KB) and warns; false when the person cancelled.
bool memory_test(Program& program, std::int32_t needed_ram, std::int32_t needed_total, std::int32_t shown_ram,
                 std::int32_t shown_total);

// Queries the memory figures and keeps them for the reports; false when the system does not tell.
bool memory_status(Program& program);
// The two lines of the memory report from the kept figures.
std::array<std::string, 2> memory_status_lines(const Program& program);
// Refreshes the figures and, with option M, shows the report at (5, 35) and (5, 50).
void memory_status_text(Program& program);
// As memory_status_text, querying at most once every 500 ms.
void memory_status_text_throttled(Program& program);

}  // namespace pebbrin
