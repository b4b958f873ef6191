// The framework's diagnostic lines dropped for a fuzz target: a damaged file gives a dozen of them an input,
// which would bury the fuzzer's own report. Sanitizer reports and broken promises still reach stderr.
#pragma once

#include <string_view>

#include "framework/util/mm_diagnostics.h"

class QuietFramework {
 public:
  QuietFramework() {
    MMSetDiagnosticSink([](std::string_view) {});
  }
};
