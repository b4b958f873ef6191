// What a run makes in a folder other accounts share (a whole write, a folder) is as shared as that folder,
// whatever the umask; in a folder only its owner changes, or a sticky one, the umask stands.
#include "platform/files/shared_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"
#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;

// A group this process may give files to: root may give any.
constexpr gid_t kClassGroup = 4300;

TEST(SharedMode, WhatIsMadeInASharedFolderIsAsSharedAsTheFolderWhateverTheUmask) {
  struct Case {
    const char* name;
    mode_t folder;
    mode_t file;       // the mode of a file written whole there under umask 077
    mode_t subfolder;  // and of a folder made there
    bool classGroup;   // what is made there belongs to the folder's group
  };
  const Case cases[] = {
      {"group-shared with setgid", 02775, 0660, 02770, true},
      {"group-shared", 0775, 0660, 0770, true},
      {"open to all", 0777, 0666, 0777, false},
      {"the owner's alone", 0755, 0600, 0700, false},
      {"sticky, open to all", 01777, 0600, 0700, false},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    if (root) ASSERT_EQ(::chown(folder.path().c_str(), static_cast<uid_t>(-1), kClassGroup), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folder), 0);
    const mode_t mask = ::umask(077);
    const FileError written = write_file_atomic(folder / "C.DAT", "x");
    const FileError made = make_directory(folder / "Data");
    ::umask(mask);
    ASSERT_EQ(written, FileError::None);
    ASSERT_EQ(made, FileError::None);
    struct stat file {};
    struct stat sub {};
    ASSERT_EQ(::stat((folder / "C.DAT").c_str(), &file), 0);
    ASSERT_EQ(::stat((folder / "Data").c_str(), &sub), 0);
    EXPECT_EQ(file.st_mode & 07777, c.file);
    EXPECT_EQ(sub.st_mode & 07777, c.subfolder);
    if (root && c.classGroup) {
      EXPECT_EQ(file.st_gid, kClassGroup);
      EXPECT_EQ(sub.st_gid, kClassGroup);
    }
  }
}

}  // namespace
}  // namespace plat
