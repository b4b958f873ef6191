// make_demo_lumora OUTDIR: writes the classroom title's demo disc (OUTDIR/disc), a settings folder
// (OUTDIR/config) and a folder for saved work (OUTDIR/data).
#include <cstdio>
#include <string>

#include "demo/lumora/lumora_demo_disc.h"
#include "demo/output_folder_argument.h"

int main(int argc, char** argv) {
  int exit_code = 0;
  const auto folder = demo::output_folder_argument(
      argc, argv, "make_demo_lumora",
      "Writes the classroom title's demo disc, settings and save folders into OUTDIR.", exit_code);
  if (!folder) return exit_code;
  demo::lumora::DemoPaths paths;
  std::string error;
  if (!demo::lumora::build_demo(*folder, paths, error)) {
    std::fprintf(stderr, "make_demo_lumora: %s\n", error.c_str());
    return 1;
  }
  std::printf("Demo disc in %s\n", paths.disc.string().c_str());
  return 0;
}
