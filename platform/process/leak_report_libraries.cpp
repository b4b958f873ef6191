/*
 * Collects the names of the libraries loaded at the time of the call, then opens each again in a
 * way that pins it in memory.
 */
#include "platform/process/leak_report_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TITLES_LEAK_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TITLES_LEAK_CHECKER 1
#endif

namespace plat {

void keep_libraries_for_leak_report() {
#ifdef TITLES_LEAK_CHECKER
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        // The main program is reported with an empty name and needs no pinning.
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        // Any other value would end the walk early.
        return 0;
      },
      &names);
  // RTLD_NOLOAD only marks a library already loaded; the reference taken is never given back.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace plat
