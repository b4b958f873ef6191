/*
 * Hands the command line to pebbrin_main and returns its exit code.
 */
#include "preschool/runtime/program.h"

int main(int argc, char** argv) {
  return pebbrin::pebbrin_main(argc, argv);
}
