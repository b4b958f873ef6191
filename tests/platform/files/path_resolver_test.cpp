/*
 * Checks how names with backslashes, slashes and any mix of case are turned into real paths below
 * a root folder, and which names are refused. The fixture builds a small tree with a secret file
 * beside the root, then a resolver on that root. Tests ask resolve for what exists and
 * resolve_for_create for a file to be written, then compare the path, the error and the message.
 * Later ones plant links, made by the running account or given to another, which takes root. The
 * last tests need no tree: they cover a missing root and the helpers for single components and for
 * comparing names.
 */
#include "platform/files/path_resolver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/files/files.h"
#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using testing::contents;
using testing::ScratchFolder;

}  // namespace

// gtest finds this through the namespace of its argument, so it must stand in plat itself; inside
// the unnamed namespace it would be missed, which is why that one is closed above and opened again
// below.
void PrintTo(ResolveError error, std::ostream* out) {
  *out << "ResolveError " << static_cast<int>(error);
}

namespace {

// Resolves every link on the way, so expected paths match even if the scratch folder is itself
// reached through a link. Given a null buffer, realpath allocates the result, which is freed here;
// a path that does not exist gives an empty string.
std::string real(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  std::string out = resolved ? resolved : "";
  std::free(resolved);
  return out;
}

// A root holding data/scene.pcx, data/Sub/Deep.Wav, TSL000/SCRN000.PCX, readme.TXT, and outside it a secret
// file.
class ResolverTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running on half a tree. The resolver is an
  // optional so that it can be built last, once its root exists, since a missing root makes it
  // refuse everything.
  void SetUp() override {
    ASSERT_EQ(make_directories(outer_ / "root/data/Sub"), FileError::None);
    ASSERT_EQ(make_directories(outer_ / "root/TSL000"), FileError::None);
    ASSERT_EQ(write_file_atomic(outer_ / "root/data/scene.pcx", "pcx"), FileError::None);
    ASSERT_EQ(write_file_atomic(outer_ / "root/data/Sub/Deep.Wav", "wav"), FileError::None);
    ASSERT_EQ(write_file_atomic(outer_ / "root/TSL000/SCRN000.PCX", "scrn"), FileError::None);
    ASSERT_EQ(write_file_atomic(outer_ / "root/readme.TXT", "txt"), FileError::None);
    ASSERT_EQ(write_file_atomic(outer_ / "secret", "secret"), FileError::None);
    resolver_.emplace(outer_ / "root");
  }
  std::string root() const { return real(outer_ / "root"); }

  ScratchFolder outer_;
  std::optional<PathResolver> resolver_;
};

TEST_F(ResolverTest, FindsExistingNamesInAnyCaseAndSeparatorStyle) {
  // The longest case goes down and up inside the tree: data, Sub, back to data, back to the root,
  // TSL000, back to the root, then readme.TXT. It touches the root twice but never climbs above
  // it, so it is allowed.
  const struct {
    const char* name;
    const char* expected;  // relative to the root
  } cases[] = {
      {"DATA\\Scene.PCX", "data/scene.pcx"},
      {"data/scene.pcx", "data/scene.pcx"},
      {"data\\\\SCENE.pcx", "data/scene.pcx"},
      {"tsl000//scrn000.pcx", "TSL000/SCRN000.PCX"},
      {".\\data\\.\\sub\\DEEP.WAV", "data/Sub/Deep.Wav"},
      {"data\\sub\\..\\..\\TSL000\\..\\README.txt", "readme.TXT"},
      {"Data\\Sub\\", "data/Sub"},
      {"data", "data"},
      {".", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Resolved result = resolver_->resolve(c.name);
    ASSERT_TRUE(result.ok()) << result.message;
    // An empty expected text stands for the root itself, which must come back without a slash at
    // its end.
    const std::string expected = *c.expected ? root() + "/" + c.expected : root();
    EXPECT_EQ(result.path, expected);
    EXPECT_TRUE(result.message.empty());
  }
}

TEST_F(ResolverTest, RefusesHostileNames) {
  // The length is passed because a string built from the bare literal would stop at the first NUL.
  // What stands before it names an existing file, so a resolver that cut the name there would
  // wrongly succeed.
  const std::string with_nul("data\\scene.pcx\0..\\..\\x", 23);
  // One more than the 255 bytes a single component may have.
  const std::string long_component = "data\\" + std::string(256, 'a');
  // Each added piece enters data and leaves it again, so the name would lead to readme.txt if its
  // length were not checked. NameTooLong can then come from the length alone.
  std::string long_name;
  while (long_name.size() <= kMaxNameLength) long_name += "data\\..\\";
  long_name += "readme.txt";
  const struct {
    std::string name;
    ResolveError expected;
  } cases[] = {
      {"", ResolveError::Empty},
      {"..\\..\\x", ResolveError::EscapesRoot},
      {"..", ResolveError::EscapesRoot},
      {"data\\..\\..\\secret", ResolveError::EscapesRoot},
      {"data/../../secret", ResolveError::EscapesRoot},
      {"/etc/passwd", ResolveError::Absolute},
      {"\\x", ResolveError::Absolute},
      {"C:\\x", ResolveError::DriveLetter},
      {"C:x", ResolveError::DriveLetter},
      {"c:/x", ResolveError::DriveLetter},
      {"\\\\server\\share\\x", ResolveError::NetworkName},
      {"//server/share/x", ResolveError::NetworkName},
      {"\\\\?\\C:\\x", ResolveError::NetworkName},
      {with_nul, ResolveError::EmbeddedNul},
      {long_component, ResolveError::ComponentTooLong},
      {long_name, ResolveError::NameTooLong},
      {"data\\none.pcx", ResolveError::NotFound},
      {"nodir\\scene.pcx", ResolveError::NotFound},
      {"readme.txt\\x", ResolveError::NotDirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 60));
    for (const bool create : {false, true}) {
      const Resolved result = create ? resolver_->resolve_for_create(c.name) : resolver_->resolve(c.name);
      // Only the last part of a name may be missing when a file is to be made. nodir\scene.pcx
      // lacks its folder, so it stays NotFound in both calls.
      if (create && c.expected == ResolveError::NotFound && c.name == "data\\none.pcx") {
        EXPECT_TRUE(result.ok()) << "a new file may be missing";
        continue;
      }
      EXPECT_EQ(result.error, c.expected) << result.message;
      // A refusal leaves no path behind that a caller could use by mistake.
      EXPECT_TRUE(result.path.empty());
      EXPECT_FALSE(result.message.empty());
    }
  }
}

TEST_F(ResolverTest, TheMessageNamesTheRefusedNameReadably) {
  // The NUL must appear in the message as the four characters \x00, so that the text is not cut
  // off at that point.
  const Resolved result = resolver_->resolve(std::string("a\0b", 3));
  EXPECT_NE(result.message.find("a\\x00b"), std::string::npos) << result.message;
  EXPECT_EQ(resolver_->resolve("..\\x").message, "\"..\\x\": leads out of the root folder");
}

// The user's and root's links are followed wherever they lead (a disc copied as a tree of links, a folder
// of the disc that is a link to another disc); a name from data still never climbs out by itself.
TEST_F(ResolverTest, OurOwnLinksAreFollowedWhereverTheyLead) {
  ASSERT_EQ(::symlink((outer_ / "secret").c_str(), (outer_ / "root/data/elsewhere.pcx").c_str()), 0);
  ASSERT_EQ(::symlink(outer_.path().c_str(), (outer_ / "root/up").c_str()), 0);
  ASSERT_EQ(::symlink((outer_ / "nowhere").c_str(), (outer_ / "root/dangling").c_str()), 0);
  // A relative target counts from the folder that holds the link, so this leads to data/Sub.
  ASSERT_EQ(::symlink("Sub", (outer_ / "root/data/inner").c_str()), 0);

  // In the last case up\.. is back at the root when counted in the name, and the second .. climbs
  // out, so it is refused although a link on the way leads outside.
  const struct {
    const char* name;
    bool for_create;
    const char* leads_to;  // under the outer folder; nullptr: refused
  } cases[] = {
      {"DATA\\ELSEWHERE.PCX", false, "secret"},
      {"up\\secret", false, "secret"},
      {"UP", false, ""},
      {"up\\new.sav", true, "new.sav"},
      {"data\\INNER\\deep.wav", false, "root/data/Sub/Deep.Wav"},
      {"dangling", false, nullptr},
      {"up\\..\\..\\secret", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Resolved found = c.for_create ? resolver_->resolve_for_create(c.name) : resolver_->resolve(c.name);
    if (c.leads_to == nullptr) {
      EXPECT_FALSE(found.ok());
      continue;
    }
    ASSERT_TRUE(found.ok()) << found.message;
    const std::string expected = real(outer_.path()) + (*c.leads_to ? "/" + std::string(c.leads_to) : "");
    // A file still to be made has no real path yet, so its folder is resolved and the name added
    // again: up\new.sav becomes the outer folder plus /new.sav.
    EXPECT_EQ(c.for_create ? real(parent_directory(found.path)) + "/new.sav" : real(found.path), expected);
  }
}

// Another account's link is followed only where it leads to what that account may read itself; elsewhere
// the box names it. Where a file is to be written, such a link is a name to write over (no open follows it).
TEST_F(ResolverTest, AnotherAccountsLinkIsFollowedOnlyToWhatItMayRead) {
  constexpr uid_t kOther = 65534;
  // The other account has to be able to pass through the scratch folder; otherwise even the links
  // expected to work would be refused.
  ASSERT_EQ(::chmod(outer_.path().c_str(), 0755), 0);
  ASSERT_EQ(make_directories(outer_ / "closed"), FileError::None);
  ASSERT_EQ(::chmod((outer_ / "closed").c_str(), 0700), 0);
  ASSERT_EQ(write_file_atomic(outer_ / "closed/diary.txt", "diary"), FileError::None);
  ASSERT_EQ(write_file_atomic(outer_ / "its-own.txt", "its own"), FileError::None);
  ASSERT_EQ(::chmod((outer_ / "its-own.txt").c_str(), 0600), 0);
  ASSERT_EQ(::chmod((outer_ / "secret").c_str(), 0644), 0);  // open to every account along its way
  // Giving a file away needs root, so this call also serves as the test for it.
  if (::lchown((outer_ / "its-own.txt").c_str(), kOther, kOther) != 0)
    GTEST_SKIP() << "needs root to give files to another account";
  // What counts is the access of the link's owner. its-own.txt has mode 0600 but belongs to that
  // account, so its link is followed; diary.txt is out of its reach because the folder around it
  // is 0700.
  const struct {
    const char* link;
    std::string target;
    bool followed;
  } cases[] = {
      {"root/data/C.DAT", outer_ / "closed/diary.txt", false},
      {"root/data/D.DAT", outer_ / "its-own.txt", true},
      {"root/data/E.DAT", outer_ / "secret", true},
      {"root/data/closed", outer_ / "closed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string link = outer_ / c.link;
    ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0);
    // lchown must be used here: chown would give the target to the other account, which could then
    // read it and would no longer be refused.
    ASSERT_EQ(::lchown(link.c_str(), kOther, kOther), 0);
    const std::string name = std::string("data\\") + std::filesystem::path(c.link).filename().string();
    const Resolved found = resolver_->resolve(name);
    EXPECT_EQ(found.ok(), c.followed) << found.message;
    if (!c.followed) {
      EXPECT_EQ(found.error, ResolveError::ForeignLink);
      EXPECT_NE(found.message.find("a link another account made is not followed"), std::string::npos);
      EXPECT_NE(found.message.find(link), std::string::npos) << found.message;
    }
  }
  // Uses the link the loop left at C.DAT. The answer is the path of the link itself, in the case
  // it has on disk, and not the path of the diary it leads to.
  const Resolved written = resolver_->resolve_for_create("DATA\\c.dat");
  ASSERT_TRUE(written.ok()) << written.message;
  EXPECT_EQ(written.path, outer_ / "root/data/C.DAT");
  EXPECT_FALSE(read_file(written.path)) << "the link is not followed";
  EXPECT_FALSE(resolver_->resolve("data\\closed\\diary.txt").ok());
}

TEST_F(ResolverTest, NamesForNewFilesKeepTheirCaseOrTakeTheExistingOne) {
  // Parts that exist take their spelling from the disk, and a new last part keeps the one given:
  // DATA\New.Sav becomes data/New.Sav.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"DATA\\New.Sav", "data/New.Sav"},
      {"data\\SCENE.PCX", "data/scene.pcx"},
      {"Data\\sub\\..\\1.SAV", "data/1.SAV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Resolved result = resolver_->resolve_for_create(c.name);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.path, root() + "/" + c.expected);
  }
  // None of these ends in the name of a file. The last one also shows that NoFileName is reported
  // even though x does not exist.
  for (const char* folder_name : {".", "data\\", "data\\..", "data\\.", "x\\.."}) {
    SCOPED_TRACE(folder_name);
    EXPECT_EQ(resolver_->resolve_for_create(folder_name).error, ResolveError::NoFileName);
  }
  EXPECT_EQ(resolver_->resolve_for_create("missing\\new.sav").error, ResolveError::NotFound);
}

TEST_F(ResolverTest, PrefersTheExactNameWhenSeveralDifferOnlyInCase) {
  // Puts two files side by side that differ only in case, which needs a file system that tells
  // them apart.
  ASSERT_EQ(write_file_atomic(outer_ / "root/data/Scene.pcx", "other"), FileError::None);
  EXPECT_EQ(resolver_->resolve("data\\Scene.pcx").path, root() + "/data/Scene.pcx");
  EXPECT_EQ(resolver_->resolve("data\\scene.pcx").path, root() + "/data/scene.pcx");
  // No exact match exists here, so the first name in byte order wins: S (0x53) sorts before s
  // (0x73).
  EXPECT_EQ(resolver_->resolve("data\\SCENE.PCX").path, root() + "/data/Scene.pcx") << "first in name order";
}

TEST(PathResolver, AMissingRootRefusesEverything) {
  ScratchFolder folder;
  const PathResolver resolver(folder / "none");
  EXPECT_FALSE(resolver.valid());
  EXPECT_EQ(resolver.resolve("x").error, ResolveError::BadRoot);
  EXPECT_EQ(resolver.resolve_for_create("x").error, ResolveError::BadRoot);
}

TEST(PathResolver, SingleComponents) {
  const struct {
    // A std::string and not a C string, so that the case with a NUL keeps all three of its bytes.
    std::string part;
    bool single;
  } cases[] = {
      {"SCENE.PCX", true},
      {"a b", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a\\b", false},
      {"a/b", false},
      {"C:x", false},
      {std::string("a\0b", 3), false},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part.substr(0, 20));
    EXPECT_EQ(is_single_component(c.part), c.single);
    // join_component must refuse exactly what is_single_component refuses, so a refused part never
    // ends up in a path.
    const auto joined = join_component("/base", c.part);
    EXPECT_EQ(joined.has_value(), c.single);
    if (joined) {
      EXPECT_EQ(*joined, "/base/" + c.part);
    }
  }
}

TEST(PathResolver, NamesEqualIgnoringAsciiCaseOnly) {
  EXPECT_TRUE(names_equal_ignoring_case("Scene.PCX", "scene.pcx"));
  EXPECT_FALSE(names_equal_ignoring_case("scene.pcx", "scene.pc"));
  // The bytes C9 and E9 differ by 0x20, as A and a do, but lie outside ASCII; folding by that bit
  // alone would wrongly call them equal.
  EXPECT_FALSE(names_equal_ignoring_case("\xC9t\xE9", "\xE9t\xE9"));
}

}  // namespace
}  // namespace plat
