// The one-copy marker between accounts: a process of the account `nobody` takes what it can of a title's
// name, and the title's copies of this account must neither be stopped by it nor answer to it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process/instance.h"
#include "platform/process/instance_socket.h"
#include "platform/process/runtime_folder.h"
#include "tests/platform/instance_test_support.h"
#include "tests/platform/process_test_support.h"

namespace plat {
namespace {

using testing::claim_in;
using testing::HoldingProcess;
using testing::InstanceForm;
using testing::UniqueScope;

// A socket address of an abstract name or of a socket file.
struct Address {
  sockaddr_un address{};
  socklen_t length = 0;
};

Address abstract_address(const std::string& name) {
  Address result;
  result.address.sun_family = AF_UNIX;
  std::memcpy(result.address.sun_path + 1, name.data(), name.size());
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return result;
}

Address file_address(const std::string& path) {
  Address result;
  result.address.sun_family = AF_UNIX;
  std::memcpy(result.address.sun_path, path.data(), path.size());
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return result;
}

// Listens at `address`; the socket stays open for the life of the process. False when it cannot.
bool listen_at(const Address& address) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0 &&
         ::listen(fd, 4) == 0;
}

// Connects to `address` and sends the one byte a signal is; false when nothing was reached.
bool send_signal(const Address& address) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const char request = 'A';
  const bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0 &&
                    ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
  ::close(fd);
  return sent;
}

// The first `count` abstract names of `name` in `scope` (the first is the one titles held before they were
// kept to their user), worked out here, as this account.
std::vector<Address> abstract_names(const std::string& name, const std::string& scope, int count) {
  std::vector<Address> names;
  for (int index = 0; index < count; ++index)
    names.push_back(abstract_address(abstract_instance_name(name, scope, index)));
  return names;
}

// The socket files of `scope` in this user's private runtime folder.
std::vector<Address> socket_files(const std::string& scope) {
  std::vector<Address> files;
  const auto folder = private_runtime_folder(runtime_folder_places());
  if (!folder) return files;
  const std::string key = std::filesystem::path(scope).filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
    if (entry.is_socket() && entry.path().filename().string().find(key) != std::string::npos)
      files.push_back(file_address(entry.path().string()));
  }
  return files;
}

class InstanceAccountsTest : public ::testing::TestWithParam<InstanceForm> {
 protected:
  void SetUp() override {
    if (!HoldingProcess::can_be_nobody())
      GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  }
  std::unique_ptr<SingleInstance> claim(std::string_view name) const {
    return claim_in(GetParam(), name, scope_.name());
  }
  UniqueScope scope_;
};

TEST_P(InstanceAccountsTest, AnotherAccountsListenerNeitherStopsATitleNorPassesForItsRunningCopy) {
  const auto names = abstract_names("TSLTGD", scope_.name(), 2);
  HoldingProcess squatter(true, [&] { return listen_at(names[0]) && listen_at(names[1]); });
  ASSERT_TRUE(squatter.ready()) << "nobody could not take the names";

  const auto first = claim("TSLTGD");
  ASSERT_EQ(first->state(), InstanceState::Holder) << first->message();
  const auto second = claim("TSLTGD");
  EXPECT_EQ(second->state(), InstanceState::Elsewhere) << second->message();
  ASSERT_TRUE(second->signal_holder());
  EXPECT_TRUE(first->take_signal());
}

TEST_P(InstanceAccountsTest, AnotherAccountCannotSignalTheHolder) {
  const auto holder = claim("QZB_MUTEX");
  ASSERT_EQ(holder->state(), InstanceState::Holder) << holder->message();
  std::vector<Address> targets = abstract_names("QZB_MUTEX", scope_.name(), kAbstractNameTries);
  for (const Address& file : socket_files(scope_.name())) targets.push_back(file);

  HoldingProcess intruder(true, [&] {
    bool reached = false;
    for (const Address& target : targets) reached = send_signal(target) || reached;
    return reached;
  });
  // An abstract name can be reached by anyone, so there the holder itself must turn the intruder away; a
  // private folder lets nobody in at all.
  EXPECT_EQ(intruder.ready(), GetParam() == InstanceForm::Abstract);
  EXPECT_FALSE(holder->take_signal());

  const auto second = claim("QZB_MUTEX");
  ASSERT_TRUE(second->signal_holder());
  EXPECT_TRUE(holder->take_signal()) << "a copy of this account is still heard";
}

INSTANTIATE_TEST_SUITE_P(Forms, InstanceAccountsTest,
                         ::testing::Values(InstanceForm::PrivateFolder, InstanceForm::Abstract),
                         testing::form_name);

TEST(InstanceAccounts, WhenOtherAccountsHoldEveryAbstractNameTheClaimFailsAndTheTitleGoesOn) {
  if (!HoldingProcess::can_be_nobody())
    GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  UniqueScope scope;
  const auto names = abstract_names("Vorrit", scope.name(), kAbstractNameTries);
  HoldingProcess squatter(true, [&] {
    for (const Address& name : names)
      if (!listen_at(name)) return false;
    return true;
  });
  ASSERT_TRUE(squatter.ready());
  const auto claim = claim_socket_instance("Vorrit", scope.name(), std::nullopt);
  EXPECT_EQ(claim->state(), InstanceState::Failed);
  EXPECT_NE(claim->message().find("other accounts"), std::string::npos) << claim->message();
}

}  // namespace
}  // namespace plat
