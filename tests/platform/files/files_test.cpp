/*
 * Runs the File class and the free file functions against the real file system, each test in a
 * scratch folder of its own. Most tests set up files with put or make_directory, make the call
 * under test, then look at the result through contents, exists or list_directory, so a wrong error
 * code and a wrong state on disk both show. Some failures are forced through state that belongs to
 * the whole process: the file-size limit, a signal's handling, the umask, and the hooks for the
 * folder sync and the pause in a whole write. Such state is put back before the results are
 * checked, or it would leak into later calls and tests.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using testing::contents;
using testing::ScratchFolder;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

// Writes a fixture file through File itself. A failed ASSERT here returns from this helper alone:
// the calling test is marked failed but runs on.
void put(const std::string& path, std::string_view text) {
  File file;
  ASSERT_EQ(file.open(path, OpenMode::CreateAlways), FileError::None);
  ASSERT_TRUE(file.write(text.data(), text.size()).ok());
}

// Runs `write` with the file-size limit (which holds for root too) at 64 bytes, so that a longer write is cut
// short; the limit and the signal it raises are restored after.
FileError with_small_file_size_limit(const std::function<FileError()>& write) {
  rlimit saved{};
  if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) {
    ADD_FAILURE() << "no file-size limit to set";
    return FileError::None;
  }
  // By default SIGXFSZ ends the process. Ignored, it lets the write that passes the limit return
  // an error instead, which is what the callers want to see.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user may raise
  // the soft one again afterwards.
  rlimit small = saved;
  small.rlim_cur = 64;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileError result = write();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  return result;
}

// One row of the table below. With `existing` set, the file holds "old data" before it is opened.
// An empty `contents_after` is not the same as nullptr: it asks for a file that is there with
// nothing in it.
struct OpenCase {
  const char* label;
  bool existing;
  OpenMode mode;
  FileError expected;
  const char* contents_after;  // nullptr: the file must not exist
};

TEST(File, OpenModes) {
  const OpenCase cases[] = {
      {"read missing", false, OpenMode::Read, FileError::NotFound, nullptr},
      {"read existing", true, OpenMode::Read, FileError::None, "old data"},
      {"create missing", false, OpenMode::CreateAlways, FileError::None, ""},
      {"create empties", true, OpenMode::CreateAlways, FileError::None, ""},
      {"open-always creates", false, OpenMode::OpenAlways, FileError::None, ""},
      {"open-always keeps", true, OpenMode::OpenAlways, FileError::None, "old data"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const std::string path = folder / "f.dat";
    if (c.existing) put(path, "old data");
    {
      // The inner scope destroys the File before the contents are looked at, so the checks below
      // see the file as it is left after use.
      File file;
      EXPECT_EQ(file.open(path, c.mode), c.expected);
      EXPECT_EQ(file.is_open(), c.expected == FileError::None);
    }
    if (c.contents_after) {
      EXPECT_EQ(contents(path), c.contents_after);
    } else {
      EXPECT_FALSE(exists(path));
    }
  }
}

TEST(File, OpeningAFolderIsRefused) {
  ScratchFolder folder;
  File file;
  EXPECT_EQ(file.open(folder.path(), OpenMode::Read), FileError::IsDirectory);
  EXPECT_FALSE(file.is_open());
}

// Ten bytes are asked of a file of six: the transfer reports both the 6 that came and
// ShortTransfer, so a caller may still use the bytes before the end.
TEST(File, ReadPastTheEndIsAShortTransferWithTheBytesThatCame) {
  ScratchFolder folder;
  put(folder / "six", "abcdef");
  File file;
  ASSERT_EQ(file.open(folder / "six", OpenMode::Read), FileError::None);
  std::uint8_t buffer[10] = {};
  const Transfer got = file.read(buffer);
  EXPECT_EQ(got.bytes, 6u);
  EXPECT_EQ(got.error, FileError::ShortTransfer);
  EXPECT_EQ(std::string(buffer, buffer + 6), "abcdef");
  EXPECT_EQ(file.last_error(), FileError::ShortTransfer);
}

TEST(File, WriteToAFileOpenedForReadingFails) {
  ScratchFolder folder;
  put(folder / "ro", "x");
  File file;
  ASSERT_EQ(file.open(folder / "ro", OpenMode::Read), FileError::None);
  const Transfer put_result = file.write("abc", 3);
  EXPECT_FALSE(put_result.ok());
  EXPECT_EQ(put_result.bytes, 0u);
  // Only the presence of a system error is checked, not which one it is.
  EXPECT_NE(file.os_error(), 0);
}

TEST(File, SeekTellTruncateAndSize) {
  ScratchFolder folder;
  File file;
  ASSERT_EQ(file.open(folder / "s", OpenMode::CreateAlways), FileError::None);
  ASSERT_TRUE(file.write("0123456789", 10).ok());
  // The position goes from 10 after the write to 2, then 2 + 3 = 5, then 10 - 4 = 6, where the
  // digit read is '6'.
  EXPECT_EQ(file.tell(), 10u);
  EXPECT_EQ(file.seek(2, SeekFrom::Start), 2u);
  EXPECT_EQ(file.seek(3, SeekFrom::Current), 5u);
  EXPECT_EQ(file.seek(-4, SeekFrom::End), 6u);
  char c = 0;
  ASSERT_TRUE(file.read(&c, 1).ok());
  EXPECT_EQ(c, '6');

  // A position before the start is refused with an empty result, and the reason is kept in
  // last_error.
  EXPECT_EQ(file.seek(-1, SeekFrom::Start), std::nullopt);
  EXPECT_EQ(file.last_error(), FileError::BadPosition);

  // truncate takes no length: it cuts at the current position, so the seek to 4 decides that
  // "0123" is what remains.
  ASSERT_EQ(file.seek(4, SeekFrom::Start), 4u);
  EXPECT_EQ(file.truncate(), FileError::None);
  EXPECT_EQ(file.size(), 4u);
  EXPECT_EQ(file.close(), FileError::None);
  EXPECT_EQ(contents(folder / "s"), "0123");
  EXPECT_EQ(file_size(folder / "s"), 4u);
}

// The file was never opened. seek has no room for an error in its result and returns nullopt,
// while the others hand back NotOpen directly.
TEST(File, OperationsOnAClosedFileReportNotOpen) {
  File file;
  std::uint8_t byte = 0;
  EXPECT_EQ(file.read(&byte, 1).error, FileError::NotOpen);
  EXPECT_EQ(file.write(&byte, 1).error, FileError::NotOpen);
  EXPECT_EQ(file.seek(0, SeekFrom::Start), std::nullopt);
  EXPECT_EQ(file.truncate(), FileError::NotOpen);
  EXPECT_EQ(file.close(), FileError::NotOpen);
}

// Goes through both the move constructor and the move assignment. The write through `second` and
// the clean close of `third` show that the handle went along each time and that no emptied File
// closed it on the way.
TEST(File, AMovedFileKeepsTheHandleAndClosesOnce) {
  ScratchFolder folder;
  File first;
  ASSERT_EQ(first.open(folder / "m", OpenMode::CreateAlways), FileError::None);
  File second = std::move(first);
  EXPECT_FALSE(first.is_open());
  EXPECT_TRUE(second.write("hi", 2).ok());
  File third;
  third = std::move(second);
  EXPECT_EQ(third.close(), FileError::None);
  EXPECT_EQ(contents(folder / "m"), "hi");
}

TEST(Files, QueriesOnFilesAndFolders) {
  ScratchFolder folder;
  put(folder / "file", "12345");
  ASSERT_EQ(make_directory(folder / "sub"), FileError::None);

  EXPECT_TRUE(exists(folder / "file"));
  EXPECT_TRUE(exists(folder / "sub"));
  EXPECT_FALSE(exists(folder / "none"));
  EXPECT_FALSE(exists(""));
  EXPECT_TRUE(is_directory(folder / "sub"));
  EXPECT_FALSE(is_directory(folder / "file"));
  EXPECT_EQ(file_size(folder / "file"), 5u);
  // A folder has no file size: the answer is nullopt, as for a missing name, and not zero, which
  // would mean an empty file.
  EXPECT_EQ(file_size(folder / "sub"), std::nullopt);
  EXPECT_EQ(file_size(folder / "none"), std::nullopt);
}

// make_directory makes one level and treats a taken name as an error, whether a file or a folder
// holds it. make_directories fills in missing parents and accepts a folder that is already there,
// but cannot pass through a file.
TEST(Files, MakeDirectoryFailsWhenSomethingIsThere) {
  ScratchFolder folder;
  EXPECT_EQ(make_directory(folder / "d"), FileError::None);
  EXPECT_EQ(make_directory(folder / "d"), FileError::Exists);
  put(folder / "f", "");
  EXPECT_EQ(make_directory(folder / "f"), FileError::Exists);
  EXPECT_EQ(make_directory(folder / "missing/d"), FileError::NotFound);
  EXPECT_EQ(make_directories(folder / "a/b/c"), FileError::None);
  EXPECT_TRUE(is_directory(folder / "a/b/c"));
  EXPECT_EQ(make_directories(folder / "a/b/c"), FileError::None);
  EXPECT_EQ(make_directories(folder / "f/x"), FileError::NotDirectory);
}

TEST(Files, RemoveDirectoryRemovesOnlyAnEmptyFolder) {
  ScratchFolder folder;
  ASSERT_EQ(make_directory(folder / "full"), FileError::None);
  put(folder / "full/page", "kept");
  // A folder that still has something in it is reported as Exists, the same value make_directory
  // gives for a taken name.
  EXPECT_EQ(remove_directory(folder / "full"), FileError::Exists);
  EXPECT_EQ(contents(folder / "full/page"), "kept");
  ASSERT_EQ(make_directory(folder / "empty"), FileError::None);
  EXPECT_EQ(remove_directory(folder / "empty"), FileError::None);
  EXPECT_FALSE(exists(folder / "empty"));
  EXPECT_EQ(remove_directory(folder / "empty"), FileError::NotFound);
  put(folder / "file", "");
  EXPECT_EQ(remove_directory(folder / "file"), FileError::NotDirectory);
}

TEST(Files, RemoveAndRename) {
  ScratchFolder folder;
  put(folder / "a", "first");
  put(folder / "b", "second");
  // Renaming onto a name in use replaces what was there: "b" now holds "first" and "second" is
  // gone.
  EXPECT_EQ(rename_file(folder / "a", folder / "b"), FileError::None);
  EXPECT_FALSE(exists(folder / "a"));
  EXPECT_EQ(contents(folder / "b"), "first");
  EXPECT_EQ(rename_file(folder / "a", folder / "c"), FileError::NotFound);
  EXPECT_EQ(remove_file(folder / "b"), FileError::None);
  EXPECT_EQ(remove_file(folder / "b"), FileError::NotFound);
  ASSERT_EQ(make_directory(folder / "d"), FileError::None);
  // The exact error is left open because systems differ in what unlink says about a folder; what
  // counts is that the folder stays.
  EXPECT_NE(remove_file(folder / "d"), FileError::None);
  EXPECT_TRUE(is_directory(folder / "d"));
}

TEST(Files, ListDirectoryGivesSortedEntriesWithKinds) {
  ScratchFolder folder;
  put(folder / "b.txt", "");
  put(folder / "A.PIC", "");
  ASSERT_EQ(make_directory(folder / "sub"), FileError::None);
  // The link's target is relative to the folder the link lies in. It is expected below as a
  // folder, so the listing goes by what a link leads to.
  ASSERT_EQ(::symlink("sub", (folder / "link").c_str()), 0);
  const auto entries = list_directory(folder.path());
  ASSERT_TRUE(entries);
  const std::vector<DirectoryEntry> expected = {
      {"A.PIC", false}, {"b.txt", false}, {"link", true}, {"sub", true}};
  EXPECT_EQ(*entries, expected);

  FileError error = FileError::None;
  EXPECT_FALSE(list_directory(folder / "none", &error));
  EXPECT_EQ(error, FileError::NotFound);
  EXPECT_FALSE(list_directory(folder / "b.txt", &error));
  EXPECT_EQ(error, FileError::NotDirectory);
  // An empty folder gives an empty list, which a caller can tell from the missing result of a
  // failed listing.
  const auto empty = list_directory(folder / "sub");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(Files, AtomicWriteCreatesAndReplaces) {
  ScratchFolder folder;
  const std::string path = folder / "save.dat";
  EXPECT_EQ(write_file_atomic(path, "version one"), FileError::None);
  EXPECT_EQ(contents(path), "version one");
  // The second write is shorter and goes through the overload for bytes; a tail of "version one"
  // left behind would show here.
  EXPECT_EQ(write_file_atomic(path, bytes_of("two")), FileError::None);
  EXPECT_EQ(contents(path), "two");
  const auto entries = list_directory(folder.path());
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u) << "no temporary file is left behind";
}

// A whole write in place of one file alone: what stood at the name when it was stamped is replaced; a file
// written there, or removed, or another run's replacement made in the moment before the rename, is not, and
// stays as it is. Nothing is left beside it.
TEST(Files, AWholeReplacementTakesThePlaceOfTheStampedFileAlone) {
  // Each row's `meanwhile` plays the other program: it runs inside replace_file_whole, after the
  // stamp was taken and before the rename.
  const struct {
    const char* what;
    std::function<void(const std::string& path, const FileStamp& stamp)> meanwhile;
    FileError result;
    std::optional<std::string> left;  // what the name holds then
  } cases[] = {
      {"nothing changed", [](const std::string&, const FileStamp&) {}, FileError::None, "mine"},
      {"written again", [](const std::string& path, const FileStamp&) { write_file_atomic(path, "theirs"); },
       FileError::Exists, "theirs"},
      {"grown in place",
       [](const std::string& path, const FileStamp&) {
         // Written in place, so the name still leads to the same file; the change must be noticed
         // from the file's own state, such as its size going from 3 to 4 bytes.
         File file;
         ASSERT_EQ(file.open(path, OpenMode::OpenAlways), FileError::None);
         ASSERT_TRUE(file.seek(0, SeekFrom::End));
         ASSERT_EQ(file.write(bytes_of("!")).error, FileError::None);
       },
       FileError::Exists, "old!"},
      {"removed", [](const std::string& path, const FileStamp&) { remove_file(path); }, FileError::Exists,
       std::nullopt},
      {"replaced by another run at the same moment",
       [](const std::string& path, const FileStamp& stamp) {
         // Uses the same stamp as the outer call. It still fits here, so this write succeeds, and
         // the outer one must then find that it no longer does.
         EXPECT_EQ(replace_file_whole(path, bytes_of("theirs"), stamp), FileError::None);
       },
       FileError::Exists, "theirs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path = folder / "save.dat";
    ASSERT_EQ(write_file_atomic(path, "old"), FileError::None);
    const std::optional<FileStamp> stamp = file_stamp(path);
    ASSERT_TRUE(stamp);
    // Once: the other run's own write passes on without a pause.
    bool paused = false;
    set_whole_write_pause([&](const std::string&) {
      // exchange sets the flag before `meanwhile` runs, so a nested whole write that reaches this
      // hook finds it true and does not start `meanwhile` again.
      if (!std::exchange(paused, true)) c.meanwhile(path, *stamp);
    });
    const FileError result = replace_file_whole(path, bytes_of("mine"), *stamp);
    // The hook refers to locals of this loop pass, so it must be gone before they are.
    set_whole_write_pause(nullptr);
    EXPECT_EQ(result, c.result);
    if (c.left)
      EXPECT_EQ(contents(path), *c.left);
    else
      EXPECT_FALSE(exists(path));
    const auto entries = list_directory(folder.path());
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), c.left ? 1u : 0u) << "nothing is left beside it";
  }
}

// A folder whose sync fails after the rename (a stick pulled out, a server gone) has not kept the write.
TEST(Files, AtomicWriteWhoseFolderSyncFailsIsAFailedWrite) {
  ScratchFolder folder;
  const std::string path = folder / "save.dat";
  set_folder_sync_for_tests([](int) { return EIO; });
  const FileError written = write_file_atomic(path, "one");
  set_folder_sync_for_tests(nullptr);
  EXPECT_EQ(written, FileError::Other);
  // With the real sync back, the same path can be written again: the failed write leaves nothing
  // that blocks the next.
  EXPECT_EQ(write_file_atomic(path, "two"), FileError::None);
  EXPECT_EQ(contents(path), "two");
}

TEST(Files, AtomicWriteIntoAFileAsFolderFails) {
  ScratchFolder folder;
  put(folder / "plain", "keep");
  EXPECT_EQ(write_file_atomic(folder / "plain/save.dat", "x"), FileError::NotDirectory);
  EXPECT_EQ(contents(folder / "plain"), "keep");
}

TEST(Files, AtomicWriteOverAFolderFailsAndLeavesNoTemporary) {
  ScratchFolder folder;
  ASSERT_EQ(make_directory(folder / "taken"), FileError::None);
  put(folder / "taken/inside", "keep");
  // A file cannot be renamed over a folder, so the write fails at its last step at the latest; the
  // one entry counted below is the folder itself.
  EXPECT_NE(write_file_atomic(folder / "taken", "x"), FileError::None);
  EXPECT_EQ(contents(folder / "taken/inside"), "keep");
  const auto entries = list_directory(folder.path());
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);
}

// The plain write replaces a longer file whole and reports a folder in the way or a write cut short.
TEST(Files, PlainWriteReplacesAndReportsFailures) {
  ScratchFolder folder;
  const std::string path = folder / "disc.dat";
  ASSERT_EQ(write_file(path, bytes_of("a longer first version")), FileError::None);
  ASSERT_EQ(write_file(path, bytes_of("two")), FileError::None);
  EXPECT_EQ(contents(path), "two");
  ASSERT_EQ(make_directory(folder / "taken"), FileError::None);
  EXPECT_EQ(write_file(folder / "taken", bytes_of("x")), FileError::IsDirectory);

  // 4096 bytes against a limit of 64. What the file holds afterwards is not checked, unlike in the
  // atomic case below.
  EXPECT_NE(
      with_small_file_size_limit([&] { return write_file(path, std::vector<std::uint8_t>(4096, 'n')); }),
      FileError::None);
}

// A write cut short by the file-size limit must leave the old file whole.
TEST(Files, AtomicWriteThatFailsHalfwayKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder / "progress.dat";
  ASSERT_EQ(write_file_atomic(path, "old progress"), FileError::None);

  // The old contents were written before the limit was lowered, so only the new 4096 bytes run
  // into it.
  const FileError result =
      with_small_file_size_limit([&] { return write_file_atomic(path, std::string(4096, 'n')); });

  EXPECT_NE(result, FileError::None);
  EXPECT_EQ(contents(path), "old progress");
  const auto entries = list_directory(folder.path());
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u) << "the temporary file was removed";
}

TEST(Files, AtomicWriteGivesTheFileTheUsualMode) {
  ScratchFolder folder;
  // A known mask makes the result independent of the environment: 0666 without the bits of 022 is
  // 0644. A temporary file created private, as mkstemp does with 0600, would carry that mode
  // through the rename.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(write_file_atomic(folder / "m", "x"), FileError::None);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "m").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A slash at the end does not count as a level, so "/a/b/" has the parent "/a". The parent of a
// top-level name is the root, that of a bare name is ".", and joining never doubles the slash.
TEST(Files, PathHelpers) {
  EXPECT_EQ(parent_directory("/a/b/c"), "/a/b");
  EXPECT_EQ(parent_directory("/a/b/"), "/a");
  EXPECT_EQ(parent_directory("/a"), "/");
  EXPECT_EQ(parent_directory("name"), ".");
  EXPECT_EQ(join_path("/a/", "b"), "/a/b");
  EXPECT_EQ(join_path("/a", "b"), "/a/b");
}

}  // namespace
}  // namespace plat
