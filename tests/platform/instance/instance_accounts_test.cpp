// The one-copy marker between accounts: a process of the account `nobody` takes what it can of a title's
// name, and the title's copies of this account must neither be stopped by it nor answer to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
#include "tests/platform/instance/instance_test_support.h"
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

// The first `count` names of `name` in `scope` in the abstract socket namespace, where any account can
// listen, as the titles once named them there.
std::vector<Address> abstract_names(const std::string& name, const std::string& scope, int count) {
  std::vector<Address> names;
  const std::string base =
      "children-titles/" + std::to_string(::getuid()) + "/" + testing::file_stem_of(scope) + "/" + name;
  for (int index = 0; index < count; ++index)
    names.push_back(abstract_address(index == 0 ? base : base + "#" + std::to_string(index + 1)));
  return names;
}

// The socket files of `scope` in this user's private runtime folder.
std::vector<Address> socket_files(const std::string& scope) {
  std::vector<Address> files;
  const std::string folder = private_runtime_folder(runtime_folder_places()).path;
  if (folder.empty()) return files;
  const std::string key = std::filesystem::path(scope).filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_socket() && entry.path().filename().string().find(key) != std::string::npos)
      files.push_back(file_address(entry.path().string()));
  }
  return files;
}

class InstanceAccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HoldingProcess::can_be_nobody())
      GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  }
  std::unique_ptr<SingleInstance> claim(std::string_view name) const {
    return claim_in(InstanceForm::PrivateFolder, name, scope_.name());
  }
  UniqueScope scope_;
};

TEST_F(InstanceAccountsTest, AnotherAccountsListenerNeitherStopsATitleNorPassesForItsRunningCopy) {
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

TEST_F(InstanceAccountsTest, AnotherAccountCannotSignalTheHolder) {
  const auto holder = claim("QZB_MUTEX");
  ASSERT_EQ(holder->state(), InstanceState::Holder) << holder->message();
  std::vector<Address> targets = abstract_names("QZB_MUTEX", scope_.name(), 8);
  for (const Address& file : socket_files(scope_.name())) targets.push_back(file);
  ASSERT_GT(targets.size(), 8u) << "the holder listens on a socket file";

  HoldingProcess intruder(true, [&] {
    bool reached = false;
    for (const Address& target : targets) reached = send_signal(target) || reached;
    return reached;
  });
  // The private folder lets nobody in at all, and the holder listens nowhere else.
  EXPECT_FALSE(intruder.ready());
  EXPECT_FALSE(holder->take_signal());

  const auto second = claim("QZB_MUTEX");
  ASSERT_TRUE(second->signal_holder());
  EXPECT_TRUE(holder->take_signal()) << "a copy of this account is still heard";
}

// The user's own folder for the markers, with a scratch folder of the test's for the home folder.
RuntimeFolderPlaces own_folder_places(const testing::ScratchFolder& scratch) {
  return {scratch.path(), "test-machine"};
}

// The path of the private folder the titles use with `places`; empty when there is none.
std::string folder_path(const RuntimeFolderPlaces& places) {
  return private_runtime_folder(places).path;
}

// Opens the folders on the way to `folder` in the scratch folder to other accounts, as a home folder made
// under a usual umask is.
void open_the_way_to(const std::string& folder, const testing::ScratchFolder& scratch) {
  for (auto path = std::filesystem::path(folder).parent_path(); path.string().size() >= scratch.path().size();
       path = path.parent_path())
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0) << path;
}

// What a process of another account can hold of a marker file: the lock file open and locked, a socket
// file listened on.
bool hold_marker_file(const std::string& path) {
  if (path.ends_with(".lock")) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
    return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  return listen_at(file_address(path));
}

TEST(InstanceAccounts, WhatAnotherAccountLeftInTheUsersFolderWhileItWasOpenDoesNotStopATitle) {
  if (!HoldingProcess::can_be_nobody())
    GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  testing::ScratchFolder scratch;
  const RuntimeFolderPlaces places = own_folder_places(scratch);
  const std::string folder = folder_path(places);
  ASSERT_FALSE(folder.empty());
  open_the_way_to(folder, scratch);
  const std::vector<std::string> names = {"QZB_MUTEX", "TSLTGD", "Tamsel 2 version 1.0"};

  // The files each title's marker keeps at its first lock name, named as the titles name them. (Where
  // strangers hold every lock name the claim fails: the next test.)
  std::vector<std::string> files;
  {
    std::vector<std::unique_ptr<SingleInstance>> held;
    for (const std::string& name : names) held.push_back(claim_socket_instance(name, "", {folder, ""}));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().find('#') == std::string::npos) files.push_back(entry.path());
    }
  }
  ASSERT_FALSE(files.empty());

  // The user opened the folder to everyone, and nobody put the same files there, held.
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  HoldingProcess squatter(true, [&] {
    for (const std::string& file : files)
      if (!hold_marker_file(file)) return false;
    return true;
  });
  ASSERT_TRUE(squatter.ready()) << "nobody could not hold the files";

  ASSERT_EQ(folder_path(places), folder);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto first = claim_socket_instance(name, "", {folder, ""});
    ASSERT_EQ(first->state(), InstanceState::Holder) << first->message();
    const auto second = claim_socket_instance(name, "", {folder, ""});
    EXPECT_EQ(second->state(), InstanceState::Elsewhere) << second->message();
    EXPECT_TRUE(second->signal_holder());
    EXPECT_TRUE(first->take_signal());
  }
}

TEST(InstanceAccounts, WhenFilesOfOtherAccountsStandAtEveryLockNameTheClaimFailsAndTheTitleGoesOn) {
  if (!HoldingProcess::can_be_nobody())
    GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  testing::ScratchFolder scratch;
  const std::string folder = folder_path(own_folder_places(scratch));
  ASSERT_FALSE(folder.empty());
  open_the_way_to(folder, scratch);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  HoldingProcess squatter(true, [&] {
    for (int index = 0; index < kLockNameTries; ++index) {
      const std::string entry = index == 0 ? "Vorrit" : "Vorrit#" + std::to_string(index + 1);
      if (!hold_marker_file(folder + "/" + entry + ".lock")) return false;
    }
    return true;
  });
  ASSERT_TRUE(squatter.ready());
  ASSERT_EQ(folder_path(own_folder_places(scratch)), folder);

  const auto claim = claim_socket_instance("Vorrit", "", {folder, ""});
  EXPECT_EQ(claim->state(), InstanceState::Failed);
  EXPECT_NE(claim->message().find("other accounts"), std::string::npos) << claim->message();
}

// The user's lock folder was left open and another account put a file at the first lock name, so that the
// copy that runs holds the second; once the user tidied that file away, a later start must still find the
// copy.
TEST(InstanceAccounts, ACopyHoldingALaterLockNameIsFoundOnceTheFirstNameIsFreed) {
  if (!HoldingProcess::can_be_nobody())
    GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  testing::ScratchFolder scratch;
  const RuntimeFolderPlaces places = own_folder_places(scratch);
  const std::string folder = folder_path(places);
  ASSERT_FALSE(folder.empty());
  open_the_way_to(folder, scratch);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const std::string first_name = folder + "/Vorrit.lock";
  HoldingProcess stranger(true, [&] {
    const int fd = ::open(first_name.c_str(), O_RDWR | O_CREAT, 0666);
    return fd >= 0 && ::fchmod(fd, 0666) == 0;
  });
  ASSERT_TRUE(stranger.ready()) << "nobody could not leave a file at the first lock name";

  const auto running = claim_socket_instance("Vorrit", "", private_runtime_folder(places));
  ASSERT_EQ(running->state(), InstanceState::Holder) << running->message();
  ASSERT_EQ(::unlink(first_name.c_str()), 0) << "the user tidies the stranger's file away";

  const auto later = claim_socket_instance("Vorrit", "", private_runtime_folder(places));
  EXPECT_EQ(later->state(), InstanceState::Elsewhere) << later->message();
  EXPECT_TRUE(later->signal_holder());
  EXPECT_TRUE(running->take_signal());
}

// The user's .local/state was left open to everyone; another account tries to move the lock folder away while
// a copy runs, so that a later start would make a fresh one and run beside it.
TEST(InstanceAccounts, AFolderOpenOnTheWayToTheLockLetsNoOtherAccountStartASecondCopy) {
  if (!HoldingProcess::can_be_nobody())
    GTEST_SKIP() << "a process of another account (nobody) can only be made by root";
  testing::ScratchFolder scratch;
  const RuntimeFolderPlaces places = own_folder_places(scratch);
  const std::string state = scratch / ".local/state";
  ASSERT_EQ(::mkdir((scratch / ".local").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(state.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);

  const auto running = claim_socket_instance("Vorrit", "", private_runtime_folder(places));
  ASSERT_EQ(running->state(), InstanceState::Holder) << running->message();
  HoldingProcess mover(
      true, [&] { return ::rename((state + "/children-titles").c_str(), (state + "/moved").c_str()) == 0; });

  const auto later = claim_socket_instance("Vorrit", "", private_runtime_folder(places));
  EXPECT_EQ(later->state(), InstanceState::Elsewhere) << later->message();
  EXPECT_FALSE(mover.ready()) << "another account moved the lock folder away";
}

}  // namespace
}  // namespace plat
