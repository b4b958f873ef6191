// The name a class folder holds: two computers that give a new class folder its name at the same moment both
// know it by the one it keeps.
#include "classroom/shell/progress/class_folder_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "datakit/temp_dir.h"
#include "platform/files/files.h"

namespace {

// Another computer names the folder while this one's name is written, before it is put in place: the folder
// keeps the name the other computer gave it first, and this computer knows the folder by it too.
TEST(ClassFolderIdentity, TwoComputersNamingANewFolderAtOnceKnowItByOneName) {
  const datakit::TempDir folder;
  const std::string other = "0123456789abcdef";
  const std::string path = plat::join_path(folder.path().string(), kClassFolderIdFile);
  bool named = false;
  plat::set_whole_write_pause([&](const std::string& written) {
    if (written != path || named) return;
    named = true;
    ASSERT_EQ(plat::write_file_atomic(path, other + "\n"), plat::FileError::None);
  });
  const std::string id = EnsureClassFolderId(folder.path().string());
  plat::set_whole_write_pause(nullptr);
  ASSERT_TRUE(named);
  EXPECT_EQ(ReadClassFolderId(folder.path().string()), other) << "the other computer's name stays";
  EXPECT_EQ(id, other);
}

}  // namespace
