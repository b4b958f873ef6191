#include "classroom/shell/app/save_problem_text.h"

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

std::string KeptNamesText(const RosterNames& names) {
  if (names.counted < 0) return "No names could be read from it: it does not begin with the number of names.";
  if (names.counted == 0) return "It holds no names.";
  const std::string counted = std::to_string(names.counted);
  std::string text;
  if (names.kept <= 0) return "None of the " + counted + " names it counted could be read.";
  if (names.kept >= names.counted) {
    text = names.counted == 1 ? "Its one name could be read and is kept"
                              : "All " + counted + " names it counted could be read and are kept";
  } else {
    text = std::to_string(names.kept) + " of the " + counted + " names it counted could be read and " +
           (names.kept == 1 ? "is" : "are") + " kept";
  }
  if (names.corrected > 0)
    text += names.kept == 1 ? ", corrected" : ", " + std::to_string(names.corrected) + " of them corrected";
  return text + ".";
}
