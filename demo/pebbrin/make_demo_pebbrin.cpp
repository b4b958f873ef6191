// make_demo_pebbrin OUTDIR: writes the preschool title's demo data.
#include <cstdio>
#include <string>

#include "demo/output_folder_argument.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"

// Turns the checked argument into a folder for the demo builder; a failed build exits with 1.
int main(int argc, char** argv) {
  int exit_code = 0;
  const auto folder = demo::output_folder_argument(
      argc, argv, "make_demo_pebbrin", "Writes the preschool title's demo data into OUTDIR.", exit_code);
  // No folder also follows --help, so exit_code tells 0 from 2.
  if (!folder) return exit_code;
  std::string error;
  if (!demo::make_pebbrin_demo(*folder, error)) {
    std::fprintf(stderr, "make_demo_pebbrin: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
