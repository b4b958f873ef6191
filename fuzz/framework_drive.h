// A drive of its own for the framework's file targets: C:\ stands for a temporary folder, and each input is
// written there as one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "datakit/temp_dir.h"
#include "framework/streams/drives.h"
#include "fuzz/fuzz_check.h"

class FuzzDrive {
 public:
  FuzzDrive() { FUZZ_CHECK(MMMountDrive({"C:\\", folder_.path().string(), MMDriveType::Fixed, "FUZZ"})); }
  // Writes the input as C:\<name>.
  void put(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    folder_.write(name, std::span(data, size));
  }

 private:
  datakit::TempDir folder_;
};
