// The forms of the one-copy marker, so that one test can run against each, and a scope of a test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process/instance.h"
#include "platform/process/instance_socket.h"
#include "tests/platform/file_test_support.h"

namespace plat::testing {

enum class InstanceForm {
  PrivateFolder,  // what a program gets: the lock and socket in this user's private runtime folder
  Abstract,       // what it gets when there is no private folder
  InProcess,
};

inline std::unique_ptr<SingleInstance> claim_in(InstanceForm form, std::string_view name,
                                                const std::string& scope) {
  switch (form) {
    case InstanceForm::PrivateFolder:
      return SingleInstance::claim(name, {false, scope});
    case InstanceForm::Abstract:
      return claim_socket_instance(name, scope, std::nullopt);
    case InstanceForm::InProcess:
      break;
  }
  return SingleInstance::claim(name, {true, scope});
}

inline std::string form_name(const ::testing::TestParamInfo<InstanceForm>& info) {
  switch (info.param) {
    case InstanceForm::PrivateFolder:
      return "LockAndSocket";
    case InstanceForm::Abstract:
      return "AbstractSocket";
    case InstanceForm::InProcess:
      break;
  }
  return "InProcess";
}

// A scope no other test (nor a running title) uses: the unique name of a fresh temporary folder.
class UniqueScope {
 public:
  const std::string& name() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
};

}  // namespace plat::testing
