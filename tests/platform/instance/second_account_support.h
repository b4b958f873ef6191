// A second account with a home folder of its own, for tests of what a title does as another person on the
// same computer: a child process that runs as the account `nobody`, whose home folder the account database of
// the child's own mount namespace gives as a folder of the test's.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/platform/files/file_test_support.h"

namespace plat::testing {

// How a body run as the second account ended.
enum class SecondAccountOutcome { Passed, Failed, CannotMake };

// Runs `body` as `nobody` with the home folder `home` (made, and given to nobody, when missing) in a child
// process; `scratch` keeps the account database the child sees. The body's answer is empty when all went as
// expected, else what did not; it is printed. Needs root and mount namespaces, else CannotMake.
inline SecondAccountOutcome run_as_second_account(const ScratchFolder& scratch, const std::string& home,
                                                  const std::function<std::string()>& body) {
  const passwd* nobody = ::getuid() == 0 ? ::getpwnam("nobody") : nullptr;
  if (nobody == nullptr) return SecondAccountOutcome::CannotMake;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  // The account database as it stands, with nobody's home folder moved to `home`.
  std::ifstream in("/etc/passwd");
  std::ostringstream database;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("nobody:")) {
      std::string fields[7];
      std::istringstream split(line);
      for (std::string& field : fields) std::getline(split, field, ':');
      fields[5] = home;
      line = fields[0];
      for (int index = 1; index < 7; ++index) line += ":" + fields[index];
    }
    database << line << "\n";
  }
  const std::string database_path = scratch / "passwd";
  std::ofstream(database_path) << database.str();
  if (::mkdir(home.c_str(), 0755) == 0 && ::chown(home.c_str(), uid, gid) != 0)
    return SecondAccountOutcome::CannotMake;
  const pid_t child = ::fork();
  if (child < 0) return SecondAccountOutcome::Failed;
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(database_path.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0)
      ::_exit(3);
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    const passwd* self = ::getpwuid(uid);
    if (self == nullptr || home != self->pw_dir) ::_exit(3);
    const std::string failure = body();
    if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
    ::_exit(failure.empty() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return SecondAccountOutcome::Failed;
  if (WEXITSTATUS(status) == 3) return SecondAccountOutcome::CannotMake;
  return WEXITSTATUS(status) == 0 ? SecondAccountOutcome::Passed : SecondAccountOutcome::Failed;
}

}  // namespace plat::testing
