/*
 * Turns file errors, the state of what stands at a path, and the results of carrying kept work or
 * reading a class list into English for a message. The smaller functions return fragments without
 * a full stop, made to follow a colon or "because"; KeptNamesText, KeptWorkText and
 * RosterNotesText build whole sentences, the first two partly from those fragments. Several
 * functions look at the disc again when called, so the caller's error and what is found there can
 * differ in time. Host paths go unchanged to the system calls and through plat::box_text_from_host
 * into the text. In many of the functions an empty string means that there is nothing to tell.
 */
#include "classroom/shell/app/save_problem_text.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/dialogs.h"
#include "platform/files/way_walk.h"

// Errors with a wording of their own are told in the teacher's terms; the rest take the general
// text of plat::describe, so a new error code still yields a reason without a change here.
std::string UnwrittenReason(plat::FileError error) {
  switch (error) {
    case plat::FileError::IsDirectory:
      return "a folder stands in its place";
    case plat::FileError::AccessDenied:
      return "the folder cannot be written";
    case plat::FileError::NoSpace:
      return "the disc is full";
    case plat::FileError::Busy:
      return "another computer sharing the folder kept it in use";
    case plat::FileError::NotFound:
    case plat::FileError::NotDirectory:
      return "its folder is not there";
    default:
      return std::string(plat::describe(error));
  }
}

// Only NotFound changes its meaning when the folder is known to stand; with any other error, or
// with `folderThere` false, the answer is that of the overload above.
std::string UnwrittenReason(plat::FileError error, bool folderThere) {
  // A whole write's file vanished between its writing and its renaming, while its folder stood.
  if (error == plat::FileError::NotFound && folderThere)
    return "another program or computer removed it while it was being written";
  return UnwrittenReason(error);
}

bool IsLockError(plat::FileError error) {
  return error == plat::FileError::Busy || error == plat::FileError::NotPlainFile ||
         error == plat::FileError::ForeignLink || error == plat::FileError::LinkInWay ||
         error == plat::FileError::IsDirectory || error == plat::FileError::AccessDenied;
}

// Tells of the lock in two ways: by the error alone when the lock is held or nothing can be seen
// at its name, otherwise by what stands there. lstat looks at the name itself, so a link is told
// as a link and not as the file it leads to.
std::string LockUnusableReason(plat::FileError error, const std::string& lockPath) {
  struct stat status {};
  if (error == plat::FileError::Busy || ::lstat(lockPath.c_str(), &status) != 0)
    return UnwrittenReason(error);
  std::string what = NameHolderText({status.st_mode, status.st_uid});
  // NameHolderText ends a plain file's text with "that this account may not read", but a lock
  // fails at being opened. The text is cut at " that " and given the other ending: "a file of
  // another account's that this account may not read" becomes "a file of another account's that
  // this account may not open". A change to that wording in NameHolderText must keep " that "
  // where this search finds it.
  if (S_ISREG(status.st_mode)) what = what.substr(0, what.find(" that ")) + " that this account may not open";
  return "its lock file " + plat::box_text_from_host(lockPath) + " cannot be used: " + what +
         " stands in its place";
}

// Builds the text from the mode and owner it is handed, without touching the disc. The order of
// the parts is fixed: kind, then owner, then the ending for a plain file.
std::string NameHolderText(const plat::NameHolder& holder) {
  std::string what;
  if (S_ISFIFO(holder.mode))
    what = "a pipe (FIFO)";
  else if (S_ISSOCK(holder.mode))
    what = "a socket";
  else if (S_ISCHR(holder.mode) || S_ISBLK(holder.mode))
    what = "a device";
  else if (S_ISLNK(holder.mode))
    what = "a link";
  else if (S_ISDIR(holder.mode))
    what = "a folder";
  else
    what = "a file";
  // The effective user is compared, as that is the identity the system checks when this process
  // opens a file.
  if (holder.owner != ::geteuid()) what += " of another account's";
  // Added to every plain file without testing its permissions, so the text fits only where the
  // caller already knows that the file could not be used.
  if (S_ISREG(holder.mode)) what += " that this account may not read";
  return what;
}

// Unlike NameHolderText, this names the owner and claims nothing about reading, so it also suits a
// file that is in order. An owner without an entry in the account database, as can happen on a
// shared or foreign disc, is told by number.
std::string ThingText(const plat::NameHolder& thing) {
  std::string what = S_ISFIFO(thing.mode)                         ? "a pipe (FIFO)"
                     : S_ISSOCK(thing.mode)                       ? "a socket"
                     : S_ISCHR(thing.mode) || S_ISBLK(thing.mode) ? "a device"
                     : S_ISLNK(thing.mode)                        ? "a link"
                     : S_ISDIR(thing.mode)                        ? "a folder"
                                                                  : "a file";
  if (thing.owner == ::geteuid())
    what += " of this account's";
  else if (const passwd* entry = ::getpwuid(thing.owner); entry != nullptr && entry->pw_name != nullptr)
    what += " of the account " + std::string(entry->pw_name);
  else
    what += " of the account number " + std::to_string(thing.owner);
  return what;
}

// Adds to ThingText what only the path can tell, the target of a link. The result is empty
// whenever lstat fails, which covers a folder on the way that cannot be entered as well as a name
// where nothing stands.
std::string ThingAtText(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return {};
  std::string what = ThingText({status.st_mode, status.st_uid});
  if (S_ISLNK(status.st_mode)) {
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    // readlink neither ends the text with a zero nor reports that it cut it. A length equal to the
    // buffer may therefore be a cut target: 4095 bytes are told, 4096 are not, and the link is
    // then described without its target.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof target)
      what += " to " + plat::box_text_from_host(std::string(target, static_cast<std::size_t>(length)));
  }
  return what;
}

std::string HolderInWayReason(plat::FileError error, const std::optional<plat::NameHolder>& holder) {
  // `holder` is tested first, so it is dereferenced below only when it has a value.
  if (!holder || (error != plat::FileError::IsDirectory && error != plat::FileError::InWay)) return {};
  return NameHolderText(*holder) + " stands in its place";
}

std::string UnreadReason(plat::FileError error) {
  switch (error) {
    case plat::FileError::AccessDenied:
      return "the account running this program may not read it";
    default:
      return std::string(plat::describe(error));
  }
}

// The owner is blamed only when reading was denied and a plain file of another account stands at
// the name itself. A link, a file of this account's or a name that lstat cannot reach falls back
// to the general reason.
std::string UnreadReason(plat::FileError error, const std::string& hostPath) {
  struct stat status {};
  if (error == plat::FileError::AccessDenied && ::lstat(hostPath.c_str(), &status) == 0 &&
      S_ISREG(status.st_mode) && status.st_uid != ::geteuid())
    return "it is another account's file, which this account may not read";
  return UnreadReason(error);
}

std::string UnreachedReason(const std::string& hostPath) {
  const plat::WayEnd way = plat::way_trouble(hostPath);
  // Only these four troubles are told, each with the place on the way where it was met (`way.at`),
  // which may be a folder far above the file. Any other result gives the empty string.
  switch (way.trouble) {
    case plat::WayTrouble::ForeignLink:
    case plat::WayTrouble::ClosedFolder:
    case plat::WayTrouble::LinkLoop:
    case plat::WayTrouble::NotFolder:
      return plat::box_text_from_host(way.at) + ": " + std::string(plat::describe(way.trouble));
    default:
      return {};
  }
}

// Works in three steps: lstat makes sure that the name is a link and gives the link's own owner,
// open_way follows it, and /proc/self/fd tells the path it led to. A failure in any of them gives
// the empty string rather than a guess.
std::string LinkedFileUnwrittenReason(const std::string& hostPath, plat::FileError error) {
  struct stat status {};
  if (error != plat::FileError::AccessDenied || ::lstat(hostPath.c_str(), &status) != 0 ||
      !S_ISLNK(status.st_mode))
    return {};
  // Where the link leads as it is followed: a write goes beside that file. A link that is not followed is
  // written over in its own folder, which is then the one to name.
  plat::WayEnd end = plat::open_way(hostPath, O_PATH);
  if (end.fd < 0) return {};
  std::string target(PATH_MAX, '\0');
  // The entry under /proc/self/fd exists only while the descriptor is open, so it is read before
  // the close. It gives the full path reached, through however many links, where readlink on
  // `hostPath` would give just the first step.
  const ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(end.fd)).c_str(), target.data(), target.size());
  ::close(end.fd);
  // As a filled buffer may hold a cut path, it is refused; naming the parent of a cut path could
  // name the wrong folder.
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
  target.resize(static_cast<std::size_t>(length));
  const std::string whose =
      plat::link_owner_trusted(status.st_uid) ? "a link" : "a link another account made";
  // The folder comes from the link's target, not from `hostPath`: for a link to /srv/b/class.txt
  // it is /srv/b that is said not to be writable.
  return "it is " + whose + " to " + plat::box_text_from_host(target) + ", and the folder " +
         plat::box_text_from_host(plat::parent_directory(target)) + " cannot be written";
}

std::string ListedNames(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes before each item but the first, and is " and " only before the last. Two
    // items thus get no comma, one stands alone, and an empty list gives an empty string.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// Chooses between the number the list states (`counted`), the names it holds (`listed`) and those
// that could be read (`kept`). Lists whose number is absent or too high are rewritten as a copy
// and passed through the function again, so that the closing sentence is built in one place.
std::string KeptNamesText(const RosterNames& names) {
  if (names.countDamaged && names.kept <= 0)
    return "No names could be read from it: it does not begin with the number of names.";
  // The names of a list without its number are told as those it holds.
  if (names.counted < 0) {
    // Setting `counted` to 0 ends the recursion and makes `listed` the total. With `counted` -1
    // and three names listed and kept, the result is "All 3 names it holds could be read and are
    // kept."
    RosterNames held = names;
    held.counted = 0;
    held.countDamaged = false;
    return (names.countDamaged ? "It does not begin with the number of names.  " : "") + KeptNamesText(held);
  }
  // A count higher than the names the list holds: the list is told by what it holds, and its count as it is.
  if (names.counted > names.listed && !names.cutShort) {
    // The copy's count of -1 leads through the branch above, which then tells the list by
    // `listed`. With 5 counted, 3 listed and 3 kept: "Its first line counts 5 names, but it holds
    // 3.  All 3 names it holds could be read and are kept." A list cut short does not come here;
    // its count stays the total, giving "3 of the 5 names it counted could be read and are kept."
    RosterNames held = names;
    held.counted = -1;
    const std::string counts =
        "Its first line counts " + std::to_string(names.counted) + " names, but it holds ";
    if (names.listed == 0) return counts + "none.";
    return counts + std::to_string(names.listed) + ".  " + KeptNamesText(held);
  }
  // Names added after the counted ones make the list hold more than it counts.
  const bool pastCount = names.listed > names.counted;
  // The larger of the two numbers is the total, and the wording follows it: 2 counted and 3 listed
  // gives "3 names it holds", 3 counted and 3 listed gives "3 names it counted".
  const int total = pastCount ? names.listed : names.counted;
  if (total == 0) return "It holds no names.";
  const std::string counted = std::to_string(total) + (pastCount ? " names it holds" : " names it counted");
  const int read = names.kept;
  if (read <= 0) return "None of the " + counted + " could be read.";
  std::string corrected;
  if (names.corrected > 0)
    corrected =
        names.kept == 1 ? ", corrected" : ", " + std::to_string(names.corrected) + " of them corrected";
  // Each name put right is named, so that the teacher can find its row.
  if (names.corrected > 0 && names.correctedNames.size() == static_cast<std::size_t>(names.corrected))
    corrected += " (" + ListedNames(names.correctedNames) + ")";
  // With 4 counted and listed, 3 kept and 1 corrected, the parts join to "3 of the 4 names it
  // counted could be read and are kept, 1 of them corrected (A)." The verb follows the number
  // kept, not the total.
  const std::string readText =
      read >= total ? (total == 1 ? "Its one name could be read" : "All " + counted + " could be read")
                    : std::to_string(read) + " of the " + counted + " could be read";
  return readText + (read == 1 ? " and is kept" : " and are kept") + corrected + ".";
}

// Goes from the most particular cause to the most general: faults of the path's own text, then
// trouble found on the way to the folder, then the error of the failed step.
std::string UnmadeFolderReason(const SaveFolderMade& made) {
  const std::string folder = plat::box_text_from_host(made.unmade);
  if (made.tooLong) return "its path is longer than the program can keep";
  if (made.noRoot) return "it begins with neither a drive (C:\\) nor a slash (/)";
  // A loop of links, a folder this account cannot enter or another account's link on the way is what to name.
  if (const plat::WayEnd way = plat::way_trouble(made.unmade);
      way.trouble == plat::WayTrouble::LinkLoop || way.trouble == plat::WayTrouble::ClosedFolder ||
      way.trouble == plat::WayTrouble::ForeignLink)
    return plat::box_text_from_host(way.at) + ": " + std::string(plat::describe(way.trouble));
  switch (made.error) {
    // Making a folder needs the right to write in its parent, so the parent is named: for
    // /media/x/Class2B the text says that /media/x cannot be written.
    case plat::FileError::AccessDenied:
      return "the folder " + plat::box_text_from_host(plat::parent_directory(made.unmade)) +
             " cannot be written";
    case plat::FileError::NotDirectory:
    case plat::FileError::Exists:
      return folder + " is a file, not a folder";
    case plat::FileError::NotFound:
      return folder + " is not there";
    case plat::FileError::NoSpace:
      return "the disc is full";
    case plat::FileError::InvalidName:
      return folder + " cannot be a folder's name";
    default:
      return folder + ": " + std::string(plat::describe(made.error));
  }
}

// Each outcome adds its own ending to one shared opening sentence. `from` and `to` are for showing
// only; `kept` and `save` remain host paths, to be joined with file names or looked up on disc.
std::string KeptWorkText(const KeptWorkCarry& carry, const std::string& kept, const std::string& save,
                         bool savedThere) {
  const std::string from = plat::box_text_from_host(kept);
  const std::string to = plat::box_text_from_host(save);
  const std::string what =
      "Players' work was kept in " + from + " while it could not be saved in " + to + ".  ";
  switch (carry.outcome) {
    case KeptWorkCarry::Outcome::kNothing:
      return {};
    case KeptWorkCarry::Outcome::kCarried:
      return what + "It was moved into " + to + ", where the children find it again.";
    case KeptWorkCarry::Outcome::kClash: {
      std::string names;
      for (const std::string& name : carry.clashes)
        names += (names.empty() ? "" : ", ") + plat::box_text_from_host(name);
      return what + "The kept files whose names " + to + " uses for other work (" + names +
             ") were left there, so that no child's work is mixed with another's.  Players' work is saved "
             "in " +
             to + " from now on.";
    }
    // The files in question are those in the save folder that could not be read, so their names
    // are joined to `save`, not to `kept`.
    case KeptWorkCarry::Outcome::kUnreadable: {
      std::vector<std::string> names;
      for (const std::string& name : carry.unreadable)
        names.push_back(plat::box_text_from_host(plat::join_path(save, name)));
      const bool one = names.size() == 1;
      // What is no file (another account's link to a device, a pipe) is named, and whose it is.
      struct stat status {};
      // front() is reached only when there is exactly one name, which keeps it off an empty list.
      // Several files are not looked at one by one and share the general wording below.
      const std::string path = one ? plat::join_path(save, carry.unreadable.front()) : std::string();
      // `status` is read only after lstat has succeeded. A plain file, or nothing at the name,
      // leaves `standing` empty, and so does a thing that vanishes before ThingAtText looks again;
      // each then gets the reason drawn from the error.
      const std::string standing = one && ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
                                       ? ThingAtText(path)
                                       : std::string();
      if (!standing.empty())
        return what + "What was kept for " + names.front() + " was left there, because " + standing +
               " stands there, and was left as it is.  It is added once a file this account may read is "
               "there: this is tried again when a child signs in here, and when the program ends or starts "
               "again.";
      return what + "What was kept for " + ListedNames(names) + " was left there, because " +
             (one ? "that file" : "those files") + " cannot be read: " + UnreadReason(carry.unreadableError) +
             ".  It is added once this account may read " + (one ? "it" : "them") +
             ": this is tried again when a child signs in here, and when the program ends or starts again.";
    }
    case KeptWorkCarry::Outcome::kOtherFolder:
      return what + "It was left there, because the folder at " + to +
             " now is another class's folder, not the one it was kept for.  It is added to that class's "
             "folder "
             "once it is back there: this is tried again when a child signs in here, and when the program "
             "ends "
             "or starts again.";
    case KeptWorkCarry::Outcome::kNotThere: {
      std::vector<std::string> names;
      for (const std::string& name : carry.notThere) names.push_back(plat::box_text_from_host(name));
      return what + "The answers kept in " + ListedNames(names) + " were left there, because " + to +
             " neither lists the child they were kept for nor holds her file, which her class folder held "
             "when this computer last saw it: the folder there now may be another class's copy of hers.  No "
             "new child is "
             "made of them; they are added once her file is there again: this is tried again when a child "
             "signs in here, and when the program ends or starts again.";
    }
    // Differs from kCopied in where the answers are: here they are still to be added, since adding
    // them while the kept copy stays could count them twice; there they are already in the save
    // folder and only old copies remain.
    case KeptWorkCarry::Outcome::kStuck: {
      std::vector<std::string> names;
      for (const std::string& name : carry.stuck) names.push_back(plat::box_text_from_host(name));
      return what + "The answers kept in " + ListedNames(names) +
             " were left there, because they could not " + "be taken from " + from + ": " +
             UnwrittenReason(carry.error) + ".  They are added to " + to +
             " once they can be, so that they are added only once: this is tried again when a child signs "
             "in here, and when the program ends or starts again.";
    }
    case KeptWorkCarry::Outcome::kCopied: {
      std::vector<std::string> names;
      for (const std::string& name : carry.leftBehind) names.push_back(plat::box_text_from_host(name));
      return what + "It was copied into " + to + ", where the children find it again, but " +
             ListedNames(names) + " could not be taken away from " + from + ": " +
             UnwrittenReason(carry.error) +
             ".  The files left there are old copies, no longer used; they are taken away when the program "
             "starts and can.";
    }
    // `waitingLock` may be the path of a lock or of the file itself, and the error and the name's
    // ending together tell which. With LinkInWay, a path ending in .lck is told as an unusable
    // lock, and one with another ending than .lck or .lock as a link in the file's place.
    case KeptWorkCarry::Outcome::kWaiting: {
      std::vector<std::string> names;
      for (const std::string& name : carry.waiting) names.push_back(plat::box_text_from_host(name));
      const bool held = carry.waitingError == plat::FileError::Busy;
      // Another account's link at the name of the file itself (not of its lock).
      const bool linked = carry.waitingError == plat::FileError::LinkInWay &&
                          !carry.waitingLock.ends_with(".lck") && !carry.waitingLock.ends_with(".lock");
      // Something else that is not this run's to use at the name of the file itself.
      const auto holder = carry.waitingError == plat::FileError::InWay
                              ? plat::name_holder_in_way(carry.waitingLock)
                              : std::optional<plat::NameHolder>();
      // The cause is chosen in the order held, linked, InWay, lock, and the closing words about
      // when the work is added test the same cases in the same order. A new cause has to be put in
      // both, or the reason and the promise will not match.
      return what + ListedNames(names) + (names.size() == 1 ? " is" : " are") +
             " left there for now, because " +
             (held ? plat::box_text_from_host(carry.waitingLock) +
                         " was kept in use by another computer "
                         "sharing the folder"
              : linked
                  ? "a link another account made stands at " + plat::box_text_from_host(carry.waitingLock)
              : carry.waitingError == plat::FileError::InWay
                  ? (holder ? NameHolderText(*holder) : std::string("something this account may not use")) +
                        " stands at " + plat::box_text_from_host(carry.waitingLock)
                  : LockUnusableReason(carry.waitingError, carry.waitingLock)) +
             ".  " + (names.size() == 1 ? "It is" : "They are") + " added to " + to +
             (held                                                     ? " as soon as it is free"
              : linked || carry.waitingError == plat::FileError::InWay ? " once it can be written"
                                                                       : " once its lock file can be used") +
             ": this is tried again when a child signs in here, and when the program ends or starts again.";
    }
    // The only outcome that depends on `savedThere`. When it is true, work goes on being saved in
    // the kept folder and the move is tried at program start; when false, the kept work is also
    // tried at sign-in and when the program ends.
    case KeptWorkCarry::Outcome::kFailed:
      return what + "It was left there, because " + plat::box_text_from_host(carry.failedFile) +
             " could not be written: " + UnwrittenReason(carry.error) + ".  " +
             (savedThere ? "Players' work is saved in " + from +
                               " until it can be moved, which is tried again each time the program starts."
                         : "It is added to " + to +
                               " once it can be written: this is tried again when a child signs in here, and "
                               "when the program ends or starts again.");
  }
  // Reached only by a value that none of the cases names. The switch has no default, so a compiler
  // that warns of unhandled enumerators can point out a new outcome.
  return {};
}

// Gathers the notes in a fixed order, and a kind of note with no entries adds nothing, so a list
// without any gives an empty string.
std::string RosterNotesText(const RosterNames& names) {
  std::string text;
  // Puts two spaces between notes but none before the first, so each block below can add its own
  // without knowing whether another came before.
  const auto add = [&text](const std::string& sentence) { text += (text.empty() ? "" : "  ") + sentence; };
  if (names.refiled.size() == 1)
    add("The file cell of " + names.refiled.front() +
        "'s row crosses another row's (swapped, or one file on two rows), so " + names.refiled.front() +
        " plays in the file that names them, or in a file of their own; the class list is kept as written.");
  else if (!names.refiled.empty())
    add("The file cells of the rows of " + ListedNames(names.refiled) +
        " cross other rows' (swapped, or one file on two rows), so each of them plays in the file that names "
        "them, or in a file of their own; the class list is kept as written.");
  // One note for each file, as each has its own group of children who share the letters; the rows
  // told apart by order are instead joined in a single note further down.
  for (const RosterNames::Undecided& file : names.undecided)
    add(file.file + " names a child by the first letters " + ListedNames(file.children) +
        " share, so it could belong to any of them: it was given to none of them and is kept as it is.  To "
        "give "
        "it to one of them, write it in the file cell of that child's row.");
  if (!names.byOrder.empty()) {
    std::vector<std::string> which;
    for (const RosterNames::ByOrder& row : names.byOrder) which.push_back(row.shown + " in " + row.file);
    add("Nothing but their order on the class list tells apart the rows of " + ListedNames(which) +
        " (each plays in that file): if that is not who is who, give each row a column of her own, such as a "
        "birthday.");
  }
  for (const RosterNames::Alike& rows : names.alike)
    add("The class list has " + std::to_string(rows.listed.size()) + " rows for " + ListedNames(rows.listed) +
        ": each is a child with a progress file of their own, shown in the sign-in list as " +
        ListedNames(rows.shown) + ".");
  // The two lists are filled in step, so the first written name belongs to the first shown name,
  // and so on. A single child is told without the lists.
  if (!names.spelled.empty()) {
    std::vector<std::string> listed;
    std::vector<std::string> shown;
    for (const RosterNames::Spelled& child : names.spelled) {
      listed.push_back(child.listed);
      shown.push_back(child.name);
    }
    add((names.spelled.size() == 1
             ? listed.front() + " is shown and found as " + shown.front()
             : "The names " + ListedNames(listed) + " are shown and found as " + ListedNames(shown)) +
        ", in letters the program's names hold; the class list keeps " +
        (names.spelled.size() == 1 ? "the name" : "them") + " as written.");
  }
  if (!names.unread.empty()) {
    std::vector<std::string> quoted;
    // The quotation marks show where each kept line begins and ends, since a line may itself hold
    // commas or "and" like those ListedNames puts between items.
    for (const std::string& line : names.unread) quoted.push_back("\"" + line + "\"");
    add((names.unread.size() == 1 ? "The line " : "The lines ") + ListedNames(quoted) +
        (names.unread.size() == 1 ? " could not be read; it is" : " could not be read; they are") +
        " kept as written at the end of the class list.");
  }
  return text;
}
