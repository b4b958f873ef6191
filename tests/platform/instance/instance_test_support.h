// The forms of the one-copy marker, so that one test can run against each, and a scope of a test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/process/instance.h"
#include "tests/platform/files/file_test_support.h"

namespace plat::testing {

enum class InstanceForm {
  PrivateFolder,  // what a program gets: the lock and socket in this user's private runtime folder
  InProcess,
};

inline std::unique_ptr<SingleInstance> claim_in(InstanceForm form, std::string_view name,
                                                const std::string& scope) {
  switch (form) {
    case InstanceForm::PrivateFolder:
      return SingleInstance::claim(name, {false, scope});
    case InstanceForm::InProcess:
      break;
  }
  return SingleInstance::claim(name, {true, scope});
}

inline std::string form_name(const ::testing::TestParamInfo<InstanceForm>& info) {
  switch (info.param) {
    case InstanceForm::PrivateFolder:
      return "LockAndSocket";
    case InstanceForm::InProcess:
      break;
  }
  return "InProcess";
}

// A name as the marker makes it part of a file name: letters, digits, '-', '_' and (not first) '.' kept,
// anything else '_'.
inline std::string file_stem_of(std::string_view name) {
  std::string stem;
  for (const char c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || (c == '.' && !stem.empty());
    stem += safe ? c : '_';
  }
  return stem;
}

// A scope no other test (nor a running title) uses: the unique name of a fresh temporary folder.
class UniqueScope {
 public:
  const std::string& name() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
};

}  // namespace plat::testing
