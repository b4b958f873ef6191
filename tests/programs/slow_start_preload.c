/* A library loaded into a program ahead of its own (LD_PRELOAD) that makes the program's start before main
 * slow, as many libraries to load and a sanitizer's set-up make it on a busy computer: its initialiser
 * makes the file SLOW_START_MARKER names, so that a test knows the start has come this far, then waits
 * SLOW_START_MS milliseconds. Processes the program starts are not slowed. */
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

__attribute__((constructor)) static void slow_start(void) {
  const char* marker = getenv("SLOW_START_MARKER");
  const char* ms = getenv("SLOW_START_MS");
  if (marker == NULL || ms == NULL) return;
  const long wait_ms = strtol(ms, NULL, 10);
  const int fd = open(marker, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
  unsetenv("SLOW_START_MARKER");
  unsetenv("LD_PRELOAD");
  struct timespec wait = {wait_ms / 1000, (wait_ms % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0) {
  }
}
