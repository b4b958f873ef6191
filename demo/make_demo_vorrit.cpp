// make_demo_vorrit OUTDIR: writes the adventure title's demo disc (OUTDIR/disc), its settings (OUTDIR/config)
// and an installation folder (OUTDIR/install).
#include <cstdio>

#include "demo/vorrit_demo_disc.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_vorrit OUTDIR\n");
    return 2;
  }
  demo::vorrit::DemoPaths paths;
  std::string error;
  if (!demo::vorrit::build_demo(argv[1], paths, error)) {
    std::fprintf(stderr, "make_demo_vorrit: %s\n", error.c_str());
    return 1;
  }
  std::printf("Demo disc in %s\n", paths.disc.string().c_str());
  return 0;
}
