#include "framework/util/mm_diagnostics.h"

#include <atomic>
#include <cstdio>

namespace {

// Swapped whole, so that a line goes to one sink or the other whichever thread writes it.
std::atomic<MMDiagnosticSink> sink{nullptr};

}  // namespace

void MMDiagnostic(std::string_view line) {
  if (const MMDiagnosticSink to = sink.load()) {
    to(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

MMDiagnosticSink MMSetDiagnosticSink(MMDiagnosticSink to) {
  return sink.exchange(to);
}
