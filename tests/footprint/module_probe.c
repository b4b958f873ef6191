/* A stand-in for the programs' modules (movie decoder, synthesiser, printing system). Once loaded it writes
   the path it was loaded from, as one line, to the file FOOTPRINT_PROBE_LOG names; it offers none of the
   modules' entry points, so the service it stands for fails as it does without its library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static void probe_address(void) {}

__attribute__((constructor)) static void note_loading(void) {
  const char* log = getenv("FOOTPRINT_PROBE_LOG");
  Dl_info self;
  if (log == NULL || dladdr((void*)&probe_address, &self) == 0 || self.dli_fname == NULL) return;
  FILE* out = fopen(log, "a");
  if (out == NULL) return;
  fprintf(out, "%s\n", self.dli_fname);
  fclose(out);
}
