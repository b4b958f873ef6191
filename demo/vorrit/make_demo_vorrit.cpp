// make_demo_vorrit OUTDIR: writes the adventure title's demo disc (OUTDIR/disc), its settings (OUTDIR/config),
// an installation folder (OUTDIR/install) and walk-throughs of its games (OUTDIR/tours).
#include <cstdio>

#include "demo/output_folder_argument.h"
#include "demo/vorrit/vorrit_demo_disc.h"

int main(int argc, char** argv) {
  int exit_code = 0;
  const auto folder = demo::output_folder_argument(argc, argv, "make_demo_vorrit",
                                                   "Writes the adventure title's demo disc (OUTDIR/disc), "
                                                   "its settings (OUTDIR/config), an installation\n"
                                                   "folder (OUTDIR/install) and walk-throughs of its games for\n"
                                                   "--headless --script (OUTDIR/tours/<game>.script).",
                                                   exit_code);
  if (!folder) return exit_code;
  demo::vorrit::DemoPaths paths;
  std::string error;
  if (!demo::vorrit::build_demo(*folder, paths, error)) {
    std::fprintf(stderr, "make_demo_vorrit: %s\n", error.c_str());
    return 1;
  }
  std::printf("Demo disc in %s\n", paths.disc.string().c_str());
  return 0;
}
