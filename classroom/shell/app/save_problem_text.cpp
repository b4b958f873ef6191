#include "classroom/shell/app/save_problem_text.h"

#include "platform/dialogs.h"

std::string UnwrittenReason(plat::FileError error) {
  switch (error) {
    case plat::FileError::IsDirectory:
      return "a folder stands in its place";
    case plat::FileError::AccessDenied:
      return "the folder cannot be written";
    case plat::FileError::NoSpace:
      return "the disc is full";
    case plat::FileError::NotFound:
    case plat::FileError::NotDirectory:
      return "its folder is not there";
    default:
      return std::string(plat::describe(error));
  }
}

std::string UnreadReason(plat::FileError error) {
  switch (error) {
    case plat::FileError::AccessDenied:
      return "the account running this program may not read it";
    default:
      return std::string(plat::describe(error));
  }
}

std::string KeptNamesText(const RosterNames& names) {
  const bool hasCount = names.counted >= 0;
  if (!hasCount && names.kept <= 0)
    return "No names could be read from it: it does not begin with the number of names.";
  // The names of a list without its number are told as those it holds.
  if (!hasCount)
    return "It does not begin with the number of names.  " +
           KeptNamesText({0, names.listed, names.kept, names.corrected});
  // Names added after the counted ones make the list hold more than it counts.
  const bool pastCount = names.listed > names.counted;
  const int total = pastCount ? names.listed : names.counted;
  if (total == 0) return "It holds no names.";
  const std::string counted = std::to_string(total) + (pastCount ? " names it holds" : " names it counted");
  std::string text;
  if (names.kept <= 0) return "None of the " + counted + " could be read.";
  if (names.kept >= total) {
    text = total == 1 ? "Its one name could be read and is kept"
                      : "All " + counted + " could be read and are kept";
  } else {
    text = std::to_string(names.kept) + " of the " + counted + " could be read and " +
           (names.kept == 1 ? "is" : "are") + " kept";
  }
  if (names.corrected > 0)
    text += names.kept == 1 ? ", corrected" : ", " + std::to_string(names.corrected) + " of them corrected";
  return text + ".";
}

std::string UnmadeFolderReason(const SaveFolderMade& made) {
  const std::string folder = plat::box_text_from_host(made.unmade);
  if (made.tooLong) return "its path is longer than the program can keep";
  if (made.noRoot) return "it begins with neither a drive (C:\\) nor a slash (/)";
  switch (made.error) {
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

std::string KeptWorkText(const KeptWorkCarry& carry, const std::string& kept, const std::string& save) {
  const std::string from = plat::box_text_from_host(kept);
  const std::string to = plat::box_text_from_host(save);
  const std::string what =
      "Players' work was saved in " + from + " while the save folder " + to + " could not be made.  ";
  switch (carry.outcome) {
    case KeptWorkCarry::Outcome::kNothing:
      return {};
    case KeptWorkCarry::Outcome::kCarried:
      return what + "It was moved into " + to + ", where the children find it again.";
    case KeptWorkCarry::Outcome::kClash: {
      std::string names;
      for (const std::string& name : carry.clashes)
        names += (names.empty() ? "" : ", ") + plat::box_text_from_host(name);
      return what + "It was left there, because " + to + " already holds other files of the same names (" +
             names + ").  Players' work is saved in " + to + " from now on.";
    }
    case KeptWorkCarry::Outcome::kFailed:
      return what + "It was left there, because " + plat::box_text_from_host(carry.failedFile) +
             " could not be written: " + UnwrittenReason(carry.error) + ".";
  }
  return {};
}
