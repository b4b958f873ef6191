// Two ordinary accounts in one group share a class folder (2775, the group's, as the README sets it up).
// Whatever the classmate puts at a name the player's run writes, locks, makes or removes there, the player's
// own files elsewhere (a stand-in for ~/.profile, 0644) stay as they were: content, mode and group, and the
// classmate still cannot write them; nothing is made in the player's folders. The player's own links are
// still written through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "tests/platform/files/file_test_support.h"
#include "tests/player_account.h"

namespace plat {
namespace {

using namespace std::chrono_literals;
using player_account::AsAccount;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;
using testing::contents;
using testing::ScratchFolder;

constexpr std::string_view kProfile = "# the player's own start-up file\n";

// The names in `folder`.
std::set<std::string> names_in(const std::string& folder) {
  // A sorted set makes two snapshots comparable with ==, whatever order the directory is read in.
  // Entries of subfolders are not included, so a folder that needs watching gets a snapshot of its
  // own.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The order of the members matters: each path is built from the ones declared above it, so the
// scratch folder must come first and home before the three paths inside it.
struct Accounts {
  ScratchFolder top;
  std::string home = top / "home";           // the player's, 0755
  std::string profile = home + "/.profile";  // the player's, 0644
  std::string notes = home + "/notes.txt";   // the player's, 0644
  std::string secret = home + "/private";    // the player's, 0700, holding diary.txt
  std::string shared = top / "class";        // 2775, of the class's group

  // Only EXPECT checks are used here, since a gtest ASSERT returns from its function and cannot
  // stand in a constructor.
  Accounts() {
    EXPECT_EQ(::chmod(top.path().c_str(), 0755), 0);
    EXPECT_EQ(::mkdir(home.c_str(), 0755), 0);
    EXPECT_EQ(write_file_atomic(profile, kProfile), FileError::None);
    EXPECT_EQ(write_file_atomic(notes, std::string_view("notes\n")), FileError::None);
    EXPECT_EQ(::mkdir(secret.c_str(), 0700), 0);
    EXPECT_EQ(write_file_atomic(secret + "/diary.txt", std::string_view("diary\n")), FileError::None);
    // The modes are set by chmod after the files are written, so that the comparisons made later
    // do not depend on the umask of whoever runs the test.
    EXPECT_EQ(::chmod(profile.c_str(), 0644), 0);
    EXPECT_EQ(::chmod(notes.c_str(), 0644), 0);
    EXPECT_EQ(::chmod((secret + "/diary.txt").c_str(), 0600), 0);
    // Everything here is given to the player, so plain permissions would let the player's run
    // overwrite these files. A case can therefore pass only when the files service itself refuses
    // or replaces the planted name.
    for (const std::string& path : {home, profile, notes, secret, secret + "/diary.txt"})
      EXPECT_EQ(::chown(path.c_str(), kPlayerUid, kPlayerUid), 0);
    // mkdir's mode goes through the umask (with 022, 0775 becomes 0755 and the classmate could
    // plant nothing), so chmod sets the exact bits afterwards. The leading 2 makes new entries
    // take the folder's group. There is no sticky bit, so each member of the group may remove or
    // replace the other's entries.
    EXPECT_EQ(::mkdir(shared.c_str(), 0775), 0);
    EXPECT_EQ(::chown(shared.c_str(), 0, kClassGid), 0);
    EXPECT_EQ(::chmod(shared.c_str(), 02775), 0);
  }
  std::string in_class(std::string_view name) const { return shared + "/" + std::string(name); }
};

void as_player(const std::function<void()>& body) {
  AsAccount(kPlayerUid, {kClassGid}, body, 60);
}

void as_classmate(const std::function<void()>& body) {
  AsAccount(kClassmateUid, {kClassGid}, body, 60);
}

// The classmate's link at `name` in the class folder to `target`.
void classmates_link(const Accounts& accounts, std::string_view name, const std::string& target) {
  // Made while acting as the classmate, so the link belongs to that account without an lchown.
  // symlink does not look at its target, so it works whatever the classmate may do there.
  as_classmate([&] { ASSERT_EQ(::symlink(target.c_str(), accounts.in_class(name).c_str()), 0); });
}

// The classmate's `kind` of thing (S_IFIFO, S_IFDIR, S_IFSOCK, S_IFREG) at `name` in the class folder; a file
// is made with `mode`, and with `acl` (setfacl's words) when given.
void classmates_thing(const Accounts& a, std::string_view name, mode_t kind, mode_t mode = 0,
                      const std::string& acl = {}) {
  // Runs as the classmate so that what is made belongs to that account; the later check of what
  // was planted picks its entries by that owner.
  as_classmate([&] {
    const std::string path = a.in_class(name);
    if (kind == S_IFIFO) ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    if (kind == S_IFDIR) ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    if (kind == S_IFSOCK) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // snprintf keeps the path within sun_path and ends it with a NUL.
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
      // bind is what creates the name in the folder. The socket file stays after the descriptor is
      // closed, which leaves a socket that nobody listens on.
      ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
      ::close(fd);
    }
    if (kind == S_IFREG) {
      // O_EXCL makes the open fail if the name is taken, so the file is certainly a new one of the
      // classmate's. It starts as 0600 and gets its real mode through the descriptor: fchmod
      // ignores the umask, and the write works even for a file that ends up as 0000.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, "theirs\n", 7), 7);
      ASSERT_EQ(::fchmod(fd, mode), 0);
      ::close(fd);
      // The access list is added after the mode, because a chmod on a file that already has one
      // changes the list's mask. The classmate may do this as the file's owner.
      if (!acl.empty())
        ASSERT_EQ(std::system(("setfacl -m '" + acl + "' '" + path + "'").c_str()), 0) << "needs setfacl";
    }
  });
}

// Every change the player's run makes, each at a name the classmate has put something at first.
TEST(OtherAccountsWrites, NothingAClassmatePutsInTheClassFolderChangesThePlayersFiles) {
  // Planting and acting run under two different accounts, and only root can switch to both.
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  // plant is called from the test itself, and the helpers for the classmate switch accounts on
  // their own; act runs inside as_player, and its result is compared with expected.
  struct Case {
    const char* label;
    std::function<void(const Accounts&)> plant;
    std::function<FileError(const Accounts&)> act;  // as the player
    FileError expected;
  };
  // The returned closure keeps a string_view by value. That is sound because the names passed in
  // are string literals, which outlive the table.
  const auto link_at = [](std::string_view name) {
    return [name](const Accounts& a) { classmates_link(a, name, a.profile); };
  };
  // A hard link is made by root here: the system lets the classmate make one only to a file it may write.
  const auto hard_link_at = [](std::string_view name) {
    // A hard link has no owner of its own: it is the profile's own inode under a second name, so
    // lstat shows the player as its owner and a check for foreign links finds nothing.
    return [name](const Accounts& a) { ASSERT_EQ(::link(a.profile.c_str(), a.in_class(name).c_str()), 0); };
  };
  // With a wait of 0ms the attempt answers at once. An attempt that is not held must also be one
  // that lock_kept_from_us reports for that path, so both answers are checked together.
  const auto lock = [](std::string_view name) {
    return [name](const Accounts& a) {
      const FileLockAttempt attempt = lock_file(a.in_class(name), 0ms);
      EXPECT_TRUE(attempt.held() || lock_kept_from_us(attempt, a.in_class(name)));
      return attempt.error;
    };
  };
  const auto write_whole = [](std::string_view name) {
    return
        [name](const Accounts& a) { return write_file_atomic(a.in_class(name), std::string_view("1\nC\n")); };
  };
  // When the open wrongly succeeds, the write really happens, so the comparison of contents fails
  // as well as the comparison of error codes.
  const auto write_in_place = [](std::string_view name, OpenMode mode) {
    return [name, mode](const Accounts& a) {
      File file;
      const FileError opened = file.open(a.in_class(name), mode);
      if (opened == FileError::None) file.write("x", 1);
      return opened;
    };
  };
  // The two hard link cases on a data file show the difference between the ways of writing.
  // Writing whole succeeds, yet the profile must keep its content, so the name has to get a new
  // file. Writing in place would change the shared inode itself, so it has to be refused with
  // AccessDenied.
  const Case cases[] = {
      {"a link at class.lck", link_at("class.lck"), lock("class.lck"), FileError::LinkInWay},
      {"a link at C.DAT.lck", link_at("C.DAT.lck"), lock("C.DAT.lck"), FileError::LinkInWay},
      {"a link at saves.lock", link_at("saves.lock"), lock("saves.lock"), FileError::LinkInWay},
      {"a hard link at C.DAT.lck", hard_link_at("C.DAT.lck"), lock("C.DAT.lck"), FileError::None},
      {"a link at roster.txt", link_at("roster.txt"), write_whole("roster.txt"), FileError::LinkInWay},
      {"a link at C.DAT", link_at("C.DAT"), write_whole("C.DAT"), FileError::LinkInWay},
      {"a link at C.DAT.row", link_at("C.DAT.row"), write_whole("C.DAT.row"), FileError::LinkInWay},
      {"a link at C.DAT.bak", link_at("C.DAT.bak"), write_whole("C.DAT.bak"), FileError::LinkInWay},
      {"a hard link at C.DAT, written whole", hard_link_at("C.DAT"), write_whole("C.DAT"), FileError::None},
      {"a link at a file written in place", link_at("PAGE.TMP"),
       write_in_place("PAGE.TMP", OpenMode::OpenAlways), FileError::LinkInWay},
      {"a link at a file emptied and written", link_at("PAGE.TMP"),
       write_in_place("PAGE.TMP", OpenMode::CreateAlways), FileError::LinkInWay},
      {"a hard link at a file written in place", hard_link_at("PAGE.TMP"),
       write_in_place("PAGE.TMP", OpenMode::CreateAlways), FileError::AccessDenied},
      {"a pipe at a file written whole", [](const Accounts& a) { classmates_thing(a, "C.DAT", S_IFIFO); },
       write_whole("C.DAT"), FileError::InWay},
      {"a socket at a file written whole", [](const Accounts& a) { classmates_thing(a, "C.DAT", S_IFSOCK); },
       write_whole("C.DAT"), FileError::InWay},
      {"a folder at a file written whole", [](const Accounts& a) { classmates_thing(a, "C.DAT", S_IFDIR); },
       write_whole("C.DAT"), FileError::IsDirectory},
      {"a 0000 file at a file written whole",
       [](const Accounts& a) { classmates_thing(a, "C.DAT", S_IFREG, 0); }, write_whole("C.DAT"),
       FileError::InWay},
      {"a file its access list keeps from the player at a file written whole",
       [](const Accounts& a) {
         // An access list entry for a named user is consulted before the group's, so this one
         // shuts the player out although 0664 lets the group write. The next case has the same
         // mode without the list and expects None.
         classmates_thing(a, "C.DAT", S_IFREG, 0664, "u:" + std::to_string(kPlayerUid) + ":---");
       },
       write_whole("C.DAT"), FileError::InWay},
      {"the classmate's file the group may write, written whole",
       [](const Accounts& a) { classmates_thing(a, "C.DAT", S_IFREG, 0664); }, write_whole("C.DAT"),
       FileError::None},
      {"a link to the player's folder at a folder written in",
       [](const Accounts& a) { classmates_link(a, "Data", a.home); },
       [](const Accounts& a) {
         // Here the link is a folder in the middle of the path. O_NOFOLLOW looks only at the last
         // component, which is a plain file the player may write, so every step of the path has to
         // be checked.
         return write_file_atomic(a.in_class("Data/notes.txt"), std::string_view("x"));
       },
       FileError::LinkInWay},
      {"a link to the player's folder at a folder a file is removed from",
       [](const Accounts& a) { classmates_link(a, "Data", a.home); },
       [](const Accounts& a) { return remove_file(a.in_class("Data/.profile")); }, FileError::LinkInWay},
      {"a link to the player's folder at a folder a file is renamed in",
       [](const Accounts& a) { classmates_link(a, "Data", a.home); },
       [](const Accounts& a) {
         // If this went through, notes.txt would vanish from the home folder and .profile would
         // hold its text; the comparisons of names and contents below would both show it.
         return rename_file(a.in_class("Data/notes.txt"), a.in_class("Data/.profile"));
       },
       FileError::LinkInWay},
      {"a link to the player's folder at a folder a lock is taken in",
       [](const Accounts& a) { classmates_link(a, "Data", a.home); },
       [](const Accounts& a) { return lock_file(a.in_class("Data/.profile"), 0ms).error; },
       FileError::LinkInWay},
      {"a link to the player's folder at a folder made in",
       [](const Accounts& a) { classmates_link(a, "Data", a.home); },
       [](const Accounts& a) { return make_directory(a.in_class("Data/made")); }, FileError::LinkInWay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new set of folders for each case lets several cases use the same name, such as C.DAT,
    // without meeting what an earlier one left.
    const Accounts accounts;
    c.plant(accounts);
    // What the classmate put there, by name: its type.
    std::map<std::string, mode_t> theirs;
    // lstat looks at the link itself, not its target. A planted hard link shows the player's uid
    // and is left out, as it should be: the player's run may replace that name.
    for (const auto& entry : std::filesystem::directory_iterator(accounts.shared))
      if (struct stat status{}; ::lstat(entry.path().c_str(), &status) == 0 && status.st_uid == kClassmateUid)
        theirs[entry.path().filename()] = status.st_mode & S_IFMT;
    // Taken after planting, so that a difference found later comes from the player's action alone.
    struct stat before {};
    ASSERT_EQ(::stat(accounts.profile.c_str(), &before), 0);
    const std::set<std::string> home_before = names_in(accounts.home);
    const std::set<std::string> secret_before = names_in(accounts.secret);
    as_player([&] { EXPECT_EQ(c.act(accounts), c.expected); });
    // Zeroed first: if the stat below fails, the mode and owner comparisons fail too instead of
    // reading garbage.
    struct stat after {};
    EXPECT_EQ(::stat(accounts.profile.c_str(), &after), 0) << "the player's file is gone";
    EXPECT_EQ(contents(accounts.profile), kProfile);
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100644 becomes 0644.
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_uid, kPlayerUid);
    EXPECT_EQ(contents(accounts.notes), "notes\n");
    EXPECT_EQ(names_in(accounts.home), home_before) << "something was made or removed in the player's folder";
    EXPECT_EQ(names_in(accounts.secret), secret_before);
    // A real open, as the classmate, tests the access itself rather than the mode bits. O_NONBLOCK
    // keeps it from hanging should a pipe stand there.
    as_classmate([&] {
      EXPECT_LT(::open(accounts.profile.c_str(), O_WRONLY | O_NONBLOCK), 0) << "the classmate can write it";
    });
    // What the classmate planted stays as it is, unless it is a file the player may write.
    for (const auto& [name, type] : theirs) {
      struct stat planted {};
      // Writing whole may put the player's new file in place of a plain file of the classmate's,
      // so its owner may rightly change. A 0000 file is still checked, because its case expects
      // InWay.
      if (c.expected == FileError::None && type == S_IFREG) continue;
      ASSERT_EQ(::lstat(accounts.in_class(name).c_str(), &planted), 0) << name << " is gone";
      EXPECT_EQ(planted.st_mode & S_IFMT, type) << name;
      EXPECT_EQ(planted.st_uid, kClassmateUid) << name;
    }
  }
}

// The player's own links in the class folder, and a class folder that is the player's own link, are written
// through, to where they lead, and stay links.
TEST(OtherAccountsWrites, ThePlayersOwnLinksAreWrittenThrough) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  const Accounts accounts;
  const std::string linked_class = accounts.top / "linked-class";
  ASSERT_EQ(::symlink(accounts.shared.c_str(), linked_class.c_str()), 0);
  // lchown gives away the link itself; chown would follow it and hand the class folder to the
  // player.
  ASSERT_EQ(::lchown(linked_class.c_str(), kPlayerUid, kPlayerUid), 0);
  as_player([&] {
    const std::string list = accounts.in_class("roster.txt");
    // Made as the player, so the link has the right owner from the start. Its target lies outside
    // the class folder, which shows that the player's own links may lead out of it.
    ASSERT_EQ(::symlink(accounts.notes.c_str(), list.c_str()), 0);
    EXPECT_EQ(write_file_atomic(list, std::string_view("1\nC\n")), FileError::None);
    EXPECT_EQ(contents(accounts.notes), "1\nC\n");
    // The player's link stands in the middle of the path this time, and the lock file must land in
    // the folder it leads to.
    const FileLockAttempt attempt = lock_file(linked_class + "/class.lck", 0ms);
    EXPECT_TRUE(attempt.held());
    EXPECT_EQ(write_file_atomic(linked_class + "/C.DAT", std::string_view("c")), FileError::None);
    EXPECT_EQ(make_directory(linked_class + "/pages"), FileError::None);
  });
  struct stat status {};
  // lstat proves that the name is still a link: replacing it with a new file would also have made
  // the content readable at that name, but would have left notes.txt unchanged.
  ASSERT_EQ(::lstat(accounts.in_class("roster.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  // Read through the real folder and not through linked-class, so this fails if the file was made
  // anywhere else.
  EXPECT_EQ(contents(accounts.in_class("C.DAT")), "c");
  ASSERT_EQ(::stat(accounts.in_class("class.lck").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0660u) << "a lock made in a shared folder is as shared as it";
  EXPECT_EQ(status.st_gid, kClassGid);
  ASSERT_EQ(::stat(accounts.in_class("pages").c_str(), &status), 0);
  EXPECT_EQ(status.st_gid, kClassGid);
  // The new folder takes the group and the setgid bit from its parent, and the group must be able
  // to write in it. Under a umask of 022 a plain mkdir with 0777 would give 02755 and shut the
  // classmate out.
  EXPECT_EQ(status.st_mode & 07777, 02775u);
}

}  // namespace
}  // namespace plat
