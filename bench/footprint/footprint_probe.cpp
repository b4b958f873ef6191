// A measuring aid for scripts/measure-footprint.py, loaded into a program with LD_PRELOAD. At the program's
// first frame (its first SDL_RenderPresent, which is then not carried out: the program ends there) or at its
// exit, whichever comes first, it appends one line to the file named by FOOTPRINT_OUT:
//   <frame|exit> <ms since FOOTPRINT_T0_NS> <peak resident KiB> <shared objects loaded>
// FOOTPRINT_T0_NS is the launch time on CLOCK_REALTIME in nanoseconds, set by whoever starts the program.
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool reported = false;

long peak_resident_kib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kib;
}

// Every object the dynamic linker has loaded, leaving out the program itself and the kernel's vDSO (both have
// an empty or pseudo name) and this probe.
int count_shared_objects() {
  int count = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        const char* name = info->dlpi_name;
        if (name == nullptr || name[0] == '\0' || std::strstr(name, "linux-vdso") != nullptr ||
            std::strstr(name, "footprint_probe") != nullptr)
          return 0;
        ++*static_cast<int*>(data);
        return 0;
      },
      &count);
  return count;
}

void report(const char* what) {
  if (reported) return;
  reported = true;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const char* start = std::getenv("FOOTPRINT_T0_NS");
  const double t0 = start != nullptr ? std::strtod(start, nullptr) : 0;
  const double ms = (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - t0) / 1e6;
  const char* out = std::getenv("FOOTPRINT_OUT");
  std::FILE* file = out != nullptr ? std::fopen(out, "a") : nullptr;
  if (file == nullptr) return;
  std::fprintf(file, "%s %.1f %ld %d\n", what, ms, peak_resident_kib(), count_shared_objects());
  std::fclose(file);
}

__attribute__((destructor)) void at_exit() {
  report("exit");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(void*) {
  report("frame");
  _exit(0);
}
