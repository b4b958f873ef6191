// make_demo_lumora OUTDIR: writes the classroom title's demo disc (OUTDIR/disc), a settings folder
// (OUTDIR/config) and a folder for saved work (OUTDIR/data).
#include <cstdio>

#include "demo/lumora_demo_disc.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_lumora OUTDIR\n");
    return 2;
  }
  demo::lumora::DemoPaths paths;
  std::string error;
  if (!demo::lumora::build_demo(argv[1], paths, error)) {
    std::fprintf(stderr, "make_demo_lumora: %s\n", error.c_str());
    return 1;
  }
  std::printf("Demo disc in %s\n", paths.disc.string().c_str());
  return 0;
}
