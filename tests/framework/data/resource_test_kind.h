// A resource file kind without columns of its own, for the tests of the common header.
#pragma once

#include "framework/resources/resource_file.h"

class TestSoundKindFile : public MMResourceFile {
 public:
  const char* TimestampKind() const override { return "SND"; }
  const char* KindName() const override { return "ZUDU Sounds"; }
  std::int16_t Version() const override { return 3; }
};
