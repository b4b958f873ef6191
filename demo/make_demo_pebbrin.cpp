// make_demo_pebbrin OUTDIR: writes the preschool title's demo data.
#include <cstdio>
#include <string>

#include "demo/pebbrin_demo_disc.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_pebbrin OUTDIR\n");
    return 2;
  }
  std::string error;
  if (!demo::make_pebbrin_demo(argv[1], error)) {
    std::fprintf(stderr, "make_demo_pebbrin: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
